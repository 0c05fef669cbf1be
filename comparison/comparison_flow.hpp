#pragma once

#include "comparison/comparison_state.hpp"
#include "comparison/profile.hpp"
#include "ui/console.hpp"
#include "ui/form.hpp"

namespace comparison {

// One comparison cycle on a blank input screen: the questions in order with
// their checks and keys, the user's calculated payment and balance, the
// Display/Restart prompt and, on D, the grid until a key leaves it. The
// profile decides which program it is (texts, positions, whether the period
// is asked, the compounding).
//
// Example:
//   MemoryConsole console(keys("100000<Enter>10<Enter>25<Enter>M<Enter>60<Enter>"
//                              "5000<Enter>.25<Enter>D<Enter>"));
//   runComparisonCycle(console, state, kMortgageProfile, services) == ui::FormEnd::Done
// Exit when the user leaves with Esc, Restart for PgUp, Up at the first
// question or R at the prompt, Done once the grid has been shown.
ui::FormEnd runComparisonCycle(ui::Console& console, ComparisonState& state,
                               const ComparisonProfile& profile, Services& services);

// The whole program: today's texts from the date routine (on failure the
// error screen, one key, and ui::kDateRoutineFailed), then cycles until Esc.
// Returns the exit status, 0 when the user leaves with Esc.
//
// Example: return comparison::run(console, comparison::kMortgageProfile, services);
int run(ui::Console& console, const ComparisonProfile& profile, Services& services);

}  // namespace comparison
