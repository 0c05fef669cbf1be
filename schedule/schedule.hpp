#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "dates/date_block.hpp"
#include "dates/starting_date.hpp"
#include "decimal/fixed_decimal.hpp"
#include "finance/payment.hpp"

namespace schedule {

// One payment of the schedule.
struct ScheduleRow {
  int number = 0;              // payment number, 1-based
  std::string dateText;        // 13 characters; all blanks when the date could not be advanced
  decimal::WideMoney payment;  // the payment of this row (the final one may differ); wide, as a
                               // plan's row pays its prepayments too and can pass 9,999,999.99
  decimal::Money interest;     // interest of the period on the balance before the payment
  decimal::Money principal;    // payment - interest
  decimal::Money balance;      // balance after the payment
};

// Running sums of rows: one for a screen page or report page, one for the whole run.
// The sums are wide so that a long schedule of a large loan keeps its full value; the
// edit mask shows a field of '*' when a sum is too wide for its column, rather than a
// silently cut figure.
// Example: ScheduleTotals t; t.add(row); t.payment == row.payment.
struct ScheduleTotals {
  decimal::WideMoney payment;    // sum of the rows' payments
  decimal::WideMoney interest;   // sum of the rows' interest
  decimal::WideMoney principal;  // sum of the rows' principal
  decimal::Money balance;        // the balance after the most recent row

  void add(const ScheduleRow& row);
};

// Where generation stands. The screen pages and the printed report each drive one
// through nextRow(); neither knows how rows are computed.
// Example:
//   ScheduleCursor cursor = startSchedule(terms..., first, routine);
//   while (auto row = nextRow(cursor)) show(*row);
struct ScheduleCursor {
  decimal::SignedMoney balance;          // balance before the next row
  int paymentNumber = 0;                 // number of the last row made; TotalPayments ends it
  decimal::Money paymentInUse;           // the regular payment; the final row raises it
  decimal::RateFactor periodRateFactor;  // interest factor of one payment period
  int totalPayments = 0;                 // rows at most
  finance::PaymentPeriod period = finance::PaymentPeriod::Monthly;
  std::chrono::year_month_day paymentDate;  // the next row's payment; stays put when an
                                            // advance fails
  std::string dateText;  // 13-character text of the next row's payment date; blanks when none
  int startingDay = 1;   // day of the starting date, steers every advance
  bool endOfMonthStart = false;  // payments fall on the last day of each month
  // Advances the payment date; without one, every row after the first has no date.
  dates::DateRoutine* dateRoutine = nullptr;
  ScheduleTotals cumulative;  // every row made so far
};

// A cursor before the first row: balance = principal, no rows made, the first payment
// on the accepted starting date.
ScheduleCursor startSchedule(decimal::Money principal, decimal::Money paymentInUse,
                             decimal::RateFactor periodRateFactor, int totalPayments,
                             finance::PaymentPeriod period, const dates::FirstPayment& first,
                             dates::DateRoutine& dateRoutine);

// True once the schedule has ended (payment number reached TotalPayments, which a
// paid-off balance also sets).
bool scheduleEnded(const ScheduleCursor& cursor);

// The next row, or nullopt when the schedule has ended. Makes the row (with the final-
// payment adjustment when the balance is below the payment), adds it to the cumulative
// totals, advances the payment date and the balance.
std::optional<ScheduleRow> nextRow(ScheduleCursor& cursor);

// Moves the cursor's payment date on by one payment period. On a date-routine failure
// the date stays and the text becomes 13 blanks, so the next row shows no date and the
// following advance starts again from the same date.
void advancePaymentDate(ScheduleCursor& cursor);

}  // namespace schedule
