/*
 * Checks a term's figures against fixed limits. Each check pairs a predicate with a refusal that
 * calls it, so both accept the same values. A refusal returns std::nullopt on acceptance;
 * otherwise it returns a message built from the limit constants, so the wording follows any change
 * to a limit.
 */
#include "finance/terms.hpp"

#include "decimal/edit_mask.hpp"

namespace finance {

// Both ends are included: with the default range, 5.000 and 30.000 pass and 4.999 fails.
bool rateInRange(decimal::Rate rate, const RateRange& range) {
  return rate >= range.lowest && rate <= range.highest;
}

std::optional<std::string> rateRefusal(decimal::Rate rate, const RateRange& range) {
  if (rateInRange(rate, range)) return std::nullopt;
  return range.lowest.toString() + " % to " + range.highest.toString() + " %";
}

bool isRateStep(decimal::Rate step) {
  return step.scaled() > 0 && step.scaled() % kRateStep.scaled() == 0;
}

std::optional<std::string> rateStepRefusal(decimal::Rate step) {
  if (isRateStep(step)) return std::nullopt;
  // Zero is a multiple of the step, so it is told apart and refused as below the step.
  if (step.scaled() == 0) return "The interest difference must be at least " + kRateStep.toString();
  return "The interest difference must be a multiple of " + kRateStep.toString();
}

bool yearsInRange(int years) { return years >= kFewestYears && years <= kMostYears; }

std::optional<std::string> yearsRefusal(int years) {
  if (yearsInRange(years)) return std::nullopt;
  return std::to_string(kFewestYears) + " to " + std::to_string(kMostYears) + " years";
}

bool balanceCountInRange(int count, int totalPayments) {
  return count >= 0 && count <= totalPayments;
}

std::optional<std::string> balanceCountRefusal(int count, int totalPayments) {
  if (balanceCountInRange(count, totalPayments)) return std::nullopt;
  return "At most " + decimal::groupedText(totalPayments) + " payments";
}

// Checks 1 first because balanceCountRefusal accepts 0.
std::optional<std::string> printCountRefusal(int count, int totalPayments) {
  if (count < 1) return std::string("At least 1 payment");
  return balanceCountRefusal(count, totalPayments);
}

// The size test keeps letter[0] off an empty view and refuses longer text.
std::optional<std::string> periodRefusal(std::string_view letter) {
  if (letter.size() == 1 && parsePaymentPeriod(letter[0])) return std::nullopt;
  return "W (weekly), B (bi-weekly), M (monthly) or S (semi-monthly)";
}

std::optional<std::string> amountRefusal(std::string_view what, bool isZero) {
  if (!isZero) return std::nullopt;
  return std::string(what) + " must be more than 0";
}

// 0 is accepted as keeping the calculated payment. Any other amount must reach minimumPayment.
std::optional<std::string> paymentRefusal(const PaymentResults& results, decimal::Money entered) {
  if (entered.isZero() || entered >= results.minimumPayment) return std::nullopt;
  return "The payment must be at least " + decimal::groupedText(results.minimumPayment);
}

}  // namespace finance
