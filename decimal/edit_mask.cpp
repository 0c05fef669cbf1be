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

namespace {

// value / 10^k and value % 10^k for k from 0 to 18, each with a constant
// divisor, which the compiler turns into a multiplication: a long schedule
// formats tens of thousands of amounts, and a division by a variable power of
// ten would cost more than all the rest of the formatting.
template <int K = 0>
void divideByPow10(std::uint64_t value, int k, std::uint64_t& quotient, std::uint64_t& remainder) {
  if constexpr (K < 18) {
    if (k != K) return divideByPow10<K + 1>(value, k, quotient, remainder);
  }
  constexpr auto kDivisor = static_cast<std::uint64_t>(detail::kPow10[K]);
  quotient = value / kDivisor;
  remainder = value % kDivisor;
}

}  // namespace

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
  std::uint64_t whole;
  std::uint64_t fraction;
  std::uint64_t dropped;
  if (scale > fractionDigits_) {  // cut to the mask's fraction digits
    divideByPow10(magnitude, scale - fractionDigits_, magnitude, dropped);
    divideByPow10(magnitude, fractionDigits_, whole, fraction);
  } else {  // widened to them
    divideByPow10(magnitude, scale, whole, fraction);
    for (int k = scale; k < fractionDigits_; ++k) fraction *= 10;
  }
  // A 64-bit whole part has at most 20 digits.
  const bool fits =
      integerDigits_ >= 20 || whole < static_cast<std::uint64_t>(detail::kPow10[integerDigits_]);
  std::array<char, kMaxDigits> digits;
  writePadded(digits.data(), whole, integerDigits_);
  writePadded(digits.data() + integerDigits_, fraction, fractionDigits_);
  return render(out, digits.data(), fits);
}

std::string_view EditMask::render(char* out, const char* digits, bool fits) const {
  const auto width = static_cast<std::size_t>(width_);
  const char* used = digits + integerDigits_ + fractionDigits_;
  const bool blankZero = blankWhenZero() || allZ_;
  if (blankZero && fits && std::all_of(digits, used, [](char d) { return d == '0'; })) {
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
