#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "dates/date_block.hpp"
#include "finance/payment.hpp"

namespace dates {

// How a schedule's payment dates step from one payment to the next: the period, and the
// starting date's day that every monthly and semi-monthly date is set back to, so month
// lengths never make the dates drift.
struct PaymentRhythm {
  finance::PaymentPeriod period = finance::PaymentPeriod::Monthly;
  int startingDay = 1;           // day of the starting date, 1..31
  bool endOfMonthStart = false;  // the starting date is its month's last day
};

// A payment date and the date routine's 13-character text of it.
struct PaymentDate {
  std::chrono::year_month_day date;
  std::string text;  // "Jan. 15, 2027"
};

// The payment after the one on `date`, advanced through the date routine by one period
// of `rhythm`; nothing when the routine refuses (a date past 9999) or gives no date.
// Monthly and semi-monthly periods overshoot into the right part of the next period and
// the day is then set from the starting day: a monthly schedule started on the 31st pays
// on the last day of the shorter months.
// Example: nextPaymentDate(2027y/January/31d, {Monthly, 31, true}, routine)
//          == {2027y/February/28d, "Feb. 28, 2027"}
std::optional<PaymentDate> nextPaymentDate(std::chrono::year_month_day date,
                                           const PaymentRhythm& rhythm, DateRoutine& routine);

}  // namespace dates
