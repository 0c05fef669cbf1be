#pragma once
// Only the two calculator mains include this: it opens the real terminal, so the flow
// library and its tests never see it.

#include <optional>
#include <string>
#include <string_view>

#include "calculator/calculator_flow.hpp"
#include "calculator/profile.hpp"
#include "platform/printer_choice.hpp"
#include "platform/printer_targets.hpp"
#include "platform/program_main.hpp"
#include "programs/dates_and_calendar.hpp"

namespace programs {

// The full-screen calculator on the real terminal: today from DAYCHECK_TODAY or the
// clock, the month calendar on F2, the report to CALC_PRINTER, the spooler or a file.
// Returns the exit status: 0 when the user leaves, kDateRoutineFailed when today's date
// cannot be had.
//   int main() { return programs::runCalculatorProgram("nestcalc", calculator::kMortgageProfile); }
// `printerOption` is the --printer target when the program was started with one.
inline int runCalculatorProgram(std::string_view programName,
                                const calculator::CalculatorProfile& profile,
                                std::optional<std::string_view> printerOption = std::nullopt) {
  DatesAndCalendar dates;
  // Nothing is opened until a report is printed.
  const std::string target = platform::printerTargetFromEnvironment(printerOption);
  const auto printer = platform::makePrinter(target);
  calculator::Services services{.dateRoutine = dates.dateRoutine,
                                .calendar = dates.calendar,
                                .printer = *printer,
                                .printerTarget = target};
  return platform::runOnTerminal(programName, [&](ui::Console& console) {
    return calculator::run(console, profile, services);
  });
}

}  // namespace programs
