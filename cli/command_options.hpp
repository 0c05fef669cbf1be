#pragma once

// What the command lines of all four programs share: decimal options parsed
// exactly (never through binary floating point), validators that carry the
// accepted range in their message, the term options every program asks for,
// the parse that turns any refusal into one line and status 2, and the
// aligned lines of the text output.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/typed_values.hpp"
#include "decimal/fixed_decimal.hpp"
#include "finance/payment.hpp"
#include "finance/terms.hpp"

namespace cli {

// The exit status of a refused command line. CLI11's own codes are 100 and
// up; scripts expect 2 for bad usage.
inline constexpr int kRefusedStatus = 2;

// Parses "1234.5" into 123450 when fractionDigits is 2. Accepts digits with
// at most one point and at most fractionDigits decimals, and at most
// integerDigits significant integer digits; nothing else (no sign, no
// spaces, no exponent, no commas).
//
// Example: parseScaled("7.125", 2, 3) == 7125; parseScaled("7.1255", 2, 3) == nullopt
std::optional<std::int64_t> parseScaled(std::string_view text, int integerDigits,
                                        int fractionDigits);

// The accepted form of one decimal option and its range in words: the
// digits and the range are the term table's (finance/terms.hpp). The value is
// read as a person types it for its unit (plainFigure): "$600,000" for an
// amount, "4.39%" for a rate.
//
// Example: DecimalShape{finance::kWideRateShape, "a rate from 1.000 to 30.000", Unit::Percent}
//          accepts "7.125" and "7.125%" as 7125 and refuses "31".
struct DecimalShape {
  finance::TermShape term;  // digits, decimals and range; values scaled by 10^fractionDigits
  std::string_view range;   // the accepted values in words, for refusals and --help
  Unit unit = Unit::Count;  // the marks the typed value may carry

  // The scaled value of text of this shape, whatever its range.
  std::optional<std::int64_t> parse(std::string_view text) const {
    const PlainFigure figure = plainFigure(text, unit);
    if (!figure.text) return std::nullopt;
    return parseScaled(*figure.text, term.integerDigits, term.fractionDigits);
  }
  // The scaled value of text of this shape within its range.
  std::optional<std::int64_t> read(std::string_view text) const {
    const auto value = parse(text);
    if (!value || *value < term.lowest || *value > term.highest) return std::nullopt;
    return value;
  }
};

// A validator that accepts the texts `accepts` says yes to and refuses the
// others with the accepted range in words; CLI11 puts the option's name in
// front: "--period: 'X' is not accepted: one of W, B, M or S (either case)".
CLI::Validator acceptedWhen(std::function<bool(const std::string&)> accepts, std::string range);

// A validator that accepts decimal text of `shape` within its range. The
// refusal names the range, or what to type instead of a decimal comma:
//   "--rate: '31.5' is not accepted: a rate from 5.000 to 30.000 with at most 3 decimals"
//   "--principal: '600,00' is not accepted: use a point for decimals (600.00); ..."
// With `keep`, the value the check read is handed to it, so that the run
// takes it from there and no text is parsed twice.
CLI::Validator decimalRange(const DecimalShape& shape,
                            std::function<void(std::int64_t)> keep = nullptr);

// How a program takes its principal: cents for the calculators, whole
// dollars for the comparisons.
//
// Example: PrincipalOption{{finance::kDollarsShape, "whole dollars from 1 to 9,999,999"},
//                          "DOLLARS", "the amount borrowed, in whole dollars"}
struct PrincipalOption {
  DecimalShape shape;         // digits, decimals and range
  std::string_view typeName;  // the placeholder --help shows, "AMOUNT"
  std::string_view help;      // the option's description in --help
};

// The term options as typed, for messages that quote them, and the terms
// their checks read while CLI11 parses: each text is parsed once, by its
// check. The principal is in cents whatever the program's own form.
struct TermText {
  std::string principal;
  std::string rate;
  std::string years;
  std::string period;  // stays empty in a program without --period
  finance::MortgageTerms read;  // the period stays monthly without --period
};

// The --help group of the options every command-line run needs.
inline constexpr std::string_view kTermsGroup = "Terms";

// --rate of every command line: the wide rates of the term table, 1.000 to
// 30.000, wider than the screens' 5.000 to 30.000 (which their label
// states), so that plans and grids at today's low rates can be made. The
// comparison grid's rows follow it.
inline constexpr DecimalShape kCommandLineRateShape{
    finance::kWideRateShape, "a rate from 1.000 to 30.000 with at most 3 decimals (4.39 or 4.39%)",
    Unit::Percent};

// An amount with its cents, the same in every option that takes one:
// --principal of the calculators, --payment, --extra, the lump sums.
inline constexpr DecimalShape kAmountShape{
    finance::kAmountShape,
    "an amount from 0.01 to 9,999,999.99 with at most 2 decimals ($600,000.00 or 600000)",
    Unit::Money};

// Adds --principal (in the program's own form), --rate, --years and, when
// `withPeriod`, --period, each bound to its field of `text`, in the group
// kTermsGroup and marked required. --rate takes kCommandLineRateShape;
// --period the letters and words readPeriod knows.
void addTermOptions(CLI::App& app, TermText& text, const PrincipalOption& principal,
                    bool withPeriod);

// The terms after the parse. Empty when every term was given, with `terms`
// the ones their checks read; otherwise the one line naming the first missing
// option and its range: "--rate is required: a rate from 1.000 to 30.000 ...".
std::optional<std::string> readTerms(const TermText& text, const PrincipalOption& principal,
                                     bool withPeriod, finance::MortgageTerms& terms);

// "K:AMOUNT" or "YEARS:RATE": the two texts around the one colon; nothing
// when there is no colon, more than one, or an empty side.
// Example: splitPair("12:5000") gives {"12", "5000"}.
std::optional<std::pair<std::string, std::string>> splitPair(std::string_view text);

// The one form of a refused value: "--rate: '31.5' is not accepted: <why>".
// The value is shortened by echoedValue, as in every message that quotes one.
std::string notAccepted(std::string_view option, std::string_view value, std::string_view why);

// Whether an argument reads as an option rather than as a value: "--json",
// "--", "-h". A negative number ("-5", "-0.5") and "-" alone are values,
// which their option's own check then accepts or refuses.
bool looksLikeOption(std::string_view arg);

// The one line for an option that must be given: "--rate-step is required: <range>".
std::string missingOption(std::string_view option, std::string_view range);

// A count option as typed, and the count its check read while CLI11 parsed.
struct CountText {
  std::string text;  // empty when not given
  int value = 0;
};

// Adds --balance-after N. Its shape is checked (and read) while parsing; its
// top (the total payments) only once the terms are known, by readBalanceAfter.
void addBalanceAfterOption(CLI::App& app, CountText& option, const std::string& help);

// Empty when the option was not given (count untouched) or its count is
// within 0..totalPayments (count set); otherwise the one line naming the
// accepted range.
std::optional<std::string> readBalanceAfter(const CountText& option, int totalPayments,
                                            std::optional<int>& count);

// --version prints "NESTCALC 1.0.0": the program and the project's version.
void addVersionFlag(CLI::App& app, std::string_view program);

// One entry of a section of --help: a name in the left column and what it
// means beside or under it.
// Example: {"DAYCHECK_TODAY", "today's date as YYYY-MM-DD instead of the clock's"}
struct HelpEntry {
  std::string name;  // an environment variable, an exit status, a command
  std::string text;  // what it means or does; wrapped to the terminal's width
};

// What --help shows around the options, so the four programs' help reads
// alike: the usage of each mode first, then the description and the options
// by group, then the environment, the exit statuses and examples.
//
// Example:
//   HelpPage page{.usage = {{"nestcalc [--printer TARGET]", "the screens"}, ...},
//                 .notes = "TERMS is --principal AMOUNT --rate PERCENT ...", ...};
//   cli::useHelpPage(app, std::move(page));
struct HelpPage {
  std::vector<HelpEntry> usage;         // one form per mode and what that mode does
  std::string notes;                    // a paragraph under the usage forms, may be empty
  std::vector<HelpEntry> environment;   // the variables the program reads
  std::vector<HelpEntry> exitStatuses;  // "0", "1", ... and when each is returned
  std::vector<HelpEntry> examples;      // a command and what it shows
};

// Help lines fit a terminal of 80 columns: long texts are wrapped.
inline constexpr std::size_t kHelpWidth = 79;

// Each option's description is followed by its accepted range on the lines
// under it; the options come by their groups, the one with --help and
// --version last; `page` gives the sections around them. Call it after
// every option is added.
void useHelpPage(CLI::App& app, HelpPage page);

// Appends " (required)" or " (required <when>)" to the option's description,
// the way --help marks what must be given.
CLI::Option* markRequired(CLI::Option* option, std::string_view when = {});

// The exit statuses every program shares: 0, 2 (a refused command line),
// 70 (an internal error), 130 (Ctrl-C) and a quit signal; `one` says what
// status 1 means for the program.
std::vector<HelpEntry> exitStatuses(std::string_view one);

// The environment variables every program reads (DAYCHECK_TODAY, NO_COLOR);
// `todayUse` says what today's date is for ("the screens").
// The calculators add CALC_PRINTER in front.
std::vector<HelpEntry> sharedEnvironment(std::string_view todayUse);

// Whether `args` ask for help (-h or --help before any "--"): help is then
// shown whatever else was given, a bad option included.
bool asksForHelp(std::span<const std::string> args);

// Runs CLI11 over `args` (without the program name). Empty when the options
// parsed and the run goes on; otherwise the exit status to return: 0 after
// --help or --version (printed on `out`), kRefusedStatus after a refusal,
// printed on `err` as one messageLine that starts with the app's name.
// --help anywhere wins over every other argument; arguments that were not
// expected are listed in the order given. An option's value that looks like
// an option ("--printer --json") is refused, with the way to give it
// ("--printer=--json"); CLI11 alone would take it as the value.
std::optional<int> parseArguments(CLI::App& app, std::span<const std::string> args,
                                  std::ostream& out, std::ostream& err);

// "nestcalc: <message>" and a line end: the one line of every message the
// programs print. The message is rendered through visibleText, so whatever
// the user typed in it stays one line of printable text; pass the user's
// text raw, never escaped already. A message of more than kLongestMessage
// characters keeps its two ends (keepEnds): values are echoed short
// (echoedValue), but a message made elsewhere may quote a path of many words.
// Example: messageLine("nestcalc", "--start: '1\n' is not accepted")
//          == "nestcalc: --start: '1\\n' is not accepted\n"
std::string messageLine(std::string_view program, std::string_view message);

// The most characters of a message line after the program's name: some six
// terminal lines, far above any message the programs make themselves.
inline constexpr std::size_t kLongestMessage = 500;

// Prints messageLine(program, message) on `err`; returns kRefusedStatus.
int refuse(std::ostream& err, std::string_view program, std::string_view message);

// One line of the text output: the label in a column of 28, the figure
// right-aligned in the next 16, so the decimal points of amounts line up.
// A longer figure widens its line rather than losing digits.
void alignedLine(std::ostream& out, std::string_view label, const std::string& value);

}  // namespace cli
