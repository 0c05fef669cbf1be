/*
 * Holds the per-question steps of the calculator form. Refusal checks test the answer kept in
 * CalculatorState against the finance limits, and actions carry an accepted answer further.
 * takePeriod turns the letter into a PaymentPeriod, calculate fills in the payments and draws
 * their lines, settlePayment fixes the payment in use, showBalance draws the balance answer, and
 * runOutput hands over to the amortization output. The four actions return CalculatorGo::next() to
 * move on.
 */
#include "calculator/calculator_form.hpp"

#include "calculator/amortization_output.hpp"
#include "calculator/calculator_screens.hpp"
#include "calculator/profile.hpp"
#include "finance/balance.hpp"
#include "finance/payment.hpp"
#include "finance/terms.hpp"
#include "ui/field_entry.hpp"
#include "ui/screen_block.hpp"

namespace calculator {

ui::Refusal principalRefusal(const CalculatorFlow& flow) {
  // Only a zero amount is refused here, so 0.01 already passes.
  return finance::amountRefusal("The principal",
                                decimal::Money::fromDigits(flow.state.principal).isZero());
}

ui::Refusal rateRefusal(const CalculatorFlow& flow) {
  const decimal::Rate rate = decimal::Rate::fromDigits(flow.state.rate);
  ui::Refusal refusal = finance::rateRefusal(rate);
  // The profile's note is added only below the lowest rate: 4.999 gives the range plus the note,
  // while 30.001 gives the range alone.
  if (refusal && rate < finance::kRateRange.lowest && !flow.profile.lowRateNote.empty()) {
    *refusal += "; " + std::string(flow.profile.lowRateNote);
  }
  return refusal;
}

ui::Refusal yearsRefusal(const CalculatorFlow& flow) {
  return finance::yearsRefusal(flow.state.yearCount());
}

ui::Refusal periodRefusal(const CalculatorFlow& flow) {
  return finance::periodRefusal(flow.state.period);
}

ui::Refusal paymentRefusal(const CalculatorFlow& flow) {
  return finance::paymentRefusal(flow.state.payments,
                                 decimal::Money::fromDigits(flow.state.paymentEntry));
}

ui::Refusal balanceCountRefusal(const CalculatorFlow& flow) {
  return finance::balanceCountRefusal(flow.state.balanceCountValue(),
                                      flow.state.payments.totalPayments);
}

CalculatorGo takePeriod(CalculatorFlow& flow, const ui::Key&) {
  // The parsed letter is used without a check, so this step needs a period that parsePaymentPeriod
  // accepts, such as one that periodRefusal has let through.
  flow.state.paymentPeriod = *finance::parsePaymentPeriod(flow.state.period[0]);
  return CalculatorGo::next();
}

CalculatorGo calculate(CalculatorFlow& flow, const ui::Key&) {
  CalculatorState& state = flow.state;
  // The entry is blanked first, so a profile without suggestions, or payments with no suggestion,
  // leave an empty payment field instead of an earlier one.
  state.paymentEntry = ui::emptyContent(kAmountEntry);
  state.payments = finance::calculatePayments(state.terms(), flow.profile.compounding);
  ui::showScreenBlock(flow.console, flow.profile.screens->paymentLines, state);
  if (flow.profile.offersSuggestedPayment && state.payments.suggestedPayment) {
    state.paymentEntry = state.payments.suggestedPayment->digits();
  }
  return CalculatorGo::next();
}

CalculatorGo settlePayment(CalculatorFlow& flow, const ui::Key&) {
  finance::acceptEnteredPayment(flow.state.payments,
                                decimal::Money::fromDigits(flow.state.paymentEntry));
  return CalculatorGo::next();
}

// Lets the count be asked again, as after Up at the amortization prompt: it clears the answer
// lines, resets the count and the summary, then redraws the question.
void askBalanceAgain(CalculatorFlow& flow) {
  const CalculatorScreens& screens = *flow.profile.screens;
  CalculatorState& state = flow.state;
  ui::clearLines(flow.console, screens.beforeBalanceBlanks);
  state.balanceCount = ui::emptyContent(kCountEntry);
  state.balanceSummary = finance::BalanceSummary{};
  ui::showScreenBlock(flow.console, screens.balanceQuestion, state);
}

CalculatorGo showBalance(CalculatorFlow& flow, const ui::Key&) {
  CalculatorState& state = flow.state;
  const int n = state.balanceCountValue();
  // A count of zero, as from a bare Enter, draws no answer and leaves the summary as it was.
  if (n == 0) return CalculatorGo::next();
  state.balanceSummary = finance::calculateBalance(
      decimal::Money::fromDigits(state.principal), state.payments.periodRateFactor,
      state.payments.paymentInUse, state.paymentPeriod, n);
  ui::showScreenBlock(flow.console, flow.profile.screens->balanceAnswer, state);
  // The fields of '*' then stand for no payoff at all, not for a figure too
  // wide for its field: say so.
  if (state.balanceSummary.neverRepaid) flow.console.showMessage(finance::kNeverRepaid);
  return CalculatorGo::next();
}

ui::FormEnd runOutput(CalculatorFlow& flow) {
  return runAmortizationOutput(flow.console, flow.state, flow.profile, flow.services);
}

}  // namespace calculator
