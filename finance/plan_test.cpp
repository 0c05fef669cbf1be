#include "finance/plan.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/balance.hpp"

namespace finance {
namespace {

using decimal::Money;
using decimal::Rate;
using decimal::Working;

Money money(std::string_view text) { return Money::cut(*Working::parse(text)); }
Rate rate(std::string_view text) { return Rate::cut(*Working::parse(text)); }

// A loan at 12.000 %: monthly compounding makes the period rate factor
// round10(0.1200 / 12) = 0.0100000000, so every row's interest is 1 % of the
// balance before it, rounded half up to the cent, and the rows can be worked
// by hand. The payment is entered, 100.00 unless the case says otherwise.
PlanInput loanAt12(std::string_view payment = "100.00") {
  PlanInput plan;
  plan.terms = {money("1000.00"), rate("12.000"), 1, PaymentPeriod::Monthly};
  plan.compounding = Compounding::Monthly;
  plan.kind = PaymentKind::Entered;
  plan.entered = money(payment);
  return plan;
}

struct RowText {
  int number;
  std::string payment, interest, principal, balance, prepaid;
  bool operator==(const RowText&) const = default;
};

void PrintTo(const RowText& r, std::ostream* os) {
  *os << r.number << ": " << r.payment << " / " << r.interest << " / " << r.principal << " / "
      << r.balance << " / prepaid " << r.prepaid;
}

std::vector<RowText> rowsOf(const PlanInput& plan, bool prepaying = true) {
  std::vector<RowText> rows;
  PlanCursor cursor = startPlan(plan, prepaying);
  while (const auto row = nextPlanRow(cursor)) {
    rows.push_back({row->number, row->payment.toString(), row->interest.toString(),
                    row->principal.toString(), row->balance.toString(), row->prepaid.toString()});
  }
  return rows;
}

TEST(PlanRows, ExtraPaymentWithEveryPaymentUntilTheFinalRow) {
  PlanInput plan = loanAt12();
  plan.extra = money("50.00");
  // Amount due 100.00 + 50.00 = 150.00 while the balance is not below it:
  //  1: 1000.00 x 1 % = 10.00; 150.00 - 10.00 = 140.00; 1000.00 - 140.00 = 860.00
  //  2: 8.60; 141.40; 718.60
  //  3: 7.186 -> 7.19; 142.81; 575.79
  //  4: 5.7579 -> 5.76; 144.24; 431.55
  //  5: 4.3155 -> 4.32; 145.68; 285.87
  //  6: 2.8587 -> 2.86; 147.14; 138.73
  //  7: 138.73 < 150.00, the final row: interest 1.3873 -> 1.39, pays 138.73 + 1.39
  //     = 140.12, of which 140.12 - 100.00 = 40.12 (below the 50.00 due) is prepaid.
  const std::vector<RowText> expected = {
      {1, "150.00", "10.00", "140.00", "860.00", "50.00"},
      {2, "150.00", "8.60", "141.40", "718.60", "50.00"},
      {3, "150.00", "7.19", "142.81", "575.79", "50.00"},
      {4, "150.00", "5.76", "144.24", "431.55", "50.00"},
      {5, "150.00", "4.32", "145.68", "285.87", "50.00"},
      {6, "150.00", "2.86", "147.14", "138.73", "50.00"},
      {7, "140.12", "1.39", "138.73", "0.00", "40.12"},
  };
  EXPECT_EQ(rowsOf(plan), expected);
}

TEST(PlanRows, LumpSumWithOnePaymentAndAFinalRowWithoutPrepayment) {
  PlanInput plan = loanAt12();
  plan.lumps = {{3, money("500.00")}};
  //  1: 10.00; 90.00; 910.00          2: 9.10; 90.90; 819.10
  //  3: 8.191 -> 8.19; due 100.00 + 500.00 = 600.00; 591.81; 819.10 - 591.81 = 227.29
  //  4: 2.2729 -> 2.27; 97.73; 129.56  5: 1.2956 -> 1.30; 98.70; 30.86
  //  6: final: 0.3086 -> 0.31, pays 31.17, less than the regular payment: prepaid 0.00.
  const std::vector<RowText> expected = {
      {1, "100.00", "10.00", "90.00", "910.00", "0.00"},
      {2, "100.00", "9.10", "90.90", "819.10", "0.00"},
      {3, "600.00", "8.19", "591.81", "227.29", "500.00"},
      {4, "100.00", "2.27", "97.73", "129.56", "0.00"},
      {5, "100.00", "1.30", "98.70", "30.86", "0.00"},
      {6, "31.17", "0.31", "30.86", "0.00", "0.00"},
  };
  EXPECT_EQ(rowsOf(plan), expected);
}

TEST(PlanRows, YearlyLumpGoesWithTheLastPaymentOfEachYear) {
  PlanInput plan = loanAt12("50.00");
  plan.terms.years = 2;
  plan.yearlyLump = money("200.00");
  // Payment 50.00, 12 payments a year. Rows 1 to 11, each interest 1 % rounded:
  //  1000.00 -> 960.00 -> 919.60 -> 878.80 (9.196 -> 9.20) -> 837.59 (8.788 -> 8.79)
  //  -> 795.97 (8.3759 -> 8.38) -> 753.93 (7.9597 -> 7.96) -> 711.47 (7.5393 -> 7.54)
  //  -> 668.58 (7.1147 -> 7.11) -> 625.27 (6.6858 -> 6.69) -> 581.52 (6.2527 -> 6.25)
  //  -> 537.34 (5.8152 -> 5.82)
  //  12: 5.3734 -> 5.37; due 50.00 + 200.00 = 250.00; 244.63; 537.34 - 244.63 = 292.71
  //  13: 2.9271 -> 2.93; 47.07; 245.64
  // ... 18: 0.526 -> 0.53; 49.47; 3.13; 19: final 3.13 + 0.0313 -> 0.03 = 3.16.
  const std::vector<RowText> rows = rowsOf(plan);
  ASSERT_EQ(rows.size(), 19u);
  EXPECT_EQ(rows[10], (RowText{11, "50.00", "5.82", "44.18", "537.34", "0.00"}));
  EXPECT_EQ(rows[11], (RowText{12, "250.00", "5.37", "244.63", "292.71", "200.00"}));
  EXPECT_EQ(rows[12], (RowText{13, "50.00", "2.93", "47.07", "245.64", "0.00"}));
  EXPECT_EQ(rows[18], (RowText{19, "3.16", "0.03", "3.13", "0.00", "0.00"}));
}

TEST(PlanRows, PrepaymentLargerThanTheBalanceMakesTheFinalRow) {
  PlanInput plan = loanAt12();
  plan.lumps = {{5, money("2000.00")}};
  // Rows 1 to 4 as without prepayments: 910.00, 819.10, 727.29, 634.56.
  //  5: 634.56 < 100.00 + 2000.00: the final row. Interest 6.3456 -> 6.35, pays
  //     634.56 + 6.35 = 640.91; prepaid 640.91 - 100.00 = 540.91, not the 2,000.00.
  const std::vector<RowText> rows = rowsOf(plan);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[3], (RowText{4, "100.00", "7.27", "92.73", "634.56", "0.00"}));
  EXPECT_EQ(rows[4], (RowText{5, "640.91", "6.35", "634.56", "0.00", "540.91"}));
}

TEST(PlanRows, FinalRowPrepaidIsNeverNegative) {
  // The final row paying less than the regular payment has nothing prepaid,
  // even with an extra payment due: 10.00 at 1 % pays 10.10, below 100.00.
  PlanInput plan = loanAt12();
  plan.terms.principal = money("10.00");
  plan.extra = money("5.00");
  EXPECT_EQ(rowsOf(plan), (std::vector<RowText>{{1, "10.10", "0.10", "10.00", "0.00", "0.00"}}));
}

// A loan of 10,000.00 at 6.000 % over 3 years, the calculated payment, renewed
// after 1 year at 12.000 %.
//   r = 0.0600, i = round10(0.06 / 12) = 0.0050000000
//   d = round10(1 - 1.005^-36) = round10(1 - 0.8356449188036704...) = 0.1643550812
//   payment = round2(0.005 / 0.1643550812 x 10000.00) = round2(304.219...) = 304.22
//   12 rows of 304.22 (interest 0.5 % rounded): row 11 leaves 7,132.62, row 12
//   interest 35.6631 -> 35.66, principal 268.56, balance 6,864.06.
//   At 12.000 % over the remaining 2 years: i = 0.0100000000,
//   d = round10(1 - 1.01^-24) = round10(0.2124338725762...) = 0.2124338726,
//   payment = round2(0.01 / 0.2124338726 x 6864.06) = 323.12.
//   Row 13: interest 68.6406 -> 68.64, principal 254.48, balance 6,609.58.
PlanInput renewedLoan() {
  PlanInput plan;
  plan.terms = {money("10000.00"), rate("6.000"), 3, PaymentPeriod::Monthly};
  plan.compounding = Compounding::Monthly;
  plan.kind = PaymentKind::Calculated;
  plan.renewals = {{1, rate("12.000")}};
  return plan;
}

TEST(PlanRenewal, RecalculatesThePaymentForTheBalanceAndRemainingYears) {
  const PlanInput plan = renewedLoan();
  PlanCursor cursor = startPlan(plan);
  std::vector<PlanRow> rows;
  while (const auto row = nextPlanRow(cursor)) rows.push_back(*row);
  ASSERT_EQ(cursor.renewals.size(), 1u);
  const RenewalResult& renewal = cursor.renewals[0];
  EXPECT_EQ(renewal.afterYears, 1);
  EXPECT_EQ(renewal.afterPayment, 12);
  EXPECT_EQ(renewal.rate.toString(), "12.000");
  EXPECT_EQ(renewal.balance.toString(), "6864.06");
  EXPECT_EQ(renewal.payment.toString(), "323.12");

  ASSERT_GE(rows.size(), 13u);
  EXPECT_EQ(rows[11].payment.toString(), "304.22");
  EXPECT_EQ(rows[11].interest.toString(), "35.66");
  EXPECT_EQ(rows[11].balance.toString(), "6864.06");
  EXPECT_EQ(rows[11].rate.toString(), "6.000");
  EXPECT_EQ(rows[12].payment.toString(), "323.12");
  EXPECT_EQ(rows[12].interest.toString(), "68.64");
  EXPECT_EQ(rows[12].principal.toString(), "254.48");
  EXPECT_EQ(rows[12].balance.toString(), "6609.58");
  EXPECT_EQ(rows[12].rate.toString(), "12.000");
  // Row 35 leaves 319.83, below 323.12: row 36 pays 319.83 + 3.1983 -> 3.20.
  EXPECT_EQ(rows.size(), 36u);
  EXPECT_EQ(rows.back().payment.toString(), "323.03");
  EXPECT_EQ(rows.back().interest.toString(), "3.20");
}

TEST(PlanRenewal, KeepsTheKindOfPayment) {
  // A mortgage on the suggested payment stays on the suggested payment for
  // the new balance; an entered payment stays as entered.
  PlanInput plan;
  plan.terms = {money("100000.00"), rate("6.000"), 25, PaymentPeriod::BiWeekly};
  plan.kind = PaymentKind::Suggested;
  plan.renewals = {{5, rate("4.000")}};
  PlanCursor cursor = startPlan(plan);
  EXPECT_EQ(cursor.paymentInUse.toString(), "319.91");
  while (nextPlanRow(cursor)) {
  }
  ASSERT_EQ(cursor.renewals.size(), 1u);
  const RenewalResult& renewal = cursor.renewals[0];
  const PaymentResults again =
      calculatePayments({renewal.balance, rate("4.000"), 20, PaymentPeriod::BiWeekly});
  EXPECT_EQ(renewal.afterPayment, 130);
  EXPECT_EQ(renewal.payment, *again.suggestedPayment);
  EXPECT_NE(renewal.payment, again.calculatedPayment);

  plan.kind = PaymentKind::Entered;
  plan.entered = money("400.00");
  cursor = startPlan(plan);
  while (nextPlanRow(cursor)) {
  }
  ASSERT_EQ(cursor.renewals.size(), 1u);
  EXPECT_EQ(cursor.renewals[0].payment.toString(), "400.00");
}

TEST(PlanRenewal, EnteredPaymentThatNoLongerRepaysStallsWithItsReason) {
  // 10,000.00 at 6.000 % paying 100.00 (the interest is 50.00): after 12
  // payments the balance is 9,383.21; at 13.000 % its first interest is
  // 9383.21 x round10(0.13 / 12) = 9383.21 x 0.0108333333 = 101.65144... ->
  // 101.65, more than the payment.
  PlanInput plan = renewedLoan();
  plan.kind = PaymentKind::Entered;
  plan.entered = money("100.00");
  plan.renewals = {{1, rate("13.000")}};
  const PlanRun run = runPlan(plan);
  ASSERT_TRUE(run.stall.has_value());
  EXPECT_EQ(run.stall->afterYears, 1);
  EXPECT_FALSE(run.stall->withoutPrepayments);
  EXPECT_EQ(run.stall->balance.toString(), "9383.21");
  EXPECT_EQ(run.stall->payment.toString(), "100.00");
  EXPECT_EQ(run.stall->interest.toString(), "101.65");
  EXPECT_EQ(run.payoffCount, 12);

  // A lump sum that brings the plan's balance low enough still leaves the
  // run without prepayments stalled: the summary names that run.
  plan.lumps = {{6, money("2000.00")}};
  const PlanSummary summary = summarizePlan(plan);
  EXPECT_FALSE(summary.plan.stall.has_value());
  ASSERT_TRUE(summary.stall().has_value());
  EXPECT_TRUE(summary.stall()->withoutPrepayments);
}

TEST(PlanStart, PaymentEqualToTheFirstInterestStallsAtOnce) {
  // 1,000.00 at 1 % a month: 10.00 repays nothing.
  const PlanRun run = runPlan(loanAt12("10.00"));
  ASSERT_TRUE(run.stall.has_value());
  EXPECT_EQ(run.stall->afterYears, 0);
  EXPECT_EQ(run.stall->interest.toString(), "10.00");
  EXPECT_EQ(run.payoffCount, 0);
  EXPECT_FALSE(runPlan(loanAt12("10.01")).stall.has_value());

  // Over 99 years at 30.000 % the calculated weekly payment rounds to the
  // first week's interest: (1 + 0.15)^-198 is about 1e-12, so d rounds to 1.
  PlanInput longest;
  longest.terms = {money("9999999.99"), rate("30.000"), 99, PaymentPeriod::Weekly};
  const PlanRun stalled = runPlan(longest);
  ASSERT_TRUE(stalled.stall.has_value());
  EXPECT_EQ(stalled.stall->kind, PaymentKind::Calculated);
  EXPECT_EQ(stalled.stall->payment, stalled.stall->interest);
}

TEST(PlanSummary, ComparesWithTheSamePlanWithoutPrepayments) {
  PlanInput plan = loanAt12();
  plan.extra = money("50.00");
  // With the extra payment (worked above): 7 rows, interest 10.00 + 8.60 +
  // 7.19 + 5.76 + 4.32 + 2.86 + 1.39 = 40.12, prepaid 6 x 50.00 + 40.12.
  // Without: 910.00, 819.10, 727.29, 634.56, 540.91, 446.32, 350.78, 254.29,
  // 156.83, 58.40, and the final row 58.40 + 0.58: 11 rows, interest 10.00 +
  // 9.10 + 8.19 + 7.27 + 6.35 + 5.41 + 4.46 + 3.51 + 2.54 + 1.57 + 0.58 = 58.98.
  const PlanSummary s = summarizePlan(plan);
  EXPECT_EQ(s.plan.payoffCount, 7);
  EXPECT_EQ(s.plan.totalInterest.toString(), "40.12");
  EXPECT_EQ(s.plan.totalPaid.toString(), "1040.12");
  EXPECT_EQ(s.plan.totalPrepaid.toString(), "340.12");
  EXPECT_EQ(s.withoutPrepayments.payoffCount, 11);
  EXPECT_EQ(s.withoutPrepayments.totalInterest.toString(), "58.98");
  EXPECT_EQ(s.withoutPrepayments.totalPrepaid.toString(), "0.00");
  EXPECT_EQ(s.interestSaved.toString(), "18.86");
  EXPECT_EQ(s.paymentsSaved, 4);
  EXPECT_EQ(s.yearsSaved, 0);
  EXPECT_EQ(s.monthsSaved, 4);
  // Each run's own payoff time, monthly payments: one month each.
  EXPECT_EQ(s.plan.time.years, 0);
  EXPECT_EQ(s.plan.time.months, 7);
  EXPECT_EQ(s.withoutPrepayments.time.years, 0);
  EXPECT_EQ(s.withoutPrepayments.time.months, 11);
  EXPECT_FALSE(s.stall().has_value());
}

// Plans of every period, kind and shape of prepayment, with and without
// renewals, for the rules that hold whatever the figures.
std::vector<PlanInput> variedPlans() {
  std::vector<PlanInput> plans;
  const auto add = [&](MortgageTerms terms, PaymentKind kind, auto&& more) {
    PlanInput plan;
    plan.terms = terms;
    plan.kind = kind;
    more(plan);
    plans.push_back(plan);
  };
  const auto none = [](PlanInput&) {};
  add({money("600000.00"), rate("4.390"), 25, PaymentPeriod::BiWeekly}, PaymentKind::Suggested,
      [](PlanInput& p) {
        p.yearlyLump = money("10000.00");
        p.renewals = {{5, rate("5.250")}, {10, rate("4.750")}};
      });
  add({money("100000.00"), rate("6.000"), 25, PaymentPeriod::Monthly}, PaymentKind::Calculated,
      [](PlanInput& p) { p.extra = money("100.00"); });
  add({money("250000.00"), rate("1.000"), 30, PaymentPeriod::Weekly}, PaymentKind::Calculated,
      [](PlanInput& p) {
        p.lumps = {{1, money("0.01")}, {52, money("25000.00")}, {1000, money("99999.99")}};
        p.renewals = {{3, rate("2.500")}, {8, rate("7.125")}, {20, rate("3.000")}};
      });
  add({money("75000.00"), rate("29.999"), 10, PaymentPeriod::SemiMonthly}, PaymentKind::Suggested,
      [](PlanInput& p) {
        p.extra = money("0.01");
        p.yearlyLump = money("1234.56");
        p.renewals = {{9, rate("1.000")}};
      });
  add({money("9999999.99"), rate("12.000"), 99, PaymentPeriod::Weekly}, PaymentKind::Suggested,
      [](PlanInput& p) {
        p.lumps = {{5148, money("9999999.99")}};
      });
  add({money("50000.00"), rate("8.000"), 5, PaymentPeriod::Monthly}, PaymentKind::Entered,
      [](PlanInput& p) {
        p.entered = money("2000.00");
        p.lumps = {{10, money("60000.00")}};
      });
  add({money("1200.00"), rate("10.000"), 1, PaymentPeriod::Monthly}, PaymentKind::Calculated, none);
  PlanInput loan;
  loan.terms = {money("30000.00"), rate("7.500"), 6, PaymentPeriod::Monthly};
  loan.compounding = Compounding::Monthly;
  loan.extra = money("75.00");
  loan.renewals = {{2, rate("9.000")}, {4, rate("3.500")}};
  plans.push_back(loan);
  return plans;
}

TEST(PlanProperties, HoldForEveryPlan) {
  for (const PlanInput& plan : variedPlans()) {
    SCOPED_TRACE(plan.terms.principal.toString() + " at " + plan.terms.rate.toString() + " " +
                 std::to_string(plan.terms.years) + " years " +
                 std::string(1, static_cast<char>(plan.terms.period)));
    for (const bool prepaying : {true, false}) {
      PlanCursor cursor = startPlan(plan, prepaying);
      Working principalSum = 0;
      Working interestSum = 0;
      Working balance = plan.terms.principal;
      int rows = 0;
      while (const auto row = nextPlanRow(cursor)) {
        ++rows;
        // Each row's balance is the one before less its principal, never below zero.
        EXPECT_EQ(Working(row->balance), balance - row->principal) << "row " << row->number;
        EXPECT_LE(Working(row->principal), balance) << "row " << row->number;
        EXPECT_EQ(Working(row->payment), row->interest + row->principal);
        EXPECT_LE(Working(row->prepaid), Working(row->payment));
        if (!prepaying) {
          EXPECT_TRUE(row->prepaid.isZero());
        }
        balance = row->balance;
        principalSum = principalSum + row->principal;
        interestSum = interestSum + row->interest;
      }
      EXPECT_FALSE(cursor.stall.has_value());
      EXPECT_EQ(balance, Working(0));
      EXPECT_EQ(principalSum, Working(plan.terms.principal));
      const PlanRun run = runPlan(plan, prepaying);
      EXPECT_EQ(run.payoffCount, rows);
      EXPECT_EQ(Working(run.totalInterest), interestSum);
      EXPECT_EQ(Working(run.totalPaid), interestSum + principalSum);
    }
    const PlanSummary s = summarizePlan(plan);
    EXPECT_LE(s.plan.totalInterest, s.withoutPrepayments.totalInterest);
    EXPECT_GE(s.interestSaved, decimal::WideMoney{});
    EXPECT_GE(s.paymentsSaved, 0);
    EXPECT_GE(s.yearsSaved, 0);
    EXPECT_GE(s.monthsSaved, 0);
  }
}

TEST(PlanProperties, WithoutPrepaymentsTheRunIsThePlanWithoutThem) {
  PlanInput plan = variedPlans()[0];
  const PlanRun without = runPlan(plan, false);
  plan.yearlyLump = Money{};
  const PlanRun bare = runPlan(plan);
  EXPECT_EQ(without.payoffCount, bare.payoffCount);
  EXPECT_EQ(without.totalInterest, bare.totalInterest);
  ASSERT_EQ(without.renewals.size(), 2u);
  EXPECT_EQ(without.renewals[1].balance, bare.renewals[1].balance);
}

TEST(PlanBalanceAfter, GivesThePlansOwnFigures) {
  PlanInput plan = loanAt12();
  plan.extra = money("50.00");
  // Rows as worked above: after 3 payments 575.79 owed, 140.00 + 141.40 +
  // 142.81 = 424.21 repaid, 10.00 + 8.60 + 7.19 = 25.79 interest.
  const BalanceSummary b = planBalanceAfter(plan, 3);
  EXPECT_EQ(b.count, 3);
  EXPECT_EQ(b.balance.toString(), "575.79");
  EXPECT_EQ(b.principalPaid.toString(), "424.21");
  EXPECT_EQ(b.interestPaid.toString(), "25.79");
  EXPECT_EQ(b.payoffCount, 7);
  EXPECT_EQ(b.years, 0);
  EXPECT_EQ(b.months, 7);
  EXPECT_EQ(b.totalPaid->toString(), "1040.12");
  EXPECT_EQ(b.totalInterest->toString(), "40.12");
  // Beyond the payoff: the payoff itself.
  const BalanceSummary all = planBalanceAfter(plan, 12);
  EXPECT_EQ(all.count, 7);
  EXPECT_EQ(all.balance.toString(), "0.00");
  EXPECT_EQ(all.principalPaid.toString(), "1000.00");
}

TEST(PlanSummary, ShowsASavingThatRoundingTurnedNegativeAsItIs) {
  // A lump sum of a few cents before a renewal lowers the balance there by
  // 0.07 and the suggested payment recalculated for it by a rounded cent;
  // paid over the remaining years, that cent costs more interest than the
  // lump saved. The figures say so rather than showing a saving of zero.
  PlanInput plan;
  plan.terms = {money("600000.00"), rate("4.390"), 25, PaymentPeriod::SemiMonthly};
  plan.kind = PaymentKind::Suggested;
  plan.lumps = {{12, money("0.05")}};
  plan.renewals = {{5, rate("5.250")}, {10, rate("4.750")}};
  const PlanSummary s = summarizePlan(plan);
  ASSERT_EQ(s.plan.renewals.size(), 2u);
  ASSERT_EQ(s.withoutPrepayments.renewals.size(), 2u);
  EXPECT_LT(s.plan.renewals[1].balance, s.withoutPrepayments.renewals[1].balance);
  EXPECT_LT(s.plan.renewals[1].payment, s.withoutPrepayments.renewals[1].payment);
  EXPECT_TRUE(s.interestSaved.isNegative());
  EXPECT_EQ(Working(s.interestSaved),
            s.withoutPrepayments.totalInterest - Working(s.plan.totalInterest));
}

}  // namespace
}  // namespace finance
