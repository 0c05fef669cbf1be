#include "decimal/edit_mask.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace decimal {
namespace {

Working w(std::string_view text) {
  const auto value = Working::parse(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(Working{});
}

// The value as a stored number widens to: only the fraction digits the text
// has ("1234.5" is 12345 at scale 1), where parse() always gives 20.
Working asScaled(std::string_view text) {
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::int64_t mantissa = 0;
  int scale = 0;
  bool fraction = false;
  for (char c : text) {
    if (c == '.') {
      fraction = true;
      continue;
    }
    mantissa = mantissa * 10 + (c - '0');
    if (fraction) ++scale;
  }
  return Working::fromScaled(negative ? -mantissa : mantissa, scale);
}

TEST(EditMask, FormatsEveryMaskOfThePrograms) {
  struct Case {
    const EditMask& mask;
    std::string_view value;
    std::string_view shown;
  };
  const Case kCases[] = {
      {kDollarAmountMask, "1234.5", "$    1,234.50"},
      {kDollarAmountMask, "0", "$         .00"},
      {kDollarAmountMask, "9999999.99", "$9,999,999.99"},
      {kAmountMask, "0", "         .00"},
      {kAmountMask, "0.07", "         .07"},
      {kAmountMask, "1000000", "1,000,000.00"},
      {kAmountMask, "1234.5", "    1,234.50"},
      {kAmountMask, "100000", "  100,000.00"},
      {kAmountMask, "999.99", "      999.99"},
      {kAmountMask, "-89836.47", "   89,836.47"},  // only the magnitude shows
      {kAmountMask, "12.349", "       12.34"},     // extra fraction digits are cut
      {kRateFactorMask, "0.0041239154", "0.0041239154"},
      {kRateFactorMask, "0", "0.0000000000"},
      {kRateMask, "12.5", "12.500"},
      {kRateMask, "5.25", " 5.250"},
      {kRateMask, "0", "  .000"},
      {kPageMask, "0", "  0"},
      {kPageMask, "7", "  7"},
      {kPageMask, "120", "120"},
      {kYearsMask, "5", " 5"},
      {kYearsMask, "25", "25"},
      {kCountMask, "0", "    "},
      {kCountMask, "60", "  60"},
      {kCountMask, "5148", "5148"},
      {kSmallCountMask, "0", "  "},
      {kSmallCountMask, "7", " 7"},
      {kEntryAmountMask, "123456.78", "012345678"},
      {kEntryAmountMask, "0.01", "000000001"},
      {kEntryAmountMask, "0", "         "},
      {kEntryRateMask, "6", "06000"},
      {kEntryRateMask, "0", "     "},
      {kGridPrincipalMask, "0", "        "},
      {kGridPrincipalMask, "100000", "  100000"},
      {kGridPrincipalMask, "10299996", "10299996"},
      {kGridRateMask, "0", "      "},
      {kGridRateMask, "10.125", "10.125"},
      {kGridRateMask, "5", " 5.000"},
      {kGridPaymentMask, "0", "        "},
      {kGridPaymentMask, "894.49", "  894.49"},
      {kGridPaymentMask, "0.5", "     .50"},
      {kGridPaymentMask, "53899.32", "53899.32"},
      // Exactly the mask's width, and digits cut away past it.
      {kGridPaymentMask, "99999.99", "99999.99"},
      {kGridPaymentMask, "99999.999", "99999.99"},
      {kAmountMask, "9999999.999", "9,999,999.99"},
      {kRateFactorMask, "9.99999999999", "9.9999999999"},
      // Not zero, but nothing left once cut: shown as zero, or blank.
      {kAmountMask, "0.009", "         .00"},
      {kGridPaymentMask, "0.009", "        "},
      {kCountMask, "0.5", "    "},
      {kPageMask, "0.5", "  0"},
  };
  for (const auto& c : kCases) {
    // Both as parsed (20 fraction digits) and as a stored number widens.
    for (const Working value : {w(c.value), asScaled(c.value)}) {
      SCOPED_TRACE(std::string(c.mask.picture()) + " with " + std::string(c.value) + " from " +
                   value.toString());
      const std::string shown = c.mask.format(value);
      EXPECT_EQ(shown, c.shown);
      EXPECT_EQ(shown.size(), static_cast<std::size_t>(c.mask.width()));
    }
  }
}

// A value too wide for its mask used to lose its leading digits and show a
// plausible but wrong amount; it now shows a field of asterisks.
TEST(EditMask, FillsTheFieldWithAsterisksWhenTheIntegerDigitsDoNotFit) {
  struct Case {
    const EditMask& mask;
    std::string_view value;
  };
  const Case kCases[] = {
      {kAmountMask, "10000000"},       {kAmountMask, "12345678.90"},
      {kDollarAmountMask, "10000000"}, {kYearsMask, "100"},
      {kCountMask, "10000"},           {kSmallCountMask, "100"},
      {kGridPaymentMask, "100000"},    {kGridPrincipalMask, "100000000"},
      {kGridRateMask, "100"},          {kEntryAmountMask, "10000000"},
      {kRateFactorMask, "10"},         {kAmountMask, "-10000000"},
  };
  for (const auto& c : kCases) {
    for (const Working value : {w(c.value), asScaled(c.value)}) {
      SCOPED_TRACE(std::string(c.mask.picture()) + " with " + std::string(c.value) + " from " +
                   value.toString());
      EXPECT_EQ(c.mask.format(value), std::string(c.mask.width(), '*'));
    }
  }
  // The largest value that fits still shows in full.
  EXPECT_EQ(kAmountMask.format(w("9999999.99")), "9,999,999.99");
  EXPECT_EQ(kYearsMask.format(99), "99");
}

// Values too large for a 128-bit mantissa take the wide path and follow the
// same rules: asterisks when they do not fit, every digit when they do.
TEST(EditMask, FormatsValuesBeyondOneHundredTwentyEightBits) {
  const Working wide = w("99999999999999999999.99999999999999999999");
  EXPECT_EQ(kAmountMask.format(wide), std::string(12, '*'));
  EXPECT_EQ(kAmountMask.format(-wide), std::string(12, '*'));
  constexpr EditMask kTwentyDigits{"ZZZZZZZZZZZZZZZZZZZZ.99"};
  constexpr EditMask kNineteenDigits{"ZZZZZZZZZZZZZZZZZZZ.99"};
  EXPECT_EQ(kTwentyDigits.format(wide), "99999999999999999999.99");
  EXPECT_EQ(kNineteenDigits.format(wide), std::string(22, '*'));
  // 2^64 exactly: beyond 64 bits, still a 128-bit mantissa.
  const Working twoTo64 = Working(4'294'967'296) * 4'294'967'296;
  EXPECT_EQ(kTwentyDigits.format(twoTo64), "18446744073709551616.00");
  EXPECT_EQ(kNineteenDigits.format(twoTo64), std::string(22, '*'));
}

TEST(EditMask, FormatsStoredNumbersDirectly) {
  EXPECT_EQ(kAmountMask.format(Money::fromDigits("000123450")), "    1,234.50");
  EXPECT_EQ(kEntryRateMask.format(Rate::fromDigits("07125")), "07125");
  EXPECT_EQ(kAmountMask.format(WideMoney::fromDigits("000000123456789012")), std::string(12, '*'));
}

// The schedule writers format stored numbers straight from their scaled
// integers: every shape must show exactly what the working format shows,
// blanks, cut digits and the asterisks of a value too wide included.
TEST(EditMask, FormatsScaledIntegersAsTheWorkingFormatDoes) {
  constexpr EditMask kNineteenFractionDigits{"9.9999999999999999999"};
  constexpr EditMask kEighteenFractionDigits{"9.999999999999999999"};
  struct Case {
    const EditMask& mask;
    std::string written;  // formatTo() of the stored number
    std::string general;  // format() of the same value as a working value
    std::string_view shown;
  };
  const auto both = [](const EditMask& mask, const auto& value, std::string_view shown) {
    char field[EditMask::kMaxWidth];
    return Case{mask, std::string(mask.formatTo(field, value)), mask.format(Working(value)), shown};
  };
  const Case kCases[] = {
      both(kAmountMask, Money{}, "         .00"),
      both(kAmountMask, Money::fromScaled(7), "         .07"),
      both(kAmountMask, Money::fromScaled(999'999'999), "9,999,999.99"),
      both(kAmountMask, SignedMoney::fromScaled(-8'983'647), "   89,836.47"),
      both(kAmountMask, WideMoney::fromScaled(999'999'999), "9,999,999.99"),
      both(kAmountMask, WideMoney::fromScaled(1'000'000'000), "************"),
      both(kAmountMask, WideMoney::fromScaled(-1'000'000'000), "************"),
      both(kAmountMask, WideMoney::fromScaled(999'999'999'999'999'999), "************"),
      both(kDollarAmountMask, Money::fromScaled(999'999'999), "$9,999,999.99"),
      both(kDollarAmountMask, Money{}, "$         .00"),
      both(kRateMask, Rate::fromScaled(5'250), " 5.250"),
      both(kRateFactorMask, RateFactor::fromScaled(41'239'154), "0.0041239154"),
      both(kRateFactorMask, Rate::fromScaled(5'000), "5.0000000000"),       // widened
      both(kGridPrincipalMask, Money::fromScaled(12'345'678), "  123456"),  // cut
      both(kGridPaymentMask, Money::fromScaled(9), "     .09"),
      both(kGridPaymentMask, Money{}, "        "),
      both(kEntryAmountMask, Money::fromScaled(12'345'678), "012345678"),
      both(kEntryAmountMask, Money{}, "         "),
      both(kCountMask, FixedDecimal<5, 0>::fromScaled(5'148), "5148"),
      both(kCountMask, FixedDecimal<5, 0>{}, "    "),
      both(kCountMask, FixedDecimal<5, 0>::fromScaled(10'000), "****"),
      both(kNineteenFractionDigits, RateFactor::fromScaled(41'239'154), "0.0041239154000000000"),
      // Widened to 18 decimals, 9 still fits 64 bits and 100 no longer does.
      both(kEighteenFractionDigits, FixedDecimal<18, 0>::fromScaled(9), "9.000000000000000000"),
      both(kEighteenFractionDigits, FixedDecimal<18, 0>::fromScaled(100), "********************"),
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.mask.picture()) + " showing " + std::string(c.shown));
    EXPECT_EQ(c.written, c.shown);
    EXPECT_EQ(c.general, c.shown);
  }
}

TEST(EditMask, KnowsItsShapeAtCompileTime) {
  static_assert(kAmountMask.integerDigits() == 7 && kAmountMask.fractionDigits() == 2);
  static_assert(kEntryAmountMask.integerDigits() == 7 && kEntryAmountMask.fractionDigits() == 2);
  static_assert(kRateFactorMask.integerDigits() == 1 && kRateFactorMask.fractionDigits() == 10);
  static_assert(kCountMask.blankWhenZero() && !kAmountMask.blankWhenZero());
  constexpr EditMask kLocal{"ZZ,ZZ9V99"};
  static_assert(kLocal.width() == 8);
  EXPECT_EQ(kLocal.format(w("1234.5")), " 1,23450");
  EXPECT_EQ(kLocal.picture(), "ZZ,ZZ9V99");
}

}  // namespace
}  // namespace decimal
