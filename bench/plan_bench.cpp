// The longest plan the calculators' command line can ask for: 99 years of weekly payments with
// a yearly lump sum and three renewals, run once with its prepayments and once without them
// (the comparison every plan reports).

#include <benchmark/benchmark.h>

#include "finance/plan.hpp"

namespace {

finance::PlanInput longestPlan() {
  const auto rate = [](std::string_view digits) { return decimal::Rate::fromDigits(digits); };
  finance::PlanInput plan;
  plan.terms = {decimal::Money::fromDigits("050000000"), rate("04000"), 99,
                finance::PaymentPeriod::Weekly};
  plan.kind = finance::PaymentKind::Calculated;
  plan.yearlyLump = decimal::Money::fromDigits("000100000");  // 1,000.00 a year
  plan.renewals = {{5, rate("05500")}, {10, rate("06000")}, {25, rate("04500")}};
  return plan;
}

void BM_Plan99YearsWeeklyWithBaseline(benchmark::State& state) {
  const finance::PlanInput plan = longestPlan();
  int rows = 0;
  for (auto _ : state) {
    const finance::PlanSummary summary = finance::summarizePlan(plan);
    if (summary.stall() || summary.plan.renewals.size() != 3) {
      state.SkipWithError("the plan did not run to its end with its three renewals");
    }
    rows = summary.plan.payoffCount + summary.withoutPrepayments.payoffCount;
    benchmark::DoNotOptimize(summary.interestSaved);
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_Plan99YearsWeeklyWithBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
