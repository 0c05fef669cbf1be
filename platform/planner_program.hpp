#pragma once
// Only the planner's main includes this: it opens the real terminal, so the
// planner library and its tests never see it.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "dates/day_check.hpp"
#include "planner/planner_flow.hpp"
#include "platform/printer_choice.hpp"
#include "platform/printer_targets.hpp"
#include "platform/program_main.hpp"
#include "ui/month_calendar.hpp"

namespace platform {

// The mortgage planner on the real terminal: today from DAYCHECK_TODAY or the
// clock, the month calendar on F2, the plan's report to the --printer target,
// CALC_PRINTER, the spooler or a file. Returns the exit status: 0 when the user
// leaves, kDateRoutineFailed when today's date cannot be had.
//   int main() { return platform::runPlannerProgram(); }
inline int runPlannerProgram(std::optional<std::string_view> printerOption = std::nullopt) {
  dates::DayCheck dateRoutine;
  // When today cannot be known the date routine fails at start-up and the
  // program ends before the calendar could ever be shown; any valid date does.
  const auto today = dates::environmentToday()().value_or(std::chrono::year_month_day{
      std::chrono::year{2000}, std::chrono::January, std::chrono::day{1}});
  ui::MonthCalendar calendar(today);
  // Nothing is opened until a report is printed.
  const std::string target = printerTargetFromEnvironment(printerOption);
  const auto printer = platform::makePrinter(target);
  planner::Services services{.dateRoutine = dateRoutine,
                             .calendar = calendar,
                             .printer = *printer,
                             .printerTarget = target};
  return runOnTerminal("nestplan",
                       [&](ui::Console& console) { return planner::run(console, services); });
}

}  // namespace platform
