#include "cli/typed_values.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace cli {
namespace {

using finance::PaymentPeriod;

TEST(PlainFigure, TakesOffTheMarksEachUnitAllows) {
  struct Case {
    std::string typed;
    Unit unit;
    std::optional<std::string> plain;  // nullopt: refused
  };
  const Case kCases[] = {
      {"600000", Unit::Money, "600000"},
      {"$600,000", Unit::Money, "600000"},
      {"600,000.00", Unit::Money, "600000.00"},
      {"$1,234,567.89", Unit::Money, "1234567.89"},
      {"1234,567", Unit::Money, "1234567"},  // a comma before three digits groups them
      {"600,00", Unit::Money, std::nullopt},
      {"600,0000", Unit::Money, std::nullopt},
      {"1,23,456", Unit::Money, std::nullopt},
      {",600", Unit::Money, std::nullopt},
      {"600,", Unit::Money, std::nullopt},
      {"1.234,56", Unit::Money, std::nullopt},  // a comma after the point
      {"600,000,", Unit::Money, std::nullopt},  // a comma at the end
      {"$,600", Unit::Money, std::nullopt},     // a comma right after the sign
      {"$$600", Unit::Money, "$600"},           // one sign only: the parser refuses the rest
      {"600$", Unit::Money, "600$"},            // a sign after the figure is not taken off
      {"4.39%", Unit::Percent, "4.39"},
      {"4.39 %", Unit::Percent, "4.39"},
      {"4.39", Unit::Percent, "4.39"},
      {"4,39", Unit::Percent, std::nullopt},
      {"4,390%", Unit::Percent, std::nullopt},  // no rate has thousands: a decimal comma
      {"%4.39", Unit::Percent, "%4.39"},
      {"$4.39", Unit::Percent, "$4.39"},  // a dollar sign is not a rate's mark
      {"4.39%", Unit::Money, "4.39%"},    // nor a percent sign an amount's
      {"1,300", Unit::Count, "1300"},
      {"$1,300", Unit::Count, "$1300"},
      {"2,5", Unit::Count, std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    const PlainFigure figure = plainFigure(c.typed, c.unit);
    EXPECT_EQ(figure.text, c.plain);
    if (!c.plain) {
      EXPECT_NE(figure.refusal.find("use a point for decimals"), std::string::npos);
    }
  }
}

TEST(PlainFigure, ARefusedCommaSaysWhatToTypeInstead) {
  EXPECT_EQ(plainFigure("600,00", Unit::Money).refusal,
            "use a point for decimals (600.00); a comma only groups thousands, as in 600,000");
  EXPECT_EQ(plainFigure("4,39%", Unit::Percent).refusal, "use a point for decimals (4.39)");
  // With a point as well, the intended figure is not plain: no guess is offered.
  EXPECT_EQ(plainFigure("1.234,56", Unit::Money).refusal,
            "use a point for decimals; a comma only groups thousands, as in 600,000");
}

TEST(ReadPeriod, TakesLettersAndWordsInEitherCase) {
  struct Case {
    std::string typed;
    std::optional<PaymentPeriod> period;
  };
  const Case kCases[] = {
      {"W", PaymentPeriod::Weekly},
      {"b", PaymentPeriod::BiWeekly},
      {"m", PaymentPeriod::Monthly},
      {"S", PaymentPeriod::SemiMonthly},
      {"weekly", PaymentPeriod::Weekly},
      {"WEEKLY", PaymentPeriod::Weekly},
      {"biweekly", PaymentPeriod::BiWeekly},
      {"Bi-Weekly", PaymentPeriod::BiWeekly},
      {"monthly", PaymentPeriod::Monthly},
      {"semimonthly", PaymentPeriod::SemiMonthly},
      {"Semi-Monthly", PaymentPeriod::SemiMonthly},
      {"", std::nullopt},
      {"x", std::nullopt},
      {"yearly", std::nullopt},
      {"bi weekly", std::nullopt},
      {"bi--weekly", std::nullopt},
      {"weekly ", std::nullopt},
      {"week", std::nullopt},
      {"WB", std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(readPeriod(c.typed), c.period);
  }
}

}  // namespace
}  // namespace cli
