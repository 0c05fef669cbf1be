#include "dates/payment_date.hpp"

#include "dates/day_check.hpp"

namespace dates {

namespace {

using std::chrono::year_month_day;

// The day count handed to the date routine for one payment period.
int daysToAdvance(const PaymentRhythm& r) {
  switch (r.period) {
    case finance::PaymentPeriod::Weekly:
      return 7;
    case finance::PaymentPeriod::BiWeekly:
      return 14;
    case finance::PaymentPeriod::SemiMonthly:
      return r.startingDay < 15 ? 17 : 10;
    case finance::PaymentPeriod::Monthly:
      break;
  }
  if (r.endOfMonthStart) return 15;
  return r.startingDay <= 28 ? 31 : 15;
}

// The advanced date with its day replaced, and the routine's text of it edited to match:
// the text shows a day below 10 with a leading blank, as the routine writes it. Nothing
// when that day does not exist in the month.
std::optional<PaymentDate> withDay(year_month_day advanced, std::string_view text, int day) {
  const year_month_day moved{advanced.year(), advanced.month(),
                             std::chrono::day(static_cast<unsigned>(day))};
  if (day < 1 || !moved.ok()) return std::nullopt;
  PaymentDate next{moved, std::string(text)};
  next.text[5] = day < 10 ? ' ' : static_cast<char>('0' + day / 10);
  next.text[6] = static_cast<char>('0' + day % 10);
  return next;
}

}  // namespace

std::optional<PaymentDate> nextPaymentDate(year_month_day date, const PaymentRhythm& rhythm,
                                           DateRoutine& routine) {
  DateBlock block;
  block.setFunction(DateBlock::kAddDays);
  block.setDate(toMmddyyyy(date));
  block.setDaysToAdd(daysToAdvance(rhythm));
  routine.call(block);
  const auto advanced = block.succeeded() ? parseMmddyyyy(block.date()) : std::nullopt;
  if (!advanced) return std::nullopt;

  const int resultDay = static_cast<int>(static_cast<unsigned>(advanced->day()));
  const int lastDay = digitsValue(block.lastDay());
  const int sd = rhythm.startingDay;
  switch (rhythm.period) {
    case finance::PaymentPeriod::Weekly:
    case finance::PaymentPeriod::BiWeekly:
      break;
    case finance::PaymentPeriod::Monthly:
      if (rhythm.endOfMonthStart) {
        const auto last = parseMmddyyyy(block.lastDayDate());
        if (!last) return std::nullopt;
        return PaymentDate{*last, std::string(block.lastDayText())};
      }
      // February has no 29th-31st in most years: pay on its last day instead.
      return withDay(*advanced, block.dateText(),
                     sd > 28 && advanced->month() == std::chrono::February ? lastDay : sd);
    case finance::PaymentPeriod::SemiMonthly:
      if (sd < 15) return withDay(*advanced, block.dateText(), resultDay >= 15 ? 15 : 1);
      return withDay(*advanced, block.dateText(), resultDay <= 15 ? 15 : lastDay);
  }
  return PaymentDate{*advanced, std::string(block.dateText())};
}

}  // namespace dates
