#pragma once

// Decimal option text for the command lines of all four programs: parsing
// digits exactly (never through binary floating point), the validators that
// carry the accepted range in their message, and the plain decimal text that
// amounts take in JSON. Header-only so that the comparison programs share it
// without linking the calculator flow.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The text of a scaled value with exactly fractionDigits decimals and no
// leading zeros: decimalText(-5, 2) == "-0.05", decimalText(894, 0) == "894".
inline std::string decimalText(std::int64_t scaled, int fractionDigits) {
  const bool negative = scaled < 0;
  std::string digits = std::to_string(negative ? -scaled : scaled);
  if (static_cast<int>(digits.size()) <= fractionDigits) {
    digits.insert(0, static_cast<std::size_t>(fractionDigits + 1) - digits.size(), '0');
  }
  if (fractionDigits > 0) {
    digits.insert(digits.size() - static_cast<std::size_t>(fractionDigits), 1, '.');
  }
  return negative ? "-" + digits : digits;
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

}  // namespace nestcalc
