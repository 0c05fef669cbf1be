#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "decimal/fixed_decimal.hpp"

namespace decimal {

enum class BlankWhenZero : bool { No, Yes };

// A numeric display picture such as "Z,ZZZ,ZZZ.99". The picture is checked
// when the constant is compiled, so a typo in a mask does not build.
//
//   9  the digit            Z  the digit, or a space while a leading zero
//   ,  a comma, or a space inside the leading zeros
//   .  the decimal point    V  the implied point: aligns, takes no column
//   $  a dollar sign at its fixed position
//
// Only the magnitude is shown; fraction digits beyond the mask are cut. A
// value whose integer digits do not fit is never shown with digits missing:
// the whole field is filled with '*'.
//
// Example: kAmountMask.format(Money::fromDigits("000123450")) == "    1,234.50"
class EditMask {
 public:
  // Far beyond any field on an 80-column screen; lets format() work in a
  // small fixed buffer.
  static constexpr int kMaxDigits = 40;
  static constexpr int kMaxFractionDigits = 20;
  // The widest picture, so a caller can format into a buffer on the stack.
  static constexpr int kMaxWidth = 64;

  consteval EditMask(const char* picture, BlankWhenZero blank = BlankWhenZero::No)
      : picture_(picture), blank_(blank) {
    int points = 0;
    bool beforePoint = true;
    for (char c : picture_) {
      if (std::string_view("9Z,.V$").find(c) == std::string_view::npos) {
        throw "edit mask: unknown symbol";  // a compile error, never a run-time one
      }
      if (c == '.' || c == 'V') {
        ++points;
        beforePoint = false;
      }
      if (c != 'V') ++width_;
      if (c == '9' || c == 'Z') {
        if (c == '9') allZ_ = false;
        (beforePoint ? integerDigits_ : fractionDigits_) += 1;
      }
    }
    if (points > 1) throw "edit mask: more than one point";
    if (integerDigits_ + fractionDigits_ == 0) throw "edit mask: no digit position";
    if (integerDigits_ + fractionDigits_ > kMaxDigits) throw "edit mask: too many digit positions";
    if (fractionDigits_ > kMaxFractionDigits) throw "edit mask: too many fraction digits";
    if (width_ > kMaxWidth) throw "edit mask: too wide";
  }

  constexpr int width() const { return width_; }
  constexpr int integerDigits() const { return integerDigits_; }
  constexpr int fractionDigits() const { return fractionDigits_; }
  constexpr std::string_view picture() const { return picture_; }
  constexpr bool blankWhenZero() const { return blank_ == BlankWhenZero::Yes; }

  // Exactly width() characters.
  std::string format(const Working& value) const;
  template <int I, int F, Signedness S>
  std::string format(const FixedDecimal<I, F, S>& value) const {
    char text[kMaxWidth];
    return std::string(formatTo(text, value));
  }

  // The same width() characters written at `out` straight from a stored
  // number's scaled integer, with no text made on the way: the form the
  // writers of long schedules use. Returns a view of what was written.
  // Example: char field[EditMask::kMaxWidth];
  //          kAmountMask.formatTo(field, Money::fromScaled(123450)) == "    1,234.50"
  template <int I, int F, Signedness S>
  std::string_view formatTo(char* out, const FixedDecimal<I, F, S>& value) const {
    return formatScaled(out, value.scaled(), F);
  }

 private:
  std::string_view formatScaled(char* out, std::int64_t scaled, int scale) const;
  // The picture filled from one digit per digit position (the magnitude cut
  // to the mask's fraction digits); `fits` false when the integer digits did
  // not fit.
  std::string_view render(char* out, const char* digits, bool fits) const;

  std::string_view picture_;
  BlankWhenZero blank_;
  int width_ = 0;
  int integerDigits_ = 0;
  int fractionDigits_ = 0;
  bool allZ_ = true;  // only Z digit positions: zero shows as all spaces
};

// Principal and payment on report headings.
inline constexpr EditMask kDollarAmountMask{"$Z,ZZZ,ZZZ.99"};
// Payments, interest, principal, balances and totals.
inline constexpr EditMask kAmountMask{"Z,ZZZ,ZZZ.99"};
inline constexpr EditMask kRateFactorMask{"9.9999999999"};
// Annual rate on headings.
inline constexpr EditMask kRateMask{"ZZ.999"};
inline constexpr EditMask kPageMask{"ZZ9"};
// Amortization years on headings.
inline constexpr EditMask kYearsMask{"Z9"};
// Payment counts.
inline constexpr EditMask kCountMask{"ZZZZ", BlankWhenZero::Yes};
// Small counts such as the years on the grid heading.
inline constexpr EditMask kSmallCountMask{"ZZ", BlankWhenZero::Yes};
// Echo of a keyed-in principal or payment: the nine digits, no point.
inline constexpr EditMask kEntryAmountMask{"9999999V99", BlankWhenZero::Yes};
// Echo of a keyed-in annual rate: the five digits, no point.
inline constexpr EditMask kEntryRateMask{"99V999", BlankWhenZero::Yes};
// Comparison grid: column principals and cell balances, row rates, cell payments.
inline constexpr EditMask kGridPrincipalMask{"ZZZZZZZZ"};
inline constexpr EditMask kGridRateMask{"ZZ.ZZZ"};
inline constexpr EditMask kGridPaymentMask{"ZZZZZ.ZZ"};

static_assert(kDollarAmountMask.width() == 13);
static_assert(kAmountMask.width() == 12);
static_assert(kRateFactorMask.width() == 12);
static_assert(kRateMask.width() == 6);
static_assert(kPageMask.width() == 3);
static_assert(kYearsMask.width() == 2);
static_assert(kCountMask.width() == 4);
static_assert(kSmallCountMask.width() == 2);
static_assert(kEntryAmountMask.width() == 9);
static_assert(kEntryRateMask.width() == 5);
static_assert(kGridPrincipalMask.width() == 8);
static_assert(kGridRateMask.width() == 6);
static_assert(kGridPaymentMask.width() == 8);

}  // namespace decimal
