#include "decimal/edit_mask.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "decimal/digits.hpp"

namespace decimal {

namespace {

// The integer part of groupedText's masks: the 19 digits a 64-bit number
// may have, grouped by three, the last always shown ("0.50", "0").
constexpr std::string_view kGroupedWhole = "Z,ZZZ,ZZZ,ZZZ,ZZZ,ZZZ,ZZ9";

// kGroupedWhole and, for a number with fraction digits, the point and one
// '9' per fraction digit: "Z,...,ZZ9.99" for cents.
template <std::size_t FractionDigits>
constexpr auto groupedPicture() {
  std::array<char, kGroupedWhole.size() + (FractionDigits > 0 ? FractionDigits + 1 : 0) + 1>
      picture{};
  auto at = std::copy(kGroupedWhole.begin(), kGroupedWhole.end(), picture.begin());
  if (FractionDigits > 0) *at++ = '.';
  std::fill_n(at, FractionDigits, '9');
  return picture;  // ends in the NUL the mask's picture reads up to
}
template <std::size_t FractionDigits>
constexpr auto kGroupedPicture = groupedPicture<FractionDigits>();

template <std::size_t... FractionDigits>
constexpr std::array<EditMask, sizeof...(FractionDigits)> groupedMasks(
    std::index_sequence<FractionDigits...>) {
  return {EditMask(kGroupedPicture<FractionDigits>.data())...};
}

// One mask for each number of fraction digits a stored number may have.
constexpr auto kGroupedMasks = groupedMasks(std::make_index_sequence<19>());

}  // namespace

std::string groupedText(std::int64_t scaled, int fractionDigits) {
  const EditMask& mask = kGroupedMasks.at(static_cast<std::size_t>(fractionDigits));
  char field[EditMask::kMaxWidth];
  std::string_view shown = mask.formatScaled(field, scaled, fractionDigits);
  shown.remove_prefix(std::min(shown.find_first_not_of(' '), shown.size()));
  return (scaled < 0 ? "-" : "") + std::string(shown);
}

std::string EditMask::format(const Working& value) const {
  // The magnitude cut to the mask's fraction digits, one digit per digit
  // position: 1234.5 into "Z,ZZZ,ZZZ.99" gives "000123450".
  std::array<char, kMaxDigits> digits;
  const bool fits = value.writeMagnitude(digits.data(), integerDigits_, fractionDigits_);
  char text[kMaxWidth];
  return std::string(render(text, digits.data(), fits));
}

std::string_view EditMask::formatScaled(char* out, std::int64_t scaled, int scale) const {
  const auto pow10 = [](int k) { return static_cast<std::uint64_t>(detail::kPow10[k]); };
  std::uint64_t magnitude =
      scaled < 0 ? -static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  // The magnitude with exactly the mask's fraction digits: as it is for the
  // usual pairing (cents into a mask of two decimals), cut or widened else.
  bool general = fractionDigits_ > 18 || scale > 18;
  if (!general && scale > fractionDigits_) {
    magnitude /= pow10(scale - fractionDigits_);
  } else if (!general && scale < fractionDigits_) {
    const std::uint64_t factor = pow10(fractionDigits_ - scale);
    general = magnitude > std::numeric_limits<std::uint64_t>::max() / factor;
    magnitude *= factor;
  }
  if (general) {  // digits beyond 64 bits, which no mask of the programs needs
    std::array<char, kMaxDigits> digits;
    const bool fits = Working::fromScaled(scaled, scale)
                          .writeMagnitude(digits.data(), integerDigits_, fractionDigits_);
    return render(out, digits.data(), fits);
  }
  // One digit per digit position; a 64-bit number has at most 20 digits.
  const int positions = integerDigits_ + fractionDigits_;
  const bool fits = positions >= 20 || magnitude < pow10(positions);
  std::array<char, kMaxDigits> digits;
  writePadded(digits.data(), magnitude, positions);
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
