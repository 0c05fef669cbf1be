#pragma once

// The rules every answer of a term must keep, decided once: the screens, the
// command lines and the comparison grid all ask these functions. A check
// returns nothing when the value is accepted, and otherwise the reason in
// plain words with the limit in figures, ready for the message line:
//
//   rateRefusal(Rate::fromDigits("31000"))            == "5.000 % to 30.000 %"
//   balanceCountRefusal(1400, 1300)                    == "At most 1,300 payments"
//   rateStepRefusal(Rate::fromDigits("00100"))         == "The interest difference must be a ..."

#include <optional>
#include <string>
#include <string_view>

#include "decimal/fixed_decimal.hpp"
#include "finance/payment.hpp"

namespace finance {

// The annual rates a program accepts, both ends included. The full-screen
// programs take 5.000 % to 30.000 %; a command line may take a wider range,
// so the range is a value the caller passes, not a constant in the checks.
struct RateRange {
  decimal::Rate lowest;   // e.g. 5.000
  decimal::Rate highest;  // e.g. 30.000
};
inline constexpr RateRange kRateRange{decimal::Rate::fromScaled(5'000),
                                      decimal::Rate::fromScaled(30'000)};
// The planner's rates, its first rate and every renewal's: down to 1 %, as a
// rate renewed in a low market may be.
inline constexpr RateRange kPlanRateRange{decimal::Rate::fromScaled(1'000),
                                          decimal::Rate::fromScaled(30'000)};

// The step of the comparison grid's rates: an eighth of a percent.
inline constexpr decimal::Rate kRateStep = decimal::Rate::fromScaled(125);

// The amortization years: 1 to 99 (two digits, never 0).
inline constexpr int kFewestYears = 1;
inline constexpr int kMostYears = 99;

// The largest balance count a four-digit field or option can hold; the real
// limit of a calculation is its total number of payments.
inline constexpr int kMostPaymentCount = 9'999;

// The payment period letters, in the order the screens name them.
inline constexpr std::string_view kPeriodLetters = "WBMS";

bool rateInRange(decimal::Rate rate, const RateRange& range = kRateRange);
// "5.000 % to 30.000 %" when the rate is outside the range.
std::optional<std::string> rateRefusal(decimal::Rate rate, const RateRange& range = kRateRange);

bool isRateStep(decimal::Rate step);  // above 0 and a multiple of 0.125
std::optional<std::string> rateStepRefusal(decimal::Rate step);

bool yearsInRange(int years);
std::optional<std::string> yearsRefusal(int years);

// Payments the balance is asked after: 0 (none) up to the total payments.
bool balanceCountInRange(int count, int totalPayments);
std::optional<std::string> balanceCountRefusal(int count, int totalPayments);

// Payments a report prints: 1 up to the total payments.
std::optional<std::string> printCountRefusal(int count, int totalPayments);

// A payment period letter, in either case; anything else is refused.
std::optional<std::string> periodRefusal(std::string_view letter);

// An amount that must not be 0: the principal, the dollar difference.
//   amountRefusal("The principal", 0) == "The principal must be more than 0"
std::optional<std::string> amountRefusal(std::string_view what, bool isZero);

// A payment the user entered: 0 keeps the calculated one; below the minimum it
// is refused with the minimum in figures: "The payment must be at least 227.63".
std::optional<std::string> paymentRefusal(const PaymentResults& results, decimal::Money entered);

// What a payment that never repays the debt means, for the fields shown as '*'.
inline constexpr std::string_view kNeverRepaid =
    "This payment only covers the interest: the loan is never repaid";

}  // namespace finance
