#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dates/date_block.hpp"
#include "dates/starting_date.hpp"
#include "finance/plan.hpp"
#include "schedule/printer.hpp"
#include "schedule/report.hpp"
#include "schedule/schedule.hpp"

namespace schedule {

// One row of a plan with its payment date.
struct DatedPlanRow {
  finance::PlanRow row;             // the amounts
  std::string dateText;             // 13 characters; blanks when the date could not be advanced
  std::optional<std::string> date;  // MMDDYYYY, nothing when the text is blank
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

// Prints up to printCount rows of the plan in the report's layout, as
// printSchedule() prints a schedule, abortPoll and the waits for a slow target
// included: the payment column is the whole amount paid, prepayments
// included. A printer that is also a ReportFigures gets the figures too.
// Example: printPlanSchedule(rows, 10, heading, printer, [] { return false; });
PrintOutcome printPlanSchedule(PlanSchedule& schedule, int printCount, const ReportHeading& heading,
                               Printer& printer, const std::function<bool()>& abortPoll);

// The date of the plan's last payment, MMDDYYYY: the starting date advanced
// once per payment after the first. Nothing when the date routine could not
// advance to it, or for a plan of no payments.
std::optional<std::string> payoffDate(const dates::FirstPayment& first,
                                      finance::PaymentPeriod period, int payoffCount,
                                      dates::DateRoutine& dateRoutine);

}  // namespace schedule
