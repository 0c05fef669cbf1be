#pragma once

#include <array>
#include <cstdint>

#include "decimal/fixed_decimal.hpp"
#include "finance/payment.hpp"
#include "finance/terms.hpp"

namespace finance {

// Whole dollars wide enough for a column principal above 9,999,999 (the
// user's principal plus three dollar steps reaches 10,299,996). Signed,
// because the leftmost columns start below zero before they are cleared.
using Dollars = decimal::FixedDecimal<9, 0, decimal::Signedness::Signed>;
// Balances and interest of the grid's balance run, two integer digits wider
// than Money for the same reason: a column principal of 10,000,000 or more
// must not lose its leading digit.
using GridMoney = decimal::FixedDecimal<9, 2, decimal::Signedness::Unsigned>;
// A cell's balance in whole dollars, the cents cut off.
using GridBalance = decimal::FixedDecimal<9, 0, decimal::Signedness::Unsigned>;

// The questions of one comparison, already checked: the user's own mortgage
// (or loan) and the two steps that span the grid around it.
//
// Example: {.principal = 100000, .rate = Rate 10.000, .years = 25,
//           .period = Monthly, .balanceCount = 60, .dollarStep = 5000,
//           .rateStep = Rate 0.250, .compounding = SemiAnnual}
struct ComparisonInputs {
  std::int64_t principal = 0;  // whole dollars, 1 to 9,999,999
  decimal::Rate rate;          // annual percent, within rateRange
  int years = 0;               // 1 to 99
  finance::PaymentPeriod period = finance::PaymentPeriod::Monthly;  // always monthly for a loan
  int balanceCount = 0;         // N, 0 to the total number of payments
  std::int64_t dollarStep = 0;  // 1 to 99,999
  decimal::Rate rateStep;       // a multiple of 0.125, 0.125 to 99.875
  finance::Compounding compounding = finance::Compounding::SemiAnnual;
  // The rates a row may have: the screens' 5.000 to 30.000, or the command
  // line's wider range, so a grid around 4.39 % has rows below 5 %.
  RateRange rateRange = kRateRange;
};

// The payment of one mortgage or loan with its principal in whole dollars,
// and the factors that the balance run needs.
//
// Example: paymentOfOne(100000, 10.000, 25, Monthly, SemiAnnual).payment == 894.49
struct OnePayment {
  int totalPayments = 0;         // years x payments per year
  finance::RateFactors factors;  // r, i and d
  decimal::WidePayment payment;  // rounded to the cent; may exceed 99,999.99
};

OnePayment paymentOfOne(std::int64_t principal, decimal::Rate rate, int years,
                        finance::PaymentPeriod period, finance::Compounding compounding);

// The balance after exactly `count` regular payments: no final payment, and
// every store keeps its magnitude, so a balance run past zero by rounding
// shows as a small positive residue.
//
// Example: balanceAfter(100000.00, 894.49, 0.0081648461, 300) == 3.70
GridMoney balanceAfter(GridMoney start, decimal::WidePayment payment, decimal::RateFactor rate,
                       int count);

// One row of the grid: its annual rate, or 0 when the rate falls outside
// the inputs' range (5.000 to 30.000 on the screens) and the row is not in use.
struct GridRow {
  decimal::Rate rate;  // 0 when not in use
  bool inUse = false;  // shown with the mark '%'
  char mark() const { return inUse ? '%' : ' '; }
};

// One cell: the regular payment and the balance after N payments.
struct GridCell {
  decimal::WidePayment payment;  // 0 in a column without a mortgage or a row not in use
  GridBalance balance;           // whole dollars, cents cut off
};

// Seven principals by nine rates around the user's own figures. Column 4
// and row 5 are the user's own; cell(4, 5) is the user's own mortgage.
//
// Example: grid.cell(4, 5).payment == paymentOfOne(...user's figures...).payment
struct ComparisonGrid {
  static constexpr int kColumns = 7;
  static constexpr int kRows = 9;

  std::array<Dollars, kColumns> columns;  // principals; 0 marks a column without a mortgage
  std::array<GridRow, kRows> rows;        // top to bottom, rising rates
  std::array<std::array<GridCell, kColumns>, kRows> cells;  // [row][column]

  // 1-based column k (1..7) and row j (1..9), as the grid is talked about.
  const GridCell& cell(int k, int j) const { return cells[j - 1][k - 1]; }
};

// Builds the whole grid. The rate factors depend only on the row's rate, so
// they are worked out once per row rather than once per cell; the results
// are the same.
ComparisonGrid buildComparisonGrid(const ComparisonInputs& inputs);

}  // namespace finance
