/*
 * Checks the comparison grid's three steps against worked figures: paymentOfOne for single
 * payments, balanceAfter for the balance after exactly N payments, and buildComparisonGrid for the
 * layout of columns, rows and cells. Each grid test builds its inputs with the helper below and
 * reads cells through the 1-based cell(k, j). The string helpers turn columns and rows into one
 * line each, so a whole layout is compared at once. Expected figures include edge cases: cleared
 * columns, rows outside the rate range, a divisor that rounds to 1, and principals beyond seven
 * digits.
 */
#include "finance/comparison_grid.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace finance {
namespace {

using finance::Compounding;
using finance::PaymentPeriod;

// The parse result is dereferenced directly, so every caller passes a literal that parses; the
// value is then cut to the Rate format.
decimal::Rate rate(std::string_view text) {
  return decimal::Rate::cut(*decimal::Working::parse(text));
}

// rateRange is left at its default kRateRange, so rows outside that range are not in use unless a
// test sets the field afterwards.
ComparisonInputs inputs(std::int64_t principal, std::string_view annualRate, int years,
                        PaymentPeriod period, int n, std::int64_t dollarStep,
                        std::string_view rateStep,
                        Compounding compounding = Compounding::SemiAnnual) {
  return {.principal = principal,
          .rate = rate(annualRate),
          .years = years,
          .period = period,
          .balanceCount = n,
          .dollarStep = dollarStep,
          .rateStep = rate(rateStep),
          .compounding = compounding};
}

// Cases with an empty i or d check only the payment; 10.125 and 10.120 must give the same 902.58.
TEST(PaymentOfOne, ReproducesTheMortgageAndLoanExamples) {
  struct Case {
    std::int64_t principal;
    std::string_view rate;
    int years;
    PaymentPeriod period;
    Compounding compounding;
    int totalPayments;
    std::string_view i, d, payment;
  };
  const Case kCases[] = {
      {100000, "10.000", 25, PaymentPeriod::Monthly, Compounding::SemiAnnual, 300, "0.0081648461",
       "0.9127962730", "894.49"},
      // The third decimal of the rate is dropped: 10.125 is computed as 10.12.
      {100000, "10.125", 25, PaymentPeriod::Monthly, Compounding::SemiAnnual, 300, "", "",
       "902.58"},
      {100000, "10.120", 25, PaymentPeriod::Monthly, Compounding::SemiAnnual, 300, "", "",
       "902.58"},
      // d rounds to 1: the payment is the first period's interest.
      {9999999, "30.000", 99, PaymentPeriod::Weekly, Compounding::SemiAnnual, 5148, "",
       "1.0000000000", "53899.32"},
      {10000, "10.000", 5, PaymentPeriod::Monthly, Compounding::Monthly, 60, "0.0083333333",
       "0.3922114085", "212.47"},
      {100000, "10.000", 25, PaymentPeriod::Monthly, Compounding::Monthly, 300, "0.0083333333",
       "0.9170602505", "908.70"},
      {25000, "7.500", 4, PaymentPeriod::Monthly, Compounding::Monthly, 48, "0.0062500000",
       "0.2584898196", "604.47"},
      {5000, "30.000", 1, PaymentPeriod::Monthly, Compounding::Monthly, 12, "0.0250000000",
       "0.2564441150", "487.44"},
      // A loan is paid monthly whatever period is passed along.
      {5000, "30.000", 1, PaymentPeriod::Weekly, Compounding::Monthly, 12, "0.0250000000",
       "0.2564441150", "487.44"},
      // Wider than the grid's payment field: kept whole.
      {10299996, "30.000", 1, PaymentPeriod::Monthly, Compounding::SemiAnnual, 12, "0.0235670731",
       "0.2438563327", "995425.28"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.principal) + " at " + std::string(c.rate));
    const OnePayment one =
        paymentOfOne(c.principal, rate(c.rate), c.years, c.period, c.compounding);
    EXPECT_EQ(one.totalPayments, c.totalPayments);
    // An empty expected string means this factor is not checked for the case.
    if (!c.i.empty()) {
      EXPECT_EQ(one.factors.periodRateFactor.toString(), c.i);
    }
    if (!c.d.empty()) {
      EXPECT_EQ(one.factors.annuityDivisor.toString(), c.d);
    }
    EXPECT_EQ(one.payment.toString(), c.payment);
  }
}

// Each case starts from the principal cut to GridMoney and uses paymentOfOne's payment and rate
// factor. N = 0 returns the start unchanged, and N equal to the total payments shows the residue
// that remains because no final payment is made.
TEST(BalanceAfter, RunsExactlyNPaymentsAndKeepsTheResidueUnsigned) {
  struct Case {
    std::int64_t principal;
    std::string_view rate;
    int years;
    PaymentPeriod period;
    Compounding compounding;
    int n;
    std::string_view balance;
  };
  const Case kCases[] = {
      {100000, "10.000", 25, PaymentPeriod::Monthly, Compounding::SemiAnnual, 0, "100000.00"},
      {100000, "10.000", 25, PaymentPeriod::Monthly, Compounding::SemiAnnual, 60, "93991.67"},
      // No final payment: the roundings leave a residue after the last one.
      {100000, "10.000", 25, PaymentPeriod::Monthly, Compounding::SemiAnnual, 300, "3.70"},
      {100000, "30.000", 25, PaymentPeriod::Weekly, Compounding::SemiAnnual, 1300, "233.71"},
      {10000, "10.000", 5, PaymentPeriod::Monthly, Compounding::Monthly, 12, "8377.32"},
      {10000, "10.000", 5, PaymentPeriod::Monthly, Compounding::Monthly, 60, "0.06"},
      // A payment equal to the interest repays nothing, for any N.
      {9999999, "30.000", 99, PaymentPeriod::Weekly, Compounding::SemiAnnual, 1, "9999999.00"},
      {9999999, "30.000", 99, PaymentPeriod::Weekly, Compounding::SemiAnnual, 5148, "9999999.00"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.principal) + " at " + std::string(c.rate) +
                 " N=" + std::to_string(c.n));
    const OnePayment one =
        paymentOfOne(c.principal, rate(c.rate), c.years, c.period, c.compounding);
    const GridMoney balance =
        balanceAfter(GridMoney::cut(c.principal), one.payment, one.factors.periodRateFactor, c.n);
    EXPECT_EQ(balance.toString(), c.balance);
  }
}

TEST(BalanceAfter, ABalanceRunPastZeroKeepsItsMagnitude) {
  // 10.00 at 1% a period paying 30.00: 10.00 - 29.90 would be -19.90.
  const GridMoney balance =
      balanceAfter(GridMoney::cut(10), decimal::WidePayment::cut(30),
                   decimal::RateFactor::cut(*decimal::Working::parse("0.01")), 1);
  EXPECT_EQ(balance.toString(), "19.90");
}

// Each principal is followed by one space, so expected strings end in a space.
std::string columnsText(const ComparisonGrid& grid) {
  std::string text;
  for (const auto& principal : grid.columns) text += principal.toString() + " ";
  return text;
}

// Each rate is followed by its mark ('%' or a space) and then a space, so a row not in use reads
// "0.000" and two spaces.
std::string rowsText(const ComparisonGrid& grid) {
  std::string text;
  for (const auto& row : grid.rows) text += row.rate.toString() + row.mark() + " ";
  return text;
}

// Columns run from the principal minus three steps to plus three. For 1 with step 99999, the first
// three are 1 - 299997, 1 - 199998 and 1 - 99999; all are at or below zero and are cleared to 0.
TEST(ComparisonGrid, ColumnsStepAroundThePrincipalAndClearBelowOne) {
  struct Case {
    std::int64_t principal, step;
    std::string_view columns;
  };
  const Case kCases[] = {
      {1000, 500, "0 0 500 1000 1500 2000 2500 "},
      {100000, 5000, "85000 90000 95000 100000 105000 110000 115000 "},
      {1, 99999, "0 0 0 1 100000 199999 299998 "},
      // Beyond seven digits the principal keeps its full value.
      {9999999, 99999, "9700002 9800001 9900000 9999999 10099998 10199997 10299996 "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.principal) + " step " + std::to_string(c.step));
    const auto grid = buildComparisonGrid(
        inputs(c.principal, "10.000", 1, PaymentPeriod::Monthly, 0, c.step, "1.000"));
    EXPECT_EQ(columnsText(grid), c.columns);
  }
}

// Rows run from the rate minus four steps to plus four. With 6.000 and step 0.500 the first two
// rows are 4.000 and 4.500, which fall below 5.000, so they show 0.000 unmarked. With step 25 the
// top row is 110%, which the working format holds, so it falls outside the range.
TEST(ComparisonGrid, RowsOutsideFiveToThirtyPercentAreNotInUse) {
  struct Case {
    std::string_view rate, step, rows;
  };
  const Case kCases[] = {
      {"6.000", "0.500", "0.000  0.000  5.000% 5.500% 6.000% 6.500% 7.000% 7.500% 8.000% "},
      {"28.000", "1.000", "24.000% 25.000% 26.000% 27.000% 28.000% 29.000% 30.000% 0.000  0.000  "},
      {"10.000", "0.125", "9.500% 9.625% 9.750% 9.875% 10.000% 10.125% 10.250% 10.375% 10.500% "},
      // A step of 25 takes the top row to 110%: it must not wrap round to 10%.
      {"10.000", "25.000", "0.000  0.000  0.000  0.000  10.000% 0.000  0.000  0.000  0.000  "},
      {"30.000", "99.875", "0.000  0.000  0.000  0.000  30.000% 0.000  0.000  0.000  0.000  "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.rate) + " step " + std::string(c.step));
    const auto grid =
        buildComparisonGrid(inputs(100000, c.rate, 25, PaymentPeriod::Monthly, 0, 1000, c.step));
    EXPECT_EQ(rowsText(grid), c.rows);
  }
}

// With the range lowered to 1 %, 4.390 with step 1.000 puts row 1 at 0.390, still below the range.
// That row is not in use, so column 4 has no payment there, while row 2 at 1.390 has one.
TEST(ComparisonGrid, RowsFollowTheRangeTheInputsGive) {
  // The command line's 1 % to 30 %: a grid around 4.39 % keeps its low rows.
  ComparisonInputs in = inputs(600000, "4.390", 25, PaymentPeriod::Monthly, 0, 25000, "0.500");
  in.rateRange = {rate("1.000"), rate("30.000")};
  EXPECT_EQ(rowsText(buildComparisonGrid(in)),
            "2.390% 2.890% 3.390% 3.890% 4.390% 4.890% 5.390% 5.890% 6.390% ");
  in.rateStep = rate("1.000");
  const ComparisonGrid grid = buildComparisonGrid(in);
  EXPECT_EQ(rowsText(grid), "0.000  1.390% 2.390% 3.390% 4.390% 5.390% 6.390% 7.390% 8.390% ");
  EXPECT_EQ(grid.cell(4, 1).payment.toString(), "0.00");
  EXPECT_NE(grid.cell(4, 2).payment.toString(), "0.00");
}

// The grid's own cell must equal paymentOfOne on the same inputs. Its balance of 93991.67 is cut
// to 93991 whole dollars.
TEST(ComparisonGrid, UsersOwnCellMatchesTheirPaymentAndBalanceWithCentsCut) {
  const auto in = inputs(100000, "10.000", 25, PaymentPeriod::Monthly, 60, 5000, "0.500");
  const auto grid = buildComparisonGrid(in);
  const OnePayment own = paymentOfOne(in.principal, in.rate, in.years, in.period, in.compounding);
  const GridMoney ownBalance =
      balanceAfter(GridMoney::cut(in.principal), own.payment, own.factors.periodRateFactor, 60);
  EXPECT_EQ(grid.cell(4, 5).payment, own.payment);
  EXPECT_EQ(grid.cell(4, 5).payment.toString(), "894.49");
  EXPECT_EQ(ownBalance.toString(), "93991.67");
  EXPECT_EQ(grid.cell(4, 5).balance.toString(), "93991");
}

// Columns span 85000 to 115000 and rows 9.000 % to 11.000 %, so cell(1,1) is 85000 at 9 %,
// cell(7,9) is 115000 at 11 %, and cell(7,1) is 115000 at 9 %.
TEST(ComparisonGrid, EveryCellIsItsOwnPrincipalAndRate) {
  // Corner cells of the grid around 100000 at 10% (steps 5000 and 0.250%),
  // each worked out as one mortgage on its own.
  const auto grid =
      buildComparisonGrid(inputs(100000, "10.000", 25, PaymentPeriod::Monthly, 60, 5000, "0.250"));
  struct Case {
    int k, j;
    std::string_view payment, balance;
  };
  const Case kCases[] = {
      {1, 1, "703.78", "79148"},
      {7, 9, "1106.91", "108986"},
      {7, 1, "952.17", "107083"},
      {4, 5, "894.49", "93991"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("cell " + std::to_string(c.k) + "," + std::to_string(c.j));
    EXPECT_EQ(grid.cell(c.k, c.j).payment.toString(), c.payment);
    EXPECT_EQ(grid.cell(c.k, c.j).balance.toString(), c.balance);
  }
}

// Columns here are 0 0 500 1000 1500 2000 2500, and rows 1 and 2 (4.000 and 4.500) are below the
// range. A payment is zero exactly when the column is empty or the row is unused. Both
// whole-dollar formats have no decimals, so comparing scaled() compares their values.
TEST(ComparisonGrid, EmptyColumnsAndUnusedRowsHoldNoPaymentAndKeepThePrincipal) {
  // P=1000, D=500: columns 1 and 2 have no mortgage; R=6, I=0.5: rows 1 and 2
  // are not in use.
  const auto grid =
      buildComparisonGrid(inputs(1000, "6.000", 10, PaymentPeriod::Weekly, 52, 500, "0.500"));
  for (int k = 1; k <= ComparisonGrid::kColumns; ++k) {
    for (int j = 1; j <= ComparisonGrid::kRows; ++j) {
      SCOPED_TRACE("cell " + std::to_string(k) + "," + std::to_string(j));
      const GridCell& cell = grid.cell(k, j);
      const bool noMortgage = grid.columns[k - 1].isZero();
      const bool rowInUse = grid.rows[j - 1].inUse;
      EXPECT_EQ(cell.payment.isZero(), noMortgage || !rowInUse);
      if (noMortgage) {
        EXPECT_TRUE(cell.balance.isZero());
      }
      if (!rowInUse) {
        EXPECT_EQ(cell.balance.scaled(), grid.columns[k - 1].scaled());
      }
      // After a year of payments every real mortgage has repaid something.
      if (!noMortgage && rowInUse) {
        EXPECT_LT(cell.balance.scaled(), grid.columns[k - 1].scaled());
      }
    }
  }
}

// With N = 0 balanceAfter returns its start, so every cell, including unused rows and cleared
// columns, holds its column principal in whole dollars.
TEST(ComparisonGrid, NoPaymentsLeaveEveryBalanceAtItsColumnPrincipal) {
  const auto grid =
      buildComparisonGrid(inputs(250000, "12.500", 30, PaymentPeriod::BiWeekly, 0, 25000, "2.000"));
  for (int k = 1; k <= ComparisonGrid::kColumns; ++k) {
    for (int j = 1; j <= ComparisonGrid::kRows; ++j) {
      SCOPED_TRACE("cell " + std::to_string(k) + "," + std::to_string(j));
      EXPECT_EQ(grid.cell(k, j).balance.scaled(), grid.columns[k - 1].scaled());
    }
  }
}

// The divisor rounds to 1, so the payment equals the first period's interest and the balance stays
// at the principal through all 5148 payments. Column 7 is 9999999 + 3 x 99999 = 10299996, eight
// digits, which the nine-digit grid formats keep.
TEST(ComparisonGrid, WorstCaseKeepsTheBalanceThatNeverFalls) {
  const auto grid = buildComparisonGrid(
      inputs(9999999, "30.000", 99, PaymentPeriod::Weekly, 5148, 99999, "0.125"));
  EXPECT_EQ(grid.cell(4, 5).payment.toString(), "53899.32");
  EXPECT_EQ(grid.cell(4, 5).balance.toString(), "9999999");
  // The top column keeps its eighth digit in principal and balance.
  EXPECT_EQ(grid.columns[6].toString(), "10299996");
  EXPECT_EQ(grid.cell(7, 5).balance.toString(), "10299996");
}

}  // namespace
}  // namespace finance
