#pragma once
// Only the two comparison mains include this: it opens the real terminal, so
// the flow library and its tests never see it.

#include <chrono>
#include <string_view>

#include "comparison/comparison_flow.hpp"
#include "comparison/profile.hpp"
#include "dates/day_check.hpp"
#include "platform/program_main.hpp"
#include "ui/month_calendar.hpp"

namespace platform {

// The full-screen comparison program on the real terminal: today from
// DAYCHECK_TODAY or the clock, the month calendar on F2. Returns the exit
// status (0 when the user leaves with Esc).
//   int main() { return platform::runComparisonProgram("nestcomp", comparison::kMortgageProfile); }
inline int runComparisonProgram(std::string_view programName,
                                const comparison::ComparisonProfile& profile) {
  dates::DayCheck dateRoutine;
  // When today cannot be known the date routine fails at start-up and the
  // program ends before the calendar could ever be shown; any valid date
  // does for it then.
  const auto today = dates::environmentToday()().value_or(std::chrono::year_month_day{
      std::chrono::year{2000}, std::chrono::January, std::chrono::day{1}});
  ui::MonthCalendar calendar(today);
  comparison::Services services{.dateRoutine = dateRoutine, .calendar = calendar};
  return platform::runOnTerminal(programName, [&](ui::Console& console) {
    return comparison::run(console, profile, services);
  });
}

}  // namespace platform
