/*
 * Checks the loan comparison's command line through a runner bound to runCommandLine and
 * kLoanProfile. Each test passes an argument list and reads the result: run.json parses the JSON
 * output, and run(args) feeds the cli expectation helpers for refusals, help and version. The
 * cases cover monthly-compounded payments and balances, the grid cells, and the options the loan
 * program refuses.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/testing/command_test_support.hpp"
#include "comparison/command_line.hpp"
#include "comparison/profile.hpp"

namespace comparison {
namespace {

using nlohmann::ordered_json;

// One runner shared by every test here; each call runs the command line with the loan profile.
const cli::CommandRunner<ComparisonProfile> run(comparison::runCommandLine, kLoanProfile);

TEST(DebtcompCommandLine, ComparesLoansCompoundedMonthly) {
  struct Case {
    std::string principal, rate, years, n, payment, balance;
  };
  // N=60 is all 5 × 12 payments, so the balance is only the rounding residue 0.06. N=0 means no
  // payments are made, so the balance is the whole principal.
  const Case kCases[] = {
      {"10000", "10.000", "5", "12", "212.47", "8377.32"},
      {"10000", "10.000", "5", "60", "212.47", "0.06"},
      {"100000", "10", "25", "0", "908.70", "100000.00"},
      {"25000", "7.500", "4", "0", "604.47", "25000.00"},
      {"5000", "30", "1", "0", "487.44", "5000.00"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.principal + " at " + c.rate + " N=" + c.n);
    const auto json =
        run.json({"--principal", c.principal, "--rate", c.rate, "--years", c.years,
                  "--balance-after", c.n, "--dollar-step", "3000", "--rate-step", "0.500"});
    EXPECT_EQ(json["program"], "DEBTCOMP");
    EXPECT_EQ(json["period"], "M");
    EXPECT_EQ(json["calculated_payment"], c.payment);
    EXPECT_EQ(json["balance"], c.balance);
    // The grid cell at row 4, column 3 holds the entered principal and rate, so its payment must
    // equal the calculated payment.
    EXPECT_EQ(json["cells"][4][3]["payment"], c.payment);
  }
}

TEST(DebtcompCommandLine, GridCellsAreLoansOfTheirOwnPrincipalAndRate) {
  const auto json =
      run.json({"--principal", "10000", "--rate", "10", "--years", "5", "--balance-after", "12",
                "--dollar-step", "1000", "--rate-step", "0.25"});
  // With steps of 1000 and 0.25, row 0, column 0 is 7,000 at 9.00% and row 8, column 6 is 13,000
  // at 11.00%. Grid balances are whole dollars.
  EXPECT_EQ(json["cells"][0][0], ordered_json({{"payment", "145.31"}, {"balance", "5839"}}));
  EXPECT_EQ(json["cells"][8][6], ordered_json({{"payment", "282.65"}, {"balance", "10936"}}));
}

TEST(DebtcompCommandLine, TakesNoPeriodAndNoMorePaymentsThanTheLoanHas) {
  struct Case {
    std::vector<std::string> extra;
    std::string expected;
  };
  // The loan program has no --period option. A 5-year monthly loan has only 60 payments, so 61 is
  // refused.
  const Case kCases[] = {
      {{"--period", "M"}, "--period"},
      {{"--balance-after", "61"},
       "--balance-after: '61' is not accepted: a number of payments "
       "from 0 to 60"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expected);
    std::vector<std::string> args = {"--principal", "10000", "--rate",        "10",
                                     "--years",     "5",     "--dollar-step", "1000",
                                     "--rate-step", "0.125"};
    // The extra arguments follow an otherwise valid list, so only they can cause the refusal.
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    // The message must start with the program's lower-case name.
    cli::expectRefused(run(args), "debtcomp: ", c.expected);
  }
}

TEST(DebtcompCommandLine, HelpAndVersionNameTheLoanProgram) {
  // The help names the loan title and must not offer --period.
  cli::expectHelp(run({"--help"}), {"CANADIAN LOAN PAYMENT COMPARISON"}, {"--period"});
  cli::expectHelpPage(run({"--help"}), "debtcomp",
                      {"", "TERMS --dollar-step DOLLARS --rate-step PERCENT"},
                      {"DAYCHECK_TODAY", "NO_COLOR"});
  // --version reports DEBTCOMP, the profile's program name.
  cli::expectVersion(run({"--version"}), "DEBTCOMP");
}

}  // namespace
}  // namespace comparison
