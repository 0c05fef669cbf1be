#pragma once

#include <optional>

#include "decimal/fixed_decimal.hpp"
#include "finance/payment.hpp"

namespace finance {

// What paying `payment` every period does to a principal: the position after
// N payments and the time and cost of repaying it all. Each payment's
// interest is rounded to the cent before it is taken, exactly as the
// amortization schedule does, so principalPaid + balance == principal.
//
// A payment that repays nothing (it does not exceed its period's interest)
// would never pay the debt off: the run stops there, the figures after N
// still hold (the balance stays, each further payment is pure interest), and
// the payoff figures are empty with neverRepaid set.
//
// Example: calculateBalance(100000.00, 0.0049386220, 639.81, Monthly, 60)
// gives balance 89,836.47, principalPaid 10,163.53, interestPaid 28,225.07,
// years 25, months 0, totalPaid 191,940.85, totalInterest 91,940.85.
struct BalanceSummary {
  int count = 0;                    // N, or payoffCount when N is larger
  decimal::Money balance;           // owed after payment `count` (the principal for N = 0)
  decimal::Money principalPaid;     // principal repaid up to and including payment `count`
  decimal::WideMoney interestPaid;  // interest paid up to and including payment `count`
  bool neverRepaid = false;         // the payment does not exceed its interest
  std::optional<int> payoffCount;   // payments to repay it all, the final one included
  std::optional<int> years;         // payoffCount in whole years; may reach 100 or more
  std::optional<int> months;        // the rest in months, 0 to 11
  std::optional<decimal::WideMoney> totalPaid;  // over the whole repayment; may pass 9,999,999.99
  std::optional<decimal::WideMoney> totalInterest;  // over the whole repayment
};

// A number of payments as years and months: whole years of p payments, and
// the payments of a last, part year as months (monthly: one each;
// semi-monthly and bi-weekly: two; weekly: four); 12 months make one more year.
// Example: payoffTime(544, BiWeekly) gives 21 years 0 months (20 years and 24 payments).
struct PayoffTime {
  int years = 0;
  int months = 0;
};
PayoffTime payoffTime(int payments, PaymentPeriod period);

// Runs `payment` against `principal` at `periodRate` per period until it is
// repaid. The period gives the payments per year and the rule that turns the
// payments of a last, part year into months (monthly: one each; semi-monthly
// and bi-weekly: two; weekly: four; 12 months make one more year). A loan
// passes Monthly. A payment above the principal makes one final payment of
// principal plus interest; a payment that leaves exactly 0.00 is the last.
BalanceSummary calculateBalance(decimal::Money principal, decimal::RateFactor periodRate,
                                decimal::Money payment, PaymentPeriod period, int n);

}  // namespace finance
