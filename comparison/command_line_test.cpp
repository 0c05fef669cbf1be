/*
 * Tests the command-line comparison through a cli::CommandRunner bound to kMortgageProfile. Most
 * cases start from kExample and replace or remove one option's value. They cover the JSON keys and
 * figures, the centre cell reproducing the user's own payment and balance, values wider than the
 * grid's columns, refusals naming the option and its range, missing steps, help and version,
 * escaping of unexpected text, the exact text table, and rates outside the plan range shown in
 * words.
 */
#include "comparison/command_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/testing/command_test_support.hpp"
#include "comparison/profile.hpp"

namespace comparison {
namespace {

using cli::CommandOutcome;
using nlohmann::ordered_json;

// Binds runCommandLine to the mortgage profile; run(args) gives a cli::CommandOutcome, and
// run.json parses out.
const cli::CommandRunner<ComparisonProfile> run(runCommandLine, kMortgageProfile);

// 100,000 at 10% over 25 years, monthly (300 payments), balance after 60. Each option appears once
// with its value right after it, which the refusal tests rely on when they replace or erase a
// value.
const std::vector<std::string> kExample = {
    "--principal",     "100000", "--rate",        "10.000", "--years",     "25",   "--period", "M",
    "--balance-after", "60",     "--dollar-step", "5000",   "--rate-step", "0.250"};

TEST(NestcompCommandLine, PrintsTheGridAroundTheUsersMortgage) {
  const auto json = run.json(kExample);
  // keysOf lists keys with a trailing space each; the order must match toJson's insertion order.
  EXPECT_EQ(cli::keysOf(json),
            "program principal rate years period balance_after dollar_step rate_step "
            "total_payments calculated_payment balance columns rows cells ");
  EXPECT_EQ(json["program"], "NESTCOMP");
  EXPECT_EQ(json["principal"], "100000");
  EXPECT_EQ(json["rate"], "10.000");
  EXPECT_EQ(json["total_payments"], 300);
  EXPECT_EQ(json["calculated_payment"], "894.49");
  EXPECT_EQ(json["balance"], "93991.67");
  // Seven columns, centred on the principal: 100000 - 3 × 5000 = 85000 up to 100000 + 3 × 5000 =
  // 115000.
  EXPECT_EQ(json["columns"],
            ordered_json({"85000", "90000", "95000", "100000", "105000", "110000", "115000"}));
  ASSERT_EQ(json["rows"].size(), 9u);
  // Nine rows at 10 ± 4 × 0.25, so 9.000 through 11.000.
  EXPECT_EQ(json["rows"][0], ordered_json({{"rate", "9.000"}, {"in_use", true}}));
  EXPECT_EQ(json["rows"][8], ordered_json({{"rate", "11.000"}, {"in_use", true}}));
  ASSERT_EQ(json["cells"].size(), 9u);
  for (const auto& row : json["cells"]) EXPECT_EQ(row.size(), 7u);
  // cells[row][column]: the user's own cell is row 5, column 4.
  EXPECT_EQ(json["cells"][4][3], ordered_json({{"payment", "894.49"}, {"balance", "93991"}}));
  // Lowest rate, smallest principal: 9% on 85,000.
  EXPECT_EQ(json["cells"][0][0], ordered_json({{"payment", "703.78"}, {"balance", "79148"}}));
  EXPECT_EQ(json["cells"][0][6], ordered_json({{"payment", "952.17"}, {"balance", "107083"}}));
  // Highest rate, largest principal: 11% on 115,000.
  EXPECT_EQ(json["cells"][8][6], ordered_json({{"payment", "1106.91"}, {"balance", "108986"}}));
}

TEST(NestcompCommandLine, ReproducesTheUsersOwnBalance) {
  struct Case {
    std::string rate, period, n, payment, balance, cellBalance;
  };
  // At 0 payments the balance is the principal. The cell's balance always drops the cents, e.g.
  // 3.70 becomes 3. Weekly over 25 years gives 1300 payments, and a lowercase period letter is
  // accepted.
  const Case kCases[] = {
      {"10.000", "M", "0", "894.49", "100000.00", "100000"},
      // After the last payment the roundings leave a residue, never a sign.
      {"10.000", "m", "300", "894.49", "3.70", "3"},
      {"10.125", "M", "0", "902.58", "100000.00", "100000"},
      {"30.000", "W", "1300", "539.49", "233.71", "233"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.rate + " " + c.period + " N=" + c.n);
    const auto json =
        run.json({"--principal", "100000", "--rate", c.rate, "--years", "25", "--period", c.period,
                  "--balance-after", c.n, "--dollar-step", "1000", "--rate-step", "1"});
    EXPECT_EQ(json["calculated_payment"], c.payment);
    EXPECT_EQ(json["balance"], c.balance);
    // The centre cell must equal the user's own figures, which ties the grid to the same payment
    // calculation.
    EXPECT_EQ(json["cells"][4][3]["payment"], c.payment);
    EXPECT_EQ(json["cells"][4][3]["balance"], c.cellBalance);
  }
}

TEST(NestcompCommandLine, KeepsValuesBeyondTheGridsWidthsWhole) {
  // The largest principal and dollar step: the last column is 9999999 + 3 × 99999 = 10299996,
  // wider than 10 grouped characters in the table.
  const auto json = run.json({"--principal", "9999999", "--rate", "30", "--years", "1", "--period",
                              "M", "--dollar-step", "99999", "--rate-step", "25"});
  EXPECT_EQ(json["columns"][6], "10299996");
  // Balance after 0 payments, so it equals the column's principal.
  EXPECT_EQ(json["cells"][4][6], ordered_json({{"payment", "995425.28"}, {"balance", "10299996"}}));
  // 30 + 4 x 25 = 130%: not in use, not wrapped round to 30%.
  EXPECT_EQ(json["rows"][8], ordered_json({{"rate", "0.000"}, {"in_use", false}}));
  // The user's own 30% stays in use at the top of the range.
  EXPECT_EQ(json["rows"][4], ordered_json({{"rate", "30.000"}, {"in_use", true}}));
}

TEST(NestcompCommandLine, RefusesInputsWithTheOptionAndItsRange) {
  struct Case {
    std::string option, value, expected;
  };
  // Each case names a text the refusal must contain. "0.1250" is refused although it equals 0.125,
  // since the shape allows three decimals. --balance-after tops out at the 300 payments of
  // kExample's terms.
  const Case kCases[] = {
      {"--principal", "0", "whole dollars from 1 to 9,999,999"},
      {"--principal", "100000.50", "whole dollars from 1 to 9,999,999"},
      {"--principal", "10000000", "whole dollars from 1 to 9,999,999"},
      {"--rate", "0.875", "1.000 to 30.000"},
      {"--rate", "30.125%", "1.000 to 30.000"},
      {"--principal", "600,00", "use a point for decimals"},
      {"--years", "100", "1 to 99"},
      {"--period", "Q", "W, B, M or S"},
      {"--balance-after", "301", "from 0 to 300"},
      {"--dollar-step", "0", "whole dollars from 1 to 99,999"},
      {"--dollar-step", "100000", "whole dollars from 1 to 99,999"},
      {"--rate-step", "0.100", "a multiple of 0.125 from 0.125 to 99.875"},
      {"--rate-step", "0.000", "a multiple of 0.125 from 0.125 to 99.875"},
      {"--rate-step", "0.1250", "a multiple of 0.125 from 0.125 to 99.875"},
      {"--rate-step", "100", "a multiple of 0.125 from 0.125 to 99.875"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.option + " " + c.value);
    std::vector<std::string> args = kExample;
    *(std::find(args.begin(), args.end(), c.option) + 1) = c.value;
    cli::expectRefused(run(args), "nestcomp: " + c.option, c.expected);
  }
}

TEST(NestcompCommandLine, RefusesMissingSteps) {
  struct Case {
    std::string option, range;
  };
  const Case kCases[] = {
      {"--dollar-step", "whole dollars from 1 to 99,999"},
      {"--rate-step", "a multiple of 0.125 from 0.125 to 99.875"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.option);
    std::vector<std::string> args = kExample;
    const auto at = std::find(args.begin(), args.end(), c.option);
    // Removes both the option and its value.
    args.erase(at, std::next(at, 2));
    cli::expectRefused(run(args), "nestcomp: " + c.option + " is required: ", c.range);
  }
}

TEST(NestcompCommandLine, HelpAndVersionSucceed) {
  // expectHelp checks that the help text mentions the option and its range.
  cli::expectHelp(run({"--help"}), {"--rate-step", "a multiple of 0.125"});
  // Checks the usage forms and that the environment section names both variables.
  cli::expectHelpPage(run({"--help"}), "nestcomp",
                      {"", "TERMS --dollar-step DOLLARS --rate-step PERCENT"},
                      {"DAYCHECK_TODAY", "NO_COLOR"});
  // --help wins over values that would be refused when given earlier, and the output equals that
  // of --help alone.
  EXPECT_EQ(run({"--rate-step", "0.1", "--json=maybe", "--help"}).out, run({"--help"}).out);
  // --version succeeds and shows the uppercase program name.
  cli::expectVersion(run({"--version"}), "NESTCOMP");
}

// "debtcomp --period M" used to say "not expected: M --period".
TEST(NestcompCommandLine, RefusalsKeepTheOrderAndEscapeTheText) {
  // An unexpected option with a newline and an escape character in its value.
  std::vector<std::string> args = kExample;
  args.insert(args.end(), {"-p", "1\n2\x1b[H"});
  // The refusal keeps "-p" before its value and shows the control characters escaped as \n and \e.
  cli::expectRefused(run(args), "nestcomp: ", "not expected: -p 1\\n2\\e[H; ");
}

TEST(NestcompCommandLine, PrintsTheGridAsAnAlignedTable) {
  // 1,000 with a dollar step of 500: the first two columns, 1000 - 1500 and 1000 - 1000, show as 0
  // with payments of 0.00. Rates run 6 ± 4 × 0.5, from 4% to 8%.
  const CommandOutcome r =
      run({"--principal", "1000", "--rate", "6", "--years", "1", "--period", "M", "--balance-after",
           "6", "--dollar-step", "500", "--rate-step", "0.5"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "NESTCOMP  CANADIAN MORTGAGE PAYMENT COMPARISON\n"
            "Principal                              1,000\n"
            "Annual interest rate %                 6.000\n"
            "Amortization years                         1\n"
            "Payment period                       MONTHLY\n"
            "Total payments                            12\n"
            "Calculated payment                     86.03\n"
            "Balance after 6 payments              507.41\n"
            "Dollar difference                        500\n"
            "Interest difference                    0.500\n"
            "\n"
            "Payment and balance after 6 payments\n"
            "                  0         0       500     1,000     1,500     2,000     2,500\n"
            "  4.000%       0.00      0.00     42.57     85.13    127.70    170.27    212.84\n"
            "                  0         0       252       504       757     1,009     1,262\n"
            "  4.500%       0.00      0.00     42.68     85.36    128.04    170.72    213.40\n"
            "                  0         0       252       505       758     1,011     1,263\n"
            "  5.000%       0.00      0.00     42.79     85.58    128.38    171.17    213.96\n"
            "                  0         0       253       506       759     1,012     1,265\n"
            "  5.500%       0.00      0.00     42.90     85.81    128.71    171.62    214.52\n"
            "                  0         0       253       506       760     1,013     1,266\n"
            "  6.000%       0.00      0.00     43.02     86.03    129.05    172.07    215.08\n"
            "                  0         0       253       507       761     1,014     1,268\n"
            "  6.500%       0.00      0.00     43.13     86.26    129.39    172.51    215.64\n"
            "                  0         0       253       507       761     1,016     1,269\n"
            "  7.000%       0.00      0.00     43.24     86.48    129.72    172.96    216.20\n"
            "                  0         0       254       508       762     1,017     1,271\n"
            "  7.500%       0.00      0.00     43.35     86.70    130.06    173.41    216.76\n"
            "                  0         0       254       509       763     1,018     1,273\n"
            "  8.000%       0.00      0.00     43.46     86.93    130.39    173.86    217.32\n"
            "                  0         0       254       509       764     1,019     1,274\n");
}

// "--rate 4.39" used to be refused here while nestcalc took it, and rows
// outside the range printed payments of 0.00 that read as computed.
TEST(NestcompCommandLine, TakesTodaysRatesAndSaysInWordsWhereARateHasNoPayments) {
  // Typed forms with dollar sign, grouping, percent sign and a word for the period are all
  // accepted. Rows at 1.5 - k × 0.5 for k = 4, 3 and 2 fall below the 1.000 minimum, so only rows
  // 3 and up are in use.
  const std::vector<std::string> low = {"--principal",   "$600,000", "--rate",      "1.5%",
                                        "--years",       "25",       "--period",    "monthly",
                                        "--dollar-step", "25,000",   "--rate-step", "0.5"};
  const CommandOutcome r = run(low);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Payment and balance after 0 payments\n"
                       "            525,000   550,000   575,000   600,000   625,000   650,000"
                       "   675,000\n"
                       "         a rate below 1.000 %: no payments\n"
                       "         a rate below 1.000 %: no payments\n"
                       "         a rate below 1.000 %: no payments\n"
                       "  1.000% "),
            std::string::npos)
      << r.out;
  // No row prints a 0.00 payment; unused rows show words only.
  EXPECT_EQ(r.out.find(" 0.00"), std::string::npos) << r.out;
  const auto json = run.json(low);
  // An unused row's rate reads 0.000 in JSON, not a negative figure.
  EXPECT_EQ(json["rows"][0], ordered_json({{"rate", "0.000"}, {"in_use", false}}));
  EXPECT_EQ(json["rows"][3], ordered_json({{"rate", "1.000"}, {"in_use", true}}));
  EXPECT_EQ(json["rate"], "1.500");

  // 29% with a step of 1: row 5 is 30%, and rows 6 to 8 (31% to 33%) lie above the range and print
  // in words.
  const CommandOutcome high = run({"--principal", "1000", "--rate", "29", "--years", "1",
                                   "--period", "M", "--dollar-step", "100", "--rate-step", "1"});
  ASSERT_EQ(high.status, 0) << high.err;
  EXPECT_NE(high.out.find("\n 30.000% "), std::string::npos) << high.out;
  EXPECT_NE(high.out.find("         a rate above 30.000 %: no payments\n"
                          "         a rate above 30.000 %: no payments\n"
                          "         a rate above 30.000 %: no payments\n"),
            std::string::npos)
      << high.out;
}

}  // namespace
}  // namespace comparison
