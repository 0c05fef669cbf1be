#pragma once

#include "planner/planner_state.hpp"
#include "ui/console.hpp"
#include "ui/form.hpp"

namespace planner {

// One plan, from the blank questions to the result's key prompt; or, when the
// state's answers are filled in to open at the result, from the result. Returns Exit
// when the user leaves (Esc anywhere), Restart for a new blank plan (PgUp, Up
// at the first question, Enter or PgUp at the result). A refused answer is the
// bell, its reason on the message line, and the same question again.
//
// Example:
//   ui::MemoryConsole console(ui::keys("600000<Enter>4.39<Enter>25<Enter>B<Enter>"));
//   runPlanCycle(console, state, services);  // ... waits at the payment
ui::FormEnd runPlanCycle(ui::Console& console, PlannerState& state, Services& services);

// The whole program on one console: today's texts from the date routine (or the
// failure screen and ui::kDateRoutineFailed), then plans until the user leaves.
// The first plan takes `answers` when they open at the result (from the
// command line), else it is blank. Returns the exit status, 0 after a normal end.
int run(ui::Console& console, Services& services, PlannerState answers = {});

}  // namespace planner
