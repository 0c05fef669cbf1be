/*
 * Turns the digit-text answers held in ComparisonState into the numbers the grid calculation
 * takes. Each numeric accessor parses its field through wholeNumber, so a field that does not
 * parse becomes 0. inputs() gathers all of them, with the caller's compounding, into one
 * ComparisonInputs.
 */
#include "comparison/comparison_state.hpp"

#include <string_view>

namespace comparison {
namespace {

// A field entry always holds digits; anything else reads as 0 so a stray
// character can never turn into a number.
std::int64_t wholeNumber(std::string_view digits) {
  return decimal::wholeNumber(digits).value_or(0);
}

}  // namespace

std::int64_t ComparisonState::principalDollars() const { return wholeNumber(principal); }

decimal::Rate ComparisonState::annualRate() const {
  // The text carries three fraction digits, so "10000" goes in as the scaled value 10000, which is
  // 10.000 %.
  return decimal::Rate::fromScaled(wholeNumber(rate));
}

int ComparisonState::yearCount() const { return static_cast<int>(wholeNumber(years)); }

finance::PaymentPeriod ComparisonState::paymentPeriod() const {
  // Only the first character is parsed; an empty text skips the parse, and both cases fall back to
  // Monthly.
  const auto parsed = period.empty() ? std::nullopt : finance::parsePaymentPeriod(period[0]);
  return parsed.value_or(finance::PaymentPeriod::Monthly);
}

int ComparisonState::balanceCountValue() const {
  return static_cast<int>(wholeNumber(balanceCount));
}

std::int64_t ComparisonState::dollarStepValue() const { return wholeNumber(dollarStep); }

decimal::Rate ComparisonState::rateStepValue() const {
  return decimal::Rate::fromScaled(wholeNumber(rateStep));
}

finance::ComparisonInputs ComparisonState::inputs(finance::Compounding compounding) const {
  return {.principal = principalDollars(),
          .rate = annualRate(),
          .years = yearCount(),
          .period = paymentPeriod(),
          .balanceCount = balanceCountValue(),
          .dollarStep = dollarStepValue(),
          .rateStep = rateStepValue(),
          .compounding = compounding};
}

}  // namespace comparison
