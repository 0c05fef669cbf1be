/*
 * Tests the axis scales: dollar ticks for tops from below zero to billions, month ticks from one
 * payment to 99 years, and the tick labels. joined prints each tick through dollarLabel, so cases
 * read as a chart shows them.
 */
#include "schedule/chart_scale.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace schedule {
namespace {

std::string joined(const AxisTicks& ticks) {
  std::string text;
  for (const double v : ticks.values) {
    if (!text.empty()) text += ' ';
    text += dollarLabel(v);
  }
  return text;
}

TEST(ChartScale, DollarTicksAreRoundAndCoverTheRange) {
  struct Case {
    double top;
    const char* ticks;
  };
  // For 9, a step of 1 needs nine intervals, one over eight, so step 2 gives ceil(4.5) = 5
  // intervals up to $10. For 199, step 20 needs ten, so step 25 gives eight up to $200.
  const Case cases[] = {
      {0, "$0 $1"},
      {-5, "$0 $1"},
      {0.40, "$0 $1"},
      {3.40, "$0 $1 $2 $3 $4"},
      {8, "$0 $1 $2 $3 $4 $5 $6 $7 $8"},
      {9, "$0 $2 $4 $6 $8 $10"},
      {17.50, "$0 $5 $10 $15 $20"},
      {120, "$0 $20 $40 $60 $80 $100 $120"},
      {199, "$0 $25 $50 $75 $100 $125 $150 $175 $200"},
      {1'200, "$0 $200 $400 $600 $800 $1,000 $1,200"},
      {48'731.12, "$0 $10,000 $20,000 $30,000 $40,000 $50,000"},
      {250'000, "$0 $50,000 $100,000 $150,000 $200,000 $250,000"},
      {250'000.01, "$0 $50,000 $100,000 $150,000 $200,000 $250,000 $300,000"},
      {1'000'001, "$0 $200,000 $400,000 $600,000 $800,000 $1,000,000 $1,200,000"},
      {9'999'999.99, "$0 $2,000,000 $4,000,000 $6,000,000 $8,000,000 $10,000,000"},
      {10'000'000, "$0 $2,000,000 $4,000,000 $6,000,000 $8,000,000 $10,000,000"},
      {3'000'000'000.0,
       "$0 $500,000,000 $1,000,000,000 $1,500,000,000 $2,000,000,000 $2,500,000,000 "
       "$3,000,000,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    const AxisTicks ticks = dollarTicks(c.top);
    EXPECT_EQ(joined(ticks), c.ticks);
    // Whatever the step, the last tick reaches the top, and eight intervals mean at most nine
    // ticks.
    EXPECT_GE(ticks.last(), c.top);
    EXPECT_LE(ticks.values.size(), 9u);
  }
}

TEST(ChartScale, MonthTicksPickMonthsForShortSpansAndYearsForLongOnes) {
  struct Case {
    double months;
    double step;
    double last;
  };
  // For 11.3, step 1 needs 12 intervals, so step 2 gives ceil(5.65) = 6, ending at 12. For 300.2,
  // step 60 needs a sixth interval, ending at 360.
  const Case cases[] = {
      {0, 1, 1},           // one payment: the axis still has a width
      {0.5, 1, 1},         // two weekly payments
      {9, 1, 9},           // ten monthly payments
      {11.3, 2, 12},       // 49 weekly payments
      {23, 3, 24},         // two years of monthly payments
      {48, 6, 48},         // four years
      {119, 12, 120},      // ten years
      {299, 60, 300},      // 25 years monthly
      {300.2, 60, 360},    // a little past 25 years
      {1187.8, 120, 1200}, // 99 years weekly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.months);
    const AxisTicks ticks = monthTicks(c.months);
    EXPECT_EQ(ticks.step, c.step);
    EXPECT_EQ(ticks.last(), c.last);
    EXPECT_EQ(ticks.values.front(), 0);
    // Ten intervals at most means eleven ticks, starting at zero.
    EXPECT_LE(ticks.values.size(), 11u);
  }
}

TEST(ChartScale, LabelsReadAsPeopleWriteThem) {
  EXPECT_EQ(dollarLabel(0), "$0");
  EXPECT_EQ(dollarLabel(999), "$999");
  EXPECT_EQ(dollarLabel(1'000), "$1,000");
  EXPECT_EQ(dollarLabel(199'999.6), "$200,000");
  EXPECT_EQ(dollarLabel(12'345'678), "$12,345,678");
  EXPECT_EQ(dollarLabel(-5), "-$5");
  // For timeLabel(42, 6), 42 months is 3 years with 6 left over, so ".5" is appended.
  EXPECT_EQ(timeLabel(0, 60), "0");
  EXPECT_EQ(timeLabel(300, 60), "25");
  EXPECT_EQ(timeLabel(6, 6), "0.5");
  EXPECT_EQ(timeLabel(42, 6), "3.5");
  EXPECT_EQ(timeLabel(3, 3), "3 mo");
  EXPECT_EQ(timeLabel(10, 2), "10 mo");
}

}  // namespace
}  // namespace schedule
