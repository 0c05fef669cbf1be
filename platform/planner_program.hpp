#pragma once
// Only the planner's main includes this: it opens the real terminal, so the
// planner library and its tests never see it.

#include <chrono>

#include "dates/day_check.hpp"
#include "planner/planner_flow.hpp"
#include "platform/program_main.hpp"
#include "ui/month_calendar.hpp"

namespace platform {

// The mortgage planner on the real terminal: today from DAYCHECK_TODAY or the
// clock, the month calendar on F2. Returns the exit status: 0 when the user
// leaves, kDateRoutineFailed when today's date cannot be had. The first plan
// opens with `answers` when they are filled in (from the command line).
//   int main() { return platform::runPlannerProgram(); }
inline int runPlannerProgram(planner::PlannerState answers = {}) {
  dates::DayCheck dateRoutine;
  // When today cannot be known the date routine fails at start-up and the
  // program ends before the calendar could ever be shown; any valid date does.
  const auto today = dates::environmentToday()().value_or(std::chrono::year_month_day{
      std::chrono::year{2000}, std::chrono::January, std::chrono::day{1}});
  ui::MonthCalendar calendar(today);
  planner::Services services{.dateRoutine = dateRoutine, .calendar = calendar};
  return runOnTerminal(
      "nestplan", [&](ui::Console& console) { return planner::run(console, services, answers); });
}

}  // namespace platform
