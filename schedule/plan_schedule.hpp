#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "dates/date_block.hpp"
#include "dates/starting_date.hpp"
#include "finance/plan.hpp"
#include "schedule/plan_report.hpp"
#include "schedule/printer.hpp"
#include "schedule/report.hpp"
#include "schedule/schedule.hpp"

namespace schedule {

// One row of a plan with its payment date.
struct DatedPlanRow {
  finance::PlanRow row;                             // the amounts
  std::string dateText;                             // 13 characters; blanks when no date
  std::optional<std::chrono::year_month_day> date;  // nothing when the text is blank
};

// A plan's rows dated as the schedule dates its own: the first on the
// starting date, each next one advanced by the payment period.
//
// Example:
//   PlanSchedule rows = startPlanSchedule(plan, first, routine);
//   while (auto dated = nextPlanScheduleRow(rows)) show(*dated);
struct PlanSchedule {
  finance::PlanCursor plan;  // where the plan stands
  ScheduleCursor dates;      // only its date fields are used
};

PlanSchedule startPlanSchedule(const finance::PlanInput& plan, const dates::FirstPayment& first,
                               dates::DateRoutine& dateRoutine, bool prepaying = true);

// The next row with its date, or nothing once the plan has ended.
std::optional<DatedPlanRow> nextPlanScheduleRow(PlanSchedule& schedule);

// The row as the report and the screens lay a schedule row out: its payment
// the whole amount paid, kept whole even beyond 9,999,999.99 (a lump sum
// paying a near-largest principal off at once), so a column too narrow for it
// shows asterisks rather than its low digits.
ScheduleRow toScheduleRow(const DatedPlanRow& dated);

// Prints a plan's report: up to printCount rows of the plan from its first payment on
// `first`, in the plan's columns (the rate in force and the part prepaid on every row,
// the whole amount paid), a line at each renewal, page headings with the rate and the
// payment in force, and, after the rows, the payoff against the same mortgage without
// the prepayments (PlanReportWriter shows the layout). The payoff and the savings are
// those of finance::summarizePlan(), the figures every other output of a plan states.
// A print count below the plan's payments prints that many rows and still closes with
// the whole plan's payoff.
//
// The print run is printSchedule()'s: abortPoll is asked after every row (true = stop
// after it; the footing, the payoff and the closing page still print), a slow target is
// waited for in short steps, and a printer that is also a ReportFigures gets the figures
// too, a plan's among them (planFigures()) for its chart.
//
// Of `heading` the report uses today's text, the title, the principal, the years and the
// period word; the rate, its factor and the payment of each page are those in force,
// taken from the plan. The caller refuses a plan that stalls before printing it (its
// report would stop where the plan does and state no payoff).
//
// Example: from the planner's (P)rint, or nestcalc --report with plan options:
//   const PrintOutcome outcome = printPlanSchedule(plan, first, dateRoutine, count,
//                                                  heading, printer, [&] { return f1(); });
//   if (printer.failed()) tell(printer.message());
PrintOutcome printPlanSchedule(const finance::PlanInput& plan, const dates::FirstPayment& first,
                               dates::DateRoutine& dateRoutine, int printCount,
                               const ReportHeading& heading, Printer& printer,
                               const std::function<bool()>& abortPoll);

// The date of the plan's last payment: the starting date advanced once per
// payment after the first. Nothing when the date routine could not advance to
// it, or for a plan of no payments.
std::optional<std::chrono::year_month_day> payoffDate(const dates::FirstPayment& first,
                                                      finance::PaymentPeriod period,
                                                      int payoffCount,
                                                      dates::DateRoutine& dateRoutine);

// The same date as the report writes it, in 13 characters ("May. 11, 2046").
std::optional<std::string> payoffDateText(const dates::FirstPayment& first,
                                          finance::PaymentPeriod period, int payoffCount,
                                          dates::DateRoutine& dateRoutine);

}  // namespace schedule
