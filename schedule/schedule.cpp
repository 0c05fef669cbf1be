#include "schedule/schedule.hpp"

namespace schedule {

namespace {

using decimal::Money;
using decimal::SignedMoney;
using decimal::Working;

// The day count handed to the date routine for one payment period. Monthly and semi-
// monthly periods overshoot into the right part of the next period and the day is then
// set from the starting day, so month lengths never make the dates drift.
int daysToAdvance(const ScheduleCursor& c) {
  switch (c.period) {
    case finance::PaymentPeriod::Weekly:
      return 7;
    case finance::PaymentPeriod::BiWeekly:
      return 14;
    case finance::PaymentPeriod::SemiMonthly:
      return c.startingDay < 15 ? 17 : 10;
    case finance::PaymentPeriod::Monthly:
      break;
  }
  if (c.endOfMonthStart) return 15;
  return c.startingDay <= 28 ? 31 : 15;
}

// The date and its text with the day of the month replaced; the text shows a day below
// 10 with a leading blank, as the date routine writes it.
void setDay(std::string& mmddyyyy, std::string& text, int day) {
  const char tens = static_cast<char>('0' + day / 10);
  const char units = static_cast<char>('0' + day % 10);
  mmddyyyy[2] = tens;
  mmddyyyy[3] = units;
  if (text.size() >= 7) {
    text[5] = day < 10 ? ' ' : tens;
    text[6] = units;
  }
}

}  // namespace

void ScheduleTotals::add(const ScheduleRow& row) {
  payment = decimal::WideMoney::cut(payment + row.payment);
  interest = decimal::WideMoney::cut(interest + row.interest);
  principal = decimal::WideMoney::cut(principal + row.principal);
  balance = row.balance;
}

ScheduleCursor startSchedule(Money principal, Money paymentInUse,
                             decimal::RateFactor periodRateFactor, int totalPayments,
                             finance::PaymentPeriod period, const dates::FirstPayment& first,
                             dates::DateRoutine& dateRoutine) {
  ScheduleCursor c;
  c.balance = SignedMoney::cut(principal);
  c.paymentNumber = 0;
  c.paymentInUse = paymentInUse;
  c.periodRateFactor = periodRateFactor;
  c.totalPayments = totalPayments;
  c.period = period;
  c.paymentDate = first.date;
  c.dateText = first.dateText;
  c.startingDay = first.startingDay;
  c.endOfMonthStart = first.endOfMonthStart;
  c.dateRoutine = &dateRoutine;
  return c;
}

bool scheduleEnded(const ScheduleCursor& cursor) {
  return cursor.paymentNumber == cursor.totalPayments;
}

std::optional<ScheduleRow> nextRow(ScheduleCursor& c) {
  if (scheduleEnded(c)) return std::nullopt;
  c.paymentNumber += 1;
  const Working balance = c.balance;

  // The final payment: raise the payment to the balance plus its interest. Written as
  // the same stored steps the row uses, so the final row comes out to the cent.
  if (balance < Working(c.paymentInUse)) {
    c.paymentInUse = Money::cut(balance);
    const Money interest = Money::rounded(balance * c.periodRateFactor);
    const Money principal = Money::cut(c.paymentInUse - interest);
    const Money remaining = Money::cut(balance - principal);
    c.paymentInUse = Money::cut(c.paymentInUse + remaining);
  }

  ScheduleRow row;
  row.number = c.paymentNumber;
  row.dateText = c.dateText;
  row.payment = decimal::WideMoney::cut(c.paymentInUse);
  row.interest = Money::rounded(balance * c.periodRateFactor);
  row.principal = Money::cut(row.payment - row.interest);
  row.balance = Money::cut(balance - row.principal);
  c.cumulative.add(row);

  advancePaymentDate(c);
  c.balance = SignedMoney::cut(balance - row.principal);
  if (Working(c.balance) == Working(0)) c.paymentNumber = c.totalPayments;
  return row;
}

void advancePaymentDate(ScheduleCursor& c) {
  dates::DateBlock block;
  block.setFunction(dates::DateBlock::kAddDays);
  block.setDate(c.paymentDate);
  block.setDaysToAdd(daysToAdvance(c));
  if (c.dateRoutine != nullptr) c.dateRoutine->call(block);
  // No routine, or one that refused: no date for the next row, the date stays.
  if (c.dateRoutine == nullptr || !block.succeeded()) {
    c.dateText.assign(dates::DateBlock::kDateTextLen, ' ');
    return;
  }

  const int resultDay = dates::digitsValue(block.day());
  const int lastDay = dates::digitsValue(block.lastDay());
  const int sd = c.startingDay;
  c.paymentDate = std::string(block.date());
  c.dateText = std::string(block.dateText());
  switch (c.period) {
    case finance::PaymentPeriod::Weekly:
    case finance::PaymentPeriod::BiWeekly:
      return;
    case finance::PaymentPeriod::Monthly:
      if (c.endOfMonthStart) {
        c.paymentDate = std::string(block.lastDayDate());
        c.dateText = std::string(block.lastDayText());
        return;
      }
      // February has no 29th-31st in most years: pay on its last day instead.
      setDay(c.paymentDate, c.dateText,
             sd > 28 && block.date().substr(0, 2) == "02" ? lastDay : sd);
      return;
    case finance::PaymentPeriod::SemiMonthly:
      if (sd < 15) {
        setDay(c.paymentDate, c.dateText, resultDay >= 15 ? 15 : 1);
      } else {
        setDay(c.paymentDate, c.dateText, resultDay <= 15 ? 15 : lastDay);
      }
      return;
  }
}

}  // namespace schedule
