#pragma once

// Decimal digits of whole numbers, written by hand two at a time from a
// table. Every amount the programs print is a scaled integer, so this is all
// the conversion an amount needs: the writers of long schedules spend their
// time here, never in a general number-to-text conversion.
//
// Example:
//   char text[20];
//   char* end = decimal::writeWhole(text, 5145);   // "5145", end == text + 4
//   decimal::writePadded(text, 7, 3);              // "007"

#include <array>
#include <cstdint>
#include <cstring>

namespace decimal {

namespace detail {

// "00" "01" ... "99": two digits per division by 100.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> t{};
  for (int k = 0; k < 100; ++k) {
    t[static_cast<std::size_t>(2 * k)] = static_cast<char>('0' + k / 10);
    t[static_cast<std::size_t>(2 * k + 1)] = static_cast<char>('0' + k % 10);
  }
  return t;
}();

}  // namespace detail

// The last `count` digits of `value`, zero-padded, into out[0 .. count).
// A count beyond the value's digits gives leading zeros (20 digits of 7 are
// nineteen zeros and a 7).
inline void writePadded(char* out, std::uint64_t value, int count) {
  char* p = out + count;
  while (count >= 2) {
    p -= 2;
    std::memcpy(p, &detail::kDigitPairs[2 * (value % 100)], 2);
    value /= 100;
    count -= 2;
  }
  if (count == 1) *--p = static_cast<char>('0' + value % 10);
}

// The digits of `value` without leading zeros ("0" for 0) at `out`, which
// has room for 20; returns the end.
inline char* writeWhole(char* out, std::uint64_t value) {
  int count = 1;
  for (std::uint64_t rest = value / 10; rest != 0; rest /= 10) ++count;
  writePadded(out, value, count);
  return out + count;
}

}  // namespace decimal
