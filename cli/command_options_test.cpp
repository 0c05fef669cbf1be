/*
 * Tests for the command-line helpers shared by the calculators. Most tests build a CLI::App
 * through TermsApp, run parseArguments over an argument vector and check the returned status with
 * what was written to the captured out and err streams. Reading is a second stage: after a
 * successful parse, readTerms or readBalanceAfter turn the raw option text into checked values or
 * return a one-line message. Help page layout, message escaping and shortening, exact decimal
 * parsing and telling an option from a value are also checked directly as plain functions. Cases
 * are kept in tables, and SCOPED_TRACE names the case that fails.
 */
#include "cli/command_options.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/testing/command_test_support.hpp"

namespace cli {
namespace {

// Principal in the finance amount shape. Its range text shows in help and refusals, and the value
// is held in cents: "1200.5" reads as 120,050.
constexpr PrincipalOption kCents{
    {finance::kAmountShape, "an amount from 0.01 to 9,999,999.99"}, "AMOUNT", "the amount"};
// The calculators' own: '$' and grouping commas taken.
constexpr PrincipalOption kAmount{kAmountShape, "AMOUNT", "the amount"};
// Whole dollars only, yet readTerms still yields cents: "1200" becomes 120,000.
constexpr PrincipalOption kDollars{
    {finance::kDollarsShape, "whole dollars from 1 to 9,999,999"}, "DOLLARS", "the amount"};

// A command line with only the term options, the way the programs set one up.
struct TermsApp {
  // In CLI11 the first argument is the description and the second the name; "calc" is the name
  // every message is prefixed with.
  CLI::App app{"terms", "calc"};
  // Raw text of the term options, filled by parsing and read afterwards by readTerms with the same
  // principal and withPeriod.
  TermText text;
  // parseArguments writes help and version to out and refusals to err, so a test can check each
  // stream apart.
  std::ostringstream out, err;

  // withPeriod decides whether --period exists at all; without it, "--period M" is refused as
  // unknown and readTerms takes a monthly period.
  TermsApp(const PrincipalOption& principal, bool withPeriod) {
    // The text given here is what expectVersion looks for in the version output.
    addVersionFlag(app, "CALC");
    addTermOptions(app, text, principal, withPeriod);
  }
  // nullopt means the program should go on to read the options; any value is the exit status to
  // end with, such as 0 after help or version and 2 after a refusal.
  std::optional<int> parse(const std::vector<std::string>& args) {
    return parseArguments(app, args, out, err);
  }
};

// The range used to run into the option's name: "--rate PERCENT:a rate from ...".
TEST(CommandOptions, HelpShowsTheRangeUnderTheDescription) {
  TermsApp terms(kCents, true);
  // Even with no sections given, the help page puts the range on its own line at column 24, under
  // a description that ends with "(required)".
  useHelpPage(terms.app, {});
  const std::string help = terms.app.help();
  EXPECT_NE(help.find("  --principal AMOUNT    the amount (required)\n"
                      "                        an amount from 0.01 to 9,999,999.99\n"),
            std::string::npos)
      << help;
  // The help must not show a "TYPE:range" form glued to the option's name.
  EXPECT_EQ(help.find("PERCENT:"), std::string::npos) << help;
  EXPECT_NE(help.find("  --version             Display"), std::string::npos) << help;
}

TEST(CommandOptions, HelpPageSectionsAreWrappedToTheTerminal) {
  TermsApp terms(kCents, true);
  std::string start;
  // markRequired appends "(required with --report)" to the first line of the description. The
  // newline in the description puts MM/DD/YYYY on a second line at the description column.
  markRequired(terms.app.add_option("--start", start, "the first date\nMM/DD/YYYY"),
               "with --report");
  // The sections come out in a fixed order: usage, notes, options, Environment, Exit status, and
  // Examples last. An over-long usage line carries on under the command, and its description is
  // indented by six.
  useHelpPage(terms.app,
              {.usage = {{"calc TERMS --report --start MM/DD/YYYY [--count K] [--heading TEXT] "
                          "[--printer TARGET]",
                          "the report"}},
               .notes = "TERMS is all of them.",
               .environment = {{"CALC_PRINTER",
                                "where the screens print the report: a file or "
                                "device path, or a command"}},
               .exitStatuses = exitStatuses("a write failed"),
               .examples = {{"calc --principal 250000 --rate 5.25 --years 25 --period M "
                             "--schedule --start 01/15/2027 --csv",
                             "the schedule"}}});
  const std::string help = terms.app.help();
  EXPECT_TRUE(
      help.starts_with("Usage:\n"
                       "  calc TERMS --report --start MM/DD/YYYY [--count K] [--heading "
                       "TEXT]\n"
                       "       [--printer TARGET]\n"
                       "      the report\n"
                       "\n"
                       "TERMS is all of them.\n"))
      << help;
  EXPECT_NE(help.find("  --start TEXT          the first date (required with --report)\n"
                      "                        MM/DD/YYYY\n"),
            std::string::npos)
      << help;
  EXPECT_NE(
      help.find("\nEnvironment:\n"
                "  CALC_PRINTER          where the screens print the report: a file or device\n"
                "                        path, or a command\n"),
      std::string::npos)
      << help;
  // exitStatuses puts 0 for success before the one failure text given, as status 1.
  EXPECT_NE(help.find("\nExit status:\n  0     success\n  1     a write failed\n"),
            std::string::npos)
      << help;
  // An example is continued as a shell reads it, an option kept with its value.
  EXPECT_TRUE(
      help.ends_with("\nExamples:\n"
                     "  calc --principal 250000 --rate 5.25 --years 25 --period M --schedule \\\n"
                     "       --start 01/15/2027 --csv\n"
                     "      the schedule\n"))
      << help;
  // Help and version come last, after the program's own options.
  EXPECT_GT(help.find("\nOther:\n  -h,--help"), help.find("--start"));
}

// messageLine escapes the user's text so a message stays one line: newline as \n, ESC as \e, a
// byte that is not valid UTF-8 as \xff. Valid UTF-8 such as "é" passes unchanged.
TEST(CommandOptions, AMessageIsOneLineWithTheUsersTextEscaped) {
  EXPECT_EQ(messageLine("calc", "--start: '1\n\x1b[H\xff' is not accepted"),
            "calc: --start: '1\\n\\e[H\\xff' is not accepted\n");
  EXPECT_EQ(messageLine("calc", "--heading: 'Québec'"), "calc: --heading: 'Québec'\n");
}

// A printer path of many words used to make a message of thousands of bytes.
TEST(CommandOptions, ALongMessageKeepsWhatItIsAboutAndItsReason) {
  std::string path;
  // A 5,000-byte path, far past the longest message.
  for (int k = 0; k < 1'000; ++k) path += "word ";
  const std::string line =
      messageLine("calc", "Report not printed: cannot open \"" + path + "\": File name too long");
  // The body is cut to exactly kLongestMessage bytes between "calc: " and the newline. Its start
  // and its reason are kept, and "..." marks the cut.
  EXPECT_EQ(line.size(), std::string("calc: \n").size() + kLongestMessage);
  EXPECT_TRUE(line.starts_with("calc: Report not printed: cannot open \"word word ")) << line;
  EXPECT_TRUE(line.ends_with(" word \": File name too long\n")) << line;
  EXPECT_NE(line.find("..."), std::string::npos);
}

// parseScaled returns the number times 10^fractionDigits, or nothing when the text has more digits
// on either side than allowed or holds anything but digits and one point. For example, "7.1" with
// 3 decimals gives 7,100, while "7.1255" is refused rather than rounded.
TEST(CommandOptions, ParsesDecimalTextExactlyOrNotAtAll) {
  struct Case {
    std::string text;
    int integerDigits, fractionDigits;
    std::optional<std::int64_t> expected;
  };
  const Case kCases[] = {
      {"7.125", 2, 3, 7125},
      {"7.1", 2, 3, 7100},
      {"7.", 2, 3, 7000},
      {".5", 2, 3, 500},
      {"007", 2, 0, 7},  // leading zeros are not significant digits
      {"9999999.99", 7, 2, 999'999'999},
      {"7.1255", 2, 3, std::nullopt},
      {"100", 2, 0, std::nullopt},
      {"0.1", 2, 0, std::nullopt},
      {"", 2, 3, std::nullopt},
      {".", 2, 3, std::nullopt},
      {"1.2.3", 2, 3, std::nullopt},
      {"-5", 2, 3, std::nullopt},
      {"+5", 2, 3, std::nullopt},
      {" 5", 2, 3, std::nullopt},
      {"1e5", 7, 2, std::nullopt},
      {"1,000", 7, 2, std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("'" + c.text + "'");
    EXPECT_EQ(parseScaled(c.text, c.integerDigits, c.fractionDigits), c.expected);
  }
}

// A CLI11 validator returns an empty string to accept and the refusal text otherwise. Both ends of
// the range are accepted, and "6.0001" is refused for its fourth decimal with the same range text
// as a value out of range.
TEST(CommandOptions, DecimalRangeAcceptsBothEndsAndNamesTheRangeWhenRefusing) {
  const CLI::Validator rate = decimalRange({finance::kRateShape, "a rate from 5.000 to 30.000"});
  struct Case {
    std::string text, refusal;
  };
  const Case kCases[] = {
      {"5", ""},
      {"30.000", ""},
      {"4.999", "'4.999' is not accepted: a rate from 5.000 to 30.000"},
      {"30.001", "'30.001' is not accepted: a rate from 5.000 to 30.000"},
      {"6.0001", "'6.0001' is not accepted: a rate from 5.000 to 30.000"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // The validator's call takes a non-const string, so each case's text is copied first.
    std::string text = c.text;
    EXPECT_EQ(rate(text), c.refusal);
  }
}

TEST(CommandOptions, ReadsTheTermsInTheProgramsOwnShape) {
  struct Case {
    const PrincipalOption* principal;
    bool withPeriod;
    std::vector<std::string> args;
    std::int64_t cents;  // the principal, held in cents in either shape
    finance::PaymentPeriod period;
  };
  const Case kCases[] = {
      {&kCents,
       true,
       {"--principal", "1200.5", "--rate", "7.125", "--years", "25", "--period", "b"},
       120'050,
       finance::PaymentPeriod::BiWeekly},
      {&kDollars,
       false,
       {"--principal", "1200", "--rate", "7.125", "--years", "25"},
       120'000,
       finance::PaymentPeriod::Monthly},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args[1]);
    TermsApp cli(*c.principal, c.withPeriod);
    // ASSERT stops this case when parsing refuses, so readTerms never reads half-parsed text.
    ASSERT_EQ(cli.parse(c.args), std::nullopt) << cli.err.str();
    finance::MortgageTerms terms;
    // readTerms returns nullopt when every term is present and valid, and a message otherwise.
    EXPECT_EQ(readTerms(cli.text, *c.principal, c.withPeriod, terms), std::nullopt);
    EXPECT_EQ(terms.principal.scaled(), c.cents);
    EXPECT_EQ(terms.rate.toString(), "7.125");
    EXPECT_EQ(terms.years, 25);
    // With withPeriod false, the dollars case expects Monthly.
    EXPECT_EQ(terms.period, c.period);
  }
}

// Parsing succeeds with terms missing, because presence is checked later by readTerms. It names
// the first missing term in the order principal, rate, years, period, together with that term's
// range.
TEST(CommandOptions, NamesTheFirstMissingTermWithItsRange) {
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  const Case kCases[] = {
      {{"--rate", "6", "--years", "25"},
       "--principal is required: whole dollars from 1 to 9,999,999"},
      {{"--principal", "1", "--years", "25"},
       "--rate is required: a rate from 1.000 to 30.000 with at most 3 decimals (4.39 or 4.39%)"},
      {{"--principal", "1", "--rate", "6"},
       "--years is required: a whole number of years from 1 to 99"},
      {{"--principal", "1", "--rate", "6", "--years", "25"},
       "--period is required: weekly, biweekly, monthly or semimonthly, or W, B, M or S (either "
       "case)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expected);
    TermsApp cli(kDollars, true);
    ASSERT_EQ(cli.parse(c.args), std::nullopt) << cli.err.str();
    finance::MortgageTerms terms;
    EXPECT_EQ(readTerms(cli.text, kDollars, true, terms), c.expected);
  }
}

// Each case gives the arguments, how the refusal should begin, and a further phrase it should
// hold, which may be empty. A repeated option is refused even when one copy uses '='. Stray words
// are listed in the order given.
TEST(CommandOptions, ARefusalIsOneLineAndStatusTwo) {
  struct Case {
    bool withPeriod;
    std::vector<std::string> args;
    std::string start, expected;
  };
  const Case kCases[] = {
      {true, {"--rate", "31"}, "calc: --rate: '31' is not accepted", "1.000 to 30.000"},
      {true, {"--period", "Q"}, "calc: --period: 'Q' is not accepted", "W, B, M or S"},
      {false, {"--period", "M"}, "calc: ", "--period"},
      {true, {"--years"}, "calc: --years", "--years"},
      {true, {"--rate", "5", "--rate", "6"}, "calc: --rate is given more than once", ""},
      {true, {"--rate=5", "--years", "9", "--rate", "6"}, "calc: --rate is given", "once"},
      // A newline used to cut the message, and the range with it.
      {true, {"--rate", "1\n2"}, "calc: --rate: '1\\n2' is not accepted", "1.000 to 30.000"},
      {true, {"--period", "\x1b[2J"}, "calc: --period: '\\e[2J' is not", "W, B, M or S"},
      {true, {"b", "--rate", "6", "a"}, "calc: The following arguments were not expected: b a", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.start);
    TermsApp cli(kCents, c.withPeriod);
    const std::optional<int> status = cli.parse(c.args);
    // The status must be present before it is dereferenced for expectRefused.
    ASSERT_TRUE(status.has_value());
    expectRefused({*status, cli.out.str(), cli.err.str()}, c.start, c.expected);
  }
}

// looksLikeOption counts as an option a dash followed by an ASCII letter, or a double dash
// followed by anything. "-5", "-.5", a lone "-" and a dash before a non-ASCII letter are values.
TEST(CommandOptions, TellsAnOptionFromAValue) {
  struct Case {
    std::string_view arg;
    bool option;
  };
  // A dash before a letter outside ASCII is text.
  constexpr Case kCases[] = {
      {"--json", true}, {"--", true},    {"-h", true},         {"-X", true},
      {"--5", true},    {"-5", false},   {"-.5", false},       {"-", false},
      {"", false},      {"a--b", false}, {"-\xc3\xa9", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arg);
    EXPECT_EQ(looksLikeOption(c.arg), c.option);
  }
}

// "--printer --json" used to print to a file named "--json", and "--heading
// --json" to head the report "--json".
TEST(CommandOptions, AValueThatLooksLikeAnOptionIsRefusedWithTheWayToGiveIt) {
  struct Case {
    std::vector<std::string> args;
    std::string refusal;  // empty: parsed, the heading as given
    std::string heading;
  };
  const Case kCases[] = {
      {{"--heading", "--json"},
       "calc: --heading: '--json' looks like an option, not its value; give such a value as "
       "--heading=--json",
       ""},
      {{"--rate", "--years", "5"}, "calc: --rate: '--years' looks like an option", ""},
      {{"--heading", "-x"}, "calc: --heading: '-x' looks like an option", ""},
      {{"--heading", "x", "--heading", "--heading"}, "calc: --heading: '--heading' looks like", ""},
      // Given with '=' it is plainly meant.
      {{"--heading=--json"}, "", "--json"},
      {{"--heading", "-"}, "", "-"},
      // A negative number is a value, refused by the option's own range.
      {{"--rate", "-5"}, "calc: --rate: '-5' is not accepted: a rate from 1.000", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    TermsApp cli(kCents, true);
    std::string heading;
    // --heading is added with no description or check, so only the option-versus-value rule
    // applies to it.
    cli.app.add_option("--heading", heading);
    const std::optional<int> status = cli.parse(c.args);
    // An empty refusal marks a case that must parse and leave the heading exactly as given.
    if (c.refusal.empty()) {
      EXPECT_EQ(status, std::nullopt) << cli.err.str();
      EXPECT_EQ(heading, c.heading);
    } else {
      ASSERT_TRUE(status.has_value());
      expectRefused({*status, cli.out.str(), cli.err.str()}, c.refusal, "");
    }
  }
}

// A 100,000-byte argument used to come back whole in its one-line refusal.
TEST(CommandOptions, ARefusedValueIsEchoedShortInEveryMessage) {
  const std::string huge(100'000, '9');
  // Every echo keeps the first 57 characters and adds "...". An unknown name "--" plus 55 nines is
  // also 57 before the dots.
  const std::string shown = std::string(57, '9') + "...";
  struct Case {
    std::vector<std::string> args;
    std::string start;
  };
  // Seven stray words are listed as the first five and "and 2 more".
  const Case kCases[] = {
      {{"--rate", huge}, "calc: --rate: '" + shown + "' is not accepted: a rate"},
      {{"--json=" + std::string(100'000, 'x')},
       "calc: Could not convert: --json = " + std::string(57, 'x') + "...\n"},
      {{huge},
       "calc: The following argument was not expected: " + shown +
           "; a value goes after the name of its option. Try 'calc --help'.\n"},
      {{"--" + huge + "=1"},
       "calc: The following argument was not expected: --" + std::string(55, '9') +
           "...; no option has that name. Try 'calc --help'.\n"},
      {{"a", "b", "c", "d", "e", "f", "g"},
       "calc: The following arguments were not expected: a b c d e and 2 more; a value goes "
       "after the name of its option. Try 'calc --help'.\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.start.substr(0, 40));
    TermsApp cli(kCents, true);
    bool json = false;
    // A flag given a value with '=' reaches CLI11's conversion error, and that echo is shortened
    // too.
    cli.app.add_flag("--json", json);
    const std::optional<int> status = cli.parse(c.args);
    ASSERT_TRUE(status.has_value());
    expectRefused({*status, cli.out.str(), cli.err.str()}, c.start, "");
  }
  // A count longer than its field is refused while parsing, shortened as any value.
  CLI::App app{"balance", "calc"};
  CountText balanceAfter;
  addBalanceAfterOption(app, balanceAfter, "the balance after N");
  std::ostringstream out, err;
  const std::vector<std::string> args = {"--balance-after", "0000" + huge};
  EXPECT_EQ(parseArguments(app, args, out, err), 2);
  EXPECT_EQ(err.str(), "calc: --balance-after: '0000" + std::string(53, '9') +
                           "...' is not accepted: a number of payments from 0 to the total "
                           "payments\n");
}

TEST(CommandOptions, HelpAndVersionEndTheRunWithStatusZero) {
  TermsApp help(kCents, true);
  const std::optional<int> helpStatus = help.parse({"--help"});
  ASSERT_TRUE(helpStatus.has_value());
  expectHelp({*helpStatus, help.out.str(), help.err.str()},
             {"--principal AMOUNT", "--period PERIOD", "an amount from 0.01 to 9,999,999.99"});

  // Help wins over a bad value and an unknown option.
  TermsApp helpAnyway(kCents, true);
  // --help anywhere in the line gives status 0 and the same page as --help alone, with nothing on
  // err, in spite of the bad rate and the unknown --colour.
  EXPECT_EQ(helpAnyway.parse({"--rate", "99", "--colour", "--help"}), 0);
  EXPECT_EQ(helpAnyway.out.str(), help.out.str());
  EXPECT_EQ(helpAnyway.err.str(), "");

  TermsApp version(kCents, true);
  const std::optional<int> versionStatus = version.parse({"--version"});
  ASSERT_TRUE(versionStatus.has_value());
  expectVersion({*versionStatus, version.out.str(), version.err.str()}, "CALC");
}

// "--period biweekly", "--rate 4.39%" and "--principal $600,000" used to be
// refused: the options take what people type.
TEST(CommandOptions, TakesFiguresAndPeriodsAsPeopleTypeThem) {
  struct Case {
    std::vector<std::string> args;
    std::int64_t principal;
    std::int64_t rate;  // thousandths of a percent
    finance::PaymentPeriod period;
  };
  // The rate is in thousandths of a percent, so "4.39%" gives 4,390 and "1%" gives 1,000. "$0.01"
  // is 1 cent, and period words match in any case, with or without a hyphen.
  const Case kCases[] = {
      {{"--principal", "$600,000", "--rate", "4.39%", "--years", "25", "--period", "biweekly"},
       60'000'000,
       4'390,
       finance::PaymentPeriod::BiWeekly},
      {{"--principal", "600,000.00", "--rate", "4.39 %", "--years", "25", "--period", "Bi-Weekly"},
       60'000'000,
       4'390,
       finance::PaymentPeriod::BiWeekly},
      {{"--principal", "1,234,567.89", "--rate", "1%", "--years", "1", "--period", "SEMI-MONTHLY"},
       123'456'789,
       1'000,
       finance::PaymentPeriod::SemiMonthly},
      {{"--principal=$0.01", "--rate=30", "--years=99", "--period=weekly"},
       1,
       30'000,
       finance::PaymentPeriod::Weekly},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args[1]);
    TermsApp cli(kAmount, true);
    ASSERT_EQ(cli.parse(c.args), std::nullopt) << cli.err.str();
    finance::MortgageTerms terms;
    ASSERT_EQ(readTerms(cli.text, kAmount, true, terms), std::nullopt);
    EXPECT_EQ(terms.principal.scaled(), c.principal);
    EXPECT_EQ(terms.rate.scaled(), c.rate);
    EXPECT_EQ(terms.period, c.period);
  }
}

TEST(CommandOptions, ARefusalNamesTheOptionTheValueAndWhatToType) {
  struct Case {
    std::vector<std::string> args;
    std::string refusal;
  };
  // "600,00" has two digits after its comma, so it is read as a decimal comma and answered with
  // the point form. Stray values are paired with the first option still missing: --principal when
  // none is given, --period when only it remains.
  const Case kCases[] = {
      {{"--principal", "600,00"},
       "calc: --principal: '600,00' is not accepted: use a point for decimals (600.00); a comma "
       "only groups thousands, as in 600,000\n"},
      {{"--rate", "4,39"},
       "calc: --rate: '4,39' is not accepted: use a point for decimals (4.39)\n"},
      {{"--rate", "0.5%"},
       "calc: --rate: '0.5%' is not accepted: a rate from 1.000 to 30.000 with at most 3 decimals "
       "(4.39 or 4.39%)\n"},
      {{"--principal", "$-5"}, "calc: --principal: '$-5' is not accepted: an amount from 0.01"},
      {{"--period", "fortnightly"},
       "calc: --period: 'fortnightly' is not accepted: weekly, biweekly, monthly or semimonthly, "
       "or W, B, M or S (either case)\n"},
      // A misplaced or mistyped argument gets the nearest option and a pointer to --help.
      {{"600000", "4.39", "25", "B"},
       "calc: The following arguments were not expected: 600000 4.39 25 B; a value goes after the "
       "name of its option, as in --principal 600000. Try 'calc --help'.\n"},
      {{"--principal", "600000", "--rate", "4.39", "--years", "25", "B"},
       "calc: The following argument was not expected: B; a value goes after the name of its "
       "option, as in --period B. Try 'calc --help'.\n"},
      {{"--principal", "1", "--amortization", "25"},
       "calc: The following arguments were not expected: --amortization 25; did you mean "
       "--years? Try 'calc --help'.\n"},
      {{"--princpal=1"},
       "calc: The following argument was not expected: --princpal=1; did you mean --principal? "
       "Try 'calc --help'.\n"},
      {{"--colour"},
       "calc: The following argument was not expected: --colour; no option has that name. Try "
       "'calc --help'.\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args[0]);
    TermsApp cli(kAmount, true);
    const std::optional<int> status = cli.parse(c.args);
    ASSERT_TRUE(status.has_value());
    expectRefused({*status, cli.out.str(), cli.err.str()}, c.refusal, "");
  }
}

// "--lump K" was shown with "AMOUNT:K:AMOUNT, ..." under it: the form's own
// ':' was taken for the start of its range.
TEST(CommandOptions, HelpShowsAFormThatHoldsAColonWhole) {
  TermsApp terms(kCents, true);
  std::vector<std::string> lumps;
  // acceptedWhen always accepts here, so its text only serves as the help line under the
  // description. The colon in the type name is shown whole.
  terms.app.add_option("--lump", lumps, "a lump sum")
      ->type_name("K:AMOUNT")
      ->check(acceptedWhen([](const std::string&) { return true; }, "K:AMOUNT, as in 12:5000"));
  std::string plain;
  // With no check there is no second line, only the form and the description.
  terms.app.add_option("--plain", plain, "no check")->type_name("YEARS:RATE");
  useHelpPage(terms.app, {});
  const std::string help = terms.app.help();
  EXPECT_NE(help.find("  --lump K:AMOUNT       a lump sum\n"
                      "                        K:AMOUNT, as in 12:5000\n"),
            std::string::npos)
      << help;
  EXPECT_NE(help.find("  --plain YEARS:RATE    no check\n"), std::string::npos) << help;
  EXPECT_NE(help.find("  --period PERIOD       how often a payment is made (required)\n"),
            std::string::npos)
      << help;
}

// --balance-after N as a command line gives it, then read against 12 payments.
std::optional<std::string> balanceAfterOf12(std::vector<std::string> args,
                                            std::optional<int>& count) {
  CLI::App app{"balance", "calc"};
  CountText option;
  addBalanceAfterOption(app, option, "the balance after N");
  std::ostringstream out, err;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
  // returning void.
  EXPECT_EQ(parseArguments(app, args, out, err), std::nullopt) << err.str();
  // The total of 12 is given only at reading time; count is set when the value is within 0 to the
  // total.
  return readBalanceAfter(option, 12, count);
}

TEST(CommandOptions, BalanceAfterIsCheckedAgainstTheTotalPayments) {
  std::optional<int> count;
  // Without the option, reading succeeds and count stays empty.
  EXPECT_EQ(balanceAfterOf12({}, count), std::nullopt);
  EXPECT_EQ(count, std::nullopt);
  EXPECT_EQ(balanceAfterOf12({"--balance-after", "12"}, count), std::nullopt);
  EXPECT_EQ(count, 12);
  EXPECT_EQ(balanceAfterOf12({"--balance-after", "0"}, count), std::nullopt);
  EXPECT_EQ(count, 0);
  // Both ends, 0 and 12, are accepted; 13 is refused with the range naming the actual total.
  EXPECT_EQ(balanceAfterOf12({"--balance-after", "13"}, count),
            "--balance-after: '13' is not accepted: a number of payments from 0 to 12");
}

TEST(CommandOptions, AlignsFiguresAndWidensRatherThanCutting) {
  std::ostringstream out;
  // A label longer than its column pushes its figure right, and a figure wider than its field
  // moves left of the common edge. Neither is ever cut.
  alignedLine(out, "Principal", "100,000.00");
  alignedLine(out, "A label longer than its column of 28", "1.00");
  alignedLine(out, "Payment", "12,345,678,901,234.56");
  EXPECT_EQ(out.str(),
            "Principal                         100,000.00\n"
            "A label longer than its column of 28             1.00\n"
            "Payment                     12,345,678,901,234.56\n");
}

}  // namespace
}  // namespace cli
