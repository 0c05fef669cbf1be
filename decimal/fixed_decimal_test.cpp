/*
 * Tests for the decimal library, which keeps amounts as scaled integers in fixed shapes with set
 * counts of integer and fraction digits, and does its arithmetic in a Working format holding 20
 * fraction digits. Text is parsed into Working, combined there, then stored into a shape either
 * cut (truncated) or rounded half away from zero, and printed as a decimal string or as
 * fixed-width digit text. Stores drop any high-order digits that do not fit. Working results too
 * large for 128 bits take a wide path and must agree with the narrow one. The pow function is held
 * to 18 significant digits.
 */
#include "decimal/fixed_decimal.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>

namespace decimal {
namespace {

// Parses test text that must be valid. On failure the EXPECT records the text and a default
// Working is returned, so the test goes on instead of throwing from value().
Working w(std::string_view text) {
  const auto value = Working::parse(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(Working{});
}

// Half away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13. A rounded result of zero
// prints without a sign ("-0.004" gives "0.00"). The last case is cut to 20 fraction digits at
// parse time before rounding to 2.
TEST(FixedDecimal, StoresCutOrRoundedHalfAwayFromZero) {
  struct Case {
    std::string_view value;
    bool round;
    std::string_view stored;
  };
  constexpr Case kCases[] = {
      {"0.125", true, "0.13"},
      {"-0.125", true, "-0.13"},
      {"2.345", true, "2.35"},
      {"-2.345", true, "-2.35"},
      {"2.3449999", true, "2.34"},
      {"2.349", false, "2.34"},
      {"-2.349", false, "-2.34"},
      {"0.004", true, "0.00"},
      {"0.005", true, "0.01"},
      {"9.995", true, "10.00"},
      {"-0.004", true, "0.00"},
      {"7", false, "7.00"},
      {"0.12345678901234567895", true, "0.12"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    // The round flag picks rounded() or cut() for the same parsed value.
    const auto stored = c.round ? SignedMoney::rounded(w(c.value)) : SignedMoney::cut(w(c.value));
    EXPECT_EQ(stored.toString(), c.stored);
  }
}

// Money holds seven integer digits, so 12345678.90 keeps 2345678.90. Rounding 9999999.995 gives
// 10000000.00, whose leading 1 falls out of the field and leaves 0.00. Unsigned shapes store the
// magnitude of a negative input. FixedDecimal's first argument counts integer digits, so <2,0>
// keeps the last two, giving -34.
TEST(FixedDecimal, DropsHighOrderDigitsSilentlyAndUnsignedKeepsTheMagnitude) {
  EXPECT_EQ(Money::cut(w("12345678.90")).toString(), "2345678.90");
  EXPECT_EQ(Money::cut(w("10000000.00")).toString(), "0.00");
  EXPECT_EQ(SignedMoney::cut(w("-12345678.90")).toString(), "-2345678.90");
  EXPECT_EQ(Money::cut(w("-5.5")).toString(), "5.50");
  EXPECT_EQ(Money::rounded(w("-0.125")).toString(), "0.13");
  EXPECT_EQ(Money::rounded(w("9999999.995")).toString(), "0.00");  // the carry leaves the field
  EXPECT_EQ((FixedDecimal<2, 0>::cut(w("-1234")).toString()), "-34");
  // Far beyond 128 bits: the store still keeps the low-order digits.
  EXPECT_EQ(Money::cut(w("98765432109876543210.98765")).toString(), "6543210.98");
}

// digits() is the unsigned digit text with the point implied, integer and fraction digits
// together. Money is 9 digits: "012345678" is 123456.78. Rate is 5 digits with 3 of them fraction.
TEST(FixedDecimal, DigitTextRoundTripsWithTheImpliedPoint) {
  const Money m = Money::fromDigits("012345678");
  EXPECT_EQ(m.toString(), "123456.78");
  EXPECT_EQ(m.digits(), "012345678");
  EXPECT_EQ(Rate::fromDigits("05000").toString(), "5.000");
  EXPECT_EQ(Rate::fromDigits("30000").digits(), "30000");
  EXPECT_EQ(SignedMoney::cut(w("-1.5")).digits(), "000000150");  // the magnitude only
  EXPECT_EQ(Money{}.digits(), "000000000");
  EXPECT_EQ((FixedDecimal<4, 0>::cut(5148).digits()), "5148");
}

// The writers of long schedules write amounts straight from the scaled
// integer; the text must be exactly what the working format's own text of the
// same value gives, at every sign, size and shape.
TEST(FixedDecimal, WritesItsTextStraightFromTheScaledInteger) {
  struct Case {
    std::string text;      // what writeText() gives
    std::string expected;  // the value's text through the working format
  };
  // The reference text: a sign taken from isNegative(), then Working's magnitude text at the
  // shape's own fraction count.
  const auto viaWorking = [](const auto& value) {
    using Shape = std::remove_cvref_t<decltype(value)>;
    return (value.isNegative() ? "-" : "") + Working(value).magnitudeText(Shape::kFractionDigits);
  };
  // writeText fills a stack buffer of the shape's largest text size and returns the length
  // written.
  const auto written = [](const auto& value) {
    using Shape = std::remove_cvref_t<decltype(value)>;
    char text[Shape::kMaxTextSize];
    return std::string(text, value.writeText(text));
  };
  const auto both = [&](const auto& value) { return Case{written(value), viaWorking(value)}; };
  // Covers zero, the smallest unit, full fields at both signs, the rate shapes, a shape with no
  // fraction digits and one with no integer digits.
  const Case kCases[] = {
      both(Money{}),
      both(Money::fromScaled(1)),
      both(Money::fromScaled(10)),
      both(Money::fromScaled(999'999'999)),
      both(SignedMoney::fromScaled(-1)),
      both(SignedMoney::fromScaled(-999'999'999)),
      both(WideMoney::fromScaled(999'999'999'999'999'999)),
      both(WideMoney::fromScaled(-999'999'999'999'999'999)),
      both(Rate::fromScaled(5'000)),
      both(RateFactor::fromScaled(9'501'670)),
      both(RateFraction::fromScaled(500)),
      both(FixedDecimal<18, 0>::fromScaled(999'999'999'999'999'999)),
      both(FixedDecimal<0, 4>::fromScaled(5)),
      both(FixedDecimal<4, 0>{}),
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.text, c.expected);
  }
  // RateFactor has ten fraction digits, so scaled 9501670 prints as 0.0009501670. A
  // zero-integer-digit shape still prints a leading "0.".
  EXPECT_EQ(Money{}.toString(), "0.00");
  EXPECT_EQ(SignedMoney::fromScaled(-5).toString(), "-0.05");
  EXPECT_EQ(WideMoney::fromScaled(-999'999'999'999'999'999).toString(), "-9999999999999999.99");
  EXPECT_EQ(RateFactor::fromScaled(9'501'670).toString(), "0.0009501670");
  EXPECT_EQ((FixedDecimal<0, 4>::fromScaled(5).toString()), "0.0005");
  EXPECT_EQ((FixedDecimal<18, 0>::fromScaled(120).toString()), "120");
}

// writeWhole writes without leading zeros and returns its length. writePadded writes exactly count
// digits, zero-padded on the left, and keeps only the low-order ones: 100 at count 2 gives "00".
// The 24-byte buffer covers the 22-digit case.
TEST(Digits, WholeNumbersWithoutLeadingZerosAndPaddedOnesToTheirCount) {
  struct Case {
    std::uint64_t value;
    std::string_view whole;
    int count;
    std::string_view padded;
  };
  constexpr Case kCases[] = {
      {0, "0", 1, "0"},
      {0, "0", 3, "000"},
      {9, "9", 2, "09"},
      {10, "10", 2, "10"},
      {99, "99", 5, "00099"},
      {100, "100", 2, "00"},  // only the last `count` digits
      {5'145, "5145", 4, "5145"},
      {18'446'744'073'709'551'615u, "18446744073709551615", 22, "0018446744073709551615"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.whole);
    char text[24];
    EXPECT_EQ(std::string(text, writeWhole(text, c.value)), c.whole);
    writePadded(text, c.value, c.count);
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(c.count)), c.padded);
  }
}

// Money digit text must be exactly nine ASCII digits, with no sign and no point. parseDigits
// reports any other text as an empty optional, and fromDigits throws std::invalid_argument for it.
TEST(FixedDecimal, RefusesDigitTextOfTheWrongShape) {
  for (std::string_view text :
       {"", "12345678", "0123456789", "01234567x", "-12345678", "0123456.8"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Money::parseDigits(text).has_value());
    EXPECT_THROW(Money::fromDigits(text), std::invalid_argument);
  }
}

TEST(FixedDecimal, ComparesNumericallyWithinAndAcrossShapes) {
  EXPECT_LT(Money::fromDigits("000000099"), Money::fromDigits("000000100"));
  EXPECT_EQ(Money::fromDigits("000000100"), Money::cut(1));
  // A stored value also compares directly with a Working, as in 0.10 against 0.1.
  EXPECT_GT(SignedMoney::cut(0), SignedMoney::cut(w("-0.01")));
  // Across shapes the comparison goes through the working format.
  EXPECT_TRUE(Working(Money::cut(1)) == Working(Rate::fromDigits("01000")));
  EXPECT_TRUE(Rate::fromDigits("05000") < Money::cut(w("5.01")));
  EXPECT_TRUE(Money::cut(w("0.10")) == w("0.1"));
}

// Adding to WideMoney never narrows to Money: 9999999.99 twice is 19999999.98. Subtracting a
// Working from Money stores the result cut: 1.00 - 0.015 = 0.985, stored as 0.98.
TEST(FixedDecimal, RunningTotalAddsAndStoresCut) {
  WideMoney total;
  total += Money::fromDigits("999999999");
  total += Money::fromDigits("999999999");
  EXPECT_EQ(total.toString(), "19999999.98");  // wider than Money, so nothing drops
  Money small = Money::fromDigits("000000100");
  small -= w("0.015");
  EXPECT_EQ(small.toString(), "0.98");  // 0.985 cut
}

// Every result is truncated toward zero at 20 fraction digits, and division by zero gives 0 rather
// than failing. The large operands scale to about 10^40, past 128 bits.
TEST(Working, ArithmeticKeepsTwentyFractionDigitsCutTowardZero) {
  struct Case {
    std::string_view a;
    char op;
    std::string_view b;
    std::string_view result;
  };
  constexpr Case kCases[] = {
      {"1", '/', "3", "0.33333333333333333333"},
      {"2", '/', "3", "0.66666666666666666666"},  // never rounded
      {"-1", '/', "3", "-0.33333333333333333333"},
      {"1", '/', "0", "0"},
      {"0", '/', "0", "0"},
      {"0.1", '+', "0.2", "0.3"},
      {"0.1", '-', "0.25", "-0.15"},
      {"0.00000000001", '*', "0.00000000001", "0"},  // 1e-22 cut away
      {"0.12345678901234567890", '*', "0.5", "0.06172839450617283945"},
      {"-0.12345678901234567891", '*', "0.5", "-0.06172839450617283945"},
      {"2", '/', "12", "0.16666666666666666666"},
      {"0.1", '/', "12", "0.00833333333333333333"},
      // Results that need more than 128 bits take the wide path and agree.
      {"99999999999999999998.99999999999999999999", '+', "0.00000000000000000001",
       "99999999999999999999"},
      {"99999999999999999999.99999999999999999999", '-',
       "99999999999999999999.99999999999999999999", "0"},
      {"99999999999999999999.99999999999999999999", '/', "3",
       "33333333333333333333.33333333333333333333"},
      {"12345678901234567890.12345678901234567890", '*', "1",
       "12345678901234567890.1234567890123456789"},
      {"12345678901234567890.1234567890123456789", '*', "0.001",
       "12345678901234567.89012345678901234567"},
      {"1", '/', "0.00000000000000000003", "33333333333333333333.33333333333333333333"},
      {"-1", '/', "0.00000000000000000003", "-33333333333333333333.33333333333333333333"},
      {"123456789012345678", '*', "123", "15185185048518518394"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + std::string(c.b));
    const Working a = w(c.a);
    const Working b = w(c.b);
    // Any op other than '+', '-' or '*' divides.
    const Working r = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : a / b;
    EXPECT_EQ(r.toString(), c.result);
    // Comparing with the parsed expected text checks the value as well as its printing.
    EXPECT_EQ(r, w(c.result));
  }
}

TEST(Working, WideValuesComeBackToTheirExactValue) {
  // Scaled by 10^20 this is 10^40 - 1, above 2^128 (about 3.4e38), so every step here uses the
  // wide form.
  const Working big = w("99999999999999999999.99999999999999999999");
  EXPECT_EQ((big + 1) - 1, big);
  EXPECT_EQ(big / big, Working(1));
  EXPECT_LT(w("1"), big);
  EXPECT_GT(-w("1"), -big);
  EXPECT_TRUE(big.isNegative() == false && (-big).isNegative());
  // Cutting into SignedMoney keeps the low seven integer digits and the sign: -9999999.99.
  EXPECT_EQ(SignedMoney::cut(-big).toString(), "-9999999.99");
}

// The same value as a stored number widens to: the mantissa with only the
// fraction digits the text has ("1234.5" is 12345 at scale 1), where parse()
// always gives 20 fraction digits. Both must print alike.
Working asScaled(std::string_view text) {
  // Expects plain digits with an optional leading '-' and at most one point. There is no check for
  // '+', spaces or an empty string.
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  detail::Int128 mantissa = 0;
  int scale = 0;
  bool fraction = false;
  for (char c : text) {
    if (c == '.') {
      fraction = true;
      continue;
    }
    // All digits go into the mantissa. The longest case has 38 digits, which still fits Int128,
    // since 10^38 < 2^127.
    mantissa = mantissa * 10 + (c - '0');
    // Only digits after the point raise the scale: "12.349" becomes 12349 at scale 3.
    if (fraction) ++scale;
  }
  return Working::fromScaled(negative ? -mantissa : mantissa, scale);
}

// writeMagnitude writes integerDigits + fractionDigits digits of the magnitude, zero-padded and
// with the fraction cut. It returns false when the integer part needs more digits, so "0.5" fits
// 0+0 (its cut whole part is 0) but "1" fails 0+2.
TEST(Working, WritesTheMagnitudeAsFixedDigitsOrSaysItDoesNotFit) {
  struct Case {
    std::string_view value;
    int integerDigits;
    int fractionDigits;
    std::optional<std::string_view> digits;  // empty: the integer part does not fit
  };
  const Case kCases[] = {
      {"1234.5", 7, 2, "000123450"},
      {"-1234.5", 7, 2, "000123450"},  // only the magnitude
      {"12.349", 7, 2, "000001234"},   // cut, never rounded
      {"0", 3, 2, "00000"},
      {"0", 0, 0, ""},
      {"0.5", 0, 1, "5"},
      {"0.5", 0, 0, ""},
      {"1", 0, 2, std::nullopt},
      {"999", 3, 0, "999"},  // exactly the width
      {"1000", 3, 0, std::nullopt},
      {"9999999.999", 7, 2, "999999999"},
      {"10000000", 7, 2, std::nullopt},
      {"0.00000000000000000001", 1, 20, "000000000000000000001"},
      {"0.12345678901234567891", 0, 10, "1234567890"},
      // Beyond 64 bits, still in 128.
      {"18446744073709551616", 20, 0, "18446744073709551616"},
      {"18446744073709551616", 19, 0, std::nullopt},
      {"1234567890123456789.1234567890123456789", 19, 19, "12345678901234567891234567890123456789"},
  };
  for (const auto& c : kCases) {
    // Each case runs twice, once with 20 fraction digits from parse and once at the text's own
    // scale.
    for (const Working value : {w(c.value), asScaled(c.value)}) {
      SCOPED_TRACE(std::string(c.value) + " as " + std::to_string(c.integerDigits) + "+" +
                   std::to_string(c.fractionDigits) + " from " + value.toString());
      // Pre-filled with '#' so a position left unwritten shows up in the comparison.
      std::string out(static_cast<std::size_t>(c.integerDigits + c.fractionDigits), '#');
      const bool fits = value.writeMagnitude(out.data(), c.integerDigits, c.fractionDigits);
      // ASSERT ends the case on a fit mismatch so the contents are not compared.
      ASSERT_EQ(fits, c.digits.has_value());
      if (fits) {
        EXPECT_EQ(out, *c.digits);
      }
    }
  }
}

TEST(Working, WritesWideValuesTooAndRefusesDigitCountsOutOfRange) {
  // 10^40 - 10^-20: far beyond 128 bits once scaled.
  const Working wide = w("99999999999999999999.99999999999999999999");
  std::string out(22, '#');
  // 22 digits: twenty nines of integer part plus the fraction cut to two.
  ASSERT_TRUE(wide.writeMagnitude(out.data(), 20, 2));
  EXPECT_EQ(out, "9999999999999999999999");
  EXPECT_FALSE(wide.writeMagnitude(out.data(), 19, 2));
  EXPECT_EQ((-wide).magnitudeText(3), "99999999999999999999.999");
  // 10^30 with no fraction digits: a whole part wider than 64 bits.
  const Working big = Working(10'000'000'000) * 10'000'000'000 * 10'000'000'000;
  EXPECT_EQ(big.toString(), "1" + std::string(30, '0'));
  // 10^40, past the working format's integer digits yet held exactly in the wide form.
  EXPECT_EQ((big * 10'000'000'000).toString(), "1" + std::string(40, '0'));
  EXPECT_EQ(w("0.5").magnitudeText(0), "0");
  // magnitudeText accepts 0 to 40 fraction digits. Counts of 41 or -1 throw, as does a negative
  // count for writeMagnitude.
  EXPECT_EQ(Working(7).magnitudeText(40), "7." + std::string(40, '0'));
  EXPECT_THROW(Working(7).magnitudeText(41), std::invalid_argument);
  EXPECT_THROW(Working(7).magnitudeText(-1), std::invalid_argument);
  EXPECT_THROW(Working(7).writeMagnitude(out.data(), -1, 0), std::invalid_argument);
}

// parse takes an optional sign, and digits may be missing on one side of the point. Text that is
// empty, a bare sign or point, has two points, an exponent, whitespace, or more than 20 integer
// digits is refused. Fraction digits past 20 are cut. toString drops trailing zeros and a bare
// point, and -0 prints as 0.
TEST(Working, ParsesDecimalTextAndPrintsItShortest) {
  struct Case {
    std::string_view text;
    std::optional<std::string_view> printed;
  };
  const Case kCases[] = {
      {"0.125", "0.125"},
      {"-0.50", "-0.5"},
      {"+7", "7"},
      {".5", "0.5"},
      {"5.", "5"},
      {"-0", "0"},
      {"0.123456789012345678919", "0.12345678901234567891"},  // cut after 20
      {"12345678901234567890", "12345678901234567890"},
      {"123456789012345678901", std::nullopt},  // 21 integer digits
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e5", std::nullopt},
      {" 1", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const auto parsed = Working::parse(c.text);
    ASSERT_EQ(parsed.has_value(), c.printed.has_value());
    if (parsed) {
      EXPECT_EQ(parsed->toString(), *c.printed);
    }
  }
}

TEST(Working, PowersAreCorrectToEighteenSignificantDigits) {
  struct Case {
    std::string_view base;
    std::string_view exponent;
    std::string_view expected;  // the exact value cut after 20 fraction digits
  };
  constexpr Case kCases[] = {
      {"1.0625", "0.16666666666666666666", "1.01015532245261026374"},
      {"1.03", "-50", "0.22810707978975378357"},
      {"1.15", "198", "1042731251792.52840045081396952541"},
      {"1.15", "-198", "0.00000000000095901988"},
      {"1.03", "0.03846153846153846153", "1.00113752349892715161"},
      {"2", "0.5", "1.41421356237309504880"},
      {"2", "10", "1024"},
      {"2", "-2", "0.25"},
      {"-2", "3", "-8"},
      {"0.00833333333333333333", "1", "0.00833333333333333333"},  // x ^ 1 is x exactly
      {"1.5", "0", "1"},
      {"0", "5", "0"},
      // Size errors yield 0.
      {"0", "0", "0"},
      {"0", "-1", "0"},
      {"-2", "0.5", "0"},
      {"10", "25", "0"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.base) + " ^ " + std::string(c.exponent));
    const Working got = pow(w(c.base), w(c.exponent));
    const Working want = w(c.expected);
    // The absolute difference, taken by branching so it never goes negative.
    const Working error = got > want ? got - want : want - got;
    // 18 significant digits, and never more than one unit of the 20th
    // fraction digit for results near 1.
    const Working bound = want * w("0.000000000000000001");
    // Passes within one unit of the 20th fraction digit, or within a relative 1e-18 of the
    // expected value for large results. The size-error cases (0^0, 0^-1, a negative base to a
    // fractional power, 10^25) must give exactly 0.
    EXPECT_TRUE(error <= w("0.00000000000000000001") || error <= bound)
        << got.toString() << " vs " << want.toString();
  }
}

TEST(Working, MonthlyFactorOfTwelveAndAHalfPercentUsesTheCutExponent) {
  // 2/12 cut to 20 digits ends in ...66, not ...67, and pow uses that cut exponent.
  const Working exponent = Working(2) / 12;
  EXPECT_EQ(exponent.toString(), "0.16666666666666666666");
  // 1 + 0.125/2 = 1.0625, whose power is 1.01015532245261...; minus 1, rounded half away at ten
  // digits, 0.01015532245 becomes 0.0101553225.
  const auto factor = RateFactor::rounded(pow(1 + w("0.125") / 2, exponent) - 1);
  EXPECT_EQ(factor.toString(), "0.0101553225");
  EXPECT_EQ(RateFactor::rounded(Working(1) / 3).toString(), "0.3333333333");
}

}  // namespace
}  // namespace decimal
