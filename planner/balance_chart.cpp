#include "planner/balance_chart.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "schedule/chart_scale.hpp"
#include "text/utf8.hpp"

namespace planner {
namespace {

// --- Where the chart stands (1-based lines and columns) ---
constexpr int kColumns = 80;
constexpr int kLabelWidth = 11;  // "$10,000,000", the largest dollar tick
constexpr int kAxisColumn = kLabelWidth + 2;
constexpr int kPlotColumn = kAxisColumn + 1;  // time 0
constexpr int kMaxPlotSpan = 65;              // columns after time 0: the plot ends by column 79
constexpr int kAxisLine = 21;                 // the time axis, and $0
constexpr int kMaxPlotRows = 18;              // lines 3 to 20
constexpr int kTimeLabelLine = 22;
constexpr int kTimeTitleLine = 23;
constexpr int kKeyLine = 24;

// The marks of one character set.
struct Marks {
  char32_t with, without, renewal, renewalTick;
  char32_t axis, axisTick, corner, timeAxis, timeTick;
  std::u32string_view legend;
};
constexpr Marks kBlocks{
    U'█', U'░', U'┊', U'▲', U'│',
    U'┤', U'└', U'─', U'┬', U"Balance owed   █ With the prepayments   ░ Without them   ▲┊ Renewal"};
constexpr Marks kAscii{
    U'#', U'.', U'|', U'^', U'|',
    U'+', U'+', U'-', U'+', U"Balance owed   # With the prepayments   . Without them   ^| Renewal"};

using Line = std::u32string;

void put(Line& line, int column, std::u32string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto at = static_cast<std::size_t>(column - 1) + i;
    if (at < line.size()) line[at] = text[i];
  }
}
std::u32string ascii(std::string_view text) { return {text.begin(), text.end()}; }

// The balance after `payments` payments; past the payoff nothing is owed.
double owedAfter(const std::vector<double>& series, long payments) {
  if (series.empty()) return 0;
  const auto i = static_cast<std::size_t>(payments);
  return i < series.size() ? series[i] : 0;
}

// How many rows of the plot an amount fills: a row counts once the amount
// reaches its middle, so the picture rounds rather than truncates.
int rowsOf(double amount, double top, int rows) {
  if (amount <= 0 || top <= 0) return 0;
  return std::clamp(static_cast<int>(std::floor(amount / top * rows + 0.5)), 0, rows);
}

double toDollars(const decimal::Money& amount) {
  return std::strtod(amount.toString().c_str(), nullptr);
}

}  // namespace

std::vector<std::string> balanceChart(const BalanceChartInput& in) {
  const Marks& m = in.unicode ? kBlocks : kAscii;
  const int perYear = std::max(in.paymentsPerYear, 1);
  std::vector<Line> lines(kChartLines, Line(static_cast<std::size_t>(kColumns), U' '));
  const auto at = [&](int line) -> Line& { return lines[static_cast<std::size_t>(line - 1)]; };

  // The time axis covers the longer run; its ticks fall on whole columns.
  const std::size_t longest = std::max(in.withPrepayments.size(), in.withoutPrepayments.size());
  const double payments = longest > 0 ? static_cast<double>(longest - 1) : 0;
  const schedule::AxisTicks time = schedule::monthTicks(payments * 12.0 / perYear);
  const int timeIntervals = static_cast<int>(time.values.size()) - 1;
  const int columnsPerTick = kMaxPlotSpan / std::max(timeIntervals, 1);
  const int span = columnsPerTick * std::max(timeIntervals, 1);
  const auto columnOfMonths = [&](double months) {
    return kPlotColumn + static_cast<int>(std::lround(months / time.last() * span));
  };

  // The dollar axis covers the highest balance; its ticks fall on whole rows.
  double top = 0;
  for (const auto* series : {&in.withPrepayments, &in.withoutPrepayments}) {
    for (double v : *series) top = std::max(top, v);
  }
  const schedule::AxisTicks dollars = schedule::dollarTicks(top);
  const int dollarIntervals = static_cast<int>(dollars.values.size()) - 1;
  const int rowsPerTick = kMaxPlotRows / std::max(dollarIntervals, 1);
  const int rows = rowsPerTick * std::max(dollarIntervals, 1);

  std::vector<bool> renewalColumn(static_cast<std::size_t>(kColumns + 1), false);
  for (int year : in.renewalYears) {
    const int column = columnOfMonths(12.0 * year);
    if (column >= kPlotColumn && column <= kPlotColumn + span) {
      renewalColumn[static_cast<std::size_t>(column)] = true;
    }
  }

  // The curves, column by column: each column shows the balance at its time.
  for (int c = 0; c <= span; ++c) {
    const int column = kPlotColumn + c;
    const double months = time.last() * c / span;
    const auto paid = static_cast<long>(std::floor(months * perYear / 12.0 + 1e-9));
    const int with = rowsOf(owedAfter(in.withPrepayments, paid), dollars.last(), rows);
    const int without = rowsOf(owedAfter(in.withoutPrepayments, paid), dollars.last(), rows);
    const bool renewal = renewalColumn[static_cast<std::size_t>(column)];
    for (int r = 1; r <= rows; ++r) {
      char32_t cell = U' ';
      if (r <= with) {
        cell = m.with;
      } else if (renewal) {
        cell = m.renewal;  // up the whole column, over the shading, so it is seen
      } else if (r <= without) {
        cell = m.without;
      }
      at(kAxisLine - r)[static_cast<std::size_t>(column - 1)] = cell;
    }
  }

  // The dollar axis, labelled at its ticks.
  for (int r = 1; r <= rows; ++r) {
    const bool tick = r % rowsPerTick == 0;
    at(kAxisLine - r)[kAxisColumn - 1] = tick ? m.axisTick : m.axis;
    if (tick) {
      const std::string label =
          schedule::dollarLabel(dollars.values[static_cast<std::size_t>(r / rowsPerTick)]);
      put(at(kAxisLine - r), kLabelWidth + 1 - static_cast<int>(label.size()), ascii(label));
    }
  }
  put(at(kAxisLine), kLabelWidth - 1, U"$0");
  at(kAxisLine)[kAxisColumn - 1] = m.corner;

  // The time axis: its ticks, the renewals on it, and the labels under the ticks.
  for (int c = 0; c <= span; ++c) {
    const int column = kPlotColumn + c;
    char32_t cell = c % columnsPerTick == 0 ? m.timeTick : m.timeAxis;
    if (renewalColumn[static_cast<std::size_t>(column)]) cell = m.renewalTick;
    at(kAxisLine)[static_cast<std::size_t>(column - 1)] = cell;
  }
  int free = 1;  // the first column a label may take: labels never run together
  for (int k = 0; k <= timeIntervals; ++k) {
    const std::string label =
        schedule::timeLabel(time.values[static_cast<std::size_t>(k)], time.step);
    const int width = static_cast<int>(label.size());
    const int start =
        std::min(kPlotColumn + k * columnsPerTick - (width - 1) / 2, kColumns - width + 1);
    if (start < free) continue;
    put(at(kTimeLabelLine), start, ascii(label));
    free = start + width + 1;
  }

  put(at(1), 27, U"BALANCE OWED OVER THE YEARS");
  put(at(2), 1, m.legend);
  const std::string_view timeTitle =
      time.step >= 6 ? "Years after the first payment" : "Time after the first payment";
  put(at(kTimeTitleLine), kPlotColumn + span / 2 - static_cast<int>(timeTitle.size()) / 2,
      ascii(timeTitle));
  put(at(kKeyLine), 1, U"Any key: back to the result");

  std::vector<std::string> out;
  out.reserve(lines.size());
  for (Line& line : lines) {
    line.erase(line.find_last_not_of(U' ') + 1);
    out.push_back(text::encodeUtf8(line));
  }
  return out;
}

BalanceChartInput chartInputOf(const finance::PlanInput& plan, const finance::PlanSummary& summary,
                               bool unicode) {
  BalanceChartInput in;
  in.unicode = unicode;
  for (const bool prepaying : {true, false}) {
    std::vector<double>& series = prepaying ? in.withPrepayments : in.withoutPrepayments;
    finance::PlanCursor cursor = finance::startPlan(plan, prepaying);
    in.paymentsPerYear = cursor.paymentsPerYear;
    series.push_back(toDollars(plan.terms.principal));
    while (const auto row = finance::nextPlanRow(cursor)) series.push_back(toDollars(row->balance));
  }
  for (const auto* run : {&summary.plan, &summary.withoutPrepayments}) {
    for (const finance::RenewalResult& r : run->renewals) in.renewalYears.push_back(r.afterYears);
  }
  std::sort(in.renewalYears.begin(), in.renewalYears.end());
  in.renewalYears.erase(std::unique(in.renewalYears.begin(), in.renewalYears.end()),
                        in.renewalYears.end());
  return in;
}

}  // namespace planner
