#include "schedule/chart_scale.hpp"

#include <array>
#include <cmath>
#include <cstdint>

#include "decimal/edit_mask.hpp"

namespace schedule {

namespace {

constexpr int kMaxDollarIntervals = 8;
constexpr int kMaxTimeIntervals = 10;

AxisTicks ticksUpTo(double top, double step) {
  AxisTicks ticks;
  ticks.step = step;
  // A little slack so that a top already on a tick does not add one more interval
  // through rounding (250,000 / 50,000 must be 5, not 5.000000001).
  const auto intervals = static_cast<int>(std::ceil(top / step - 1e-9));
  for (int i = 0; i <= std::max(intervals, 1); ++i) ticks.values.push_back(step * i);
  return ticks;
}

}  // namespace

AxisTicks dollarTicks(double top) {
  if (!(top > 0)) return ticksUpTo(1, 1);
  // 1, 2, 2.5 and 5 times a power of ten, but 2.5 only from 25 up: a step of $2.50 would
  // give labels in cents.
  constexpr std::array<double, 4> kMantissas = {1, 2, 2.5, 5};
  for (double power = 1;; power *= 10) {
    for (const double mantissa : kMantissas) {
      const double step = mantissa * power;
      if (step == 2.5) continue;
      if (std::ceil(top / step - 1e-9) <= kMaxDollarIntervals) return ticksUpTo(top, step);
    }
  }
}

AxisTicks monthTicks(double months) {
  if (!(months > 0)) return ticksUpTo(1, 1);
  constexpr std::array<double, 10> kSteps = {1, 2, 3, 6, 12, 24, 60, 120, 240, 600};
  for (const double step : kSteps) {
    if (std::ceil(months / step - 1e-9) <= kMaxTimeIntervals) return ticksUpTo(months, step);
  }
  // Beyond 500 years: steps of centuries, as many as needed.
  double step = 1200;
  while (std::ceil(months / step - 1e-9) > kMaxTimeIntervals) step *= 2;
  return ticksUpTo(months, step);
}

std::string dollarLabel(double dollars) {
  const bool negative = dollars < 0;
  const auto whole = static_cast<std::int64_t>(std::llround(std::fabs(dollars)));
  return (negative && whole != 0 ? "-$" : "$") + decimal::groupedText(whole);
}

std::string timeLabel(double months, double stepMonths) {
  const auto whole = static_cast<long>(std::lround(months));
  if (stepMonths < 6) return std::to_string(whole) + " mo";
  std::string text = std::to_string(whole / 12);
  if (whole % 12 != 0) {
    // Steps of 6 months or whole years only ever leave half a year.
    text += ".5";
  }
  return text;
}

}  // namespace schedule
