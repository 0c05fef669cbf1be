// The longest report the calculators can print, 99 years of weekly payments (5,148 rows,
// 430 pages and the chart), written as a PDF file the way a user's --printer loan.pdf
// writes it: rendered, written beside the target, flushed to disk and renamed.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "dates/day_check.hpp"
#include "platform/pdf_printer.hpp"
#include "schedule/report.hpp"
#include "schedule/schedule.hpp"

namespace {

constexpr int kWeeklyRows = 99 * 52;  // 5,148

void BM_WeeklyReportToPdf(benchmark::State& state) {
  dates::DayCheck dateRoutine([] { return std::optional<std::chrono::year_month_day>(); });
  const auto check =
      dates::checkStartingDate({"01", "06", "2027"}, finance::PaymentPeriod::Weekly, dateRoutine);
  schedule::ReportHeading heading;
  heading.todayText = "Jan.  6, 2027";
  heading.title = schedule::reportHeading("", schedule::kMortgageReportHeading);
  heading.principal = decimal::Money::fromDigits("010000000");
  heading.annualRate = decimal::Rate::fromDigits("05000");
  heading.years = 99;
  heading.periodWord = "WEEKLY      ";
  heading.periodRateFactor = decimal::RateFactor::fromDigits("00010000000");
  heading.calculatedPayment = decimal::Money::fromDigits("000010050");
  const std::filesystem::path target = std::filesystem::temp_directory_path() /
                                       ("calc_bench_" + std::to_string(::getpid()) + ".pdf");
  for (auto _ : state) {
    // A new printer each time, as a new run of the program: one report, one document.
    platform::PdfPrinter printer(target.string(), "nestcalc bench");
    // A payment just above the first period's interest: no early payoff, every row made.
    schedule::ScheduleCursor cursor = schedule::startSchedule(
        heading.principal, heading.calculatedPayment, heading.periodRateFactor, kWeeklyRows,
        finance::PaymentPeriod::Weekly, *check.first, dateRoutine);
    const auto outcome =
        schedule::printSchedule(cursor, kWeeklyRows, heading, printer, [] { return false; });
    if (outcome.rowsPrinted != kWeeklyRows) state.SkipWithError("the report ended early");
    if (printer.failed()) state.SkipWithError(printer.message().c_str());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(target));
  std::filesystem::remove(target);
}
BENCHMARK(BM_WeeklyReportToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
