/*
 * Runs the comparison command line with the loan profile into string streams and checks its JSON,
 * its usage errors, its help and its version. run returns the exit status and both outputs, so
 * each test can read them separately.
 */
#include "nestcomp/command_line.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "debtcomp/loan_profile.hpp"

namespace debtcomp {
namespace {

using nlohmann::ordered_json;

struct Outcome {
  int status;
  std::string out, err;
};

Outcome run(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = nestcomp::runCommandLine(args, kLoanProfile, out, err);
  return {status, out.str(), err.str()};
}

TEST(DebtcompCommandLine, ComparesLoansCompoundedMonthly) {
  struct Case {
    std::string principal, rate, years, n, payment, balance;
  };
  // Each case checks the calculated payment twice: at the top level and in cell [4][3]. The
  // balance after 0 payments is the principal, and after all 60 payments of 212.47 a balance of
  // 0.06 remains.
  const Case kCases[] = {
      {"10000", "10.000", "5", "12", "212.47", "8377.32"},
      {"10000", "10.000", "5", "60", "212.47", "0.06"},
      {"100000", "10", "25", "0", "908.70", "100000.00"},
      {"25000", "7.500", "4", "0", "604.47", "25000.00"},
      {"5000", "30", "1", "0", "487.44", "5000.00"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.principal + " at " + c.rate + " N=" + c.n);
    const Outcome r =
        run({"--principal", c.principal, "--rate", c.rate, "--years", c.years, "--balance-after",
             c.n, "--dollar-step", "3000", "--rate-step", "0.500", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = ordered_json::parse(r.out);
    EXPECT_EQ(json["program"], "DEBTCOMP");
    EXPECT_EQ(json["period"], "M");
    EXPECT_EQ(json["calculated_payment"], c.payment);
    EXPECT_EQ(json["balance"], c.balance);
    EXPECT_EQ(json["cells"][4][3]["payment"], c.payment);
  }
}

TEST(DebtcompCommandLine, GridCellsAreLoansOfTheirOwnPrincipalAndRate) {
  const Outcome r = run({"--principal", "10000", "--rate", "10", "--years", "5", "--balance-after",
                         "12", "--dollar-step", "1000", "--rate-step", "0.25", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto json = ordered_json::parse(r.out);
  // The figures fit cell [r][c] being the loan at 10% plus (r−4)×0.25 and principal 10000 plus
  // (c−3)×1000. So [0][0] is 7000 at 9% for 5 years, 145.31 a month, and [8][6] is 13000 at 11%,
  // 282.65. Cell balances are whole dollars.
  EXPECT_EQ(json["cells"][0][0], ordered_json({{"payment", "145.31"}, {"balance", "5839"}}));
  EXPECT_EQ(json["cells"][8][6], ordered_json({{"payment", "282.65"}, {"balance", "10936"}}));
}

TEST(DebtcompCommandLine, TakesNoPeriodAndNoMorePaymentsThanTheLoanHas) {
  struct Case {
    std::vector<std::string> extra;
    std::string expected;
  };
  // --period is refused because the profile asks no payment period. 61 exceeds the 5 × 12 = 60
  // payments of the loan. Both give status 2.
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
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  }
}

TEST(DebtcompCommandLine, HelpAndVersionNameTheLoanProgram) {
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("CANADIAN LOAN PAYMENT COMPARISON"), std::string::npos);
  // The help must not offer --period.
  EXPECT_EQ(help.out.find("--period"), std::string::npos);
  const Outcome version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "DEBTCOMP 1.0.0\n");
}

}  // namespace
}  // namespace debtcomp
