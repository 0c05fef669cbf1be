/*
 * Formats a Working value into a fixed-width field by walking a picture. '9' always prints a
 * digit; 'Z' blanks leading zeros; ',' is blanked while only leading zeros have been seen; '.'
 * prints a point and 'V' marks one without printing it; any other symbol is copied. Only the
 * magnitude shows. A zero value gives all blanks for blank-when-zero or all-Z masks, and integer
 * digits that don't fit give all asterisks.
 */
#include "core/edit_mask.hpp"

namespace core {

std::string EditMask::format(const Working& value) const {
  const auto width = static_cast<std::size_t>(width_);
  // "1234.50": the magnitude cut to the mask's fraction digits.
  const std::string text = value.magnitudeText(fractionDigits_);
  const std::string_view whole = std::string_view(text).substr(0, text.find('.'));
  const std::string_view fraction =
      fractionDigits_ > 0 ? std::string_view(text).substr(whole.size() + 1) : std::string_view{};
  // True when the text holds only zeros and the point, such as "0.00".
  const bool zero = text.find_first_not_of("0.") == std::string::npos;

  if (zero && (blankWhenZero() || allZ_)) return std::string(width, ' ');
  // Integer digits that do not fit would show a wrong amount: the field is
  // marked as overflowed instead, the one place this is decided.
  const std::size_t shownWhole = whole == "0" ? 0 : whole.size();
  if (shownWhole > static_cast<std::size_t>(integerDigits_)) return std::string(width, '*');

  // Pads the integer part with zeros to the mask's integer digits and appends the fraction, one
  // digit for each '9' or 'Z'. For kAmountMask, 1234.50 gives "000123450".
  std::string digits(static_cast<std::size_t>(integerDigits_) - shownWhole, '0');
  if (shownWhole > 0) digits += whole;
  digits += fraction;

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
        // Only zeros before the point are blanked; a 'Z' after it shows its digit, so 0.07 gives
        // ".07".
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
      // 'V' ends the integer part without taking a column: "ZZ,ZZ9V99" is 8 characters wide.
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

}  // namespace core
