#pragma once

// Small helpers shared by the schedule tests: amounts written as people write them.

#include <string>
#include <string_view>

#include "core/edit_mask.hpp"
#include "core/fixed_decimal.hpp"

namespace schedule::test {

// "1000.00" -> the digit text of a value with the given count of fraction digits,
// zero-padded to width: digitText("1000.00", 9) == "000100000".
inline std::string digitText(std::string_view text, std::size_t width) {
  std::string digits;
  for (char c : text) {
    if (c != '.') digits += c;
  }
  return std::string(width - digits.size(), '0') + digits;
}

inline core::Money money(std::string_view text) {
  return core::Money::fromDigits(digitText(text, core::Money::kWidth));
}

inline core::RateFactor rateFactor(std::string_view text) {
  return core::RateFactor::fromDigits(digitText(text, core::RateFactor::kWidth));
}

// An amount as the report shows it, without the leading blanks: "1,104.50", ".00".
inline std::string amount(const core::Working& value) {
  const std::string text = core::kAmountMask.format(value);
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// A count right-aligned in four columns: count(49) == "  49".
inline std::string count(int n) {
  std::string text = std::to_string(n);
  return std::string(text.size() < 4 ? 4 - text.size() : 0, ' ') + text;
}

}  // namespace schedule::test
