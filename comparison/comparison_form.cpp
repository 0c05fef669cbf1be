/*
 * Carries out the steps that the form tables in comparison_screens.cpp point to. The checks turn
 * each typed answer into a refusal reason through the finance rules. The asks empty the last three
 * questions and redraw their lines. The accepts compute and show the user's own payment and
 * balance, then either the grid or a restart. Every step takes a ComparisonFlow, so the console,
 * the shared ComparisonState, the profile and the screen table reach it together. showOwnPayment
 * has to run before the balance question, because it stores the payment terms and the period word
 * that the balance and the grid read later.
 */
#include "comparison/comparison_form.hpp"

#include "comparison/comparison_screens.hpp"
#include "comparison/grid_screen.hpp"
#include "comparison/profile.hpp"
#include "finance/terms.hpp"
#include "text/ascii.hpp"
#include "ui/field_entry.hpp"
#include "ui/screen_block.hpp"

namespace comparison {
namespace {

// The period words of the grid heading, padded to 12.
std::string periodWordOf(finance::PaymentPeriod period) {
  // Monthly breaks out to the return after the switch, so a period value outside the four named
  // cases also gets the Monthly word.
  switch (period) {
    case finance::PaymentPeriod::Weekly:
      return "Weekly      ";
    case finance::PaymentPeriod::BiWeekly:
      return "Bi-Weekly   ";
    case finance::PaymentPeriod::SemiMonthly:
      return "Semi-Monthly";
    case finance::PaymentPeriod::Monthly:
      break;
  }
  return "Monthly     ";
}

// A question that starts from 0: its value emptied and its line drawn anew.
void askAfresh(ComparisonFlow& flow, std::string& value, const ui::FieldFormat& format,
               const ui::ScreenBlock<ComparisonState>& line) {
  // The value is reset before the line is drawn, so the redrawn line echoes an empty field instead
  // of the previous answer.
  value = ui::emptyContent(format);
  ui::showScreenBlock(flow.console, line, flow.state);
}

void showGrid(const ComparisonFlow& flow) {
  const ComparisonState& state = flow.state;
  // The wait note goes up and the cursor is hidden before buildComparisonGrid runs, so the user
  // sees something during the computation.
  ui::showText(flow.console, flow.screens.pleaseWaitAt, kPleaseWait, ui::Role::Result);
  flow.console.setCursor(ui::CursorPos::hidden());
  flow.console.flush();  // on the terminal while the grid is computed
  // The grid is built from the state's answers plus the profile's compounding, the same
  // compounding showOwnPayment passed for the user's own payment.
  const finance::ComparisonGrid grid =
      finance::buildComparisonGrid(state.inputs(flow.profile.compounding));
  // The heading copies the title, the dates, the years, the period word and the balance count out
  // of the state, so showGridAndWait works from the console, the heading and the grid alone.
  const GridHeading heading{.title = flow.profile.title,
                            .titleAt = flow.screens.gridTitleAt,
                            .todayText = state.todayText,
                            .todaySecond = state.todaySecond,
                            .years = state.yearCount(),
                            .periodWord = state.periodWord,
                            .balanceCount = state.balanceCountValue()};
  showGridAndWait(flow.console, heading, grid);
}

}  // namespace

ui::Refusal principalRefusal(const ComparisonFlow& flow) {
  // The label names the answer in the refusal text, and the only condition tested here is a
  // principal of zero dollars.
  return finance::amountRefusal("The principal", flow.state.principalDollars() == 0);
}

ui::Refusal rateRefusal(const ComparisonFlow& flow) {
  return finance::rateRefusal(flow.state.annualRate());
}

ui::Refusal yearsRefusal(const ComparisonFlow& flow) {
  return finance::yearsRefusal(flow.state.yearCount());
}

ui::Refusal periodRefusal(const ComparisonFlow& flow) {
  return finance::periodRefusal(flow.state.period);
}

ui::Refusal balanceCountRefusal(const ComparisonFlow& flow) {
  // The count is measured against own.totalPayments, which showOwnPayment stored when the terms
  // were complete; this is why the balance question has to follow that step.
  return finance::balanceCountRefusal(flow.state.balanceCountValue(), flow.state.own.totalPayments);
}

ui::Refusal dollarStepRefusal(const ComparisonFlow& flow) {
  return finance::amountRefusal("The dollar difference", flow.state.dollarStepValue() == 0);
}

// The grid's rates step in eighths of a percent.
ui::Refusal rateStepRefusal(const ComparisonFlow& flow) {
  return finance::rateStepRefusal(flow.state.rateStepValue());
}

void askBalanceCountAfresh(ComparisonFlow& flow) {
  askAfresh(flow, flow.state.balanceCount, kBalanceCountField, flow.screens.balanceQuestion);
}

void askDollarStepAfresh(ComparisonFlow& flow) {
  askAfresh(flow, flow.state.dollarStep, kDollarStepField, flow.screens.dollarQuestion);
}

void askRateStepAfresh(ComparisonFlow& flow) {
  askAfresh(flow, flow.state.rateStep, kRateStepField, flow.screens.rateStepQuestion);
}

ComparisonGo showOwnPayment(ComparisonFlow& flow, const ui::Key&) {
  ComparisonState& state = flow.state;
  // The period word is stored here, once the terms are complete, because the grid heading reads it
  // later from the state.
  state.periodWord = periodWordOf(state.paymentPeriod());
  // own keeps the payment, the total number of payments and the rate factors, which
  // balanceCountRefusal and showOwnBalance read afterwards.
  state.own = finance::paymentOfOne(state.principalDollars(), state.annualRate(), state.yearCount(),
                                    state.paymentPeriod(), flow.profile.compounding);
  ui::showScreenBlock(flow.console, flow.screens.paymentLine, state);
  return ComparisonGo::next();
}

ComparisonGo showOwnBalance(ComparisonFlow& flow, const ui::Key&) {
  ComparisonState& state = flow.state;
  const int n = state.balanceCountValue();
  // A count of 0 is accepted and means no balance, so nothing is computed and the question line is
  // left as typed.
  if (n == 0) return ComparisonGo::next();
  // The principal is converted to GridMoney before balanceAfter applies n periods of the user's
  // own payment and period rate factor; for example, a count of 12 gives the balance after twelve
  // payments.
  const auto start = finance::GridMoney::cut(decimal::Working(state.principalDollars()));
  state.ownBalance =
      finance::balanceAfter(start, state.own.payment, state.own.factors.periodRateFactor, n);
  ui::showScreenBlock(flow.console, flow.screens.balanceLine, state);
  return ComparisonGo::next();
}

void askDisplayOrRestart(ComparisonFlow& flow) {
  flow.state.answer.assign(1, ' ');  // not = " ": g++ 12 wrongly warns (-Wrestrict) there
  ui::showScreenBlock(flow.console, flow.screens.promptLine, flow.state);
}

bool displayOrRestart(char c) {
  // Case is folded so that d and r answer too; the form refuses any key for which this returns
  // false.
  const char letter = text::upperCase(c);
  return letter == 'D' || letter == 'R';
}

ComparisonGo showGridOrRestart(ComparisonFlow& flow, const ui::Key& key) {
  // Any key other than D can only be R here, because displayOrRestart has already refused every
  // other key.
  if (text::upperCase(key.ch) != 'D') return ComparisonGo::ending(ui::FormEnd::Restart);
  showGrid(flow);
  // Done is returned only after showGridAndWait comes back, that is, once a key has left the grid.
  return ComparisonGo::ending(ui::FormEnd::Done);
}

}  // namespace comparison
