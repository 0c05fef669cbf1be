/*
 * Generates an amortization schedule one row at a time. startSchedule fills a ScheduleCursor with
 * the terms and the first payment, and keeps a pointer to the date routine, which must outlive the
 * cursor. Each nextRow call makes a row from the cursor's balance, adds it to the cursor's
 * cumulative totals, and moves the payment date and the balance on. The schedule ends when the
 * payment count reaches the total, which a zero balance forces early.
 */
#include "schedule/schedule.hpp"

#include "dates/payment_date.hpp"

namespace schedule {

namespace {

using decimal::Money;
using decimal::SignedMoney;
using decimal::Working;

}  // namespace

void ScheduleTotals::add(const ScheduleRow& row) {
  // The sums are added and cut back to WideMoney. The balance is replaced, not summed, because it
  // is the level left after the row.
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
  // Checked before counting, so an ended cursor is left unchanged and keeps returning nullopt.
  if (scheduleEnded(c)) return std::nullopt;
  c.paymentNumber += 1;
  const Working balance = c.balance;

  // The final payment: raise the payment to the balance plus its interest. Written as
  // the same stored steps the row uses, so the final row comes out to the cent.
  if (balance < Working(c.paymentInUse)) {
    // Worked case: balance 150.00 at 0.01 gives interest 1.50, principal 148.50 and remaining
    // 1.50, so the payment becomes 151.50 and the row clears the balance exactly. A balance equal
    // to the payment is not below it and makes an ordinary row.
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
  // Interest is rounded to the cent, while principal and balance are cut.
  row.interest = Money::rounded(balance * c.periodRateFactor);
  row.principal = Money::cut(row.payment - row.interest);
  row.balance = Money::cut(balance - row.principal);
  c.cumulative.add(row);

  // The date advances only after the row has taken its text, so the cursor always holds the next
  // row's date.
  advancePaymentDate(c);
  c.balance = SignedMoney::cut(balance - row.principal);
  // A paid-off balance forces the count to the total, so the schedule ends before its remaining
  // payments.
  if (Working(c.balance) == Working(0)) c.paymentNumber = c.totalPayments;
  return row;
}

void advancePaymentDate(ScheduleCursor& c) {
  const auto next =
      c.dateRoutine == nullptr
          ? std::nullopt
          : dates::nextPaymentDate(c.paymentDate, {c.period, c.startingDay, c.endOfMonthStart},
                                   *c.dateRoutine);
  // No routine, or one that refused: no date for the next row, the date stays.
  if (!next) {
    c.dateText.assign(dates::DateBlock::kDateTextLen, ' ');
    return;
  }
  c.paymentDate = next->date;
  c.dateText = next->text;
}

}  // namespace schedule
