#include "planner/balance_chart.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf8.hpp"

namespace planner {
namespace {

// 1,200.00 repaid monthly: 50.00 a payment without the prepayments (24
// payments), 100.00 with them (12), renewed after a year. The axes are then
// $0 to $1,200 in 6 ticks of 3 rows (lines 3 to 20) and 0 to 24 months in 8
// ticks of 8 columns (columns 14 to 78): column 14 + c shows the balance after
// floor(0.375 c) payments.
BalanceChartInput smallPlan(bool unicode = true) {
  BalanceChartInput in;
  for (int n = 0; n <= 24; ++n) in.withoutPrepayments.push_back(1200.0 - 50 * n);
  for (int n = 0; n <= 12; ++n) in.withPrepayments.push_back(1200.0 - 100 * n);
  in.paymentsPerYear = 12;
  in.renewalYears = {1};
  in.unicode = unicode;
  return in;
}

// The screen cell at a 1-based line and column of the chart.
char32_t cell(const std::vector<std::string>& chart, int line, int column) {
  const std::u32string text = *text::decodeUtf8(chart.at(static_cast<std::size_t>(line - 1)));
  const auto at = static_cast<std::size_t>(column - 1);
  return at < text.size() ? text[at] : U' ';
}
// The column from line `from` down to line `to`, as one string of cells.
std::u32string columnCells(const std::vector<std::string>& chart, int column, int from, int to) {
  std::u32string cells;
  for (int line = from; line <= to; ++line) cells += cell(chart, line, column);
  return cells;
}
// `width` cells from a 1-based line and column, as UTF-8.
std::string textAt(const std::vector<std::string>& chart, int line, int column, int width) {
  std::u32string cells;
  for (int c = column; c < column + width; ++c) cells += cell(chart, line, c);
  return text::encodeUtf8(cells);
}
std::u32string times(int n, char32_t c) { return std::u32string(static_cast<std::size_t>(n), c); }

TEST(BalanceChart, EachColumnShowsBothBalancesAndTheRenewal) {
  const std::vector<std::string> chart = balanceChart(smallPlan());
  ASSERT_EQ(chart.size(), 24u);
  // Before the first payment both owe everything: the plan fills the column.
  EXPECT_EQ(columnCells(chart, 14, 3, 20), times(18, U'█'));
  // Six payments in (column 30): the plan owes 600 (9 rows), without the
  // prepayments 900 (13.5 rows, rounded up to 14) shaded above it.
  EXPECT_EQ(columnCells(chart, 30, 3, 20), times(4, U' ') + times(5, U'░') + times(9, U'█'));
  // The plan is paid off after a year, where the renewal's column is marked
  // whole and ticked on the time axis; without the prepayments 600 is owed.
  EXPECT_EQ(columnCells(chart, 46, 3, 20), times(18, U'┊'));
  EXPECT_EQ(cell(chart, 21, 46), U'▲');
  EXPECT_EQ(columnCells(chart, 47, 3, 20), times(9, U' ') + times(9, U'░'));
  // After the last payment nothing is owed at all.
  EXPECT_EQ(columnCells(chart, 78, 3, 20), times(18, U' '));
}

TEST(BalanceChart, AxesAreLabelledInDollarsAndTime) {
  const std::vector<std::string> chart = balanceChart(smallPlan());
  EXPECT_EQ(chart[0], "                          BALANCE OWED OVER THE YEARS");
  EXPECT_EQ(textAt(chart, 3, 1, 14), "     $1,200 ┤█");  // the top tick
  EXPECT_EQ(textAt(chart, 6, 1, 13), "     $1,000 ┤");   // three rows below it
  EXPECT_EQ(textAt(chart, 4, 1, 13), "            │");
  EXPECT_EQ(textAt(chart, 21, 1, 13), "         $0 └");
  EXPECT_EQ(cell(chart, 21, 14), U'┬');  // time 0
  EXPECT_EQ(cell(chart, 21, 15), U'─');
  EXPECT_EQ(cell(chart, 21, 22), U'┬');  // 3 months
  // Each label centred under its tick, the last one kept inside the screen.
  EXPECT_EQ(textAt(chart, 22, 13, 12), "0 mo    3 mo");
  EXPECT_EQ(textAt(chart, 22, 44, 5), "12 mo");
  EXPECT_EQ(chart[21].substr(chart[21].size() - 5), "24 mo");
  EXPECT_EQ(chart[23], "Any key: back to the result");
}

TEST(BalanceChart, AsciiOutsideUtf8) {
  const std::vector<std::string> chart = balanceChart(smallPlan(false));
  for (const std::string& line : chart) {
    for (const char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line;
    for (const char c : line) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << line;
  }
  EXPECT_EQ(columnCells(chart, 30, 7, 20), times(5, U'.') + times(9, U'#'));
  EXPECT_EQ(columnCells(chart, 46, 3, 20), times(18, U'|'));
  EXPECT_EQ(cell(chart, 21, 46), U'^');
  EXPECT_EQ(chart[20].substr(0, 15), "         $0 ++-");
  EXPECT_EQ(chart[2].substr(0, 14), "     $1,200 +#");
}

// The largest principal, the longest and shortest plans: 24 lines, none wider
// than 80 columns, the top dollar label whole.
TEST(BalanceChart, FitsTheScreenAtTheLimits) {
  struct Case {
    double principal;
    int payments;
    int perYear;
  };
  for (const Case c : {Case{9'999'999.99, 40 * 52, 52}, Case{1, 1, 12}, Case{500, 12, 12}}) {
    SCOPED_TRACE(c.principal);
    BalanceChartInput in;
    for (int n = 0; n <= c.payments; ++n) {
      in.withoutPrepayments.push_back(c.principal * (c.payments - n) / c.payments);
    }
    in.withPrepayments = {c.principal, 0};
    in.paymentsPerYear = c.perYear;
    const std::vector<std::string> chart = balanceChart(in);
    ASSERT_EQ(chart.size(), 24u);
    for (const std::string& line : chart) EXPECT_LE(text::decodeUtf8(line)->size(), 80u) << line;
    EXPECT_NE(chart[21].find('0'), std::string::npos);  // the time axis is labelled
  }
  BalanceChartInput largest;
  largest.withoutPrepayments = {9'999'999.99, 0};
  largest.withPrepayments = {9'999'999.99, 0};
  // 0 to $10,000,000 in 5 ticks of 3 rows: the top one on line 6.
  EXPECT_EQ(textAt(balanceChart(largest), 6, 1, 13), "$10,000,000 ┤");
}

}  // namespace
}  // namespace planner
