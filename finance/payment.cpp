/*
 * Turns a typed period letter and a set of mortgage or loan terms into the rate factors and
 * payments of one calculation. The per-period switches give the payments per year, the
 * 12-character report word and the divisor for the suggested payment. calculatePayments fills a
 * PaymentResults from r, i and d (via paymentFactors), the regular payment (via paymentFor) and
 * the first period's interest (via minimumPayment). Semi-annual compounding adds a second pass at
 * 12 payments a year for the monthly and suggested payments. acceptEnteredPayment needs a
 * PaymentResults already filled by calculatePayments, since it reads its minimum and calculated
 * payments.
 */
#include "finance/payment.hpp"

namespace finance {

std::optional<PaymentPeriod> parsePaymentPeriod(char letter) {
  switch (letter) {
    case 'W':
    case 'w':
      return PaymentPeriod::Weekly;
    case 'B':
    case 'b':
      return PaymentPeriod::BiWeekly;
    case 'M':
    case 'm':
      return PaymentPeriod::Monthly;
    case 'S':
    case 's':
      return PaymentPeriod::SemiMonthly;
    default:
      return std::nullopt;
  }
}

// Monthly breaks out to the return after the switch, so it and any value outside the four
// enumerators give 12.
int paymentsPerYear(PaymentPeriod period) {
  switch (period) {
    case PaymentPeriod::Weekly:
      return 52;
    case PaymentPeriod::BiWeekly:
      return 26;
    case PaymentPeriod::SemiMonthly:
      return 24;
    case PaymentPeriod::Monthly:
      break;
  }
  return 12;
}

// As in paymentsPerYear, Monthly and any unlisted value reach the final return.
std::string_view periodWord(PaymentPeriod period) {
  switch (period) {
    case PaymentPeriod::Weekly:
      return "WEEKLY      ";
    case PaymentPeriod::BiWeekly:
      return "BI-WEEKLY   ";
    case PaymentPeriod::SemiMonthly:
      return "SEMI-MONTHLY";
    case PaymentPeriod::Monthly:
      break;
  }
  return "MONTHLY     ";
}

// SemiMonthly alone yields no divisor; calculatePayments then uses 13 / 24 instead of dividing.
std::optional<int> monthlyDivisor(PaymentPeriod period) {
  switch (period) {
    case PaymentPeriod::Weekly:
      return 4;
    case PaymentPeriod::BiWeekly:
      return 2;
    case PaymentPeriod::SemiMonthly:
      return std::nullopt;
    case PaymentPeriod::Monthly:
      break;
  }
  return 1;
}

// Any value other than SemiAnnual, Monthly included, counts 12 compounding periods.
int compoundingPerYear(Compounding compounding) {
  return compounding == Compounding::SemiAnnual ? 2 : 12;
}

// Cutting drops the rate's third decimal, so 7.125 and 7.120 give the same fraction and every
// result derived from it matches.
decimal::RateFraction annualRateFraction(decimal::Rate rate) {
  return decimal::RateFraction::cut(rate / 100);
}

decimal::RateFactor periodRateFactor(decimal::RateFraction r, int paymentsPerYear,
                                     Compounding compounding) {
  const int c = compoundingPerYear(compounding);
  // With r 0.0600 and c 2 at 12 payments a year: 1.03 raised to 2 / 12, minus 1, rounds to
  // 0.0049386220.
  return decimal::RateFactor::rounded(pow(1 + r / c, decimal::Working(c) / paymentsPerYear) - 1);
}

decimal::RateFactor annuityDivisor(decimal::RateFraction r, int years, Compounding compounding) {
  const int c = compoundingPerYear(compounding);
  // The exponent counts compounding periods, not payments, so d depends only on r, years and
  // compounding; 6.000 % over 25 years semi-annually gives 0.7718929202 for all four periods.
  return decimal::RateFactor::rounded(1 - pow(1 + r / c, -(decimal::Working(years) * c)));
}

RateFactors paymentFactors(decimal::Rate rate, int years, int paymentsPerYear,
                           Compounding compounding) {
  RateFactors f;
  f.annualRateFraction = annualRateFraction(rate);
  f.periodRateFactor = periodRateFactor(f.annualRateFraction, paymentsPerYear, compounding);
  f.annuityDivisor = annuityDivisor(f.annualRateFraction, years, compounding);
  return f;
}

decimal::WidePayment paymentFor(const decimal::Working& principal, decimal::RateFactor periodRate,
                                decimal::RateFactor divisor) {
  // Dividing first: 0.0049386220 / 0.7718929202 is about 0.0063981, and times 100000 that rounds
  // to 639.81.
  return decimal::WidePayment::rounded(periodRate / divisor * principal);
}

decimal::Money minimumPayment(decimal::Money principal, decimal::RateFactor periodRate) {
  // At 100000.00 and i 0.0011375235 the product 113.75235 rounds to 113.75.
  return decimal::Money::rounded(principal * periodRate);
}

PaymentResults calculatePayments(const MortgageTerms& terms, Compounding compounding) {
  PaymentResults out;
  out.paymentsPerYear = paymentsPerYear(terms.period);
  out.compoundingPerYear = compoundingPerYear(compounding);
  // 25 years weekly gives 25 x 52 = 1300.
  out.totalPayments = terms.years * out.paymentsPerYear;
  out.periodWord = periodWord(terms.period);

  const RateFactors f = paymentFactors(terms.rate, terms.years, out.paymentsPerYear, compounding);
  out.annualRateFraction = f.annualRateFraction;
  out.periodRateFactor = f.periodRateFactor;
  out.annuityDivisor = f.annuityDivisor;
  // A checked principal keeps the payment below 1,000,000.00, so the store
  // into Money loses nothing.
  out.calculatedPayment =
      decimal::Money::cut(paymentFor(terms.principal, f.periodRateFactor, f.annuityDivisor));
  out.paymentInUse = out.calculatedPayment;

  // Monthly compounding skips this block, leaving monthlyRateFactor, monthlyPayment and
  // suggestedPayment empty.
  if (compounding == Compounding::SemiAnnual) {
    // The monthly rate reuses r and d; only the exponent changes, since d does not depend on the
    // payment count.
    const decimal::RateFactor monthlyRate = periodRateFactor(f.annualRateFraction, 12, compounding);
    const decimal::Money monthly =
        decimal::Money::cut(paymentFor(terms.principal, monthlyRate, f.annuityDivisor));
    out.monthlyRateFactor = monthlyRate;
    out.monthlyPayment = monthly;
    // Weekly 639.81 / 4 = 159.9525 gives 159.95; bi-weekly 639.81 / 2 = 319.905 gives 319.91;
    // monthly divides by 1.
    if (const auto divisor = monthlyDivisor(terms.period)) {
      out.suggestedPayment = decimal::Money::rounded(monthly / *divisor);
    } else {
      // 639.81 x 13 / 24 = 346.56375, which rounds to 346.56.
      out.suggestedPayment =
          decimal::Money::rounded(monthly * 13 / 24);  // 13 monthly payments a year
    }
  }
  out.minimumPayment = minimumPayment(terms.principal, f.periodRateFactor);
  return out;
}

bool acceptEnteredPayment(PaymentResults& results, decimal::Money entered) {
  // A zero entry restores the calculated payment even after another amount was accepted.
  if (entered.isZero()) {
    results.paymentInUse = results.calculatedPayment;
    return true;
  }
  // The comparison is strict, so an entry equal to the minimum is accepted.
  if (entered < results.minimumPayment) return false;
  results.paymentInUse = entered;
  return true;
}

}  // namespace finance
