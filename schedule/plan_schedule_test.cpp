/*
 * Checks the plan schedule against the plain one. For a table of loans without prepayments or
 * renewals, it steps a ScheduleCursor and a PlanSchedule side by side, compares every row, and
 * then checks the single payoff row that a leftover balance adds. A second test starts a month-end
 * loan with a lump entry, records each planned row's date, and checks that payoffDate agrees with
 * the count of rows produced. Both tests get their first payment through Fixture, whose date
 * routine is shared by every schedule started from it.
 */
#include "schedule/plan_schedule.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dates/day_check.hpp"
#include "schedule/test_support.hpp"

namespace schedule {
namespace {

using finance::PaymentKind;
using finance::PaymentPeriod;
using test::money;

decimal::Rate rate(std::string_view digits) { return decimal::Rate::fromDigits(digits); }

struct Fixture {
  // On every call the routine hands back an empty optional, and each schedule in both tests is
  // given this same routine.
  dates::DayCheck dateRoutine{[] { return std::optional<std::chrono::year_month_day>(); }};

  dates::FirstPayment first(const dates::StartingDate& date, PaymentPeriod period) {
    // The first payment is dereferenced without a check, so each starting date used here must be
    // one that checkStartingDate accepts for its period.
    return *dates::checkStartingDate(date, period, dateRoutine).first;
  }
};

// Without prepayments and renewals a plan is the schedule: the same rows,
// dates and amounts, and where the schedule's last payment leaves a residue
// one more row, the final one, paying it off with its interest.
TEST(PlanSchedule, WithoutPrepaymentsOrRenewalsIsTheSchedule) {
  struct Case {
    decimal::Money principal;
    decimal::Rate rate;
    int years;
    PaymentPeriod period;
    PaymentKind kind;
    finance::Compounding compounding;
  };
  // At least one case must end with a nonzero balance, or the payoff-row branch never runs; the
  // count checked after the loop enforces this.
  const Case kCases[] = {
      {money("100000.00"), rate("06000"), 25, PaymentPeriod::Monthly, PaymentKind::Calculated,
       finance::Compounding::SemiAnnual},
      {money("100000.00"), rate("06000"), 25, PaymentPeriod::Weekly, PaymentKind::Suggested,
       finance::Compounding::SemiAnnual},
      {money("100000.00"), rate("06000"), 25, PaymentPeriod::BiWeekly, PaymentKind::Calculated,
       finance::Compounding::SemiAnnual},
      {money("600000.00"), rate("04390"), 25, PaymentPeriod::SemiMonthly, PaymentKind::Calculated,
       finance::Compounding::SemiAnnual},
      {money("1200.00"), rate("10000"), 1, PaymentPeriod::Monthly, PaymentKind::Calculated,
       finance::Compounding::Monthly},
      {money("250000.00"), rate("01000"), 30, PaymentPeriod::Weekly, PaymentKind::Calculated,
       finance::Compounding::SemiAnnual},
      {money("9999999.99"), rate("30000"), 20, PaymentPeriod::Weekly, PaymentKind::Calculated,
       finance::Compounding::SemiAnnual},
      {money("35000.00"), rate("07125"), 7, PaymentPeriod::Monthly, PaymentKind::Calculated,
       finance::Compounding::Monthly},
  };
  Fixture f;
  int residues = 0;
  for (const auto& c : kCases) {
    // Failures are labelled with the principal, the rate and the period's underlying value shown
    // as one character.
    SCOPED_TRACE(c.principal.toString() + " at " + c.rate.toString() + " " +
                 std::string(1, static_cast<char>(c.period)));
    finance::PlanInput plan;
    plan.terms = {c.principal, c.rate, c.years, c.period};
    plan.kind = c.kind;
    plan.compounding = c.compounding;
    const finance::PaymentResults payments = finance::calculatePayments(plan.terms, c.compounding);
    // A Suggested case dereferences suggestedPayment, so calculatePayments must supply it for that
    // case.
    const decimal::Money payment = c.kind == PaymentKind::Suggested ? *payments.suggestedPayment
                                                                    : payments.calculatedPayment;
    const dates::FirstPayment first = f.first({"01", "15", "2027"}, c.period);
    ScheduleCursor schedule =
        startSchedule(c.principal, payment, payments.periodRateFactor, payments.totalPayments,
                      c.period, first, f.dateRoutine);
    PlanSchedule planned = startPlanSchedule(plan, first, f.dateRoutine);

    // Holds the last balance the plain schedule reached, which is the residue the plan still owes
    // after it.
    decimal::Money left = c.principal;
    while (auto expected = nextRow(schedule)) {
      const auto dated = nextPlanScheduleRow(planned);
      ASSERT_TRUE(dated.has_value()) << "row " << expected->number;
      const ScheduleRow row = toScheduleRow(*dated);
      ASSERT_EQ(row.number, expected->number);
      EXPECT_EQ(row.dateText, expected->dateText) << "row " << row.number;
      EXPECT_EQ(row.payment, expected->payment) << "row " << row.number;
      EXPECT_EQ(row.interest, expected->interest) << "row " << row.number;
      EXPECT_EQ(row.principal, expected->principal) << "row " << row.number;
      EXPECT_EQ(row.balance, expected->balance) << "row " << row.number;
      EXPECT_TRUE(dated->row.prepaid.isZero());
      left = expected->balance;
    }
    // Once the plain rows are exhausted, the plan must stop if the balance is zero, or else give
    // exactly one more row.
    const auto extra = nextPlanScheduleRow(planned);
    if (left.isZero()) {
      EXPECT_FALSE(extra.has_value());
      continue;
    }
    ++residues;
    ASSERT_TRUE(extra.has_value());
    // The payoff interest is the residue times the period factor, rounded. For example, a residue
    // of 10.00 at a factor of 0.005 gives 0.05, so the payment is 10.05.
    const decimal::Money interest = decimal::Money::rounded(left * payments.periodRateFactor);
    EXPECT_EQ(extra->row.number, payments.totalPayments + 1);
    EXPECT_EQ(extra->row.principal, left);
    EXPECT_EQ(extra->row.interest, interest);
    // The payment is widened to decimal::Working before it is compared with the sum of residue and
    // interest.
    EXPECT_EQ(decimal::Working(extra->row.payment), left + interest);
    EXPECT_TRUE(extra->row.balance.isZero());
    EXPECT_FALSE(nextPlanScheduleRow(planned).has_value());
  }
  // The table must hold a schedule that leaves a residue, or the last rule goes untested.
  EXPECT_GT(residues, 0);
}

// Only the first three dates are pinned, and they show month-end days carried through February.
// The later checks tie payoffDate to the number of rows actually produced.
TEST(PlanSchedule, DatesEveryRowAndThePayoff) {
  // A loan from 01/31/2027 pays on the last day of every month.
  Fixture f;
  finance::PlanInput plan;
  plan.terms = {money("1200.00"), rate("10000"), 1, PaymentPeriod::Monthly};
  plan.compounding = finance::Compounding::Monthly;
  plan.lumps = {{2, money("500.00")}};
  const dates::FirstPayment first = f.first({"01", "31", "2027"}, PaymentPeriod::Monthly);
  PlanSchedule planned = startPlanSchedule(plan, first, f.dateRoutine);
  std::vector<std::string> dates;
  while (auto dated = nextPlanScheduleRow(planned)) {
    // An undated row is recorded as "none", so the vector still has one entry per row.
    dates.push_back(dated->date ? dates::toMmddyyyy(*dated->date) : "none");
  }
  ASSERT_GE(dates.size(), 3u);
  EXPECT_EQ(dates[0], "01312027");
  EXPECT_EQ(dates[1], "02282027");
  EXPECT_EQ(dates[2], "03312027");
  EXPECT_EQ(
      payoffDate(first, PaymentPeriod::Monthly, static_cast<int>(dates.size()), f.dateRoutine),
      dates::parseMmddyyyy(dates.back()));
  EXPECT_EQ(payoffDate(first, PaymentPeriod::Monthly, 1, f.dateRoutine),
            dates::parseMmddyyyy("01312027"));
  // A count of zero payments has no payoff date.
  EXPECT_FALSE(payoffDate(first, PaymentPeriod::Monthly, 0, f.dateRoutine).has_value());
}

}  // namespace
}  // namespace schedule
