#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "decimal/fixed_decimal.hpp"

namespace finance {

// How often a payment is made. The letters are the ones the user types.
enum class PaymentPeriod : char { Weekly = 'W', BiWeekly = 'B', Monthly = 'M', SemiMonthly = 'S' };

// 'W', 'B', 'M', 'S' in either case; empty for any other character.
std::optional<PaymentPeriod> parsePaymentPeriod(char letter);

// 52, 26, 12 or 24.
int paymentsPerYear(PaymentPeriod period);
// "WEEKLY      ", "BI-WEEKLY   ", "MONTHLY     ", "SEMI-MONTHLY": always 12 characters.
std::string_view periodWord(PaymentPeriod period);
// What a monthly payment is divided by for the suggested payment: 4, 2, 1;
// empty for semi-monthly, whose suggestion is 13 monthly payments over 24.
std::optional<int> monthlyDivisor(PaymentPeriod period);

// How often interest is compounded: twice a year for a mortgage, every
// month for a loan.
enum class Compounding : std::uint8_t { SemiAnnual, Monthly };

// 2 or 12.
int compoundingPerYear(Compounding compounding);

// The terms of one mortgage or loan, already checked against the ranges in
// finance/terms.hpp by whoever took them (a screen, a command line, a plan,
// each with its own rate range). A loan is always paid monthly.
//
// Example: {Money::fromDigits("010000000"), Rate::fromDigits("06000"), 25, PaymentPeriod::Monthly}
struct MortgageTerms {
  decimal::Money principal;  // the amount borrowed
  decimal::Rate rate;        // annual rate in percent, three decimals
  int years = 0;             // amortization period
  PaymentPeriod period = PaymentPeriod::Monthly;
};

// The factors of one rate, years and payment frequency; they do not depend
// on the principal, so a comparison grid works them out once per rate.
//
// Example: paymentFactors(6.000, 25, 12, SemiAnnual) gives r 0.0600,
// i 0.0049386220, d 0.7718929202.
struct RateFactors {
  decimal::RateFraction annualRateFraction;  // r: rate / 100 cut to 4 decimals (7.125 gives 0.0712)
  decimal::RateFactor periodRateFactor;      // i: interest rate per payment period
  decimal::RateFactor annuityDivisor;        // d: 1 - (1 + r / c) ^ -(years x c)
};

// r := cut4(rate / 100).
decimal::RateFraction annualRateFraction(decimal::Rate rate);
// round10((1 + r / c) ^ (c / p) - 1), the exponent a quotient cut after 20 digits.
decimal::RateFactor periodRateFactor(decimal::RateFraction r, int paymentsPerYear,
                                     Compounding compounding);
// round10(1 - (1 + r / c) ^ -(years x c)), a whole-number exponent.
decimal::RateFactor annuityDivisor(decimal::RateFraction r, int years, Compounding compounding);
// r, i and d together.
RateFactors paymentFactors(decimal::Rate rate, int years, int paymentsPerYear,
                           Compounding compounding);

// round2((i / d) x principal): the quotient first, then the product. The
// principal may be wider than Money (a comparison column can pass
// 10,299,996), so the payment is wider too. d of 0 gives a payment of 0.
//
// Example: paymentFor(100000, i 0.0081648461, d 0.9127962730) == 894.49
decimal::WidePayment paymentFor(const decimal::Working& principal, decimal::RateFactor periodRate,
                                decimal::RateFactor divisor);

// The interest of the first period, round2(principal x i): the smallest
// payment the user may enter.
decimal::Money minimumPayment(decimal::Money principal, decimal::RateFactor periodRate);

// Everything the payment calculation yields for one set of terms.
//
// Example: calculatePayments({100000.00, 6.000, 25, Weekly}) gives
// calculatedPayment 147.37, suggestedPayment 159.95, minimumPayment 113.75.
struct PaymentResults {
  int paymentsPerYear = 0;                               // p
  int compoundingPerYear = 0;                            // c: 2 for a mortgage, 12 for a loan
  int totalPayments = 0;                                 // years x p, at most 5,148
  std::string_view periodWord;                           // 12 characters, as on the report
  decimal::RateFraction annualRateFraction;              // r
  decimal::RateFactor periodRateFactor;                  // i, "Rate Factor:" on the report
  std::optional<decimal::RateFactor> monthlyRateFactor;  // i_m; a loan has none
  decimal::RateFactor annuityDivisor;                    // d
  decimal::Money calculatedPayment;                      // the regular payment for the period
  std::optional<decimal::Money> monthlyPayment;    // the payment if paid monthly; a loan has none
  std::optional<decimal::Money> suggestedPayment;  // 13 monthly payments a year; a loan has none
  decimal::Money minimumPayment;                   // the first period's interest
  decimal::Money paymentInUse;  // calculatedPayment until the user enters another
};

// The whole calculation in its fixed order of evaluation and rounding. A
// mortgage compounds semi-annually and also gets the monthly and suggested
// payments; a loan compounds monthly and is paid monthly.
PaymentResults calculatePayments(const MortgageTerms& terms,
                                 Compounding compounding = Compounding::SemiAnnual);

// A payment the user entered: 0 keeps the calculated payment; less than the
// minimum payment is refused (false, nothing changes); any other amount
// becomes the payment in use.
bool acceptEnteredPayment(PaymentResults& results, decimal::Money entered);

}  // namespace finance
