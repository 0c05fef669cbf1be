/*
 * Runs the loan profile of the same command line, with the same recording printers and a runner
 * bound to kLoanProfile. The tests check that the loan is paid monthly with a monthly rate. They
 * check that the mortgage-only figures and options are absent or refused, and that the balance,
 * help and version follow the loan program.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/profile.hpp"
#include "calculator_cli/command_line.hpp"
#include "cli/testing/command_test_support.hpp"
#include "schedule/test_support.hpp"

namespace calculator_cli {
namespace {

// The command line with in-memory printer targets.
schedule::test::RecordingPrinters printers;
int commandLine(std::span<const std::string> args, const calculator::CalculatorProfile& profile,
                std::ostream& out, std::ostream& err) {
  return runCommandLine(args, profile, out, err, printers.factory());
}
const cli::CommandRunner run(commandLine, calculator::kLoanProfile);

TEST(DebtcalcCommandLine, ReproducesTheLoanPaymentsMonthlyCompounded) {
  struct Case {
    std::string principal, rate, years;
    int totalPayments;
    std::string i, d, payment;
  };
  // The period factor is the annual rate over twelve: 10 % gives 0.0083333333, 7.5 % gives
  // 0.0062500000 and 30 % gives 0.0250000000. The payment count is 12 times the years.
  const Case kCases[] = {
      {"1200.00", "10.000", "1", 12, "0.0083333333", "0.0947875702", "105.50"},
      {"10000", "10", "5", 60, "0.0083333333", "0.3922114085", "212.47"},
      {"100000", "10.000", "25", 300, "0.0083333333", "0.9170602505", "908.70"},
      {"25000", "7.5", "4", 48, "0.0062500000", "0.2584898196", "604.47"},
      {"5000", "30.000", "1", 12, "0.0250000000", "0.2564441150", "487.44"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.principal + " at " + c.rate);
    const auto json = run.json({"--principal", c.principal, "--rate", c.rate, "--years", c.years});
    EXPECT_EQ(json["program"], "DEBTCALC");
    EXPECT_EQ(json["period"], "M");
    EXPECT_EQ(json["total_payments"], c.totalPayments);
    EXPECT_EQ(json["period_rate_factor"], c.i);
    EXPECT_EQ(json["annuity_divisor"], c.d);
    EXPECT_EQ(json["calculated_payment"], c.payment);
    // Enter on the blank loan entry keeps the calculated payment.
    EXPECT_EQ(json["payment_in_use"], c.payment);
  }
}

TEST(DebtcalcCommandLine, HasNoMonthlyOrSuggestedFigures) {
  // No --period is given: the loan is always monthly, and the period is reported as M.
  const auto json = run.json(
      {"--principal", "1200.00", "--rate", "10.000", "--years", "1", "--balance-after", "12"});
  // Unlike the mortgage, the keys lack monthly_rate_factor, monthly_payment and suggested_payment.
  EXPECT_EQ(cli::keysOf(json),
            "program principal rate years period total_payments annual_rate_fraction "
            "period_rate_factor annuity_divisor calculated_payment minimum_payment "
            "payment_in_use balance ");
}

TEST(DebtcalcCommandLine, RunsTheBalanceWithTheMonthlyRule) {
  // The final payment of the one-year loan is 105.47: 11 x 105.50 + 105.47.
  const auto b = run.json({"--principal", "1200.00", "--rate", "10.000", "--years", "1",
                           "--balance-after", "11"})["balance"];
  EXPECT_EQ(b["count"], 11);
  // After 11 payments the balance is 1,200.00 - 1,095.40 = 104.60, and the twelfth payment ends
  // the loan.
  EXPECT_EQ(b["balance"], "104.60");
  EXPECT_EQ(b["principal_paid"], "1095.40");
  EXPECT_EQ(b["payoff_count"], 12);
  EXPECT_EQ(b["years"], 1);
  EXPECT_EQ(b["months"], 0);
  EXPECT_EQ(b["total_paid"], "1265.97");
  EXPECT_EQ(b["total_interest"], "65.97");
}

TEST(DebtcalcCommandLine, RefusesWhatOnlyTheMortgageOffers) {
  struct Case {
    std::vector<std::string> extra;
    std::string expected;
  };
  const Case kCases[] = {
      {{"--period", "W"}, "--period"},
      {{"--payment", "suggested"}, "--payment: 'suggested' is not accepted"},
      {{"--payment", "10.49"}, "below the minimum payment 10.50"},
      {{"--balance-after", "13"},
       "--balance-after: '13' is not accepted: a number of payments "
       "from 0 to 12"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expected);
    // At 1,260.00 and 10 %, the first month's interest is 1,260.00 x 0.0083333333 = 10.50, which
    // is the floor a --payment is checked against. The 12 payments are the ceiling for
    // --balance-after.
    std::vector<std::string> args = {"--principal", "1260.00", "--rate", "10.000", "--years", "1"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    cli::expectRefused(run(args), "debtcalc: ", c.expected);
  }
}

TEST(DebtcalcCommandLine, HelpAndVersionNameTheLoanProgram) {
  // The help names the loan calculation, but the help page keeps the same usage lines and
  // environment names as the mortgage.
  cli::expectHelp(run({"--help"}), {"CANADIAN LOAN CALCULATION"}, {"--period"});
  cli::expectHelpPage(run({"--help"}), "debtcalc",
                      {"[--printer TARGET]", "TERMS [--payment PAYMENT] [--balance-after N]",
                       "--schedule --start MM/DD/YYYY", "--report --start MM/DD/YYYY"},
                      {"CALC_PRINTER", "DAYCHECK_TODAY", "NO_COLOR"});
  cli::expectVersion(run({"--version"}), "DEBTCALC");
}

}  // namespace
}  // namespace calculator_cli
