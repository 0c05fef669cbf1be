#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "decimal/digits.hpp"

namespace decimal {

namespace detail {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// 10^0 .. 10^38, the whole range an Int128 can hold.
inline constexpr std::array<Int128, 39> kPow10 = [] {
  std::array<Int128, 39> t{};
  t[0] = 1;
  for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10;
  return t;
}();

// The value of a text of at most 18 ASCII digits ("" is 0), the one loop
// every digit text is read by; nothing for any other character.
constexpr std::optional<std::int64_t> digitsValue(std::string_view text) {
  if (text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

struct WorkingSlowPath;  // the 256-bit and wide-float paths, in fixed_decimal.cpp
struct WorkingAccess;

}  // namespace detail

// The working format of every computation: sign and magnitude with at least
// 20 integer and exactly 20 fraction digits. Addition and subtraction are
// exact, a product is exact and then cut (toward zero) after the 20th
// fraction digit, a quotient is developed to the 20th fraction digit and cut
// there. A division by zero yields 0, and so does any other size error (a
// power of 0 to a non-positive exponent, a fractional power of a negative
// base, a power beyond the working format).
//
// Example: Working(1) / 3 == *Working::parse("0.33333333333333333333")
//
// Instead of one 256-bit number for every value, a value is held as an exact
// 128-bit mantissa with a decimal scale of 0 to 20. Nothing has to be cut
// while an exact result has 20 fraction digits or fewer, so the common
// operations stay in a few machine instructions; only an operation whose
// exact result would overflow 128 bits moves to a 256-bit form, and the
// result is exactly what the wide form gives.
class Working {
 public:
  static constexpr int kFractionDigits = 20;

  constexpr Working() = default;
  template <std::integral I>
  constexpr Working(I whole) : mant_(static_cast<detail::Int128>(whole)) {}  // exact, so implicit
  template <std::floating_point F>
  Working(F) = delete;  // binary floating point never enters a computation

  // mantissa x 10^-scale, 0 <= scale <= 20. The way a FixedDecimal widens.
  static constexpr Working fromScaled(detail::Int128 mantissa, int scale) {
    Working w;
    w.mant_ = mantissa;
    w.scale_ = static_cast<std::int8_t>(scale);
    return w;
  }

  // Decimal text such as "-12.345"; digits after the 20th fraction digit are
  // cut. Empty for anything else or for more than 20 integer digits.
  static std::optional<Working> parse(std::string_view text);
  // Shortest exact text: "-12.345", "0.5", "3" (no trailing fraction zeros).
  std::string toString() const;
  // The magnitude cut to `fractionDigits` (0 to 40), integer part without
  // leading zeros: Working(-1234) / 10 with 2 gives "123.40", 0 with 0 gives
  // "0". Anything outside 0 to 40 throws std::invalid_argument.
  std::string magnitudeText(int fractionDigits) const;
  // The magnitude cut to `fractionDigits`, written as exactly
  // `integerDigits` + `fractionDigits` zero-padded digits with the point
  // implied: 1234.5 with 7 and 2 writes "000123450". False when the integer
  // part needs more than `integerDigits` digits (`out` then holds nothing
  // useful). Plain integer arithmetic for every value but a wide one.
  bool writeMagnitude(char* out, int integerDigits, int fractionDigits) const;

  bool isZero() const { return isFast() ? mant_ == 0 : false; }
  bool isNegative() const { return isFast() ? mant_ < 0 : negative_; }

  // The store rule, for FixedDecimal: the value scaled to `fractionDigits`,
  // cut or rounded half away from zero, the integer digits beyond
  // `modulus` (a power of ten) dropped, the sign kept or dropped.
  std::int64_t stored(int fractionDigits, bool round, std::int64_t modulus, bool keepSign) const;

  friend Working operator+(const Working&, const Working&);
  friend Working operator-(const Working&, const Working&);
  friend Working operator-(const Working&);
  friend Working operator*(const Working&, const Working&);
  friend Working operator/(const Working&, const Working&);
  friend std::strong_ordering operator<=>(const Working&, const Working&);
  friend bool operator==(const Working&, const Working&);

 private:
  friend struct detail::WorkingSlowPath;
  friend struct detail::WorkingAccess;
  static constexpr std::int8_t kWide = -1;

  constexpr bool isFast() const { return scale_ != kWide; }

  // Fast form: value = mant_ x 10^-scale_. Wide form (scale_ == kWide): the
  // magnitude x 10^20 is the 256-bit number high_:low(mant_), sign in negative_.
  detail::Int128 mant_ = 0;
  detail::UInt128 high_ = 0;
  std::int8_t scale_ = 0;
  bool negative_ = false;
};

namespace detail {

// Out-of-line paths: taken only when a fast result would overflow 128 bits.
struct WorkingSlowPath {
  static Working add(const Working& a, const Working& b);
  static Working multiply(const Working& a, const Working& b);
  static Working divide(const Working& a, const Working& b);
  static Working negate(const Working& a);
  static std::strong_ordering compare(const Working& a, const Working& b);
  static std::int64_t stored(const Working& w, int fractionDigits, bool round, std::int64_t modulus,
                             bool keepSign);
};

inline bool fitsInt64(Int128 v) { return v == static_cast<std::int64_t>(v); }

// a x b; false on overflow. Two 64-bit operands (the usual case) cannot
// overflow 128 bits, which spares the costly general check.
inline bool multiply128(Int128 a, Int128 b, Int128* product) {
  if (fitsInt64(a) && fitsInt64(b)) {
    *product = a * b;
    return true;
  }
  return !__builtin_mul_overflow(a, b, product);
}

// v / 10^k toward zero; 64-bit division when the operands allow it.
inline Int128 dividePow10(Int128 v, int k) {
  if (k <= 18 && fitsInt64(v)) {
    return static_cast<std::int64_t>(v) / static_cast<std::int64_t>(kPow10[k]);
  }
  return v / kPow10[k];
}

}  // namespace detail

// Declared at namespace scope, not as hidden friends, so FixedDecimal
// operands widen implicitly and `balance * rate` reads like the formula.
inline Working operator+(const Working& a, const Working& b) {
  using detail::Int128;
  if (a.isFast() && b.isFast()) [[likely]] {
    Int128 x = a.mant_;
    Int128 y = b.mant_;
    int scale = a.scale_;
    bool overflow = false;
    if (a.scale_ < b.scale_) {
      overflow = !detail::multiply128(x, detail::kPow10[b.scale_ - a.scale_], &x);
      scale = b.scale_;
    } else if (b.scale_ < a.scale_) {
      overflow = !detail::multiply128(y, detail::kPow10[a.scale_ - b.scale_], &y);
    }
    Int128 sum;
    if (!overflow && !__builtin_add_overflow(x, y, &sum)) return Working::fromScaled(sum, scale);
  }
  return detail::WorkingSlowPath::add(a, b);
}

inline Working operator-(const Working& a) {
  detail::Int128 negated;
  if (a.isFast() && !__builtin_sub_overflow(detail::Int128{0}, a.mant_, &negated)) {
    return Working::fromScaled(negated, a.scale_);
  }
  return detail::WorkingSlowPath::negate(a);
}

inline Working operator-(const Working& a, const Working& b) { return a + (-b); }

// The exact product, cut after the 20th fraction digit.
inline Working operator*(const Working& a, const Working& b) {
  using detail::Int128;
  if (a.isFast() && b.isFast()) [[likely]] {
    Int128 product;
    if (detail::multiply128(a.mant_, b.mant_, &product)) {
      const int scale = a.scale_ + b.scale_;
      if (scale <= Working::kFractionDigits) return Working::fromScaled(product, scale);
      return Working::fromScaled(detail::dividePow10(product, scale - Working::kFractionDigits),
                                 Working::kFractionDigits);
    }
  }
  return detail::WorkingSlowPath::multiply(a, b);
}

// The quotient developed to the 20th fraction digit and cut there, never
// rounded; x / 0 yields 0.
inline Working operator/(const Working& a, const Working& b) {
  using detail::Int128;
  if (a.isFast() && b.isFast()) [[likely]] {
    if (b.mant_ == 0) return Working{};
    const int shift = Working::kFractionDigits + b.scale_ - a.scale_;  // 0 .. 40
    Int128 numerator;
    if (shift <= 38 && detail::multiply128(a.mant_, detail::kPow10[shift], &numerator)) {
      return Working::fromScaled(numerator / b.mant_, Working::kFractionDigits);
    }
  }
  return detail::WorkingSlowPath::divide(a, b);
}

inline std::strong_ordering operator<=>(const Working& a, const Working& b) {
  if (a.isFast() && b.isFast()) [[likely]] {
    if (a.scale_ == b.scale_) return a.mant_ <=> b.mant_;
    detail::Int128 x = a.mant_;
    detail::Int128 y = b.mant_;
    const bool overflow = a.scale_ < b.scale_
                              ? !detail::multiply128(x, detail::kPow10[b.scale_ - a.scale_], &x)
                              : !detail::multiply128(y, detail::kPow10[a.scale_ - b.scale_], &y);
    if (!overflow) return x <=> y;
  }
  return detail::WorkingSlowPath::compare(a, b);
}

inline bool operator==(const Working& a, const Working& b) { return (a <=> b) == 0; }

// base ^ exponent for a whole (possibly negative) or a fractional exponent,
// to well beyond 18 significant digits (a 50-digit decimal float), the
// result cut after the 20th fraction digit. x ^ 0 == 1 and x ^ 1 == x
// exactly. 0 ^ e is 0 for e > 0; 0 ^ 0, 0 ^ -e and a negative base with a
// fractional exponent are size errors and yield 0.
//
// Example: pow(Working(103) / 100, Working(2) / 12) - 1 is 0.0049386220311...
Working pow(const Working& base, const Working& exponent);

inline std::int64_t Working::stored(int fractionDigits, bool round, std::int64_t modulus,
                                    bool keepSign) const {
  using detail::Int128;
  if (isFast()) [[likely]] {
    Int128 value;
    if (scale_ <= fractionDigits) {
      if (!detail::multiply128(mant_, detail::kPow10[fractionDigits - scale_], &value)) {
        return detail::WorkingSlowPath::stored(*this, fractionDigits, round, modulus, keepSign);
      }
    } else {
      const int drop = scale_ - fractionDigits;
      Int128 magnitude = mant_ < 0 ? -mant_ : mant_;
      // Half away from zero: add 5 at the first dropped digit, then cut.
      if (round && __builtin_add_overflow(magnitude, 5 * detail::kPow10[drop - 1], &magnitude)) {
        return detail::WorkingSlowPath::stored(*this, fractionDigits, round, modulus, keepSign);
      }
      magnitude = detail::dividePow10(magnitude, drop);
      value = mant_ < 0 ? -magnitude : magnitude;
    }
    if (value >= modulus || value <= -modulus) value %= modulus;  // high digits drop silently
    if (!keepSign && value < 0) value = -value;                   // unsigned keeps the magnitude
    return static_cast<std::int64_t>(value);
  }
  return detail::WorkingSlowPath::stored(*this, fractionDigits, round, modulus, keepSign);
}

enum class Signedness : bool { Unsigned, Signed };

// A stored number of a declared shape: IntegerDigits before the point,
// FractionDigits after it, signed or not, held as a scaled 64-bit integer.
// The only way back from Working is cut() or rounded(), mirroring "stored
// cut" and "stored rounded"; widening to Working loses nothing, so it is
// implicit.
//
// Example:
//   const Money interest = Money::rounded(balance * rate);   // 0.125 -> 0.13
//   Money::fromDigits("000123450").toString() == "1234.50"
template <int IntegerDigits, int FractionDigits, Signedness S = Signedness::Signed>
class FixedDecimal {
  static_assert(IntegerDigits >= 0 && FractionDigits >= 0, "digit counts are not negative");
  static_assert(IntegerDigits + FractionDigits >= 1, "a number has at least one digit");
  static_assert(IntegerDigits + FractionDigits <= 18, "scaled value must fit in int64");

 public:
  static constexpr int kIntegerDigits = IntegerDigits;
  static constexpr int kFractionDigits = FractionDigits;
  static constexpr int kWidth = IntegerDigits + FractionDigits;
  static constexpr bool kSigned = S == Signedness::Signed;
  // One more than the largest scaled magnitude: 10^kWidth.
  static constexpr std::int64_t kModulus = static_cast<std::int64_t>(detail::kPow10[kWidth]);

  constexpr FixedDecimal() = default;

  // Stores a working value: excess fraction digits cut off toward zero,
  // integer digits beyond IntegerDigits dropped, an unsigned target keeps
  // the magnitude.
  static FixedDecimal cut(const Working& w) {
    return FixedDecimal(w.stored(FractionDigits, false, kModulus, kSigned));
  }
  // The same, but first rounded half away from zero at the last kept digit.
  static FixedDecimal rounded(const Working& w) {
    return FixedDecimal(w.stored(FractionDigits, true, kModulus, kSigned));
  }
  // The number whose scaled value (value x 10^FractionDigits) is given,
  // under the same store rules: fromScaled(12345) of Money is 123.45.
  static constexpr FixedDecimal fromScaled(std::int64_t scaled) {
    if (scaled >= kModulus || scaled <= -kModulus) scaled %= kModulus;
    if (!kSigned && scaled < 0) scaled = -scaled;
    return FixedDecimal(scaled);
  }

  // Digit text of exactly kWidth ASCII digits, the point implied:
  // "012345678" -> 123456.78 for Money. Empty for anything else.
  static std::optional<FixedDecimal> parseDigits(std::string_view text) {
    if (text.size() != static_cast<std::size_t>(kWidth)) return std::nullopt;
    const auto scaled = detail::digitsValue(text);
    if (!scaled) return std::nullopt;
    return FixedDecimal(*scaled);
  }
  // The same for text the program made itself (a field entry always holds
  // kWidth digits); anything else is a programming error and throws
  // std::invalid_argument, in every build type.
  static FixedDecimal fromDigits(std::string_view text);

  // The magnitude as kWidth digits, zero-padded: the inverse of fromDigits.
  std::string digits() const {
    std::string text(kWidth, '0');
    std::uint64_t m = scaled_ < 0 ? -static_cast<std::uint64_t>(scaled_) : scaled_;
    for (int k = kWidth - 1; k >= 0 && m != 0; --k, m /= 10)
      text[k] = static_cast<char>('0' + m % 10);
    return text;
  }
  // The most characters writeText() writes: a sign, the digits, a leading 0
  // before the point of a number without integer digits, and the point.
  static constexpr int kMaxTextSize = kWidth + 3;

  // "-1234.50": sign when negative, all FractionDigits shown, no leading
  // zeros ("0.05"). Written at `out`, which has room for kMaxTextSize
  // characters, straight from the scaled integer; returns the end.
  char* writeText(char* out) const {
    const std::uint64_t magnitude =
        scaled_ < 0 ? -static_cast<std::uint64_t>(scaled_) : static_cast<std::uint64_t>(scaled_);
    constexpr auto kUnit = static_cast<std::uint64_t>(detail::kPow10[FractionDigits]);
    if (scaled_ < 0) *out++ = '-';
    out = writeWhole(out, magnitude / kUnit);
    if constexpr (FractionDigits > 0) {
      *out++ = '.';
      writePadded(out, magnitude % kUnit, FractionDigits);
      out += FractionDigits;
    }
    return out;
  }
  // The same text as a string.
  std::string toString() const {
    char text[kMaxTextSize];
    return std::string(text, writeText(text));
  }

  constexpr std::int64_t scaled() const { return scaled_; }
  constexpr bool isZero() const { return scaled_ == 0; }
  constexpr bool isNegative() const { return scaled_ < 0; }

  constexpr operator Working() const { return Working::fromScaled(scaled_, FractionDigits); }

  // A running total: target + value stored cut into the target.
  FixedDecimal& operator+=(const Working& w) { return *this = cut(Working(*this) + w); }
  FixedDecimal& operator-=(const Working& w) { return *this = cut(Working(*this) - w); }

  friend constexpr std::strong_ordering operator<=>(const FixedDecimal&,
                                                    const FixedDecimal&) = default;
  friend constexpr bool operator==(const FixedDecimal&, const FixedDecimal&) = default;

 private:
  constexpr explicit FixedDecimal(std::int64_t scaled) : scaled_(scaled) {}

  std::int64_t scaled_ = 0;  // value x 10^FractionDigits; |value| < 10^IntegerDigits
};

[[noreturn]] void throwBadDigits(std::string_view text, int width);

// Readable values in test failures (GoogleTest finds PrintTo by argument).
void PrintTo(const Working& value, std::ostream* out);
void printText(const std::string& text, std::ostream* out);
template <int I, int F, Signedness S>
void PrintTo(const FixedDecimal<I, F, S>& value, std::ostream* out) {
  printText(value.toString(), out);
}

template <int I, int F, Signedness S>
FixedDecimal<I, F, S> FixedDecimal<I, F, S>::fromDigits(std::string_view text) {
  if (auto value = parseDigits(text)) return *value;
  throwBadDigits(text, kWidth);
}

// The shapes the programs share.
using Money = FixedDecimal<7, 2, Signedness::Unsigned>;         // amounts, 9,999,999.99
using SignedMoney = FixedDecimal<7, 2, Signedness::Signed>;     // an amount that may go negative
using WideMoney = FixedDecimal<16, 2, Signedness::Signed>;      // totals that keep their full value
using WidePayment = FixedDecimal<9, 2, Signedness::Unsigned>;   // a payment of a wide principal
using RateFactor = FixedDecimal<1, 10, Signedness::Unsigned>;   // i, i_m and d
using Rate = FixedDecimal<2, 3, Signedness::Unsigned>;          // annual rate in percent, 99.999
using RateFraction = FixedDecimal<1, 4, Signedness::Unsigned>;  // annual rate / 100, truncated

// The whole number of a digit text such as a count field holds, read by the
// same parser as every stored shape: "0120" -> 120, "" -> 0. Empty for
// anything but ASCII digits, or more than 18 of them.
inline std::optional<std::int64_t> wholeNumber(std::string_view digits) {
  return detail::digitsValue(digits);
}

// The type's rules, checked by the compiler.
static_assert(!std::is_convertible_v<Working, Money>, "a store must say cut or rounded");
static_assert(!std::is_constructible_v<Working, double>, "no floating point");
static_assert(std::is_convertible_v<Money, Working>, "widening is lossless");
static_assert(std::is_convertible_v<int, Working>, "whole numbers are exact");
static_assert(!std::is_convertible_v<Money, Rate>, "between shapes only through Working");
static_assert(!std::is_convertible_v<int, Money>, "a whole number is stored, not converted");
static_assert(sizeof(Money) == sizeof(std::int64_t));

}  // namespace decimal
