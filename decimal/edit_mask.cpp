#include "decimal/edit_mask.hpp"

#include <algorithm>
#include <array>

namespace decimal {

std::string EditMask::format(const Working& value) const {
  const auto width = static_cast<std::size_t>(width_);
  // The magnitude cut to the mask's fraction digits, one digit per digit
  // position: 1234.5 into "Z,ZZZ,ZZZ.99" gives "000123450".
  std::array<char, kMaxDigits> digits;
  const bool fits = value.writeMagnitude(digits.data(), integerDigits_, fractionDigits_);
  const auto used = digits.begin() + integerDigits_ + fractionDigits_;
  const bool zero = fits && std::all_of(digits.begin(), used, [](char d) { return d == '0'; });

  if (zero && (blankWhenZero() || allZ_)) return std::string(width, ' ');
  // Integer digits that do not fit would show a wrong amount: the field is
  // marked as overflowed instead, the one place this is decided.
  if (!fits) return std::string(width, '*');

  std::string out;
  out.reserve(width);
  std::size_t next = 0;
  bool beforePoint = true;
  bool leadingZeros = true;
  for (char symbol : picture_) {
    switch (symbol) {
      case '9':
        out += digits[next++];
        if (beforePoint) leadingZeros = false;
        break;
      case 'Z': {
        const char digit = digits[next++];
        if (beforePoint && leadingZeros && digit == '0') {
          out += ' ';
        } else {
          out += digit;
          if (beforePoint) leadingZeros = false;
        }
        break;
      }
      case ',':
        out += leadingZeros && beforePoint ? ' ' : ',';
        break;
      case '.':
        out += '.';
        beforePoint = false;
        break;
      case 'V':
        beforePoint = false;
        break;
      default:  // '$'
        out += symbol;
        break;
    }
  }
  return out;
}

}  // namespace decimal
