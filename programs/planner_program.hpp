#pragma once
// Only the planner's main includes this: it opens the real terminal, so the
// planner library and its tests never see it.

#include <optional>
#include <string>
#include <string_view>

#include "planner/planner_flow.hpp"
#include "platform/printer_choice.hpp"
#include "platform/printer_targets.hpp"
#include "platform/program_main.hpp"
#include "programs/dates_and_calendar.hpp"

namespace programs {

// The mortgage planner on the real terminal: today from DAYCHECK_TODAY or the
// clock, the month calendar on F2, the plan's report to the --printer target,
// CALC_PRINTER, the spooler or a file. Returns the exit status: 0 when the user
// leaves, kDateRoutineFailed when today's date cannot be had. The first plan
// opens with `answers` when they are filled in (from the command line).
//   int main() { return programs::runPlannerProgram(); }
inline int runPlannerProgram(std::optional<std::string_view> printerOption = std::nullopt,
                             const planner::PlannerState& answers = {}) {
  DatesAndCalendar dates;
  // Nothing is opened until a report is printed.
  const std::string target = platform::printerTargetFromEnvironment(printerOption);
  const auto printer = platform::makePrinter(target);
  planner::Services services{.dateRoutine = dates.dateRoutine,
                             .calendar = dates.calendar,
                             .printer = *printer,
                             .printerTarget = target};
  return platform::runOnTerminal(
      "nestplan", [&](ui::Console& console) { return planner::run(console, services, answers); });
}

}  // namespace programs
