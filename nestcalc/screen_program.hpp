#pragma once
// Only the two calculator mains include this: it opens the real terminal, so the flow
// library and its tests never see it.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/month_calendar.hpp"
#include "core/terminal/program_main.hpp"
#include "daycheck/day_check.hpp"
#include "nestcalc/calculator_flow.hpp"
#include "nestcalc/mortgage_profile.hpp"
#include "nestcalc/printer_choice.hpp"
#include "schedule/printer_targets.hpp"

namespace nestcalc {

// The full-screen calculator on the real terminal: today from DAYCHECK_TODAY or the
// clock, the month calendar on F2, the report to CALC_PRINTER, the spooler or a file.
// Returns the exit status: 0 when the user leaves, kDateRoutineFailed when today's date
// cannot be had.
//   int main() { return nestcalc::runScreenProgram("nestcalc", nestcalc::kMortgageProfile); }
// `printerOption` is the --printer target when the program was started with one.
inline int runScreenProgram(std::string_view programName, const CalculatorProfile& profile,
                            std::optional<std::string_view> printerOption = std::nullopt) {
  daycheck::DayCheck dates;
  // When today cannot be known the date routine fails at start-up and the program ends
  // before the calendar could ever be shown; any valid date does for it then.
  const auto today = daycheck::environmentToday()().value_or(std::chrono::year_month_day{
      std::chrono::year{2000}, std::chrono::January, std::chrono::day{1}});
  calendar::MonthCalendar calendar(today);
  // Nothing is opened until a report is printed.
  const std::string target = printerTargetFromEnvironment(printerOption);
  const auto printer = schedule::makePrinter(target);
  Services services{
      .dates = dates, .calendar = calendar, .printer = *printer, .printerTarget = target};
  return core::terminal::runOnTerminal(
      programName, [&](core::Console& console) { return run(console, profile, services); });
}

}  // namespace nestcalc
