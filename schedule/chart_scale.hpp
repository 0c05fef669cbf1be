#pragma once

#include <string>
#include <vector>

namespace schedule {

// The ticks of one chart axis: evenly spaced round values from `first` to `last`, which
// covers the data. A chart is a picture, so its scale is plain double; the figures printed
// beside it come from the exact decimal values.
// Example: dollarTicks(248'731.0) gives 0, 50,000, ..., 250,000 (step 50,000).
struct AxisTicks {
  double step = 1;             // distance between two ticks
  std::vector<double> values;  // from 0 up to the first tick at or above the data's top
  double last() const { return values.back(); }
};

// Ticks from 0 for amounts up to `top` dollars: at most 8 intervals, a step of 1, 2, 2.5 or
// 5 times a power of ten and never under one dollar, so every label is a whole number of
// dollars. A top of 0 or less still gives the axis 0 to 1.
// Example: dollarTicks(3.4) -> 0, 1, 2, 3, 4; dollarTicks(9'999'999.99) -> 0, 2,000,000, ...,
// 10,000,000.
AxisTicks dollarTicks(double top);

// Ticks from 0 for a time axis of `months` months after the first payment: a step of 1, 2,
// 3 or 6 months, or 1, 2, 5, 10, 20 or 50 years, the smallest that needs at most 10
// intervals.
// Example: monthTicks(299) -> every 60 months (5 years) up to 300.
AxisTicks monthTicks(double months);

// A whole number of dollars with thousands separators: dollarLabel(1'250'000) == "$1,250,000".
// The value is rounded to the nearest dollar; a negative value keeps its sign ("-$5").
std::string dollarLabel(double dollars);

// A tick of the time axis as a person says it: whole years as "5", half years as "2.5",
// and for steps under six months the month count, "3 mo". `stepMonths` is the axis step.
// Example: timeLabel(60, 60) == "5", timeLabel(6, 6) == "0.5", timeLabel(3, 1) == "3 mo".
std::string timeLabel(double months, double stepMonths);

}  // namespace schedule
