// The longest schedule the calculators can make: 99 years of weekly payments, each row
// with its payment date from the in-process date routine, and its full printed report.

#include <benchmark/benchmark.h>

#include "dates/day_check.hpp"
#include "schedule/report.hpp"
#include "schedule/schedule.hpp"

namespace {

constexpr int kWeeklyRows = 99 * 52;  // 5,148

// Every call starts a new cursor at the first payment of the fixed starting date, which the date
// check must accept because its first payment is used without a test; the same date routine goes
// into the cursor and must outlive it.
schedule::ScheduleCursor longestSchedule(dates::DateRoutine& dateRoutine) {
  const auto check =
      dates::checkStartingDate({"01", "06", "2027"}, finance::PaymentPeriod::Weekly, dateRoutine);
  // A payment just above the first period's interest: no early payoff, every row made.
  return schedule::startSchedule(decimal::Money::fromDigits("010000000"),
                                 decimal::Money::fromDigits("000010050"),
                                 decimal::RateFactor::fromDigits("00010000000"), kWeeklyRows,
                                 finance::PaymentPeriod::Weekly, *check.first, dateRoutine);
}

// The routine is given a callable that always returns an empty optional; each benchmark makes its
// own and keeps it for all its iterations.
dates::DayCheck fixedDates() {
  return dates::DayCheck([] { return std::optional<std::chrono::year_month_day>(); });
}

void BM_WeeklyScheduleWithDates(benchmark::State& state) {
  auto dateRoutine = fixedDates();
  for (auto _ : state) {
    // The cursor is made again each iteration because nextRow moves it on, so a reused one would
    // give no rows after the first pass.
    schedule::ScheduleCursor cursor = longestSchedule(dateRoutine);
    int rows = 0;
    while (auto row = schedule::nextRow(cursor)) {
      benchmark::DoNotOptimize(*row);
      ++rows;
    }
    // A short run is flagged instead of being timed as a fast one.
    if (rows != kWeeklyRows) state.SkipWithError("the schedule ended early");
  }
  state.SetItemsProcessed(state.iterations() * kWeeklyRows);
}
BENCHMARK(BM_WeeklyScheduleWithDates)->Unit(benchmark::kMillisecond);

void BM_WeeklyScheduleReport(benchmark::State& state) {
  auto dateRoutine = fixedDates();
  // The heading carries the same principal, factor and payment that longestSchedule uses, so the
  // printed heading matches the rows.
  schedule::ReportHeading heading;
  heading.todayText = "Jan.  6, 2027";
  heading.title = schedule::reportHeading("", schedule::kMortgageReportHeading);
  heading.principal = decimal::Money::fromDigits("010000000");
  heading.annualRate = decimal::Rate::fromDigits("05000");
  heading.years = 99;
  heading.periodWord = "WEEKLY      ";
  heading.periodRateFactor = decimal::RateFactor::fromDigits("00010000000");
  heading.calculatedPayment = decimal::Money::fromDigits("000010050");
  schedule::MemoryPrinter printer;
  for (auto _ : state) {
    schedule::ScheduleCursor cursor = longestSchedule(dateRoutine);
    const auto outcome =
        schedule::printSchedule(cursor, kWeeklyRows, heading, printer, [] { return false; });
    if (outcome.rowsPrinted != kWeeklyRows) state.SkipWithError("the report ended early");
    benchmark::DoNotOptimize(printer.lines.data());
  }
  state.SetItemsProcessed(state.iterations() * kWeeklyRows);
}
BENCHMARK(BM_WeeklyScheduleReport)->Unit(benchmark::kMillisecond);

}  // namespace
