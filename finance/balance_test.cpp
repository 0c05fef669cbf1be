#include "finance/balance.hpp"

#include <gtest/gtest.h>

#include <string>

namespace finance {
namespace {

decimal::Money money(std::string_view text) {
  return decimal::Money::cut(decimal::Working::parse(text).value_or(decimal::Working{}));
}
decimal::RateFactor factor(std::string_view text) {
  return decimal::RateFactor::cut(decimal::Working::parse(text).value_or(decimal::Working{}));
}

std::string text(const std::optional<int>& v) { return v ? std::to_string(*v) : "none"; }
std::string text(const std::optional<decimal::WideMoney>& v) { return v ? v->toString() : "none"; }

// Principal 100,000.00 at 6.000 % over 25 years; the rate factor of each
// period comes from the payment calculation.
TEST(CalculateBalance, ReproducesTheTableOfPaymentsAndPayoffs) {
  struct Case {
    PaymentPeriod period;
    std::string_view payment;
    int n;
    int count;
    std::string_view balance, principalPaid, interestPaid;
    int years, months;
    std::string_view totalPaid, totalInterest;
  };
  constexpr Case kCases[] = {
      {PaymentPeriod::Monthly, "639.81", 60, 60, "89836.47", "10163.53", "28225.07", 25, 0,
       "191940.85", "91940.85"},
      {PaymentPeriod::Monthly, "639.81", 299, 299, "634.53", "99365.47", "91937.72", 25, 0,
       "191940.85", "91940.85"},
      {PaymentPeriod::Monthly, "639.81", 300, 300, "0.00", "100000.00", "91940.85", 25, 0,
       "191940.85", "91940.85"},
      {PaymentPeriod::Monthly, "800.00", 12, 12, "96224.89", "3775.11", "5824.89", 16, 3,
       "155986.14", "55986.14"},
      {PaymentPeriod::Weekly, "159.95", 260, 260, "86032.73", "13967.27", "27619.73", 21, 0,
       "174730.54", "74730.54"},
      {PaymentPeriod::Weekly, "159.95", 1300, 1093, "0.00", "100000.00", "74730.54", 21, 0,
       "174730.54", "74730.54"},
      // 544 payments: 20 years and 24 bi-weekly payments, 12 months, so 21 years.
      {PaymentPeriod::BiWeekly, "321.00", 26, 26, "97502.11", "2497.89", "5848.11", 21, 0,
       "174340.82", "74340.82"},
      // 984 payments: 18 years and 48 weekly payments, so 19 years.
      {PaymentPeriod::Weekly, "169.00", 52, 52, "97042.18", "2957.82", "5830.18", 19, 0,
       "166204.73", "66204.73"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.period)) + " " + std::string(c.payment) +
                 " N=" + std::to_string(c.n));
    const PaymentResults terms =
        calculatePayments({money("100000"), decimal::Rate::fromDigits("06000"), 25, c.period});
    const BalanceSummary s =
        calculateBalance(money("100000"), terms.periodRateFactor, money(c.payment), c.period, c.n);
    EXPECT_EQ(s.count, c.count);
    EXPECT_EQ(s.balance.toString(), c.balance);
    EXPECT_EQ(s.principalPaid.toString(), c.principalPaid);
    EXPECT_EQ(s.interestPaid.toString(), c.interestPaid);
    EXPECT_EQ(text(s.years), std::to_string(c.years));
    EXPECT_EQ(text(s.months), std::to_string(c.months));
    EXPECT_EQ(text(s.totalPaid), c.totalPaid);
    EXPECT_EQ(text(s.totalInterest), c.totalInterest);
    EXPECT_FALSE(s.neverRepaid);
  }
}

TEST(CalculateBalance, PrincipalPaidPlusBalanceIsAlwaysThePrincipal) {
  const decimal::RateFactor i = factor("0.0011375235");  // 6.000 % weekly
  for (int n : {1, 2, 100, 1092, 1093, 1094, 5148}) {
    SCOPED_TRACE(n);
    const auto s = calculateBalance(money("100000"), i, money("159.95"), PaymentPeriod::Weekly, n);
    EXPECT_EQ(decimal::Working(s.principalPaid) + s.balance, decimal::Working(100000));
    EXPECT_EQ(s.count, std::min(n, 1093));
  }
}

// A payment equal to the period's interest used to run the payoff loop
// forever; the run now stops and says the debt is never repaid.
TEST(CalculateBalance, APaymentThatRepaysNothingStopsAndLeavesNoPayoffFigures) {
  struct Case {
    std::string_view name;
    std::string_view principal;
    std::string_view rate;
    std::string_view payment;
    PaymentPeriod period;
    int n;
    std::string_view interestPaid;
  };
  constexpr Case kCases[] = {
      // An entered payment equal to the minimum payment.
      {"minimum entered", "100000", "0.0011375235", "113.75", PaymentPeriod::Weekly, 260,
       "29575.00"},
      // 99 years at 30 % weekly: the divisor rounds to 1, payment = interest.
      {"divisor of one", "100000", "0.0053899330", "538.99", PaymentPeriod::Weekly, 5148,
       "2774720.52"},
      // A loan of 3.00 at 6 % over 25 years: the payment 0.02 is all interest.
      {"tiny loan", "3", "0.0050000000", "0.02", PaymentPeriod::Monthly, 300, "6.00"},
      // A payment below the interest is never offered, but must still end.
      {"below interest", "100000", "0.0049386220", "400.00", PaymentPeriod::Monthly, 3, "1200.00"},
      {"zero payment", "100000", "0.0049386220", "0", PaymentPeriod::Monthly, 2, "0.00"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto s =
        calculateBalance(money(c.principal), factor(c.rate), money(c.payment), c.period, c.n);
    EXPECT_TRUE(s.neverRepaid);
    EXPECT_EQ(s.count, c.n);
    EXPECT_EQ(s.balance, money(c.principal));  // the balance never falls
    EXPECT_TRUE(s.principalPaid.isZero());
    EXPECT_EQ(s.interestPaid.toString(), c.interestPaid);  // N payments of pure interest
    EXPECT_FALSE(s.payoffCount || s.years || s.months || s.totalPaid || s.totalInterest);
  }
}

TEST(CalculateBalance, APaymentAboveThePrincipalIsOneFinalPayment) {
  const decimal::RateFactor i = factor("0.0049386220");
  for (int n : {1, 5}) {
    SCOPED_TRACE(n);
    const auto s = calculateBalance(money("100"), i, money("639.81"), PaymentPeriod::Monthly, n);
    EXPECT_FALSE(s.neverRepaid);
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.balance.toString(), "0.00");
    EXPECT_EQ(s.principalPaid.toString(), "100.00");
    EXPECT_EQ(s.interestPaid.toString(), "0.49");
    EXPECT_EQ(text(s.payoffCount), "1");
    EXPECT_EQ(text(s.years), "0");
    EXPECT_EQ(text(s.months), "1");
    EXPECT_EQ(text(s.totalPaid), "100.49");
    EXPECT_EQ(text(s.totalInterest), "0.49");
  }
}

// When the interest rounds to 0.00, a regular payment can leave exactly
// nothing; that payment is the last one, no payment of 0.00 follows.
TEST(CalculateBalance, ARegularPaymentThatLeavesZeroIsTheLast) {
  const auto s = calculateBalance(money("1.00"), factor("0.0049386220"), money("0.50"),
                                  PaymentPeriod::Monthly, 5);
  EXPECT_EQ(text(s.payoffCount), "2");
  EXPECT_EQ(s.count, 2);
  EXPECT_EQ(text(s.totalPaid), "1.00");
  EXPECT_EQ(text(s.totalInterest), "0.00");
}

// The expected figures were worked out independently with exact decimals.
TEST(CalculateBalance, TotalsAndYearsKeepTheirFullValue) {
  // 9,999,999.99 at 20 % over 40 years, monthly: the interest passes 9,999,999.99.
  const auto big = calculateBalance(money("9999999.99"), factor("0.0160118678"), money("160196.88"),
                                    PaymentPeriod::Monthly, 100);
  EXPECT_EQ(big.balance.toString(), "9980969.92");
  EXPECT_EQ(big.principalPaid.toString(), "19030.07");
  EXPECT_EQ(big.interestPaid.toString(), "16000657.93");
  EXPECT_EQ(text(big.payoffCount), "480");
  EXPECT_EQ(text(big.totalPaid), "76895003.85");
  EXPECT_EQ(text(big.totalInterest), "66895003.86");

  // One cent above the minimum: repayment takes 187 years and 10 months.
  const auto slow = calculateBalance(money("100000"), factor("0.0049386220"), money("493.87"),
                                     PaymentPeriod::Monthly, 1);
  EXPECT_EQ(slow.balance.toString(), "99999.99");
  EXPECT_EQ(text(slow.payoffCount), "2254");
  EXPECT_EQ(text(slow.years), "187");
  EXPECT_EQ(text(slow.months), "10");
  EXPECT_EQ(text(slow.totalPaid), "1113097.29");
}

TEST(CalculateBalance, ALoanUsesTheMonthlyRule) {
  const PaymentResults loan = calculatePayments(
      {money("1200"), decimal::Rate::fromDigits("10000"), 1, PaymentPeriod::Monthly},
      Compounding::Monthly);
  ASSERT_EQ(loan.calculatedPayment.toString(), "105.50");
  const auto s = calculateBalance(money("1200"), loan.periodRateFactor, loan.paymentInUse,
                                  PaymentPeriod::Monthly, 11);
  EXPECT_EQ(s.count, 11);
  EXPECT_EQ(s.balance.toString(), "104.60");  // the final payment is 105.47
  EXPECT_EQ(s.principalPaid.toString(), "1095.40");
  EXPECT_EQ(s.interestPaid.toString(), "65.10");
  EXPECT_EQ(text(s.payoffCount), "12");
  EXPECT_EQ(text(s.years), "1");
  EXPECT_EQ(text(s.months), "0");
  EXPECT_EQ(text(s.totalPaid), "1265.97");
  EXPECT_EQ(text(s.totalInterest), "65.97");
}

TEST(CalculateBalance, NoPaymentsLeavesThePrincipalAndStillKnowsThePayoff) {
  const auto s = calculateBalance(money("100000"), factor("0.0049386220"), money("639.81"),
                                  PaymentPeriod::Monthly, 0);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.balance.toString(), "100000.00");
  EXPECT_TRUE(s.principalPaid.isZero());
  EXPECT_TRUE(s.interestPaid.isZero());
  EXPECT_EQ(text(s.payoffCount), "300");
}

}  // namespace
}  // namespace finance
