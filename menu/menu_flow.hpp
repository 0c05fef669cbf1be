#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dates/date_block.hpp"
#include "menu/program_launcher.hpp"
#include "ui/calendar_runner.hpp"
#include "ui/console.hpp"
#include "ui/key_intents.hpp"

namespace menu {

// One program of the menu, on its own line.
//   kMenuItems[0].program == "nestcalc"
struct MenuItem {
  char digit;                // the key that starts it: '1' to '5'
  int line;                  // the screen line it stands on
  std::string_view name;     // what it is, e.g. "Mortgage Calculation"
  std::string_view purpose;  // what it does, in one short line
  std::string_view program;  // the executable beside the menu's own
  bool takesPrinter;         // the calculators print: --printer is passed on to them
};

inline constexpr std::array<MenuItem, 5> kMenuItems = {{
    {'1', 6, "Mortgage Calculation", "payment, balance and schedule", "nestcalc", true},
    {'2', 8, "Loan Calculation", "a loan's payment and schedule", "debtcalc", true},
    {'3', 10, "Mortgage Payment Comparison", "payments of 7 amounts x 9 rates", "nestcomp", false},
    {'4', 12, "Loan Payment Comparison", "the same grid for a loan", "debtcomp", false},
    {'5', 14, "Mortgage Plan", "prepayments, renewals, savings", "nestplan", false},
}};

// Columns of an item line: the highlight mark, the digit, the name, what it
// does and the program's name.
inline constexpr int kMarkColumn = 4, kDigitColumn = 6, kNameColumn = 9, kPurposeColumn = 38,
                     kProgramColumn = 71;
// The line that tells how the last program ended.
inline constexpr ui::Pos kMessageAt{25, 1};

// What the menu was started with.
struct MenuOptions {
  std::optional<std::string> printer;  // --printer TARGET, passed on to the calculators
};

// The arguments `item` is started with: --printer=TARGET for a calculator
// when the menu was given one, nothing otherwise.
std::vector<std::string> argumentsFor(const MenuItem& item, const MenuOptions& options);

// What a key means on the menu: the programs' usual table, so the shared
// keys mean the same here (Enter starts the highlighted program, Esc leaves,
// F2 shows the calendar, the bell keys ring), except that Up and Down move
// the highlight round the list and PgUp, with no calculation to restart,
// only rings.
inline constexpr ui::KeyIntents kMenuIntents =
    with(with(with(ui::kUsualIntents, {ui::KeyNumber::Up}, ui::Intent::Previous),
              {ui::KeyNumber::Down}, ui::Intent::Next),
         {ui::KeyNumber::PgUp}, ui::Intent::Refuse);

struct Services {
  dates::DateRoutine& dateRoutine;
  ui::CalendarRunner& calendar;
  ui::ProgramLauncher& launcher;
};

// The main menu until Esc: today's texts from the date routine (on failure
// the error screen, one key, and ui::kDateRoutineFailed), the five programs with
// one highlighted, and each chosen program run with the terminal handed over.
// Returns the exit status, 0 when the user leaves with Esc.
//   MemoryConsole console(keys("1<Esc>"));
//   menu::run(console, {}, services) == 0
int run(ui::Console& console, const MenuOptions& options, Services& services);

}  // namespace menu
