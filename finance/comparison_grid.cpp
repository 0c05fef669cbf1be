#include "finance/comparison_grid.hpp"

#include "finance/terms.hpp"

namespace finance {

namespace {

// A loan is always paid monthly, whatever period the caller holds.
int paymentsPerYearFor(finance::PaymentPeriod period, finance::Compounding compounding) {
  return compounding == finance::Compounding::Monthly ? 12 : finance::paymentsPerYear(period);
}

}  // namespace

OnePayment paymentOfOne(std::int64_t principal, decimal::Rate rate, int years,
                        finance::PaymentPeriod period, finance::Compounding compounding) {
  const int p = paymentsPerYearFor(period, compounding);
  OnePayment one;
  one.totalPayments = years * p;
  one.factors = finance::paymentFactors(rate, years, p, compounding);
  one.payment = finance::paymentFor(decimal::Working(principal), one.factors.periodRateFactor,
                                    one.factors.annuityDivisor);
  return one;
}

GridMoney balanceAfter(GridMoney start, decimal::WidePayment payment, decimal::RateFactor rate,
                       int count) {
  GridMoney balance = start;
  for (int n = 0; n < count; ++n) {
    const GridMoney interest = GridMoney::rounded(balance * rate);
    // Both stores are unsigned: a payment below its interest, or a balance
    // that the roundings carry past zero, keeps its magnitude.
    const GridMoney principalPart = GridMoney::cut(payment - interest);
    balance = GridMoney::cut(balance - principalPart);
  }
  return balance;
}

ComparisonGrid buildComparisonGrid(const ComparisonInputs& in) {
  ComparisonGrid grid;

  // The running column principal and row rate are held in the working
  // format, so a step far beyond the grid's widths never wraps round into a
  // principal or a rate that looks ordinary.
  decimal::Working column = decimal::Working(in.principal) - decimal::Working(3) * in.dollarStep;
  for (auto& principal : grid.columns) {
    principal = column > 0 ? Dollars::cut(column) : Dollars{};
    column = column + in.dollarStep;
  }

  const decimal::Working lowest = in.rateRange.lowest;
  const decimal::Working highest = in.rateRange.highest;
  decimal::Working rate = decimal::Working(in.rate) - decimal::Working(4) * in.rateStep;
  for (auto& row : grid.rows) {
    row.inUse = rate >= lowest && rate <= highest;
    row.rate = row.inUse ? decimal::Rate::cut(rate) : decimal::Rate{};
    rate = rate + in.rateStep;
  }

  const int p = paymentsPerYearFor(in.period, in.compounding);
  for (int j = 0; j < ComparisonGrid::kRows; ++j) {
    // i and d depend on the rate alone: once per row instead of once per cell.
    const finance::RateFactors factors =
        finance::paymentFactors(grid.rows[j].rate, in.years, p, in.compounding);
    for (int k = 0; k < ComparisonGrid::kColumns; ++k) {
      const GridMoney start = GridMoney::cut(grid.columns[k]);
      GridCell& cell = grid.cells[j][k];
      cell.payment =
          finance::paymentFor(grid.columns[k], factors.periodRateFactor, factors.annuityDivisor);
      cell.balance = GridBalance::cut(
          balanceAfter(start, cell.payment, factors.periodRateFactor, in.balanceCount));
    }
  }
  return grid;
}

}  // namespace finance
