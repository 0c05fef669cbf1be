/*
 * Checks the payment calculation against fixed decimal strings, from the period table and the
 * 100,000.00 at 6.000 % example through the rate and term limits, monthly-compounding loans,
 * factors reused across principals and the entered-payment rules. Inputs are built from text
 * through w, money and rate. Most tests loop over a table of cases under SCOPED_TRACE, so a
 * failure names its case. Results are compared through toString, so each expected string fixes
 * both the value and its number of decimals.
 */
#include "finance/payment.hpp"

#include <gtest/gtest.h>

#include <string>

namespace finance {
namespace {

// A text that does not parse fails the test but returns a default Working, so the case still runs
// to its other checks.
decimal::Working w(std::string_view text) {
  const auto value = decimal::Working::parse(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(decimal::Working{});
}

// Cutting means any decimals the type cannot hold would be dropped rather than rounded.
decimal::Money money(std::string_view text) { return decimal::Money::cut(w(text)); }
decimal::Rate rate(std::string_view text) { return decimal::Rate::cut(w(text)); }

TEST(PaymentPeriod, ParsesEitherCaseAndKnowsItsTable) {
  struct Case {
    char letter;
    PaymentPeriod period;
    int perYear;
    std::string_view word;
    std::optional<int> divisor;
  };
  // The table mixes upper- and lower-case letters, and the loop also tries the flipped case of
  // each.
  const Case kCases[] = {
      {'W', PaymentPeriod::Weekly, 52, "WEEKLY      ", 4},
      {'b', PaymentPeriod::BiWeekly, 26, "BI-WEEKLY   ", 2},
      {'M', PaymentPeriod::Monthly, 12, "MONTHLY     ", 1},
      {'s', PaymentPeriod::SemiMonthly, 24, "SEMI-MONTHLY", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.letter);
    ASSERT_EQ(parsePaymentPeriod(c.letter), c.period);
    // XOR with 0x20 flips the ASCII case bit: 'W' becomes 'w' and 'b' becomes 'B'.
    EXPECT_EQ(parsePaymentPeriod(static_cast<char>(c.letter ^ 0x20)), c.period);  // other case
    EXPECT_EQ(paymentsPerYear(c.period), c.perYear);
    EXPECT_EQ(periodWord(c.period), c.word);
    EXPECT_EQ(periodWord(c.period).size(), 12u);
    EXPECT_EQ(monthlyDivisor(c.period), c.divisor);
  }
  // Other letters, a space, a NUL, a digit and a carriage return must all yield no period.
  for (char other : {'X', 'q', ' ', '\0', '1', '\r'}) {
    EXPECT_FALSE(parsePaymentPeriod(other).has_value()) << int(other);
  }
}

// Principal 100,000.00 at 6.000 % over 25 years, every payment period.
TEST(CalculatePayments, ReproducesTheWorkedExampleForEveryPeriod) {
  struct Case {
    PaymentPeriod period;
    int totalPayments;
    std::string_view periodRate;
    std::string_view calculated;
    std::string_view suggested;
    std::string_view minimum;
  };
  // r, d, the monthly rate factor and the monthly payment are the same on every row; only i, the
  // payment, the suggestion and the minimum change. Monthly's suggestion equals its payment
  // because its divisor is 1.
  constexpr Case kCases[] = {
      {PaymentPeriod::Monthly, 300, "0.0049386220", "639.81", "639.81", "493.86"},
      {PaymentPeriod::Weekly, 1300, "0.0011375235", "147.37", "159.95", "113.75"},
      {PaymentPeriod::BiWeekly, 650, "0.0022763410", "294.90", "319.91", "227.63"},
      {PaymentPeriod::SemiMonthly, 600, "0.0024662698", "319.51", "346.56", "246.63"},
  };
  for (const auto& c : kCases) {
    // The enum's values are its letters, so the cast shows W, B, M or S in the trace.
    SCOPED_TRACE(static_cast<char>(c.period));
    const PaymentResults r = calculatePayments({money("100000"), rate("6"), 25, c.period});
    EXPECT_EQ(r.compoundingPerYear, 2);
    EXPECT_EQ(r.totalPayments, c.totalPayments);
    EXPECT_EQ(r.annualRateFraction.toString(), "0.0600");
    EXPECT_EQ(r.annuityDivisor.toString(), "0.7718929202");
    EXPECT_EQ(r.periodRateFactor.toString(), c.periodRate);
    ASSERT_TRUE(r.monthlyRateFactor && r.monthlyPayment && r.suggestedPayment);
    EXPECT_EQ(r.monthlyRateFactor->toString(), "0.0049386220");
    EXPECT_EQ(r.monthlyPayment->toString(), "639.81");
    EXPECT_EQ(r.calculatedPayment.toString(), c.calculated);
    EXPECT_EQ(r.suggestedPayment->toString(), c.suggested);
    EXPECT_EQ(r.minimumPayment.toString(), c.minimum);
    // No entry has been made, so the payment in use is the calculated one.
    EXPECT_EQ(r.paymentInUse, r.calculatedPayment);
    EXPECT_EQ(r.periodWord, periodWord(c.period));
  }
}

// The expected factors and payments of the limits and of the wide cases
// were worked out independently with 100-digit decimal arithmetic.
TEST(CalculatePayments, MortgageCasesIncludingTheRateLimits) {
  struct Case {
    std::string_view principal;
    std::string_view rate;
    int years;
    PaymentPeriod period;
    std::string_view r, i, d, payment, minimum;
  };
  // 10.125 is cut to r 0.1012. 9,999,999.99 at 30 % over one year gives 966,432.69, the largest
  // payment in the table, still below one million.
  constexpr Case kCases[] = {
      {"100000", "10.000", 25, PaymentPeriod::Monthly, "0.1000", "0.0081648461", "0.9127962730",
       "894.49", "816.48"},
      {"100000", "10.125", 25, PaymentPeriod::Monthly, "0.1012", "0.0082608389", "0.9152518597",
       "902.58", "826.08"},
      {"100000", "5.000", 25, PaymentPeriod::Monthly, "0.0500", "0.0041239155", "0.7090577920",
       "581.60", "412.39"},
      {"100000", "30.000", 25, PaymentPeriod::Monthly, "0.3000", "0.0235670731", "0.9990771992",
       "2358.88", "2356.71"},
      {"9999999.99", "30.000", 1, PaymentPeriod::Monthly, "0.3000", "0.0235670731", "0.2438563327",
       "966432.69", "235670.73"},
      // The divisor rounds to 1: the payment is only the first period's interest.
      {"100000", "30.000", 99, PaymentPeriod::Weekly, "0.3000", "0.0053899330", "1.0000000000",
       "538.99", "538.99"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.principal) + " at " + std::string(c.rate));
    const PaymentResults r =
        calculatePayments({money(c.principal), rate(c.rate), c.years, c.period});
    EXPECT_EQ(r.annualRateFraction.toString(), c.r);
    EXPECT_EQ(r.periodRateFactor.toString(), c.i);
    EXPECT_EQ(r.annuityDivisor.toString(), c.d);
    EXPECT_EQ(r.calculatedPayment.toString(), c.payment);
    EXPECT_EQ(r.minimumPayment.toString(), c.minimum);
  }
}

TEST(CalculatePayments, DropsTheThirdDecimalOfTheRate) {
  // 7.125 and 7.120 cut to the same r, so every derived value must match between the two runs.
  const MortgageTerms a{money("100000"), rate("7.125"), 25, PaymentPeriod::SemiMonthly};
  MortgageTerms b = a;
  b.rate = rate("7.120");
  const PaymentResults x = calculatePayments(a);
  const PaymentResults y = calculatePayments(b);
  EXPECT_EQ(x.annualRateFraction.toString(), "0.0712");
  EXPECT_EQ(x.annualRateFraction, y.annualRateFraction);
  EXPECT_EQ(x.periodRateFactor, y.periodRateFactor);
  EXPECT_EQ(x.monthlyRateFactor, y.monthlyRateFactor);
  EXPECT_EQ(x.annuityDivisor, y.annuityDivisor);
  EXPECT_EQ(x.calculatedPayment, y.calculatedPayment);
  EXPECT_EQ(x.suggestedPayment, y.suggestedPayment);
  EXPECT_EQ(x.minimumPayment, y.minimumPayment);
  // The same holds for a loan.
  const auto loanA = calculatePayments(a, Compounding::Monthly);
  const auto loanB = calculatePayments(b, Compounding::Monthly);
  EXPECT_EQ(loanA.calculatedPayment, loanB.calculatedPayment);
}

TEST(CalculatePayments, NinetyNineYearsWeeklyIsTheLongestSchedule) {
  const PaymentResults r =
      calculatePayments({money("100000"), rate("6"), 99, PaymentPeriod::Weekly});
  // 99 x 52 = 5148, the largest totalPayments the terms allow.
  EXPECT_EQ(r.totalPayments, 5148);
  EXPECT_EQ(r.paymentsPerYear, 52);
}

// A loan compounds monthly, is paid monthly and has no monthly or
// suggested payment.
TEST(CalculatePayments, LoanCasesCompoundMonthly) {
  struct Case {
    std::string_view principal;
    std::string_view rate;
    int years;
    std::string_view i, d, payment;
  };
  // With monthly compounding and monthly payments the exponent is 12 / 12, so i is just r / 12: 10
  // % gives 0.0083333333 and 7.5 % gives 0.0062500000.
  constexpr Case kCases[] = {
      {"1200", "10.000", 1, "0.0083333333", "0.0947875702", "105.50"},
      {"10000", "10.000", 5, "0.0083333333", "0.3922114085", "212.47"},
      {"100000", "10.000", 25, "0.0083333333", "0.9170602505", "908.70"},
      {"25000", "7.500", 4, "0.0062500000", "0.2584898196", "604.47"},
      {"5000", "30.000", 1, "0.0250000000", "0.2564441150", "487.44"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.principal) + " at " + std::string(c.rate));
    const PaymentResults r = calculatePayments(
        {money(c.principal), rate(c.rate), c.years, PaymentPeriod::Monthly}, Compounding::Monthly);
    EXPECT_EQ(r.compoundingPerYear, 12);
    EXPECT_EQ(r.paymentsPerYear, 12);
    EXPECT_EQ(r.totalPayments, c.years * 12);
    EXPECT_EQ(r.periodWord, "MONTHLY     ");
    EXPECT_EQ(r.periodRateFactor.toString(), c.i);
    EXPECT_EQ(r.annuityDivisor.toString(), c.d);
    EXPECT_EQ(r.calculatedPayment.toString(), c.payment);
    EXPECT_EQ(r.paymentInUse, r.calculatedPayment);
    // Only semi-annual compounding fills these three.
    EXPECT_FALSE(r.monthlyRateFactor.has_value());
    EXPECT_FALSE(r.monthlyPayment.has_value());
    EXPECT_FALSE(r.suggestedPayment.has_value());
  }
}

TEST(PaymentFor, ServesPrincipalsWiderThanMoneyWithFactorsComputedOnce) {
  // The factors are computed once and reused for two principals, as a comparison grid does.
  const RateFactors f = paymentFactors(rate("10"), 25, 12, Compounding::SemiAnnual);
  EXPECT_EQ(f.periodRateFactor.toString(), "0.0081648461");
  EXPECT_EQ(f.annuityDivisor.toString(), "0.9127962730");
  EXPECT_EQ(paymentFor(100000, f.periodRateFactor, f.annuityDivisor).toString(), "894.49");
  // 10,299,996 lies beyond what Money holds, so it goes in as a Working and comes back as a
  // WidePayment.
  EXPECT_EQ(paymentFor(10299996, f.periodRateFactor, f.annuityDivisor).toString(), "92132.15");

  // 30 %, 99 years and weekly are the extremes of rate, term and frequency. d rounds to 1 there,
  // so the payment is 9,999,999 x 0.0053899330, which rounds to 53,899.32.
  const RateFactors worst = paymentFactors(rate("30"), 99, 52, Compounding::SemiAnnual);
  EXPECT_EQ(paymentFor(9999999, worst.periodRateFactor, worst.annuityDivisor).toString(),
            "53899.32");
  // A rate of 0 (a grid row not in use) has d = 0, and x / 0 yields 0.
  const RateFactors none = paymentFactors(decimal::Rate{}, 25, 12, Compounding::SemiAnnual);
  EXPECT_TRUE(none.annuityDivisor.isZero());
  EXPECT_TRUE(paymentFor(100000, none.periodRateFactor, none.annuityDivisor).isZero());
}

TEST(AcceptEnteredPayment, ZeroKeepsTheCalculatedPaymentAndBelowTheMinimumIsRefused) {
  PaymentResults r = calculatePayments({money("100000"), rate("6"), 25, PaymentPeriod::Weekly});
  // 113.75 is 100000.00 x 0.0011375235 rounded. The entries that follow sit one cent under it, at
  // it and above it.
  ASSERT_EQ(r.minimumPayment.toString(), "113.75");

  EXPECT_FALSE(acceptEnteredPayment(r, money("113.74")));
  EXPECT_EQ(r.paymentInUse.toString(), "147.37");  // unchanged by a refusal
  // An entry equal to the minimum is accepted, since only a smaller amount is refused.
  EXPECT_TRUE(acceptEnteredPayment(r, money("113.75")));
  EXPECT_EQ(r.paymentInUse.toString(), "113.75");
  EXPECT_TRUE(acceptEnteredPayment(r, *r.suggestedPayment));
  EXPECT_EQ(r.paymentInUse.toString(), "159.95");
  // A default Money is zero, which switches back to the calculated 147.37 rather than storing
  // 0.00.
  EXPECT_TRUE(acceptEnteredPayment(r, decimal::Money{}));
  EXPECT_EQ(r.paymentInUse.toString(), "147.37");
}

}  // namespace
}  // namespace finance
