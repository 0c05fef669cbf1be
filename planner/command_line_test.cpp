/*
 * Checks the planner's command line against the mortgage calculator's. A plan's options must fill
 * the screen's answers in their zero-padded digit form, and every plan that cannot be made must be
 * refused with the same one line nestcalc writes, under nestplan's name. parse runs
 * parseCommandLine on fresh streams and gathers the status, both streams, the answers and the
 * printer into an Outcome. withTerms puts a fixed set of valid terms first, so each case varies
 * only the options after them. Separate cases cover what only nestplan refuses: nestcalc's payment
 * words and outputs, and more entries than the screen's lists hold.
 */
#include "planner/command_line.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calculator/profile.hpp"
#include "calculator_cli/command_line.hpp"
#include "schedule/test_support.hpp"

namespace planner {
namespace {

struct Outcome {
  std::optional<int> status;
  std::string out;
  std::string err;
  PlannerState answers;
  std::optional<std::string> printer;
};

// Each call starts from a fresh PlannerStart, so blank answers in an Outcome mean nothing was
// filled in.
Outcome parse(std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  PlannerStart start;
  Outcome o;
  o.status = parseCommandLine(args, out, err, start);
  o.out = out.str();
  o.err = err.str();
  o.answers = start.answers;
  o.printer = start.printer;
  return o;
}

// nestcalc's refusal of the same options, its name put as nestplan's.
std::string nestcalcRefusal(const std::vector<std::string>& args) {
  // The calculator's run needs a printer factory; the test's recording one is given.
  schedule::test::RecordingPrinters printers;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(calculator_cli::runCommandLine(args, calculator::kMortgageProfile, out, err,
                                           printers.factory()),
            2);
  std::string line = err.str();
  // rfind at 0 tests the prefix. The 8 characters of "nestcalc" become "nestplan", so the rest of
  // the line is compared exactly as nestcalc wrote it.
  if (line.rfind("nestcalc", 0) == 0) line.replace(0, 8, "nestplan");
  return line;
}

std::vector<std::string> withTerms(std::vector<std::string> more) {
  // 600,000 at 4.39 % over 25 years, period B: valid terms whose suggested payment is 1,642.13.
  std::vector<std::string> args = {"--principal", "600000", "--rate",   "4.39",
                                   "--years",     "25",     "--period", "B"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(PlannerCommandLine, NoArgumentsOpensABlankPlan) {
  const Outcome o = parse({});
  EXPECT_FALSE(o.status);
  EXPECT_EQ(o.out + o.err, "");
  EXPECT_FALSE(o.answers.opensAtResult);
  // A blank principal is nine zero digits, the fixed-width field that holds an amount in cents.
  EXPECT_EQ(o.answers.principal, "000000000");
}

TEST(PlannerCommandLine, HelpAndVersionAreWrittenAndEndWithZero) {
  const Outcome help = parse({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("nestplan --help | --version"), std::string::npos);
  EXPECT_NE(help.out.find("--yearly-lump AMOUNT"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("needs all four"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("nestplan [--printer TARGET]"), std::string::npos);
  EXPECT_NE(help.out.find("CALC_PRINTER"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const Outcome version = parse({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("NESTPLAN", 0), 0u) << version.out;
}

TEST(PlannerCommandLine, ThePlanOptionsFillInTheAnswersAsTyped) {
  const Outcome o = parse(
      withTerms({"--payment", "$1,700", "--extra", "25.50", "--yearly-lump", "10000", "--lump",
                 "12:5000", "--lump", "3:1", "--renew", "5:5.25", "--renew", "10:4.75%"}));
  ASSERT_FALSE(o.status) << o.err;
  const PlannerState& s = o.answers;
  EXPECT_TRUE(s.opensAtResult);
  // Amounts are cents padded to nine digits and rates are thousandths of a percent padded to five.
  // So 600000 gives "060000000", 4.39 gives "04390", and $1,700 gives "000170000".
  EXPECT_EQ(s.principal, "060000000");
  EXPECT_EQ(s.rate, "04390");
  EXPECT_EQ(s.years, "25");
  EXPECT_EQ(s.period, "B");
  EXPECT_EQ(s.paymentEntry, "000170000");
  EXPECT_EQ(s.extra, "000002550");
  EXPECT_EQ(s.yearlyLump, "001000000");
  // The lumps keep their typed order, 12 before 3, and the third row, not given, stays blank at
  // "0000".
  EXPECT_EQ(s.lumps[0].after, "0012");
  EXPECT_EQ(s.lumps[0].amount, "000500000");
  EXPECT_EQ(s.lumps[1].after, "0003");
  EXPECT_EQ(s.lumps[2].after, "0000");
  EXPECT_EQ(s.renewals[1].year, "10");
  EXPECT_EQ(s.renewals[1].rate, "04750");
  EXPECT_EQ(s.renewalCount(), 2u);

  // Without --payment, or with 0 or 'suggested', the entry holds the suggested payment.
  for (const std::vector<std::string>& payment :
       {std::vector<std::string>{}, {"--payment", "0"}, {"--payment", "Suggested"}}) {
    const Outcome suggested = parse(withTerms(payment));
    ASSERT_FALSE(suggested.status) << suggested.err;
    // 1,642.13, the suggested payment of the terms, held in cents.
    EXPECT_EQ(suggested.answers.paymentEntry, "000164213");
    EXPECT_TRUE(suggested.answers.opensAtResult);
  }
}

// What cannot make a plan is refused before the screen, in nestcalc's words.
TEST(PlannerCommandLine, WhatCannotMakeAPlanIsRefusedAsTheMortgageCalculatorRefusesIt) {
  // nestcalc refuses each of these too, so its own message is the expected one.
  const std::vector<std::vector<std::string>> kRefused = {
      {"--principal", "600000"},                           // the other terms missing
      {"--yearly-lump", "10000"},                          // a plan without its terms
      withTerms({"--rate", "4.39"}),                       // given twice
      withTerms({"--lump", "651:5000"}),                   // past the last payment
      withTerms({"--lump", "12:5000", "--lump", "12:1"}),  // two at one payment
      withTerms({"--renew", "25:5"}),                      // at the amortization's end
      withTerms({"--renew", "10:5", "--renew", "5:5"}),    // out of order
      withTerms({"--renew", "5:0.5"}),                     // below 1 %
      withTerms({"--renew", "5 5.25"}),                    // the colon forgotten
      {"--principal", "0.01", "--rate", "30", "--years", "1", "--period", "M", "--yearly-lump",
       "1"},                                                   // never repays
      withTerms({"--payment", "2011.23", "--renew", "5:30"}),  // stops repaying at a renewal
  };
  for (const auto& args : kRefused) {
    SCOPED_TRACE(args.back());
    const Outcome o = parse(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, nestcalcRefusal(args));
    // The error is exactly one line: its first newline is its last character.
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    // Even a plan refused after its answers were filled leaves them blank, since readAnswers
    // resets them.
    EXPECT_FALSE(o.answers.opensAtResult);
  }
}

TEST(PlannerCommandLine, WhatIsTheCalculatorsAloneOrBeyondTheScreenIsRefused) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // The payment words and the list limit are nestplan's own, so these messages are spelled out
  // rather than taken from nestcalc.
  const Case kCases[] = {
      {withTerms({"--payment", "calculated"}),
       "nestplan: --payment: 'calculated' is not accepted: an amount from 0.00 to 9,999,999.99 "
       "with at most 2 decimals (0: the suggested payment), or 'suggested'\n"},
      {withTerms({"--payment", "100"}),
       "nestplan: --payment: '100' is not accepted: below the minimum payment 1002.96 (the "
       "first period's interest); 0 means the suggested payment\n"},
      {withTerms({"--renew", "1:5", "--renew", "2:5", "--renew", "3:5", "--renew", "4:5", "--renew",
                  "5:5", "--renew", "6:5"}),
       "nestplan: --renew is given 6 times: the planner takes 5 renewals at most\n"},
      {{"600000"},
       "nestplan: The following argument was not expected: 600000; a value goes after the name "
       "of its option, as in --principal 600000. Try 'nestplan --help'.\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args.back());
    const Outcome o = parse(c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, c.err);
  }
  // Terms whose own payment repays nothing cannot be planned, with a plan option or without.
  EXPECT_EQ(parse({"--principal", "0.01", "--rate", "30", "--years", "1", "--period", "M"}).err,
            "nestplan: --principal 0.01 --rate 30 --years 1 --period M cannot be planned: the "
            "suggested payment 0.00 does not exceed the first period's interest 0.00 on the "
            "balance 0.01 at 30.000 %, so it repays nothing\n");
  // The outputs of nestcalc are not the planner's.
  for (const std::string option : {"--json", "--csv", "--report", "--schedule"}) {
    // nestcalc's output options are not nestplan's: each is refused as an argument not expected.
    const Outcome o = parse(withTerms({option}));
    EXPECT_EQ(o.status, 2) << option;
    EXPECT_EQ(o.err.rfind("nestplan: The following argument was not expected: " + option, 0), 0u)
        << o.err;
  }
  // --printer without its target says so; with a plan it goes with the answers.
  EXPECT_EQ(parse({"--printer"}).err, "nestplan: --printer: 1 required TARGET missing\n");
  // A --printer given with a plan is kept alongside the filled answers, since parseCommandLine
  // records it before reading the plan.
  const Outcome printed = parse(withTerms({"--printer", "plan.pdf"}));
  ASSERT_FALSE(printed.status) << printed.err;
  EXPECT_EQ(printed.printer, "plan.pdf");
  EXPECT_TRUE(printed.answers.opensAtResult);
}

}  // namespace
}  // namespace planner
