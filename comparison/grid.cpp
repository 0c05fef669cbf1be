#include "comparison/grid.hpp"

namespace comparison {

namespace {

// A loan is always paid monthly, whatever period the caller holds.
int paymentsPerYearFor(core::PaymentPeriod period, core::Compounding compounding) {
  return compounding == core::Compounding::Monthly ? 12 : core::paymentsPerYear(period);
}

}  // namespace

OnePayment paymentOfOne(std::int64_t principal, core::Rate rate, int years,
                        core::PaymentPeriod period, core::Compounding compounding) {
  const int p = paymentsPerYearFor(period, compounding);
  OnePayment one;
  one.totalPayments = years * p;
  one.factors = core::paymentFactors(rate, years, p, compounding);
  one.payment = core::paymentFor(core::Working(principal), one.factors.periodRateFactor,
                                 one.factors.annuityDivisor);
  return one;
}

GridMoney balanceAfter(GridMoney start, core::WidePayment payment, core::RateFactor rate,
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
  core::Working column = core::Working(in.principal) - core::Working(3) * in.dollarStep;
  for (auto& principal : grid.columns) {
    principal = column > 0 ? Dollars::cut(column) : Dollars{};
    column = column + in.dollarStep;
  }

  const core::Working lowest = core::Rate::fromDigits("05000");
  const core::Working highest = core::Rate::fromDigits("30000");
  core::Working rate = core::Working(in.rate) - core::Working(4) * in.rateStep;
  for (auto& row : grid.rows) {
    row.inUse = rate >= lowest && rate <= highest;
    row.rate = row.inUse ? core::Rate::cut(rate) : core::Rate{};
    rate = rate + in.rateStep;
  }

  const int p = paymentsPerYearFor(in.period, in.compounding);
  for (int j = 0; j < ComparisonGrid::kRows; ++j) {
    // i and d depend on the rate alone: once per row instead of once per cell.
    const core::RateFactors factors =
        core::paymentFactors(grid.rows[j].rate, in.years, p, in.compounding);
    for (int k = 0; k < ComparisonGrid::kColumns; ++k) {
      const GridMoney start = GridMoney::cut(grid.columns[k]);
      GridCell& cell = grid.cells[j][k];
      cell.payment =
          core::paymentFor(grid.columns[k], factors.periodRateFactor, factors.annuityDivisor);
      cell.balance = GridBalance::cut(
          balanceAfter(start, cell.payment, factors.periodRateFactor, in.balanceCount));
    }
  }
  return grid;
}

}  // namespace comparison
