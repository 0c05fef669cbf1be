#include "schedule/plan_schedule.hpp"

#include <utility>

namespace schedule {

namespace {

// A cursor for the payment dates. It never makes a row; its other fields
// describe the start for whoever looks (a charting printer).
ScheduleCursor dateCursor(const finance::PlanCursor& plan, const dates::FirstPayment& first,
                          finance::PaymentPeriod period, dates::DateRoutine& dateRoutine) {
  return startSchedule(plan.balance, plan.paymentInUse, plan.periodRateFactor, 0, period, first,
                       dateRoutine);
}

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

PlanSchedule startPlanSchedule(const finance::PlanInput& plan, const dates::FirstPayment& first,
                               dates::DateRoutine& dateRoutine, bool prepaying) {
  finance::PlanCursor cursor = finance::startPlan(plan, prepaying);
  ScheduleCursor dates = dateCursor(cursor, first, plan.terms.period, dateRoutine);
  return {std::move(cursor), std::move(dates)};
}

std::optional<DatedPlanRow> nextPlanScheduleRow(PlanSchedule& s) {
  auto row = finance::nextPlanRow(s.plan);
  if (!row) return std::nullopt;
  DatedPlanRow dated{*row, s.dates.dateText, std::nullopt};
  if (!blank(s.dates.dateText)) dated.date = s.dates.paymentDate;
  advancePaymentDate(s.dates);
  return dated;
}

ScheduleRow toScheduleRow(const DatedPlanRow& dated) {
  return {.number = dated.row.number,
          .dateText = dated.dateText,
          .payment = dated.row.payment,
          .interest = dated.row.interest,
          .principal = dated.row.principal,
          .balance = dated.row.balance};
}

PrintOutcome printPlanSchedule(PlanSchedule& schedule, int printCount, const ReportHeading& heading,
                               Printer& printer, const std::function<bool()>& abortPoll) {
  PrintOutcome outcome;
  auto* figures = dynamic_cast<ReportFigures*>(&printer);
  printer.open();
  try {
    if (figures != nullptr) figures->reportStarted(heading, schedule.dates);
    ReportWriter report(heading, schedule.plan.balance, printer);
    while (outcome.rowsPrinted < printCount && !outcome.aborted) {
      const auto dated = nextPlanScheduleRow(schedule);
      if (!dated) break;
      const ScheduleRow row = toScheduleRow(*dated);
      report.detail(row);
      if (figures != nullptr) figures->rowPrinted(row, dated->date.value_or(""));
      ++outcome.rowsPrinted;
      if (!waitForPrinter(printer, abortPoll)) {
        outcome.aborted = outcome.abandoned = true;
        printer.abandon();
        return outcome;
      }
      if (abortPoll && abortPoll()) outcome.aborted = true;
    }
    report.finish();
    if (figures != nullptr) figures->reportFinished(report.printed());
    printer.close();
    if (!waitForPrinter(printer, abortPoll)) {
      outcome.aborted = outcome.abandoned = true;
      printer.abandon();
    }
  } catch (...) {
    printer.abandon();
    throw;
  }
  return outcome;
}

std::optional<std::string> payoffDate(const dates::FirstPayment& first,
                                      finance::PaymentPeriod period, int payoffCount,
                                      dates::DateRoutine& dateRoutine) {
  if (payoffCount < 1) return std::nullopt;
  ScheduleCursor c = dateCursor(finance::PlanCursor{}, first, period, dateRoutine);
  for (int k = 1; k < payoffCount; ++k) advancePaymentDate(c);
  if (blank(c.dateText)) return std::nullopt;
  return c.paymentDate;
}

}  // namespace schedule
