#pragma once

// Text in and out of the command lines of all four programs: decimal
// options parsed exactly (never through binary floating point), the
// validators that carry the accepted range in their message, and the
// aligned lines of the text output. Header-only so that the comparison programs share it
// without linking the calculator flow.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nestcalc {

// Parses "1234.5" into 123450 when fractionDigits is 2. Accepts digits with
// at most one point and at most fractionDigits decimals, and at most
// integerDigits significant integer digits; nothing else (no sign, no
// spaces, no exponent, no commas).
//
// Example: parseScaled("7.125", 2, 3) == 7125; parseScaled("7.1255", 2, 3) == nullopt
inline std::optional<std::int64_t> parseScaled(std::string_view text, int integerDigits,
                                               int fractionDigits) {
  std::int64_t whole = 0;
  std::int64_t fraction = 0;
  int significant = 0;
  int decimals = 0;
  int digits = 0;
  bool afterPoint = false;
  for (const char c : text) {
    if (c == '.') {
      if (afterPoint) return std::nullopt;
      afterPoint = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    ++digits;
    const int d = c - '0';
    if (afterPoint) {
      if (++decimals > fractionDigits) return std::nullopt;
      fraction = fraction * 10 + d;
    } else {
      if (significant > 0 || d != 0) ++significant;
      if (significant > integerDigits) return std::nullopt;
      whole = whole * 10 + d;
    }
  }
  if (digits == 0) return std::nullopt;
  for (int k = decimals; k < fractionDigits; ++k) fraction *= 10;
  std::int64_t scale = 1;
  for (int k = 0; k < fractionDigits; ++k) scale *= 10;
  return whole * scale + fraction;
}

// A validator that accepts decimal text within [low, high] (both scaled by
// 10^fractionDigits). The refusal names the accepted range in words, and
// CLI11 puts the option's name in front of it:
//   "--rate: 31.5 is not accepted: a rate from 5.000 to 30.000 with at most 3 decimals"
inline CLI::Validator decimalRange(int integerDigits, int fractionDigits, std::int64_t low,
                                   std::int64_t high, std::string range) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const auto value = parseScaled(text, integerDigits, fractionDigits);
        if (value && *value >= low && *value <= high) return {};
        return "'" + text + "' is not accepted: " + range;
      },
      range);
}

// "1234567.89" -> "1,234,567.89": amounts read more easily with their
// thousands marked; the digits themselves are the exact stored value.
inline std::string groupThousands(const std::string& plain) {
  const std::size_t point = std::min(plain.find('.'), plain.size());
  const std::size_t first = plain.starts_with('-') ? 1 : 0;
  std::string out = plain.substr(point);
  for (std::size_t k = point, n = 0; k > first; --k, ++n) {
    if (n > 0 && n % 3 == 0) out.insert(0, 1, ',');
    out.insert(0, 1, plain[k - 1]);
  }
  return plain.substr(0, first) + out;
}

// One line of the text output: the label in a column of 28, the figure
// right-aligned in the next 16, so the decimal points of amounts line up.
// A longer figure widens its line rather than losing digits.
inline void alignedLine(std::ostream& out, std::string_view label, const std::string& value) {
  constexpr std::size_t kLabelWidth = 28;
  constexpr std::size_t kValueWidth = 16;
  std::string text(label);
  text.resize(std::max(kLabelWidth, text.size() + 1), ' ');
  if (value.size() < kValueWidth) text.append(kValueWidth - value.size(), ' ');
  out << text << value << '\n';
}

// "NESTCALC" -> "nestcalc": the name a user types, used in messages.
inline std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Runs CLI11 over `args` (without the program name). Empty when the
// options parsed and the run goes on; otherwise the exit status to return:
// 0 after --help or --version (printed on `out`), 2 after a refusal,
// printed on `err` as one line that starts with the program's name.
inline std::optional<int> parseArguments(CLI::App& app, std::span<const std::string> args,
                                         std::ostream& out, std::ostream& err) {
  // CLI11 wants a C-style argv; the strings outlive the parse.
  std::vector<std::string> words{app.get_name()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e, out, err);  // --help, --version
    std::string message = e.what();
    message.erase(std::min(message.find('\n'), message.size()));
    err << app.get_name() << ": " << message << '\n';
    return 2;
  }
  return std::nullopt;
}

}  // namespace nestcalc
