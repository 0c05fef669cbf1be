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

PrintOutcome printPlanSchedule(const finance::PlanInput& plan, const dates::FirstPayment& first,
                               dates::DateRoutine& dateRoutine, int printCount,
                               const ReportHeading& heading, Printer& printer,
                               const std::function<bool()>& abortPoll) {
  auto* figures = dynamic_cast<ReportFigures*>(&printer);
  PlanSchedule rows = startPlanSchedule(plan, first, dateRoutine);
  const finance::PlanSummary summary = finance::summarizePlan(plan);
  // What a charting printer is told the report starts from: the plan's first terms.
  ReportHeading started = heading;
  started.annualRate = rows.plan.rate;
  started.periodRateFactor = rows.plan.periodRateFactor;
  PlanReportWriter report(heading,
                          {.rate = rows.plan.rate,
                           .periodRateFactor = rows.plan.periodRateFactor,
                           .payment = rows.plan.paymentInUse},
                          rows.plan.balance, printer);
  std::size_t renewalsShown = 0;
  int lastNumber = 0;
  std::string lastDateText;

  const auto start = [&] {
    if (figures != nullptr) figures->reportStarted(started, rows.dates);
  };
  const auto row = [&] {
    const auto dated = nextPlanScheduleRow(rows);
    if (!dated) return false;
    // A renewal is made as the row after it is asked for.
    for (; renewalsShown < rows.plan.renewals.size(); ++renewalsShown) {
      report.renewal(rows.plan.renewals[renewalsShown], rows.plan.periodRateFactor);
    }
    report.detail(dated->row, dated->dateText);
    if (figures != nullptr) figures->rowPrinted(toScheduleRow(*dated), dated->date);
    lastNumber = dated->row.number;
    lastDateText = dated->date ? dated->dateText : std::string();
    return true;
  };
  const auto end = [&] {
    // The payoff dates go on from where the rows' dates stand (at payment lastNumber +
    // 1), so a report to the payoff advances no date twice; a payoff before the last
    // printed row cannot be there and starts again from the first payment.
    const auto dateText = [&](const finance::PlanRun& run) {
      if (run.stall) return std::string();
      if (run.payoffCount == lastNumber) return lastDateText;
      if (run.payoffCount < lastNumber) {
        return payoffDateText(first, plan.terms.period, run.payoffCount, dateRoutine).value_or("");
      }
      ScheduleCursor at = rows.dates;
      for (int k = lastNumber + 1; k < run.payoffCount; ++k) advancePaymentDate(at);
      return blank(at.dateText) ? std::string() : at.dateText;
    };
    const PlanClosing closing{.summary = summary,
                              .payoffDateText = dateText(summary.plan),
                              .withoutPayoffDateText = dateText(summary.withoutPrepayments)};
    report.closing(closing);
    report.finish();
    if (figures == nullptr) return;
    PlanFigures planned{
        .summary = summary, .payoffDateText = closing.payoffDateText, .withoutPrepayments = {}};
    // The run without the prepayments is charted as far as the printed rows, or to its
    // own payoff when the report reached the plan's: that is what the saving is about.
    const bool wholePlan = !summary.plan.stall && lastNumber == summary.plan.payoffCount;
    PlanSchedule without = startPlanSchedule(plan, first, dateRoutine, false);
    while (const auto dated = nextPlanScheduleRow(without)) {
      if (!wholePlan && dated->row.number > lastNumber) break;
      planned.withoutPrepayments.push_back(
          {.number = dated->row.number, .paymentDate = dated->date, .balance = dated->row.balance});
    }
    figures->planFigures(planned);
    figures->reportFinished(report.printed());
  };

  return printReport(printer, printCount, {.start = start, .row = row, .end = end}, abortPoll);
}

namespace {

// A date cursor moved on to payment `count` (1-based); nothing for no payments.
std::optional<ScheduleCursor> cursorAtPayment(const dates::FirstPayment& first,
                                              finance::PaymentPeriod period, int count,
                                              dates::DateRoutine& dateRoutine) {
  if (count < 1) return std::nullopt;
  ScheduleCursor c = dateCursor(finance::PlanCursor{}, first, period, dateRoutine);
  for (int k = 1; k < count; ++k) advancePaymentDate(c);
  if (blank(c.dateText)) return std::nullopt;
  return c;
}

}  // namespace

std::optional<std::chrono::year_month_day> payoffDate(const dates::FirstPayment& first,
                                                      finance::PaymentPeriod period,
                                                      int payoffCount,
                                                      dates::DateRoutine& dateRoutine) {
  const auto c = cursorAtPayment(first, period, payoffCount, dateRoutine);
  if (!c) return std::nullopt;
  return c->paymentDate;
}

std::optional<std::string> payoffDateText(const dates::FirstPayment& first,
                                          finance::PaymentPeriod period, int payoffCount,
                                          dates::DateRoutine& dateRoutine) {
  const auto c = cursorAtPayment(first, period, payoffCount, dateRoutine);
  if (!c) return std::nullopt;
  return c->dateText;
}

}  // namespace schedule
