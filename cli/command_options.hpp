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

#include "decimal/fixed_decimal.hpp"
#include "finance/payment.hpp"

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

// The accepted form of one decimal option and its range in words.
//
// Example: DecimalShape{2, 3, 5'000, 30'000, "a rate from 5.000 to 30.000"}
//          accepts "7.125" as 7125 and refuses "31".
struct DecimalShape {
  int integerDigits;       // significant digits before the point
  int fractionDigits;      // the most decimals; values are scaled by 10^fractionDigits
  std::int64_t low;        // the lowest value accepted, scaled
  std::int64_t high;       // the highest value accepted, scaled
  std::string_view range;  // the accepted values in words, for refusals and --help

  std::optional<std::int64_t> parse(std::string_view text) const {
    return parseScaled(text, integerDigits, fractionDigits);
  }
};

// A validator that accepts the texts `accepts` says yes to and refuses the
// others with the accepted range in words; CLI11 puts the option's name in
// front: "--period: 'X' is not accepted: one of W, B, M or S (either case)".
CLI::Validator acceptedWhen(std::function<bool(const std::string&)> accepts, std::string range);

// A validator that accepts decimal text of `shape` within its range. The
// refusal names the range:
//   "--rate: '31.5' is not accepted: a rate from 5.000 to 30.000 with at most 3 decimals"
CLI::Validator decimalRange(const DecimalShape& shape);

// How a program takes its principal: cents for the calculators, whole
// dollars for the comparisons.
//
// Example: PrincipalOption{{7, 0, 1, 9'999'999, "whole dollars from 1 to 9,999,999"},
//                          "DOLLARS", "the amount borrowed, in whole dollars"}
struct PrincipalOption {
  DecimalShape shape;         // digits, decimals and range
  std::string_view typeName;  // the placeholder --help shows, "AMOUNT"
  std::string_view help;      // the option's description in --help
};

// The term options as typed; each is checked by its validator while CLI11
// parses, and read into Terms afterwards.
struct TermText {
  std::string principal;
  std::string rate;
  std::string years;
  std::string period;  // stays empty in a program without --period
};

// The terms read from options that passed their checks.
//
// Example: --principal 1200.50 with cents gives principal == 120050.
struct Terms {
  std::int64_t principal = 0;  // scaled by the principal's decimals
  decimal::Rate rate;          // percent, three decimals
  int years = 0;               // 1 to 99
  finance::PaymentPeriod period =
      finance::PaymentPeriod::Monthly;  // always monthly without --period
};

// Adds --principal (in the program's own form), --rate, --years and, when
// `withPeriod`, --period, each bound to its field of `text`.
void addTermOptions(CLI::App& app, TermText& text, const PrincipalOption& principal,
                    bool withPeriod);

// Reads the terms after the parse. Empty when every term was given, with
// `terms` filled in; otherwise the one line naming the first missing option
// and its range: "--rate is required: a rate from 5.000 to 30.000 ...".
std::optional<std::string> readTerms(const TermText& text, const PrincipalOption& principal,
                                     bool withPeriod, Terms& terms);

// The one line for an option that must be given: "--rate-step is required: <range>".
std::string missingOption(std::string_view option, std::string_view range);

// Adds --balance-after N. Its shape is checked while parsing; its top (the
// total payments) only once the terms are known, by readBalanceAfter.
void addBalanceAfterOption(CLI::App& app, std::string& text, const std::string& help);

// Empty when `text` is empty (count untouched) or within 0..totalPayments
// (count set); otherwise the one line naming the accepted range.
std::optional<std::string> readBalanceAfter(const std::string& text, int totalPayments,
                                            std::optional<int>& count);

// --version prints "NESTCALC 1.0.0": the program and the project's version.
void addVersionFlag(CLI::App& app, std::string_view program);

// --help shows each option with its value name only, and the accepted range on the
// line under its description, instead of the range run into the option's name.
void useReadableHelp(CLI::App& app);

// Runs CLI11 over `args` (without the program name). Empty when the options
// parsed and the run goes on; otherwise the exit status to return: 0 after
// --help or --version (printed on `out`), kRefusedStatus after a refusal,
// printed on `err` as one line that starts with the app's name.
std::optional<int> parseArguments(CLI::App& app, std::span<const std::string> args,
                                  std::ostream& out, std::ostream& err);

// Prints "nestcalc: <message>" as one line on `err`; returns kRefusedStatus.
int refuse(std::ostream& err, std::string_view program, std::string_view message);

// "1234567.89" -> "1,234,567.89": amounts read more easily with their
// thousands marked; the digits themselves are the exact stored value.
std::string groupThousands(const std::string& plain);

// One line of the text output: the label in a column of 28, the figure
// right-aligned in the next 16, so the decimal points of amounts line up.
// A longer figure widens its line rather than losing digits.
void alignedLine(std::ostream& out, std::string_view label, const std::string& value);

// "NESTCALC" -> "nestcalc": the name a user types, used in messages.
std::string lowerCase(std::string_view text);

}  // namespace cli
