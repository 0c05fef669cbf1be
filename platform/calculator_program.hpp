#pragma once
// Only the two calculator mains include this: it opens the real terminal, so the flow
// library and its tests never see it.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/calculator_flow.hpp"
#include "calculator/profile.hpp"
#include "dates/day_check.hpp"
#include "platform/printer_choice.hpp"
#include "platform/printer_targets.hpp"
#include "platform/program_main.hpp"
#include "ui/month_calendar.hpp"

namespace platform {

// The full-screen calculator on the real terminal: today from DAYCHECK_TODAY or the
// clock, the month calendar on F2, the report to CALC_PRINTER, the spooler or a file.
// Returns the exit status: 0 when the user leaves, kDateRoutineFailed when today's date
// cannot be had.
//   int main() { return platform::runCalculatorProgram("nestcalc", calculator::kMortgageProfile); }
// `printerOption` is the --printer target when the program was started with one.
inline int runCalculatorProgram(std::string_view programName,
                                const calculator::CalculatorProfile& profile,
                                std::optional<std::string_view> printerOption = std::nullopt) {
  dates::DayCheck dateRoutine;
  // When today cannot be known the date routine fails at start-up and the program ends
  // before the calendar could ever be shown; any valid date does for it then.
  const auto today = dates::environmentToday()().value_or(std::chrono::year_month_day{
      std::chrono::year{2000}, std::chrono::January, std::chrono::day{1}});
  ui::MonthCalendar calendar(today);
  // Nothing is opened until a report is printed.
  const std::string target = printerTargetFromEnvironment(printerOption);
  const auto printer = platform::makePrinter(target);
  calculator::Services services{.dateRoutine = dateRoutine,
                                .calendar = calendar,
                                .printer = *printer,
                                .printerTarget = target};
  return platform::runOnTerminal(programName, [&](ui::Console& console) {
    return calculator::run(console, profile, services);
  });
}

}  // namespace platform
