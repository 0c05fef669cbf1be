// The writers of the largest schedule the command line gives: 100,000 at 5 % over 99 years
// of weekly payments with the calculated payment, 5,145 rows from 01/01/2027, written as
// JSON, as CSV, as the printed report and as a PDF, and the largest plan's rows
// (9,999,999.99 with an extra payment and a renewal, 5,010 rows) as JSON and CSV. Each
// case makes its rows too, as a run of the program does: BM_Rows5145 is that part alone.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <streambuf>
#include <string>

#include "calculator_cli/schedule_command.hpp"
#include "dates/day_check.hpp"
#include "finance/payment.hpp"
#include "finance/plan.hpp"
#include "platform/pdf_printer.hpp"
#include "schedule/plan_schedule.hpp"
#include "schedule/report.hpp"
#include "schedule/schedule.hpp"

namespace {

constexpr int kRows = 5'145;
constexpr int kPlanRows = 5'010;

// Takes every byte and keeps none, counting them: the writers' own cost, not a device's.
class Discard : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  int_type overflow(int_type c) override {
    ++bytes;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<std::size_t>(n);
    return n;
  }
};

struct Largest {
  dates::DayCheck dateRoutine{[] { return std::optional<std::chrono::year_month_day>(); }};
  finance::MortgageTerms terms{decimal::Money::fromScaled(10'000'000),
                               decimal::Rate::fromScaled(5'000), 99,
                               finance::PaymentPeriod::Weekly};
  finance::PaymentResults payments = finance::calculatePayments(terms);
  dates::FirstPayment first =
      *dates::checkStartingDate({"01", "01", "2027"}, terms.period, dateRoutine).first;
  nlohmann::ordered_json figures = {{"program", "NESTCALC"}, {"principal", "100000.00"}};

  schedule::ScheduleCursor cursor() {
    return schedule::startSchedule(terms.principal, payments.paymentInUse,
                                   payments.periodRateFactor, payments.totalPayments, terms.period,
                                   first, dateRoutine);
  }

  schedule::ReportHeading heading() const {
    return {.todayText = "Jan.  1, 2027",
            .title = schedule::reportHeading("", schedule::kMortgageReportHeading),
            .principal = terms.principal,
            .annualRate = terms.rate,
            .years = terms.years,
            .periodWord = std::string(payments.periodWord),
            .periodRateFactor = payments.periodRateFactor,
            .calculatedPayment = payments.calculatedPayment};
  }

  // The plan's cursor points at its input, which lives as long as this.
  finance::PlanInput planInput = [this] {
    finance::PlanInput input;
    input.terms = terms;
    input.terms.principal = decimal::Money::fromScaled(999'999'999);
    input.kind = finance::PaymentKind::Calculated;
    input.extra = decimal::Money::fromScaled(1'000);
    input.renewals = {{5, decimal::Rate::fromScaled(5'500)}};
    return input;
  }();

  schedule::PlanSchedule plan() {
    return schedule::startPlanSchedule(planInput, first, dateRoutine);
  }
};

void countBytes(benchmark::State& state, const Discard& sink) {
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(sink.bytes) / static_cast<double>(state.iterations()));
}

void BM_Rows5145(benchmark::State& state) {
  Largest largest;
  for (auto _ : state) {
    schedule::ScheduleCursor cursor = largest.cursor();
    int rows = 0;
    while (auto row = schedule::nextRow(cursor)) {
      benchmark::DoNotOptimize(*row);
      ++rows;
    }
    if (rows != kRows) state.SkipWithError("not the 5,145-row schedule");
  }
}
BENCHMARK(BM_Rows5145)->Unit(benchmark::kMillisecond);

void BM_ScheduleJson5145(benchmark::State& state) {
  Largest largest;
  Discard sink;
  std::ostream out(&sink);
  for (auto _ : state) {
    schedule::ScheduleCursor cursor = largest.cursor();
    calculator_cli::writeScheduleJson(out, largest.figures, cursor, kRows);
    if (!cursor.cumulative.balance.isZero()) state.SkipWithError("the schedule did not end");
  }
  countBytes(state, sink);
}
BENCHMARK(BM_ScheduleJson5145)->Unit(benchmark::kMillisecond);

void BM_ScheduleCsv5145(benchmark::State& state) {
  Largest largest;
  Discard sink;
  std::ostream out(&sink);
  for (auto _ : state) {
    schedule::ScheduleCursor cursor = largest.cursor();
    calculator_cli::writeScheduleCsv(out, cursor, kRows);
  }
  countBytes(state, sink);
}
BENCHMARK(BM_ScheduleCsv5145)->Unit(benchmark::kMillisecond);

// The report as --report writes it on standard output: 108 pages and the closing page.
void BM_ScheduleReport5145(benchmark::State& state) {
  Largest largest;
  const schedule::ReportHeading heading = largest.heading();
  Discard sink;
  std::ostream out(&sink);
  for (auto _ : state) {
    schedule::ScheduleCursor cursor = largest.cursor();
    calculator_cli::StreamPrinter printer(out);
    const auto outcome = schedule::printSchedule(cursor, kRows, heading, printer, nullptr);
    if (outcome.rowsPrinted != kRows) state.SkipWithError("not the 5,145-row schedule");
  }
  countBytes(state, sink);
}
BENCHMARK(BM_ScheduleReport5145)->Unit(benchmark::kMillisecond);

void BM_PlanScheduleJson5010(benchmark::State& state) {
  Largest largest;
  Discard sink;
  std::ostream out(&sink);
  for (auto _ : state) {
    schedule::PlanSchedule rows = largest.plan();
    calculator_cli::writePlanScheduleJson(out, largest.figures, rows, kPlanRows + 1);
    if (rows.plan.number != kPlanRows) state.SkipWithError("not the 5,010-row plan");
  }
  countBytes(state, sink);
}
BENCHMARK(BM_PlanScheduleJson5010)->Unit(benchmark::kMillisecond);

void BM_PlanScheduleCsv5010(benchmark::State& state) {
  Largest largest;
  Discard sink;
  std::ostream out(&sink);
  for (auto _ : state) {
    schedule::PlanSchedule rows = largest.plan();
    calculator_cli::writePlanScheduleCsv(out, rows, kPlanRows + 1);
  }
  countBytes(state, sink);
}
BENCHMARK(BM_PlanScheduleCsv5010)->Unit(benchmark::kMillisecond);

// The report as --printer x.pdf writes it: 108 pages and the chart, rendered, written
// beside the target, flushed to disk and renamed.
void BM_ScheduleReportPdf5145(benchmark::State& state) {
  Largest largest;
  const schedule::ReportHeading heading = largest.heading();
  const std::filesystem::path target = std::filesystem::temp_directory_path() /
                                       ("calc_output_bench_" + std::to_string(::getpid()) + ".pdf");
  for (auto _ : state) {
    platform::PdfPrinter printer(target.string(), "nestcalc bench");
    schedule::ScheduleCursor cursor = largest.cursor();
    const auto outcome = schedule::printSchedule(cursor, kRows, heading, printer, nullptr);
    if (outcome.rowsPrinted != kRows) state.SkipWithError("not the 5,145-row schedule");
    if (printer.failed()) state.SkipWithError(printer.message().c_str());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(target));
  std::filesystem::remove(target);
}
BENCHMARK(BM_ScheduleReportPdf5145)->Unit(benchmark::kMillisecond);

}  // namespace
