#include "decimal/fixed_decimal.hpp"

#include <algorithm>
#include <boost/multiprecision/cpp_dec_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace decimal {

namespace {

namespace mp = boost::multiprecision;
using detail::Int128;
using detail::UInt128;

// Arbitrary width for the rare results that overflow 128 bits; the value
// scaled by 10^20. Results are brought back into 256 bits before storing.
using Big = mp::cpp_int;
// 50 significant digits for powers; expression templates off so that every
// `auto` holds a value.
using WideFloat = mp::number<mp::cpp_dec_float<50>, mp::et_off>;

constexpr int kFraction = Working::kFractionDigits;

const Big& pow10Big(int k) {
  static const std::array<Big, 80> table = [] {
    std::array<Big, 80> t;
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
  }();
  return table.at(static_cast<std::size_t>(k));
}

const Big& mask128() {
  static const Big mask = (Big(1) << 128) - 1;
  return mask;
}

}  // namespace

namespace detail {

// Helpers with access to the representation.
struct WorkingAccess {
  // The value x 10^20 as an exact integer.
  static Big toBig(const Working& w) {
    if (w.isFast()) return Big(w.mant_) * pow10Big(kFraction - w.scale_);
    Big magnitude = (Big(w.high_) << 128) | Big(static_cast<UInt128>(w.mant_));
    return w.negative_ ? Big(-magnitude) : magnitude;
  }

  // An integer that is a value x 10^20 (digits beyond already cut).
  static Working fromBig(const Big& scaled) {
    static const Big kFastLimit = (Big(1) << 127) - 1;
    const Big magnitude = abs(scaled);
    if (magnitude <= kFastLimit) {
      return Working::fromScaled(static_cast<Int128>(scaled), kFraction);
    }
    // Beyond 256 bits is far outside the working format (a size error);
    // the low-order bits are kept so the result is at least deterministic.
    Working w;
    w.scale_ = Working::kWide;
    w.negative_ = scaled < 0;
    w.mant_ = static_cast<Int128>(static_cast<UInt128>(magnitude & mask128()));
    w.high_ = static_cast<UInt128>((magnitude >> 128) & mask128());
    return w;
  }
};

Working WorkingSlowPath::add(const Working& a, const Working& b) {
  return WorkingAccess::fromBig(WorkingAccess::toBig(a) + WorkingAccess::toBig(b));
}

Working WorkingSlowPath::negate(const Working& a) {
  return WorkingAccess::fromBig(-WorkingAccess::toBig(a));
}

Working WorkingSlowPath::multiply(const Working& a, const Working& b) {
  // Both scaled by 10^20: the exact product is scaled by 10^40; cutting
  // back to 10^20 truncates toward zero, as cpp_int division does.
  return WorkingAccess::fromBig(WorkingAccess::toBig(a) * WorkingAccess::toBig(b) /
                                pow10Big(kFraction));
}

Working WorkingSlowPath::divide(const Working& a, const Working& b) {
  const Big divisor = WorkingAccess::toBig(b);
  if (divisor == 0) return Working{};
  return WorkingAccess::fromBig(WorkingAccess::toBig(a) * pow10Big(kFraction) / divisor);
}

std::strong_ordering WorkingSlowPath::compare(const Working& a, const Working& b) {
  const Big x = WorkingAccess::toBig(a);
  const Big y = WorkingAccess::toBig(b);
  if (x < y) return std::strong_ordering::less;
  if (y < x) return std::strong_ordering::greater;
  return std::strong_ordering::equal;
}

std::int64_t WorkingSlowPath::stored(const Working& w, int fractionDigits, bool round,
                                     std::int64_t modulus, bool keepSign) {
  const Big scaled = WorkingAccess::toBig(w);
  const bool negative = scaled < 0;
  Big magnitude = abs(scaled);
  const int drop = kFraction - fractionDigits;
  if (round && drop > 0) magnitude += 5 * pow10Big(drop - 1);
  magnitude /= pow10Big(drop);
  magnitude %= Big(modulus);
  auto value = static_cast<std::int64_t>(magnitude);
  return negative && keepSign ? -value : value;
}

}  // namespace detail

using detail::WorkingAccess;

std::optional<Working> Working::parse(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const auto point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (whole.size() > 20) return std::nullopt;
  Big scaled = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    scaled = scaled * 10 + (c - '0');
  }
  for (std::size_t k = 0; k < fraction.size(); ++k) {
    const char c = fraction[k];
    if (c < '0' || c > '9') return std::nullopt;
    if (k < static_cast<std::size_t>(kFraction)) scaled = scaled * 10 + (c - '0');
  }
  const auto kept = std::min<std::size_t>(fraction.size(), kFraction);
  scaled *= pow10Big(kFraction - static_cast<int>(kept));
  return WorkingAccess::fromBig(negative ? Big(-scaled) : scaled);
}

namespace {

constexpr UInt128 kUInt64Max = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kTen19 = 10'000'000'000'000'000'000ULL;

UInt128 pow10Unsigned(int k) { return static_cast<UInt128>(detail::kPow10[k]); }

// The last `count` digits of `v`, zero-padded, into out[0 .. count).
// 64-bit arithmetic for all but the high part of a value beyond 64 bits.
void writeDigits(UInt128 v, char* out, int count) {
  char* p = out + count;
  while (count > 0) {
    std::uint64_t chunk;
    int n;
    if (v > kUInt64Max) {
      chunk = static_cast<std::uint64_t>(v % kTen19);
      v /= kTen19;
      n = std::min(count, 19);
    } else {
      chunk = static_cast<std::uint64_t>(v);
      v = 0;
      n = count;
    }
    for (int k = 0; k < n; ++k, chunk /= 10) *--p = static_cast<char>('0' + chunk % 10);
    count -= n;
  }
}

// The digits of a non-negative wide number, zero-padded into out[0 .. count);
// the number has at most `count` digits.
void writeDigits(const Big& v, char* out, int count) {
  if (v == 0) {
    std::memset(out, '0', static_cast<std::size_t>(count));
    return;
  }
  const std::string text = v.str();
  const auto pad = static_cast<std::size_t>(count) - text.size();
  std::memset(out, '0', pad);
  std::memcpy(out + pad, text.data(), text.size());
}

constexpr int kMaxTextFraction = 40;
// A wide value has at most 58 integer digits (2^256 / 10^20 < 10^58).
constexpr int kMaxTextWhole = 60;

}  // namespace

bool Working::writeMagnitude(char* out, int integerDigits, int fractionDigits) const {
  if (integerDigits < 0 || fractionDigits < 0 || fractionDigits > kMaxTextFraction) {
    throw std::invalid_argument("digit counts out of range");
  }
  if (isFast()) [[likely]] {
    const UInt128 magnitude =
        mant_ < 0 ? -static_cast<UInt128>(mant_) : static_cast<UInt128>(mant_);
    UInt128 whole;
    UInt128 fraction;
    if (magnitude <= kUInt64Max && scale_ <= 19) {  // every stored number
      const auto m = static_cast<std::uint64_t>(magnitude);
      const auto unit = static_cast<std::uint64_t>(detail::kPow10[scale_]);
      whole = m / unit;
      fraction = m % unit;
    } else {
      whole = magnitude / pow10Unsigned(scale_);
      fraction = magnitude % pow10Unsigned(scale_);
    }
    // 10^39 exceeds every 128-bit value: that many digits always hold it.
    if (integerDigits < 39 && whole >= pow10Unsigned(integerDigits)) return false;
    writeDigits(whole, out, integerDigits);
    char* fractionOut = out + integerDigits;
    if (scale_ >= fractionDigits) {
      writeDigits(fraction / pow10Unsigned(scale_ - fractionDigits), fractionOut, fractionDigits);
    } else {
      writeDigits(fraction, fractionOut, scale_);
      std::memset(fractionOut + scale_, '0', static_cast<std::size_t>(fractionDigits - scale_));
    }
    return true;
  }
  const Big magnitude = abs(WorkingAccess::toBig(*this));  // the value x 10^20
  const Big whole = magnitude / pow10Big(kFraction);
  Big fraction = magnitude % pow10Big(kFraction);
  if (integerDigits < kMaxTextWhole && whole >= pow10Big(integerDigits)) return false;
  if (fractionDigits <= kFraction) {
    fraction /= pow10Big(kFraction - fractionDigits);
  } else {
    fraction *= pow10Big(fractionDigits - kFraction);
  }
  writeDigits(whole, out, integerDigits);
  writeDigits(fraction, out + integerDigits, fractionDigits);
  return true;
}

std::string Working::magnitudeText(int fractionDigits) const {
  if (fractionDigits < 0 || fractionDigits > kMaxTextFraction) {
    throw std::invalid_argument("fraction digits out of range");
  }
  std::array<char, kMaxTextWhole + kMaxTextFraction> digits;
  writeMagnitude(digits.data(), kMaxTextWhole, fractionDigits);  // always fits
  int first = 0;
  while (first < kMaxTextWhole - 1 && digits[first] == '0') ++first;
  std::string text;
  text.reserve(static_cast<std::size_t>(kMaxTextWhole - first + 1 + fractionDigits));
  text.append(digits.data() + first, digits.data() + kMaxTextWhole);
  if (fractionDigits > 0) {
    text += '.';
    text.append(digits.data() + kMaxTextWhole, static_cast<std::size_t>(fractionDigits));
  }
  return text;
}

std::string Working::toString() const {
  std::string text = magnitudeText(kFraction);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (isNegative()) text.insert(0, 1, '-');
  return text;
}

namespace {

WideFloat toWideFloat(const Working& w) { return WideFloat(w.toString()); }

// The float value cut after the 20th fraction digit; a size error (beyond
// the working format's integer digits) yields 0.
Working fromWideFloat(const WideFloat& f) {
  if (mp::isnan(f) || mp::isinf(f) || abs(f) >= WideFloat("1e21")) return Working{};
  return WorkingAccess::fromBig(static_cast<Big>(f * WideFloat("1e20")));
}

}  // namespace

Working pow(const Working& base, const Working& exponent) {
  const Working whole = Working::parse(exponent.magnitudeText(0)).value_or(Working{});
  const bool integral = (exponent.isNegative() ? -whole : whole) == exponent;
  if (integral && exponent == Working(0)) return base.isZero() ? Working{} : Working(1);
  if (integral && exponent == Working(1)) return base;
  if (base.isZero()) return Working{};  // 0 ^ e > 0 is 0; 0 ^ e <= 0 is a size error
  if (integral) {
    const Big n = WorkingAccess::toBig(exponent) / pow10Big(kFraction);
    if (abs(n) > 1'000'000) return Working{};  // far beyond the working format either way
    return fromWideFloat(mp::pow(toWideFloat(base), static_cast<int>(n)));
  }
  if (base.isNegative()) return Working{};  // no real fractional power of a negative base
  return fromWideFloat(mp::exp(toWideFloat(exponent) * mp::log(toWideFloat(base))));
}

void throwBadDigits(std::string_view text, int width) {
  throw std::invalid_argument("digit text \"" + std::string(text) + "\" is not " +
                              std::to_string(width) + " digits");
}

void printText(const std::string& text, std::ostream* out) { *out << text; }

void PrintTo(const Working& value, std::ostream* out) { *out << value.toString(); }

}  // namespace decimal
