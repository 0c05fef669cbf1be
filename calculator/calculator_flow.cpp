/*
 * Runs the calculator as a series of calculation cycles that share one CalculatorState. run gets
 * today's texts through ui::runProgram and the date routine, then calls runCalculationCycle for
 * each cycle. Each cycle starts the state afresh, draws the input form, hands a CalculatorFlow to
 * ui::runForm and returns how the form ended.
 */
#include "calculator/calculator_flow.hpp"

#include "calculator/amortization_output.hpp"
#include "calculator/calculator_form.hpp"
#include "calculator/calculator_screens.hpp"
#include "ui/form.hpp"
#include "ui/program_start.hpp"
#include "ui/screen_block.hpp"

namespace calculator {

ui::FormEnd runCalculationCycle(ui::Console& console, CalculatorState& state,
                                const CalculatorProfile& profile, Services& services) {
  state.startCycle();
  if (!profile.asksPaymentPeriod) {
    // Without a period question every payment is monthly.
    state.period = "M";
    state.paymentPeriod = finance::PaymentPeriod::Monthly;
  }
  const CalculatorScreens& screens = *profile.screens;
  ui::showScreenBlock(console, screens.inputForm, state);
  showPrintOutcome(console, state);
  CalculatorFlow flow{.console = console, .state = state, .profile = profile, .services = services};
  const ui::FormEnd end = ui::runForm(console, services.calendar, flow, screens.form);
  // On Exit the amortization choice is set to E, so the state reads the same as when the user
  // answers E.
  if (end == ui::FormEnd::Exit) state.amortizationChoice = "E";
  return end;
}

int run(ui::Console& console, const CalculatorProfile& profile, Services& services) {
  CalculatorState state;
  return ui::runProgram(console, services.dateRoutine, ui::keepTodayIn(state),
                        [&] { return runCalculationCycle(console, state, profile, services); });
}

}  // namespace calculator
