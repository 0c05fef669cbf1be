#include "core/balance.hpp"

#include <algorithm>

namespace core {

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

BalanceSummary calculateBalance(Money principal, RateFactor periodRate, Money payment,
                                PaymentPeriod period, int n) {
  BalanceSummary out;
  out.balance = principal;  // after 0 payments

  Money balance = principal;
  Money totalPrincipal;
  WideMoney totalInterest;
  int counter = 0;  // payments made so far

  while (!balance.isZero()) {
    const Money interest = Money::rounded(balance * periodRate);
    if (balance >= payment) {
      if (payment <= interest) {
        // Repays nothing: every further payment is pure interest and the
        // balance never falls, so the run stops here instead of looping on.
        out.neverRepaid = true;
        if (n > counter) {
          out.count = n;
          out.balance = balance;
          out.principalPaid = totalPrincipal;
          out.interestPaid = WideMoney::cut(totalInterest + Working(n - counter) * payment);
        }
        return out;
      }
      const Money principalPart = Money::cut(payment - interest);
      balance = Money::cut(balance - principalPart);
      totalPrincipal = Money::cut(totalPrincipal + principalPart);
    } else {
      // The final payment: what is left plus its interest. A balance that a
      // regular payment brought to exactly 0.00 never gets here.
      totalPrincipal = Money::cut(totalPrincipal + balance);
      balance = Money{};
    }
    totalInterest = WideMoney::cut(totalInterest + interest);
    ++counter;
    if (counter <= n) {
      out.count = counter;
      out.balance = balance;
      out.principalPaid = totalPrincipal;
      out.interestPaid = totalInterest;
    }
  }

  const int perYear = paymentsPerYear(period);
  int years = counter / perYear;
  int months = monthsOf(counter - years * perYear, period);
  if (months == 12) {
    ++years;
    months = 0;
  }
  out.payoffCount = counter;
  out.years = years;
  out.months = months;
  out.totalInterest = totalInterest;
  out.totalPaid = WideMoney::cut(totalInterest + totalPrincipal);
  return out;
}

}  // namespace core
