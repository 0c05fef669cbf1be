/*
 * Runs the mortgage profile of the command line end to end and checks what it prints. Each test
 * builds an argument list and passes it to one shared runner bound to kMortgageProfile. The test
 * then checks the JSON members, the aligned text, or the refusal line and exit status. Amounts and
 * factors are compared as fixed-decimal strings, because the JSON states them as text. Counts,
 * years and flags are compared as JSON numbers and booleans. Refusal tests start from a valid set
 * of terms and change or add one option, so the message checked comes from that option alone.
 */
#include "calculator_cli/command_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calculator/profile.hpp"
#include "cli/testing/command_test_support.hpp"
#include "schedule/test_support.hpp"

namespace calculator_cli {
namespace {

using cli::CommandOutcome;
using nlohmann::ordered_json;

// The command line with in-memory printer targets.
schedule::test::RecordingPrinters printers;
// Adapts runCommandLine to the four-argument form handed to the runner, supplying the one
// recording printer factory that every test in the file shares.
int commandLine(std::span<const std::string> args, const calculator::CalculatorProfile& profile,
                std::ostream& out, std::ostream& err) {
  return runCommandLine(args, profile, out, err, printers.factory());
}
// run(args) gives a CommandOutcome with status, out and err, and run.json(args) gives the parsed
// JSON output; both use the mortgage profile.
const cli::CommandRunner run(commandLine, calculator::kMortgageProfile);

// Serves only as a trace label: each argument is followed by a space, so {"a", "b"} gives "a b ".
std::string joined(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& a : args) text += a + " ";
  return text;
}

// The same 100,000 at 6.000 % over 25 years is tried under each period code, so only the
// period-dependent figures change between cases.
TEST(NestcalcCommandLine, ReproducesThePaymentsOfEveryPeriod) {
  struct Case {
    std::string period;
    int totalPayments;
    std::string i, calculated, suggested, minimum;
  };
  // Total payments are 25 years times the payments a year: 25 x 12 = 300 for M, 25 x 52 = 1300 for
  // W, 25 x 26 = 650 for B. The expected W and B suggested payments equal the monthly 639.81
  // divided by 4 and by 2, rounded to cents.
  const Case kCases[] = {
      {"M", 300, "0.0049386220", "639.81", "639.81", "493.86"},
      {"W", 1300, "0.0011375235", "147.37", "159.95", "113.75"},
      {"b", 650, "0.0022763410", "294.90", "319.91", "227.63"},
      {"S", 600, "0.0024662698", "319.51", "346.56", "246.63"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.period);
    const auto json = run.json(
        {"--principal", "100000.00", "--rate", "6.000", "--years", "25", "--period", c.period});
    EXPECT_EQ(json["program"], "NESTCALC");
    EXPECT_EQ(json["principal"], "100000.00");
    EXPECT_EQ(json["rate"], "6.000");
    EXPECT_EQ(json["years"], 25);
    // The period comes back upper-cased, so the lowercase "b" case must be echoed as "B".
    EXPECT_EQ(json["period"], std::string(1, static_cast<char>(std::toupper(c.period[0]))));
    EXPECT_EQ(json["total_payments"], c.totalPayments);
    EXPECT_EQ(json["annual_rate_fraction"], "0.0600");
    EXPECT_EQ(json["period_rate_factor"], c.i);
    // These figures are expected to be identical in every case, whatever period is chosen.
    EXPECT_EQ(json["monthly_rate_factor"], "0.0049386220");
    EXPECT_EQ(json["annuity_divisor"], "0.7718929202");
    EXPECT_EQ(json["calculated_payment"], c.calculated);
    EXPECT_EQ(json["monthly_payment"], "639.81");
    EXPECT_EQ(json["suggested_payment"], c.suggested);
    // The minimum equals the principal times the period factor: 100,000 x 0.0011375235 = 113.75
    // for W, and 100,000 x 0.0049386220 = 493.86 for M.
    EXPECT_EQ(json["minimum_payment"], c.minimum);
    // Without --payment, what Enter on the pre-filled entry gives.
    EXPECT_EQ(json["payment_in_use"], c.suggested);
    // The balance object appears only when --balance-after is given.
    EXPECT_FALSE(json.contains("balance"));
  }
}

TEST(NestcalcCommandLine, GivesItsJsonKeysInAFixedOrder) {
  // Unpadded "100000" and "6" are accepted here, so the key order is checked apart from how the
  // values were typed.
  const auto json = run.json({"--principal", "100000", "--rate", "6", "--years", "25", "--period",
                              "M", "--balance-after", "60"});
  EXPECT_EQ(cli::keysOf(json),
            "program principal rate years period total_payments annual_rate_fraction "
            "period_rate_factor monthly_rate_factor annuity_divisor calculated_payment "
            "monthly_payment suggested_payment minimum_payment payment_in_use balance ");
  // keysOf lists the keys separated by spaces with a trailing space, so the expected strings end
  // in a space.
  EXPECT_EQ(cli::keysOf(json["balance"]),
            "after count balance principal_paid interest_paid years months total_paid "
            "total_interest payoff_count never_repaid ");
}

TEST(NestcalcCommandLine, ReproducesTheBalanceAfterNPayments) {
  struct Case {
    std::string period, payment, n;
    int count;
    std::string balance, principal, interest;
    int years, months;
    std::string totalPaid, totalInterest;
  };
  // In the first case, the principal and interest paid add up to the payments made: 10,163.53 +
  // 28,225.07 = 38,388.60 = 60 x 639.81, and 100,000 - 10,163.53 leaves 89,836.47. In every case,
  // years, months and the totals describe the whole payoff at that payment, not the first N
  // payments.
  const Case kCases[] = {
      {"M", "639.81", "60", 60, "89836.47", "10163.53", "28225.07", 25, 0, "191940.85", "91940.85"},
      {"M", "calculated", "300", 300, "0.00", "100000.00", "91940.85", 25, 0, "191940.85",
       "91940.85"},
      {"M", "800.00", "12", 12, "96224.89", "3775.11", "5824.89", 16, 3, "155986.14", "55986.14"},
      {"W", "suggested", "260", 260, "86032.73", "13967.27", "27619.73", 21, 0, "174730.54",
       "74730.54"},
      // N beyond the payoff: the count shown is the payoff count.
      {"W", "suggested", "1300", 1093, "0.00", "100000.00", "74730.54", 21, 0, "174730.54",
       "74730.54"},
      {"B", "321", "26", 26, "97502.11", "2497.89", "5848.11", 21, 0, "174340.82", "74340.82"},
      {"W", "169.00", "52", 52, "97042.18", "2957.82", "5830.18", 19, 0, "166204.73", "66204.73"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.period + " " + c.payment + " " + c.n);
    const auto json =
        run.json({"--principal", "100000.00", "--rate", "6.000", "--years", "25", "--period",
                  c.period, "--payment", c.payment, "--balance-after", c.n});
    const auto& b = json["balance"];
    // "after" echoes N as typed, while "count" is capped at the payoff count.
    EXPECT_EQ(b["after"], std::stoi(c.n));
    EXPECT_EQ(b["count"], c.count);
    EXPECT_EQ(b["balance"], c.balance);
    EXPECT_EQ(b["principal_paid"], c.principal);
    EXPECT_EQ(b["interest_paid"], c.interest);
    EXPECT_EQ(b["years"], c.years);
    EXPECT_EQ(b["months"], c.months);
    EXPECT_EQ(b["total_paid"], c.totalPaid);
    EXPECT_EQ(b["total_interest"], c.totalInterest);
    // Every payment in the table exceeds the first period's interest, so each loan is eventually
    // repaid.
    EXPECT_FALSE(b["never_repaid"].get<bool>());
  }
}

TEST(NestcalcCommandLine, PaymentChoiceFollowsTheEntryRules) {
  struct Case {
    std::string payment, inUse;
  };
  // The words are matched without regard to case. An amount is given two decimals ("200.5" becomes
  // "200.50"). A payment exactly at the minimum 113.75 is accepted.
  const Case kCases[] = {
      {"suggested", "159.95"}, {"SUGGESTED", "159.95"}, {"calculated", "147.37"},
      {"0", "147.37"},  // zero keeps the calculated payment
      {"0.00", "147.37"},      {"200.5", "200.50"},     {"113.75", "113.75"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.payment);
    const auto json = run.json({"--principal", "100000.00", "--rate", "6.000", "--years", "25",
                                "--period", "W", "--payment", c.payment});
    EXPECT_EQ(json["payment_in_use"], c.inUse);
  }
}

// A weekly payment of 113.75 is all interest: ten payments pay 1,137.50 of interest and leave the
// 100,000.00 untouched. For that reason the payoff figures are JSON null rather than numbers.
TEST(NestcalcCommandLine, APaymentEqualToTheInterestIsNeverRepaid) {
  const auto json = run.json({"--principal", "100000.00", "--rate", "6.000", "--years", "25",
                              "--period", "W", "--payment", "113.75", "--balance-after", "10"});
  const auto& b = json["balance"];
  EXPECT_EQ(b["balance"], "100000.00");
  EXPECT_EQ(b["interest_paid"], "1137.50");
  EXPECT_TRUE(b["never_repaid"].get<bool>());
  for (const char* key : {"years", "months", "total_paid", "total_interest", "payoff_count"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(b[key].is_null());
  }
}

TEST(NestcalcCommandLine, RefusesInputsWithTheOptionAndItsRange) {
  const std::vector<std::string> kValid = {"--principal", "100000.00", "--rate",   "6.000",
                                           "--years",     "25",        "--period", "W"};
  struct Case {
    std::string option, value, expected;  // an empty option drops nothing and adds value
  };
  // The --payment floor 113.75 and the --balance-after ceiling 1300 come from the weekly terms in
  // kValid.
  const Case kCases[] = {
      {"--principal", "0", "0.01 to 9,999,999.99"},
      {"--principal", "0.001", "at most 2 decimals"},
      {"--principal", "10000000.00", "0.01 to 9,999,999.99"},
      {"--principal", "1e5", "0.01 to 9,999,999.99"},
      {"--principal", "-5", "0.01 to 9,999,999.99"},
      {"--principal", "1,00", "use a point for decimals (1.00)"},
      {"--rate", "0.999", "1.000 to 30.000"},
      {"--rate", "30.001", "1.000 to 30.000"},
      {"--rate", "6.0001", "at most 3 decimals"},
      {"--years", "0", "1 to 99"},
      {"--years", "100", "1 to 99"},
      {"--years", "2.5", "1 to 99"},
      {"--period", "X", "W, B, M or S"},
      {"--period", "WW", "W, B, M or S"},
      {"--payment", "113.74", "below the minimum payment 113.75"},
      {"--payment", "lots", "'suggested' or 'calculated'"},
      {"--balance-after", "1301", "from 0 to 1300"},
      {"--balance-after", "-1", "a number of payments"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.option + " " + c.value);
    std::vector<std::string> args = kValid;
    // An option already in kValid has its value replaced. Any other option, such as --payment or
    // --balance-after, is appended with its value, so each case differs from the valid terms by
    // one option.
    const auto at = std::find(args.begin(), args.end(), c.option);
    if (at != args.end()) {
      *(at + 1) = c.value;
    } else {
      args.insert(args.end(), {c.option, c.value});
    }
    // The refusal must start with the program name and the option, and carry the expected range
    // text.
    cli::expectRefused(run(args), "nestcalc: " + c.option, c.expected);
  }
}

TEST(NestcalcCommandLine, RefusesMissingAndUnknownOptions) {
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  // Each of the first four cases drops one required option; the last case adds an option the
  // command does not know.
  const Case kCases[] = {
      {{"--rate", "6", "--years", "25", "--period", "W"}, "--principal is required: an amount"},
      {{"--principal", "1", "--years", "25", "--period", "W"}, "--rate is required: a rate"},
      {{"--principal", "1", "--rate", "6", "--period", "W"}, "--years is required"},
      {{"--principal", "1", "--rate", "6", "--years", "25"}, "--period is required: weekly"},
      {{"--principal", "1", "--rate", "6", "--years", "25", "--period", "W", "--colour"},
       "--colour"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(joined(c.args));
    cli::expectRefused(run(c.args), "nestcalc: ", c.expected);
  }
}

TEST(NestcalcCommandLine, HelpAndVersionSucceed) {
  // The help must mention the plan options as well as the terms and their ranges.
  cli::expectHelp(run({"--help"}), {"--principal", "--period", "1.000 to 30.000", "--extra",
                                    "--lump", "--yearly-lump", "--renew"});
  cli::expectHelpPage(run({"--help"}), "nestcalc",
                      {"[--printer TARGET]", "TERMS [--payment PAYMENT] [--balance-after N]",
                       "--schedule --start MM/DD/YYYY", "--report --start MM/DD/YYYY"},
                      {"CALC_PRINTER", "DAYCHECK_TODAY", "NO_COLOR"});
  cli::expectVersion(run({"--version"}), "NESTCALC");
}

// --help given with a mistake used to print the mistake instead of the help.
TEST(NestcalcCommandLine, HelpWinsOverEveryOtherArgument) {
  // The bare --help output is the reference that every mixed argument list must reproduce exactly.
  const CommandOutcome help = run({"--help"});
  // These lists mix --help or -h with out-of-range values, unknown options, --version, stray words
  // and other commands, and help still wins.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--rate", "99", "--help"},
        {"--bogus", "-h"},
        {"--principal", "1", "--rate", "6", "--years", "25", "--period", "W", "--help"},
        {"--help", "--version"},
        {"stray", "--report", "--help", "--json"}}) {
    SCOPED_TRACE(joined(args));
    const CommandOutcome r = run(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, help.out);
    EXPECT_EQ(r.err, "");
  }
}

// The user's own text used to reach the terminal raw: escape sequences acted on
// it, and a newline split the message or cut off the accepted range.
TEST(NestcalcCommandLine, RefusalsShowTheUsersTextEscapedOnOneLine) {
  const std::vector<std::string> kValid = {"--principal", "100000.00", "--rate",   "6.000",
                                           "--years",     "25",        "--period", "W"};
  struct Case {
    std::vector<std::string> extra;
    std::string expected;
  };
  // Newline, escape, bell and the non-UTF-8 byte must appear as \n, \e, \a and \xff inside quotes,
  // and the line must keep its accepted range after the value.
  const Case kCases[] = {
      {{"--principal", "1\n2"},
       "nestcalc: --principal: '1\\n2' is not accepted: an amount from 0.01 to 9,999,999.99 "
       "with at most 2 decimals ($600,000.00 or 600000)\n"},
      {{"--report", "--start", "01/15/2027", "--heading", "abc\x1b[2J\x1b]0;x\a"},
       "nestcalc: --heading: 'abc\\e[2J\\e]0;x\\a' is not accepted: "},
      {{"--schedule", "--csv", "--start", "01/01/2027\n"},
       "nestcalc: --start: '01/01/2027\\n' is not accepted: a date MM/DD/YYYY\n"},
      {{"--payment", "\xff\x1b[31m"}, "nestcalc: --payment: '\\xff\\e[31m' is not accepted: "},
      {{"x\x1b]0;title\a"},
       "nestcalc: The following argument was not expected: x\\e]0;title\\a; a value goes after "
       "the name of its option. Try 'nestcalc --help'.\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expected);
    std::vector<std::string> args = kValid;
    // Only --principal is in kValid; every other extra list is appended whole, so multi-argument
    // cases such as the --report ones keep all their arguments.
    const auto at = std::find(args.begin(), args.end(), c.extra[0]);
    if (at != args.end()) {
      *(at + 1) = c.extra[1];
    } else {
      args.insert(args.end(), c.extra.begin(), c.extra.end());
    }
    const CommandOutcome r = run(args);
    cli::expectRefused(r, c.expected, "");
    // No raw escape byte may reach the error stream, whatever the case.
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
  }
}

// They used to come out last first: "not expected: 100000 -p".
TEST(NestcalcCommandLine, ListsUnexpectedArgumentsInTheOrderGiven) {
  cli::expectRefused(run({"-p", "100000"}), "nestcalc: ", "not expected: -p 100000; ");
  // An argument containing a space is shown in quotes so the reader can tell where it ends.
  cli::expectRefused(run({"--principal", "1", "one", "two words", "three"}),
                     "nestcalc: ", "not expected: one 'two words' three; ");
}

TEST(NestcalcCommandLine, PrintsAlignedTextWithoutJson) {
  // A lowercase "w" is accepted and printed as WEEKLY. --balance-after 1300 is reported after 1093
  // payments, the payoff count at the suggested payment.
  const CommandOutcome r = run({"--principal", "100000.00", "--rate", "6.000", "--years", "25",
                                "--period", "w", "--balance-after", "1300"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Labels sit at the left and values are right-aligned to one column, with thousands separators
  // on amounts. The factors follow under their own heading, indented two spaces.
  EXPECT_EQ(r.out,
            "NESTCALC  CANADIAN MORTGAGE CALCULATION\n"
            "Principal                         100,000.00\n"
            "Annual interest rate %                 6.000\n"
            "Amortization years                        25\n"
            "Payment period                        WEEKLY\n"
            "Total payments                          1300\n"
            "Calculated payment                    147.37\n"
            "Monthly payment                       639.81\n"
            "Suggested payment                     159.95\n"
            "Minimum payment                       113.75\n"
            "Payment in use                        159.95\n"
            "Balance after 1093 payments             0.00\n"
            "Principal paid                    100,000.00\n"
            "Interest paid                      74,730.54\n"
            "Payoff years                              21\n"
            "Payoff months                              0\n"
            "Payments to pay off                     1093\n"
            "Total paid                        174,730.54\n"
            "Total interest                     74,730.54\n"
            "Factors of the calculation\n"
            "  Annual rate fraction                0.0600\n"
            "  Period rate factor            0.0011375235\n"
            "  Monthly rate factor           0.0049386220\n"
            "  Annuity divisor               0.7718929202\n");
}

// "--period biweekly", "--rate 4.39%" and "--principal $600,000" used to be
// refused on a homeowner's first try.
TEST(NestcalcCommandLine, TakesTheTermsAsAHomeownerTypesThem) {
  // The dollar sign, thousands commas and percent sign are accepted and dropped, and "biweekly" is
  // read as B. Each value is then restated in its fixed number of decimals.
  const auto json = run.json({"--principal", "$600,000", "--rate", "4.39%", "--years", "25",
                              "--period", "biweekly", "--payment", "$1,700.00"});
  EXPECT_EQ(json["principal"], "600000.00");
  EXPECT_EQ(json["rate"], "4.390");
  EXPECT_EQ(json["period"], "B");
  EXPECT_EQ(json["payment_in_use"], "1700.00");
}

}  // namespace
}  // namespace calculator_cli
