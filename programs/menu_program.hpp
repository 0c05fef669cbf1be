#pragma once
// Only the menu's main includes this: it opens the real terminal and starts
// programs, so the menu library and its tests never see it.

#include "menu/menu_flow.hpp"
#include "platform/program_launcher.hpp"
#include "platform/program_main.hpp"
#include "programs/dates_and_calendar.hpp"

namespace programs {

// The main menu on the real terminal: today from DAYCHECK_TODAY or the clock,
// the month calendar on F2, the programs started from the menu's own
// directory. Returns the exit status (0 when the user leaves with Esc).
//   int main() { return programs::runMenuProgram({}); }
inline int runMenuProgram(const menu::MenuOptions& options) {
  DatesAndCalendar dates;
  platform::ChildLauncher launcher(platform::ownDirectory().value_or(""));
  menu::Services services{
      .dateRoutine = dates.dateRoutine, .calendar = dates.calendar, .launcher = launcher};
  return platform::runOnTerminal(
      "calcmenu", [&](ui::Console& console) { return menu::run(console, options, services); });
}

}  // namespace programs
