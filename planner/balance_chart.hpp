#pragma once

#include <string>
#include <vector>

#include "finance/plan.hpp"

namespace planner {

// What the balance chart draws. A chart is a picture, so its amounts are plain
// double; the plan's exact figures stay on the result screen.
//
// Example: 1,000.00 repaid monthly in 4 payments, 500.00 prepaid with the first:
//   BalanceChartInput in{.withPrepayments = {1000, 250, 0},
//                        .withoutPrepayments = {1000, 750, 500, 250, 0},
//                        .paymentsPerYear = 12};
struct BalanceChartInput {
  std::vector<double> withPrepayments;     // owed before payment 1, then after each payment
  std::vector<double> withoutPrepayments;  // the same for the plan without its prepayments
  int paymentsPerYear = 12;
  std::vector<int> renewalYears;  // after how many years a renewal came
  bool unicode = true;            // block characters; ASCII ones otherwise
};

// The chart fills a terminal of 24 lines, 80 columns wide.
inline constexpr int kChartLines = 24;

// The chart as screen lines, line 1 first, each at most 80 columns: a title,
// the key to its marks, the balance of both runs over the years (the plan
// filled, what the plan without prepayments still owes above it shaded), the
// renewals marked on the time axis and up the column they fall in, the
// dollar axis on the left, the years below, and how to go back.
std::vector<std::string> balanceChart(const BalanceChartInput& input);

// The chart's series as the plan's own runs give them: the plan's cursor run
// with and without its prepayments, and the renewals either run reached.
BalanceChartInput chartInputOf(const finance::PlanInput& plan, const finance::PlanSummary& summary,
                               bool unicode);

}  // namespace planner
