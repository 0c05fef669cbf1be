/*
 * Runs the full-screen comparison. run hands ui::runProgram the date routine and ComparisonState
 * (through ui::keepTodayIn) along with a cycle function. Each cycle resets the state, draws the
 * input screen, and hands ui::runForm a ComparisonFlow built from the console, state, profile,
 * screens and services.
 */
#include "comparison/comparison_flow.hpp"

#include <cassert>

#include "comparison/comparison_form.hpp"
#include "comparison/comparison_screens.hpp"
#include "ui/form.hpp"
#include "ui/program_start.hpp"
#include "ui/screen_block.hpp"

namespace comparison {

ui::FormEnd runComparisonCycle(ui::Console& console, ComparisonState& state,
                               const ComparisonProfile& profile, Services& services) {
  // Only profiles that carry screens can run here.
  assert(profile.screens != nullptr && "a screen program needs its profile's screens");
  const ComparisonScreens& screens = *profile.screens;
  // Resets the answers before the input screen is drawn, so the screen shows a blank cycle.
  state.startCycle(profile.asksPaymentPeriod);
  ui::showScreenBlock(console, screens.inputScreen, state);
  ComparisonFlow flow{.console = console,
                      .state = state,
                      .profile = profile,
                      .screens = screens,
                      .services = services};
  return ui::runForm(console, services.calendar, flow, screens.form);
}

int run(ui::Console& console, const ComparisonProfile& profile, Services& services) {
  ComparisonState state;
  return ui::runProgram(console, services.dateRoutine, ui::keepTodayIn(state),
                        [&] { return runComparisonCycle(console, state, profile, services); });
}

}  // namespace comparison
