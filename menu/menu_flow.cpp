#include "menu/menu_flow.hpp"

#include "ui/screen_block.hpp"
#include "ui/today.hpp"

namespace menu {
namespace {

using ui::KeyNumber;
using ui::Role;

// Everything the menu shows that is not an item line.
struct MenuState {
  std::string todayText;    // 13 characters, line 1 column 1
  std::string todaySecond;  // 9 characters, line 1 column 70
  std::size_t highlighted = 0;
  std::string message{};  // how the last program ended, when that is worth telling
};

using Field = ui::Field<MenuState>;
using ui::EraseScreen;
using ui::Text;

// clang-format off
const ui::ScreenBlock<MenuState> kMenuScreen = {
    EraseScreen{},
    Field{.at = {1, 1}, .width = 13, .value = &MenuState::todayText, .role = Role::Note},
    Text{.at = {1, 22}, .text = "CANADIAN MORTGAGE AND LOAN CALCULATORS", .role = Role::Title},
    Field{.at = {1, 70}, .width = 9, .value = &MenuState::todaySecond, .role = Role::Note},
    Text{.at = {3, 36}, .text = "MAIN MENU", .role = Role::Label},
    Text{.at = {23, 1}, .text = "<Esc>Exit <1-4>Start Program", .role = Role::Note},
    Text{.at = {23, 45}, .text = "<F2>Calendar", .role = Role::Note},
    Text{.at = {24, 1}, .text = "<↓↑>Choose Program <Enter>Start Program", .role = Role::Note},
};

const ui::ScreenBlock<MenuState> kMessageLine = {
    Field{.at = kMessageAt, .width = ui::Console::kColumns, .value = &MenuState::message, .role = Role::Note},
};
// clang-format on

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

void showItems(ui::Console& console, const MenuState& state) {
  for (std::size_t i = 0; i < kMenuItems.size(); ++i) {
    showItem(console, kMenuItems[i], i == state.highlighted);
  }
}

void showMenu(ui::Console& console, const MenuState& state) {
  ui::showScreenBlock(console, kMenuScreen, state);
  showItems(console, state);
  ui::showScreenBlock(console, kMessageLine, state);
  console.setCursor(ui::CursorPos::hidden());
}

void setMessage(ui::Console& console, MenuState& state, std::string message) {
  state.message = std::move(message);
  ui::showScreenBlock(console, kMessageLine, state);
  // A terminal without line 25 shows the message over its last line until the
  // next key, as the programs show theirs.
  if (console.lines() < kMessageAt.line && !state.message.empty()) {
    console.showMessage(state.message);
  }
}

// Runs the item's program in this terminal and tells on the message line how
// it ended. The highlight moves to it first, so Enter runs it again.
void startProgram(ui::Console& console, MenuState& state, std::size_t index,
                  const MenuOptions& options, Services& services) {
  const MenuItem& item = kMenuItems[index];
  state.highlighted = index;
  showItems(console, state);
  setMessage(console, state, {});
  if (const auto failure = services.launcher.cannotStart(item.program)) {
    setMessage(console, state, describeEnd(item.program, *failure));
    return;
  }
  console.handOver();
  const ProgramEnd end = services.launcher.run(item.program, argumentsFor(item, options));
  console.takeBack();
  setMessage(console, state, describeEnd(item.program, end));
}

}  // namespace

std::vector<std::string> argumentsFor(const MenuItem& item, const MenuOptions& options) {
  // One argument, so a target that looks like an option ("--printer=--x")
  // reaches the calculator as the target it is.
  if (item.takesPrinter && options.printer) return {"--printer=" + *options.printer};
  return {};
}

int run(ui::Console& console, const MenuOptions& options, Services& services) {
  const auto today = ui::readToday(console, services.dateRoutine);
  if (!today) return kDateRoutineFailed;
  MenuState state{.todayText = today->dateText, .todaySecond = today->secondText};
  showMenu(console, state);

  const std::size_t count = kMenuItems.size();
  for (;;) {
    const ui::Key key = console.readKey();
    if (key.number == KeyNumber::None && key.ch != ui::kEnterChar) {
      if (key.ch >= '1' && key.ch < static_cast<char>('1' + count)) {
        startProgram(console, state, static_cast<std::size_t>(key.ch - '1'), options, services);
        continue;
      }
      // An extended key outside the table is one key press in two reads.
      if (key.ch == ui::kExtendedLead) console.readKey();
      console.bell();
      continue;
    }
    switch (kMenuKeys[static_cast<std::size_t>(key.number)]) {
      case MenuAction::Start:
        startProgram(console, state, state.highlighted, options, services);
        break;
      case MenuAction::Previous:
        state.highlighted = (state.highlighted + count - 1) % count;
        showItems(console, state);
        break;
      case MenuAction::Next:
        state.highlighted = (state.highlighted + 1) % count;
        showItems(console, state);
        break;
      case MenuAction::Leave:
        return 0;
      case MenuAction::Calendar:
        services.calendar.run(console);
        break;
      case MenuAction::Refuse:
        console.bell();
        break;
    }
  }
}

}  // namespace menu
