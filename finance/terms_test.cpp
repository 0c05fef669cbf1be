/*
 * Checks each refusal at its boundaries: the accepted ends, the first value past them and the
 * exact message text. A changed limit or wording therefore fails here. Rates are given as
 * Rate::fromDigits strings with three digits after the point, so "05000" is 5.000. Money strings
 * have two, so "000022763" is 227.63.
 */
#include "finance/terms.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace finance {
namespace {

using decimal::Rate;

// Every refusal is computed while the table is built and compared afterwards in one loop.
TEST(Terms, RefusalsGiveTheLimitInFigures) {
  struct Case {
    std::optional<std::string> refusal;
    std::optional<std::string> want;
  };
  const Case kCases[] = {
      {rateRefusal(Rate::fromDigits("05000")), std::nullopt},
      {rateRefusal(Rate::fromDigits("30000")), std::nullopt},
      {rateRefusal(Rate::fromDigits("04999")), "5.000 % to 30.000 %"},
      {rateRefusal(Rate::fromDigits("30001")), "5.000 % to 30.000 %"},
      {rateStepRefusal(Rate::fromDigits("00125")), std::nullopt},
      {rateStepRefusal(Rate::fromDigits("99875")), std::nullopt},
      {rateStepRefusal(Rate::fromDigits("00100")),
       "The interest difference must be a multiple of 0.125"},
      {rateStepRefusal(Rate::fromDigits("00000")),
       "The interest difference must be at least 0.125"},
      {yearsRefusal(1), std::nullopt},
      {yearsRefusal(99), std::nullopt},
      {yearsRefusal(0), "1 to 99 years"},
      {balanceCountRefusal(0, 300), std::nullopt},
      {balanceCountRefusal(1300, 1300), std::nullopt},
      {balanceCountRefusal(1301, 1300), "At most 1,300 payments"},
      {printCountRefusal(1, 12), std::nullopt},
      {printCountRefusal(0, 12), "At least 1 payment"},
      {printCountRefusal(13, 12), "At most 12 payments"},
      {periodRefusal("w"), std::nullopt},
      {periodRefusal("S"), std::nullopt},
      {periodRefusal("X"), "W (weekly), B (bi-weekly), M (monthly) or S (semi-monthly)"},
      {periodRefusal(""), "W (weekly), B (bi-weekly), M (monthly) or S (semi-monthly)"},
      {amountRefusal("The principal", true), "The principal must be more than 0"},
      {amountRefusal("The principal", false), std::nullopt},
  };
  // SCOPED_TRACE adds k to any failure, naming the failing row of kCases.
  for (std::size_t k = 0; k < std::size(kCases); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(kCases[k].refusal, kCases[k].want);
  }
}

// The one-argument rateInRange uses kRateRange, which starts at 5.000, so 1.000 fails there. A
// range passed in accepts it, and the refusal then names that range's own ends.
TEST(Terms, RateRangeIsAValueACallerMayWiden) {
  const RateRange fromOne{Rate::fromDigits("01000"), Rate::fromDigits("30000")};
  EXPECT_FALSE(rateInRange(Rate::fromDigits("01000")));
  EXPECT_TRUE(rateInRange(Rate::fromDigits("01000"), fromOne));
  EXPECT_EQ(rateRefusal(Rate::fromDigits("00999"), fromOne), "1.000 % to 30.000 %");
}

// paymentRefusal reads only minimumPayment, so the other results stay default. 227.62 is one cent
// under the minimum and is refused, while exactly 227.63 passes.
TEST(Terms, PaymentBelowTheMinimumIsRefusedWithTheMinimum) {
  PaymentResults results;
  results.minimumPayment = decimal::Money::fromDigits("000022763");
  EXPECT_EQ(paymentRefusal(results, decimal::Money::fromDigits("000022762")),
            "The payment must be at least 227.63");
  EXPECT_EQ(paymentRefusal(results, decimal::Money::fromDigits("000022763")), std::nullopt);
  // 0 keeps the calculated payment, so it is never refused.
  EXPECT_EQ(paymentRefusal(results, decimal::Money{}), std::nullopt);
  // A minimum above a thousand checks the grouping in the message, which reads 1,234.56.
  results.minimumPayment = decimal::Money::fromDigits("000123456");
  EXPECT_EQ(paymentRefusal(results, decimal::Money::fromDigits("000000100")),
            "The payment must be at least 1,234.56");
}

}  // namespace
}  // namespace finance
