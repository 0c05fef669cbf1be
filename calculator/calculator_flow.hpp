#pragma once

#include "calculator/calculator_state.hpp"
#include "calculator/profile.hpp"
#include "ui/console.hpp"
#include "ui/form.hpp"

namespace calculator {

// One calculation, from the blank form to the end of the amortization output: the terms
// with their checks, the payments, the payment the user settles on, the balance after a
// number of payments, then the amortization prompt. Returns Exit when the user leaves
// (Esc anywhere, or the answer E), Restart for a new blank form (PgUp, Up at the first
// question, the normal end of the output). A refused answer is the bell, its reason on
// the message line, and the same question again.
//
// Example:
//   ui::MemoryConsole console(ui::keys("100000<Enter>6<Enter>25<Enter>W<Enter>"));
//   runCalculationCycle(console, state, kMortgageProfile, services);  // ... up to the prompt
ui::FormEnd runCalculationCycle(ui::Console& console, CalculatorState& state,
                                const CalculatorProfile& profile, Services& services);

// The whole program on one console: today's texts from the date routine (or the failure
// screen and ui::kDateRoutineFailed), then calculation cycles until the user leaves. Returns
// the exit status, 0 after a normal end.
//
// Example:
//   return run(console, kMortgageProfile, services);
int run(ui::Console& console, const CalculatorProfile& profile, Services& services);

}  // namespace calculator
