#include "finance/plan.hpp"

#include <algorithm>

namespace finance {

namespace {

using decimal::Money;
using decimal::WideMoney;
using decimal::Working;

// The payment of the plan's kind from one payment calculation. A loan has
// no suggested payment; its plans ask for the calculated one.
Money paymentOfKind(const PlanInput& plan, const PaymentResults& results, Money current) {
  switch (plan.kind) {
    case PaymentKind::Suggested:
      return results.suggestedPayment.value_or(results.calculatedPayment);
    case PaymentKind::Calculated:
      return results.calculatedPayment;
    case PaymentKind::Entered:
      break;
  }
  return current;
}

// A regular payment must repay something on its own, or a run without
// prepayments would never end; the interest only falls from there on, so one
// check when the payment or the rate changes is enough.
void checkRepays(PlanCursor& c, int afterYears) {
  const Money interest = Money::rounded(c.balance * c.periodRateFactor);
  if (c.paymentInUse > interest) return;
  c.stall = PlanStall{.afterYears = afterYears,
                      .withoutPrepayments = !c.prepaying,
                      .kind = c.plan->kind,
                      .rate = c.rate,
                      .balance = c.balance,
                      .payment = c.paymentInUse,
                      .interest = interest};
}

// The prepayments that go with payment k.
Working prepaymentsOf(const PlanCursor& c, int k) {
  if (!c.prepaying) return Working(0);
  const PlanInput& plan = *c.plan;
  Working sum = plan.extra;
  for (const LumpSum& lump : plan.lumps) {
    if (lump.payment == k) sum = sum + lump.amount;
  }
  if (k % c.paymentsPerYear == 0) sum = sum + plan.yearlyLump;
  return sum;
}

// The renewal due after the payments made so far: the new rate's factor and
// the payment of the same kind for the balance over the remaining whole years.
void renewIfDue(PlanCursor& c) {
  const PlanInput& plan = *c.plan;
  if (c.nextRenewal >= plan.renewals.size()) return;
  const Renewal& renewal = plan.renewals[c.nextRenewal];
  if (c.number != renewal.afterYears * c.paymentsPerYear) return;
  ++c.nextRenewal;

  const MortgageTerms remaining{.principal = c.balance,
                                .rate = renewal.rate,
                                .years = plan.terms.years - renewal.afterYears,
                                .period = plan.terms.period};
  const PaymentResults results = calculatePayments(remaining, plan.compounding);
  c.rate = renewal.rate;
  c.periodRateFactor = results.periodRateFactor;
  c.paymentInUse = paymentOfKind(plan, results, c.paymentInUse);
  c.renewals.push_back({.afterYears = renewal.afterYears,
                        .afterPayment = c.number,
                        .rate = renewal.rate,
                        .balance = c.balance,
                        .payment = c.paymentInUse});
  checkRepays(c, renewal.afterYears);
}

}  // namespace

bool hasPrepayments(const PlanInput& plan) {
  return !plan.extra.isZero() || !plan.yearlyLump.isZero() ||
         std::any_of(plan.lumps.begin(), plan.lumps.end(),
                     [](const LumpSum& lump) { return !lump.amount.isZero(); });
}

PlanCursor startPlan(const PlanInput& plan, bool prepaying) {
  PlanCursor c;
  c.plan = &plan;
  c.prepaying = prepaying;
  const PaymentResults results = calculatePayments(plan.terms, plan.compounding);
  c.paymentsPerYear = results.paymentsPerYear;
  c.balance = plan.terms.principal;
  c.periodRateFactor = results.periodRateFactor;
  c.rate = plan.terms.rate;
  c.paymentInUse = paymentOfKind(plan, results, plan.entered);
  checkRepays(c, 0);
  return c;
}

std::optional<PlanRow> nextPlanRow(PlanCursor& c) {
  if (c.stall || c.balance.isZero()) return std::nullopt;
  renewIfDue(c);
  if (c.stall) return std::nullopt;

  PlanRow row;
  row.number = ++c.number;
  row.rate = c.rate;
  row.regular = c.paymentInUse;
  const Working prepayments = prepaymentsOf(c, row.number);
  const Working due = c.paymentInUse + prepayments;
  row.interest = Money::rounded(c.balance * c.periodRateFactor);
  if (Working(c.balance) < due) {
    // The final row pays what is left and its interest. Its prepaid part is
    // what it pays beyond the regular payment, at most its prepayments.
    row.payment = WideMoney::cut(c.balance + row.interest);
    row.principal = c.balance;
    row.balance = Money{};
    const Working beyond = row.payment - c.paymentInUse;
    row.prepaid = WideMoney::cut(std::clamp(beyond, Working(0), prepayments));
  } else {
    row.payment = WideMoney::cut(due);
    row.principal = Money::cut(due - row.interest);
    row.balance = Money::cut(c.balance - row.principal);
    row.prepaid = WideMoney::cut(prepayments);
  }
  c.balance = row.balance;
  return row;
}

PlanRun runPlan(const PlanInput& plan, bool prepaying) {
  PlanRun run;
  PlanCursor cursor = startPlan(plan, prepaying);
  while (const auto row = nextPlanRow(cursor)) {
    run.payoffCount = row->number;
    run.totalPaid += row->payment;
    run.totalInterest += row->interest;
    run.totalPrepaid += row->prepaid;
  }
  run.time = payoffTime(run.payoffCount, plan.terms.period);
  run.renewals = std::move(cursor.renewals);
  run.stall = cursor.stall;
  return run;
}

PlanSummary summarizePlan(const PlanInput& plan) {
  PlanSummary s;
  s.plan = runPlan(plan, true);
  s.withoutPrepayments = hasPrepayments(plan) ? runPlan(plan, false) : s.plan;
  s.interestSaved = WideMoney::cut(s.withoutPrepayments.totalInterest - s.plan.totalInterest);
  s.paymentsSaved = s.withoutPrepayments.payoffCount - s.plan.payoffCount;
  // A plan can end a payment later than its run without prepayments (a
  // renewal lowered its payment by a rounded cent): the time is then negative.
  const PayoffTime time =
      payoffTime(s.paymentsSaved < 0 ? -s.paymentsSaved : s.paymentsSaved, plan.terms.period);
  const int sign = s.paymentsSaved < 0 ? -1 : 1;
  s.yearsSaved = sign * time.years;
  s.monthsSaved = sign * time.months;
  return s;
}

BalanceSummary planBalanceAfter(const PlanInput& plan, int n) {
  BalanceSummary out;
  out.balance = plan.terms.principal;
  Money principal;
  WideMoney interest;
  WideMoney paid;
  PlanCursor cursor = startPlan(plan);
  int count = 0;
  while (const auto row = nextPlanRow(cursor)) {
    count = row->number;
    principal += row->principal;
    interest += row->interest;
    paid += row->payment;
    if (count <= n) {
      out.count = count;
      out.balance = row->balance;
      out.principalPaid = principal;
      out.interestPaid = interest;
    }
  }
  if (cursor.stall) {
    out.neverRepaid = true;
    return out;
  }
  const PayoffTime time = payoffTime(count, plan.terms.period);
  out.payoffCount = count;
  out.years = time.years;
  out.months = time.months;
  out.totalPaid = paid;
  out.totalInterest = interest;
  return out;
}

std::optional<PlanStall> PlanSummary::stall() const {
  return plan.stall ? plan.stall : withoutPrepayments.stall;
}

}  // namespace finance
