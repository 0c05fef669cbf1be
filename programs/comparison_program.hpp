#pragma once
// Only the two comparison mains include this: it opens the real terminal, so
// the flow library and its tests never see it.

#include <string_view>

#include "comparison/comparison_flow.hpp"
#include "comparison/profile.hpp"
#include "platform/program_main.hpp"
#include "programs/dates_and_calendar.hpp"

namespace programs {

// The full-screen comparison program on the real terminal: today from
// DAYCHECK_TODAY or the clock, the month calendar on F2. Returns the exit
// status (0 when the user leaves with Esc).
//   int main() { return programs::runComparisonProgram("nestcomp", comparison::kMortgageProfile); }
inline int runComparisonProgram(std::string_view programName,
                                const comparison::ComparisonProfile& profile) {
  DatesAndCalendar dates;
  comparison::Services services{.dateRoutine = dates.dateRoutine, .calendar = dates.calendar};
  return platform::runOnTerminal(programName, [&](ui::Console& console) {
    return comparison::run(console, profile, services);
  });
}

}  // namespace programs
