/*
 * Tests EditMask::format against each mask the programs use. It covers the exact text and width of
 * each field, the asterisk field for values too wide, formatting of the stored number types, and
 * the shape queries that a constexpr mask answers at compile time.
 */
#include "core/edit_mask.hpp"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

// Parses the text as a Working value. Text that does not parse fails the test and is formatted as
// zero.
Working w(std::string_view text) {
  const auto value = Working::parse(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(Working{});
}

TEST(EditMask, FormatsEveryMaskOfThePrograms) {
  struct Case {
    const EditMask& mask;
    std::string_view value;
    std::string_view shown;
  };
  // Each expected field is written out in full, spaces included, so both blanking and digit
  // placement are checked.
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
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.mask.picture()) + " with " + std::string(c.value));
    const std::string shown = c.mask.format(w(c.value));
    EXPECT_EQ(shown, c.shown);
    // Every result, blank or not, is exactly as wide as the mask.
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(c.mask.width()));
  }
}

// A value too wide for its mask used to lose its leading digits and show a
// plausible but wrong amount; it now shows a field of asterisks.
TEST(EditMask, FillsTheFieldWithAsterisksWhenTheIntegerDigitsDoNotFit) {
  struct Case {
    const EditMask& mask;
    std::string_view value;
  };
  // Each value has one more integer digit than its mask holds; the negative case overflows too,
  // because only the magnitude is measured.
  const Case kCases[] = {
      {kAmountMask, "10000000"},       {kAmountMask, "12345678.90"},
      {kDollarAmountMask, "10000000"}, {kYearsMask, "100"},
      {kCountMask, "10000"},           {kSmallCountMask, "100"},
      {kGridPaymentMask, "100000"},    {kGridPrincipalMask, "100000000"},
      {kGridRateMask, "100"},          {kEntryAmountMask, "10000000"},
      {kRateFactorMask, "10"},         {kAmountMask, "-10000000"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.mask.picture()) + " with " + std::string(c.value));
    EXPECT_EQ(c.mask.format(w(c.value)), std::string(c.mask.width(), '*'));
  }
  // The largest value that fits still shows in full.
  EXPECT_EQ(kAmountMask.format(w("9999999.99")), "9,999,999.99");
  EXPECT_EQ(kYearsMask.format(99), "99");
}

TEST(EditMask, FormatsStoredNumbersDirectly) {
  // The digit string carries two implied decimals, so "000123450" is 1,234.50.
  EXPECT_EQ(kAmountMask.format(Money::fromDigits("000123450")), "    1,234.50");
  EXPECT_EQ(kEntryRateMask.format(Rate::fromDigits("07125")), "07125");
  // Eighteen digits with two decimals leave ten integer digits, more than kAmountMask's seven, so
  // the field fills with asterisks.
  EXPECT_EQ(kAmountMask.format(WideMoney::fromDigits("000000123456789012")), std::string(12, '*'));
}

TEST(EditMask, KnowsItsShapeAtCompileTime) {
  static_assert(kAmountMask.integerDigits() == 7 && kAmountMask.fractionDigits() == 2);
  static_assert(kEntryAmountMask.integerDigits() == 7 && kEntryAmountMask.fractionDigits() == 2);
  static_assert(kRateFactorMask.integerDigits() == 1 && kRateFactorMask.fractionDigits() == 10);
  static_assert(kCountMask.blankWhenZero() && !kAmountMask.blankWhenZero());
  constexpr EditMask kLocal{"ZZ,ZZ9V99"};
  static_assert(kLocal.width() == 8);
  // 1234.5 fills five integer and two fraction digits as "0123450". The first Z blanks its zero,
  // the comma prints once a digit has shown, and 'V' prints nothing, giving " 1,23450".
  EXPECT_EQ(kLocal.format(w("1234.5")), " 1,23450");
  EXPECT_EQ(kLocal.picture(), "ZZ,ZZ9V99");
}

}  // namespace
}  // namespace core
