#pragma once

#include "planner/planner_state.hpp"
#include "ui/console.hpp"
#include "ui/form.hpp"

namespace planner {

// What the result screen's schedule keys ask for.
enum class PlanOutput : char {
  Display = 'D',  // the schedule page by page on the screen
  Print = 'P',    // the plan's report on the printer target
};

// The schedule of an accepted plan (state.summary), from the result screen:
// the starting date on line 18 (as the calculators ask it; it also gives the
// payoff date, shown on line 17 from then on), then for Display the pages,
// for Print the print set-up on lines 19 to 22 and the report.
//
// The pages turn both ways: Enter and PgDn the next page, PgUp the page
// before, Esc back to the result; Enter on the last page goes back too.
// While the report prints, F1 stops it after the line in print; where it went,
// or why it did not, is kept in state.printOutcome for the result screen.
//
// Returns Done when the display or the report is over, or the printing was
// cancelled, and Back for Up at the date: the result screen again, either
// way. Restart for PgUp at a question (a new plan), Exit for Esc there.
//
// Example:
//   if (runPlanOutput(console, state, services, PlanOutput::Display) == ui::FormEnd::Done) ...
ui::FormEnd runPlanOutput(ui::Console& console, PlannerState& state, Services& services,
                          PlanOutput output);

}  // namespace planner
