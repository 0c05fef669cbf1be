#include "finance/balance.hpp"

#include <algorithm>

namespace finance {

namespace {

// The months of a last, part year: each payment of a monthly schedule is a
// month, two semi-monthly or bi-weekly payments make one, four weekly ones.
int monthsOf(int remainingPayments, PaymentPeriod period) {
  switch (period) {
    case PaymentPeriod::SemiMonthly:
    case PaymentPeriod::BiWeekly:
      return remainingPayments / 2;
    case PaymentPeriod::Weekly:
      return remainingPayments / 4;
    case PaymentPeriod::Monthly:
      break;
  }
  return remainingPayments;
}

}  // namespace

PayoffTime payoffTime(int payments, PaymentPeriod period) {
  const int perYear = paymentsPerYear(period);
  PayoffTime t{payments / perYear, monthsOf(payments % perYear, period)};
  if (t.months == 12) {
    ++t.years;
    t.months = 0;
  }
  return t;
}

BalanceSummary calculateBalance(decimal::Money principal, decimal::RateFactor periodRate,
                                decimal::Money payment, PaymentPeriod period, int n) {
  BalanceSummary out;
  out.balance = principal;  // after 0 payments

  decimal::Money balance = principal;
  decimal::Money totalPrincipal;
  decimal::WideMoney totalInterest;
  int counter = 0;  // payments made so far

  while (!balance.isZero()) {
    const decimal::Money interest = decimal::Money::rounded(balance * periodRate);
    if (balance >= payment) {
      if (payment <= interest) {
        // Repays nothing: every further payment is pure interest and the
        // balance never falls, so the run stops here instead of looping on.
        out.neverRepaid = true;
        if (n > counter) {
          out.count = n;
          out.balance = balance;
          out.principalPaid = totalPrincipal;
          out.interestPaid =
              decimal::WideMoney::cut(totalInterest + decimal::Working(n - counter) * payment);
        }
        return out;
      }
      const decimal::Money principalPart = decimal::Money::cut(payment - interest);
      balance = decimal::Money::cut(balance - principalPart);
      totalPrincipal = decimal::Money::cut(totalPrincipal + principalPart);
    } else {
      // The final payment: what is left plus its interest. A balance that a
      // regular payment brought to exactly 0.00 never gets here.
      totalPrincipal = decimal::Money::cut(totalPrincipal + balance);
      balance = decimal::Money{};
    }
    totalInterest = decimal::WideMoney::cut(totalInterest + interest);
    ++counter;
    if (counter <= n) {
      out.count = counter;
      out.balance = balance;
      out.principalPaid = totalPrincipal;
      out.interestPaid = totalInterest;
    }
  }

  const PayoffTime time = payoffTime(counter, period);
  out.payoffCount = counter;
  out.years = time.years;
  out.months = time.months;
  out.totalInterest = totalInterest;
  out.totalPaid = decimal::WideMoney::cut(totalInterest + totalPrincipal);
  return out;
}

}  // namespace finance
