// The longest plan the calculators' command line can ask for: 99 years of weekly payments with
// a yearly lump sum and three renewals, run once with its prepayments and once without them
// (the comparison every plan reports).

#include <benchmark/benchmark.h>

#include "dates/day_check.hpp"
#include "dates/starting_date.hpp"
#include "finance/plan.hpp"
#include "planner/plan_pages.hpp"
#include "schedule/plan_schedule.hpp"
#include "ui/memory_console.hpp"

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

// The planner's schedule display of that plan: every page drawn on the in-memory console,
// from the first to the last, then back to the first. A page turned back to is drawn from
// the rows kept, so the way back costs only the drawing.
void BM_PlanPagesForwardAndBack(benchmark::State& state) {
  const finance::PlanInput plan = longestPlan();
  const int rowCount = finance::runPlan(plan).payoffCount;
  dates::DayCheck dateRoutine([] { return std::optional<std::chrono::year_month_day>(); });
  const auto first =
      dates::checkStartingDate({"01", "04", "2027"}, plan.terms.period, dateRoutine).first;
  planner::PlanPageHeading heading;
  heading.periodWord = "WEEKLY      ";
  ui::MemoryConsole console;
  int pages = 0;
  for (auto _ : state) {
    planner::PlanPages rows(schedule::startPlanSchedule(plan, *first, dateRoutine), rowCount, 12);
    pages = rows.pageCount();
    for (int k = 0; k < pages; ++k)
      planner::showPlanPage(console, heading, rows.page(k), pages, {});
    for (int k = pages - 1; k >= 0; --k) {
      planner::showPlanPage(console, heading, rows.page(k), pages, {});
    }
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_PlanPagesForwardAndBack)->Unit(benchmark::kMillisecond);

}  // namespace
