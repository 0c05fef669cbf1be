#pragma once
// Only the two comparison mains include this: it opens the real terminal, so
// the flow library and its tests never see it.

#include <chrono>
#include <string_view>

#include "calendar/month_calendar.hpp"
#include "core/terminal/program_main.hpp"
#include "daycheck/day_check.hpp"
#include "nestcomp/comparison_flow.hpp"
#include "nestcomp/mortgage_profile.hpp"

namespace nestcomp {

// The full-screen comparison program on the real terminal: today from
// DAYCHECK_TODAY or the clock, the month calendar on F2. Returns the exit
// status (0 when the user leaves with Esc).
//   int main() { return nestcomp::runScreenProgram("nestcomp", nestcomp::kMortgageProfile); }
inline int runScreenProgram(std::string_view programName, const ComparisonProfile& profile) {
  daycheck::DayCheck dates;
  // When today cannot be known the date routine fails at start-up and the
  // program ends before the calendar could ever be shown; any valid date
  // does for it then.
  const auto today = daycheck::environmentToday()().value_or(std::chrono::year_month_day{
      std::chrono::year{2000}, std::chrono::January, std::chrono::day{1}});
  calendar::MonthCalendar calendar(today);
  Services services{.dates = dates, .calendar = calendar};
  return core::terminal::runOnTerminal(
      programName, [&](core::Console& console) { return run(console, profile, services); });
}

}  // namespace nestcomp
