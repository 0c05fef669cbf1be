#include "menu/menu_flow.hpp"

#include "ui/form.hpp"
#include "ui/program_start.hpp"
#include "ui/screen_block.hpp"

namespace menu {
namespace {

using ui::Role;

// Everything the menu shows and works with.
struct Menu {
  Menu(ui::Console& screen, const MenuOptions& given, Services& outside)
      : console(screen), options(given), services(outside) {}

  ui::Console& console;
  const MenuOptions& options;
  Services& services;
  std::string todayText = std::string(13, ' ');   // line 1 column 1
  std::string todaySecond = std::string(9, ' ');  // line 1 column 70
  int highlighted = 0;                            // the item Enter starts
  std::string message;  // how the last program ended, when that is worth telling
};

using Field = ui::Field<Menu>;
using ui::EraseScreen;
using ui::Text;

// clang-format off
const ui::ScreenBlock<Menu> kMenuScreen = {
    EraseScreen{},
    Field{.at = {1, 1}, .width = 13, .value = &Menu::todayText, .role = Role::Note},
    Text{.at = {1, 22}, .text = "CANADIAN MORTGAGE AND LOAN CALCULATORS", .role = Role::Title},
    Field{.at = {1, 70}, .width = 9, .value = &Menu::todaySecond, .role = Role::Note},
    Text{.at = {3, 36}, .text = "MAIN MENU", .role = Role::Label},
    Text{.at = {23, 1}, .text = "<Esc>Exit <1-5>Start Program", .role = Role::Note},
    Text{.at = {23, 45}, .text = "<F2>Calendar", .role = Role::Note},
    Text{.at = {24, 1}, .text = "<↓↑>Choose Program <Enter>Start Program", .role = Role::Note},
};

const ui::ScreenBlock<Menu> kMessageLine = {
    Field{.at = kMessageAt, .width = ui::Console::kColumns, .value = &Menu::message, .role = Role::Note},
};
// clang-format on

constexpr int kItemCount = static_cast<int>(kMenuItems.size());

// An item line; the highlighted one is marked and stands out in the result
// role, so it shows without colours too (bold).
void showItem(ui::Console& console, const MenuItem& item, bool highlighted) {
  const Role role = highlighted ? Role::Result : Role::Label;
  console.put({item.line, kMarkColumn}, highlighted ? "►" : " ", Role::Result);
  console.put({item.line, kDigitColumn}, std::string(1, item.digit), role);
  console.put({item.line, kNameColumn}, ui::fitToWidth(item.name, kPurposeColumn - kNameColumn),
              role);
  console.put({item.line, kPurposeColumn},
              ui::fitToWidth(item.purpose, kProgramColumn - kPurposeColumn), role);
  console.put({item.line, kProgramColumn}, item.program, highlighted ? Role::Result : Role::Plain);
}

void showItems(Menu& menu) {
  for (int i = 0; i < kItemCount; ++i) {
    showItem(menu.console, kMenuItems[static_cast<std::size_t>(i)], i == menu.highlighted);
  }
}

void showMenu(Menu& menu) {
  ui::showScreenBlock(menu.console, kMenuScreen, menu);
  showItems(menu);
  ui::showScreenBlock(menu.console, kMessageLine, menu);
  menu.console.setCursor(ui::CursorPos::hidden());
}

void setMessage(Menu& menu, std::string message) {
  menu.message = std::move(message);
  ui::showScreenBlock(menu.console, kMessageLine, menu);
  // A terminal without line 25 shows the message over its last line until the
  // next key, as the programs show theirs.
  if (menu.console.lines() < kMessageAt.line && !menu.message.empty()) {
    menu.console.showMessage(menu.message);
  }
}

// Runs the item's program in this terminal and tells on the message line how
// it ended. The highlight moves to it first, so Enter runs it again.
void startProgram(Menu& menu, int index) {
  const MenuItem& item = kMenuItems[static_cast<std::size_t>(index)];
  menu.highlighted = index;
  showItems(menu);
  setMessage(menu, {});
  if (const auto failure = menu.services.launcher.cannotStart(item.program)) {
    setMessage(menu, describeEnd(item.program, *failure));
    return;
  }
  menu.console.handOver();
  const ui::ProgramEnd end =
      menu.services.launcher.run(item.program, argumentsFor(item, menu.options));
  menu.console.takeBack();
  setMessage(menu, describeEnd(item.program, end));
}

// Enter starts the highlighted program, a digit of the list its own.
bool startsAProgram(char c) {
  return c == ui::kEnterChar || (c >= '1' && c < static_cast<char>('1' + kItemCount));
}

enum class MenuStep : std::uint8_t { Choose };

ui::Go<MenuStep> start(Menu& menu, const ui::Key& key) {
  startProgram(menu, key.ch == ui::kEnterChar ? menu.highlighted : key.ch - '1');
  return ui::Go<MenuStep>::again();
}

// The menu is one question asked until Esc: which program to start.
constexpr ui::Step<Menu, MenuStep> kMenuForm[] = {
    {.id = MenuStep::Choose,
     .kind = ui::StepKind::Key,
     .answers = startsAProgram,
     .choice = &Menu::highlighted,
     .choices = kItemCount,
     .moved = showItems,
     .keys = &kMenuIntents,
     .arrive = showMenu,
     .accept = start},
};

}  // namespace

std::vector<std::string> argumentsFor(const MenuItem& item, const MenuOptions& options) {
  // One argument, so a target that looks like an option ("--printer=--x")
  // reaches the calculator as the target it is.
  if (item.takesPrinter && options.printer) return {"--printer=" + *options.printer};
  return {};
}

int run(ui::Console& console, const MenuOptions& options, Services& services) {
  Menu menu(console, options, services);
  return ui::runProgram(console, services.dateRoutine, ui::keepTodayIn(menu),
                        [&] { return ui::runForm(console, services.calendar, menu, kMenuForm); });
}

}  // namespace menu
