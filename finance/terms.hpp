#pragma once

// The rules every answer of a term must keep, decided once: the screens, the
// command lines and the comparison grid all ask these functions. A check
// returns nothing when the value is accepted, and otherwise the reason in
// plain words with the limit in figures, ready for the message line:
//
//   rateRefusal(Rate::fromDigits("31000"))            == "5.000 % to 30.000 %"
//   balanceCountRefusal(1400, 1300)                    == "At most 1,300 payments"
//   rateStepRefusal(Rate::fromDigits("00100"))         == "The interest difference must be a ..."

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "decimal/fixed_decimal.hpp"
#include "finance/payment.hpp"

namespace finance {

// The shape and range of a term's figure: its digits before and after the
// point, and its lowest and highest value in units of the last digit. The
// screens' fields, the command lines' options and the plan options all take
// their figures from the table below, so a limit is written here or nowhere.
//
// Example: kAmountShape is 7 integer and 2 fraction digits, 0.01 to 9,999,999.99.
struct TermShape {
  int integerDigits;
  int fractionDigits;
  std::int64_t lowest;   // scaled by 10^fractionDigits
  std::int64_t highest;  // scaled by 10^fractionDigits
};

// An amount with its cents: a principal, a payment, an extra payment, a lump sum.
inline constexpr TermShape kAmountShape{7, 2, 1, 999'999'999};
// The comparisons' principal, in whole dollars.
inline constexpr TermShape kDollarsShape{7, 0, 1, 9'999'999};
// An annual rate in percent on the full-screen programs: 5.000 to 30.000.
inline constexpr TermShape kRateShape{2, 3, 5'000, 30'000};
// The same on the command lines and in plans (every rate of the planner, a
// renewal's included): down to 1.000, as a rate renewed in a low market may be.
inline constexpr TermShape kWideRateShape{kRateShape.integerDigits, kRateShape.fractionDigits,
                                          1'000, kRateShape.highest};
// The amortization years: 1 to 99 (two digits, never 0).
inline constexpr TermShape kYearsShape{2, 0, 1, 99};
// A number of payments: four digits. The real limit of a calculation is its
// total number of payments.
inline constexpr TermShape kPaymentCountShape{4, 0, 0, 9'999};
// The comparison's dollar difference: 1 to 99,999.
inline constexpr TermShape kDollarStepShape{5, 0, 1, 99'999};
// The comparison's interest difference: a rate's shape, 0.125 to 99.875.
inline constexpr TermShape kRateStepShape{kRateShape.integerDigits, kRateShape.fractionDigits, 125,
                                          99'875};

static_assert(kRateShape.integerDigits == decimal::Rate::kIntegerDigits &&
                  kRateShape.fractionDigits == decimal::Rate::kFractionDigits,
              "a rate's field holds exactly the digits of the rate type");
static_assert(kAmountShape.integerDigits == decimal::Money::kIntegerDigits &&
                  kAmountShape.fractionDigits == decimal::Money::kFractionDigits,
              "an amount's field holds exactly the digits of the money type");

// The annual rates a program accepts, both ends included: a rate shape's range.
struct RateRange {
  decimal::Rate lowest;   // e.g. 5.000
  decimal::Rate highest;  // e.g. 30.000
};
constexpr RateRange rateRangeOf(const TermShape& shape) {
  return {decimal::Rate::fromScaled(shape.lowest), decimal::Rate::fromScaled(shape.highest)};
}
// The full-screen programs' rates.
inline constexpr RateRange kRateRange = rateRangeOf(kRateShape);
// The command lines' and the planner's rates.
inline constexpr RateRange kPlanRateRange = rateRangeOf(kWideRateShape);

// The step of the comparison grid's rates: an eighth of a percent.
inline constexpr decimal::Rate kRateStep = decimal::Rate::fromScaled(125);

// The amortization years, as whole numbers.
inline constexpr int kFewestYears = static_cast<int>(kYearsShape.lowest);
inline constexpr int kMostYears = static_cast<int>(kYearsShape.highest);

// The largest balance count a four-digit field or option can hold.
inline constexpr int kMostPaymentCount = static_cast<int>(kPaymentCountShape.highest);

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
