#pragma once
// Only the menu's main includes this: it opens the real terminal and starts
// programs, so the menu library and its tests never see it.

#include <chrono>

#include "dates/day_check.hpp"
#include "menu/menu_flow.hpp"
#include "platform/program_launcher.hpp"
#include "platform/program_main.hpp"
#include "ui/month_calendar.hpp"

namespace platform {

// The main menu on the real terminal: today from DAYCHECK_TODAY or the clock,
// the month calendar on F2, the programs started from the menu's own
// directory. Returns the exit status (0 when the user leaves with Esc).
//   int main() { return platform::runMenuProgram({}); }
inline int runMenuProgram(const menu::MenuOptions& options) {
  dates::DayCheck dateRoutine;
  // When today cannot be known the date routine fails at start-up and the
  // menu ends before the calendar could ever be shown; any valid date does.
  const auto today = dates::environmentToday()().value_or(std::chrono::year_month_day{
      std::chrono::year{2000}, std::chrono::January, std::chrono::day{1}});
  ui::MonthCalendar calendar(today);
  ChildLauncher launcher(ownDirectory().value_or(""));
  menu::Services services{.dateRoutine = dateRoutine, .calendar = calendar, .launcher = launcher};
  return runOnTerminal("calcmenu",
                       [&](ui::Console& console) { return menu::run(console, options, services); });
}

}  // namespace platform
