#include "schedule/plan_schedule.hpp"

namespace schedule {

namespace {

// A cursor that only keeps the payment dates.
ScheduleCursor dateCursor(const dates::FirstPayment& first, finance::PaymentPeriod period,
                          dates::DateRoutine& dateRoutine) {
  return startSchedule(decimal::Money{}, decimal::Money{}, decimal::RateFactor{}, 0, period, first,
                       dateRoutine);
}

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

PlanSchedule startPlanSchedule(const finance::PlanInput& plan, const dates::FirstPayment& first,
                               dates::DateRoutine& dateRoutine, bool prepaying) {
  return {finance::startPlan(plan, prepaying), dateCursor(first, plan.terms.period, dateRoutine)};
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
          .payment = decimal::Money::cut(dated.row.payment),
          .interest = dated.row.interest,
          .principal = dated.row.principal,
          .balance = dated.row.balance};
}

std::optional<std::string> payoffDate(const dates::FirstPayment& first,
                                      finance::PaymentPeriod period, int payoffCount,
                                      dates::DateRoutine& dateRoutine) {
  if (payoffCount < 1) return std::nullopt;
  ScheduleCursor c = dateCursor(first, period, dateRoutine);
  for (int k = 1; k < payoffCount; ++k) advancePaymentDate(c);
  if (blank(c.dateText)) return std::nullopt;
  return c.paymentDate;
}

}  // namespace schedule
