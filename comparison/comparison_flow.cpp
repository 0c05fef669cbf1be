#include "comparison/comparison_flow.hpp"

#include <cassert>

#include "comparison/comparison_form.hpp"
#include "comparison/comparison_screens.hpp"
#include "ui/form.hpp"
#include "ui/screen_block.hpp"
#include "ui/today.hpp"

namespace comparison {

ui::FormEnd runComparisonCycle(ui::Console& console, ComparisonState& state,
                               const ComparisonProfile& profile, Services& services) {
  assert(profile.screens != nullptr && "a screen program needs its profile's screens");
  const ComparisonScreens& screens = *profile.screens;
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
  const auto today = ui::readToday(console, services.dateRoutine);
  if (!today) return kDateRoutineFailed;
  ComparisonState state;
  state.todayText = today->dateText;
  state.todaySecond = today->secondText;
  while (runComparisonCycle(console, state, profile, services) != ui::FormEnd::Exit) {
  }
  return 0;
}

}  // namespace comparison
