#include "decimal/edit_mask.hpp"

#include <algorithm>
#include <array>

#include "decimal/digits.hpp"

namespace decimal {

std::string EditMask::format(const Working& value) const {
  // The magnitude cut to the mask's fraction digits, one digit per digit
  // position: 1234.5 into "Z,ZZZ,ZZZ.99" gives "000123450".
  std::array<char, kMaxDigits> digits;
  const bool fits = value.writeMagnitude(digits.data(), integerDigits_, fractionDigits_);
  char text[kMaxWidth];
  return std::string(render(text, digits.data(), fits));
}

std::string_view EditMask::formatScaled(char* out, std::int64_t scaled, int scale) const {
  // Beyond 18 fraction digits the digits no longer fit 64 bits: the general
  // path, which no mask of the programs needs.
  if (fractionDigits_ > 18 || scale > 18) {
    std::array<char, kMaxDigits> digits;
    const bool fits = Working::fromScaled(scaled, scale)
                          .writeMagnitude(digits.data(), integerDigits_, fractionDigits_);
    return render(out, digits.data(), fits);
  }
  std::uint64_t magnitude =
      scaled < 0 ? -static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  const auto pow10 = [](int k) { return static_cast<std::uint64_t>(detail::kPow10[k]); };
  // Cut to the mask's fraction digits, or widened to them.
  std::uint64_t whole;
  std::uint64_t fraction;
  if (scale >= fractionDigits_) {
    magnitude /= pow10(scale - fractionDigits_);
    whole = magnitude / pow10(fractionDigits_);
    fraction = magnitude % pow10(fractionDigits_);
  } else {
    whole = magnitude / pow10(scale);
    fraction = magnitude % pow10(scale) * pow10(fractionDigits_ - scale);
  }
  // A 64-bit whole part has at most 20 digits.
  const bool fits = integerDigits_ >= 20 || whole < pow10(integerDigits_);
  std::array<char, kMaxDigits> digits;
  writePadded(digits.data(), whole, integerDigits_);
  writePadded(digits.data() + integerDigits_, fraction, fractionDigits_);
  return render(out, digits.data(), fits);
}

std::string_view EditMask::render(char* out, const char* digits, bool fits) const {
  const auto width = static_cast<std::size_t>(width_);
  const char* used = digits + integerDigits_ + fractionDigits_;
  const bool zero = fits && std::all_of(digits, used, [](char d) { return d == '0'; });

  if (zero && (blankWhenZero() || allZ_)) {
    std::fill_n(out, width, ' ');
    return {out, width};
  }
  // Integer digits that do not fit would show a wrong amount: the field is
  // marked as overflowed instead, the one place this is decided.
  if (!fits) {
    std::fill_n(out, width, '*');
    return {out, width};
  }

  char* at = out;
  const char* next = digits;
  bool beforePoint = true;
  bool leadingZeros = true;
  for (char symbol : picture_) {
    switch (symbol) {
      case '9':
        *at++ = *next++;
        if (beforePoint) leadingZeros = false;
        break;
      case 'Z': {
        const char digit = *next++;
        if (beforePoint && leadingZeros && digit == '0') {
          *at++ = ' ';
        } else {
          *at++ = digit;
          if (beforePoint) leadingZeros = false;
        }
        break;
      }
      case ',':
        *at++ = leadingZeros && beforePoint ? ' ' : ',';
        break;
      case '.':
        *at++ = '.';
        beforePoint = false;
        break;
      case 'V':
        beforePoint = false;
        break;
      default:  // '$'
        *at++ = symbol;
        break;
    }
  }
  return {out, width};
}

}  // namespace decimal
