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

// The routine's date with its day replaced, and its text edited to match: the text shows
// a day below 10 with a leading blank, as the routine writes it. Nothing when the day
// does not exist in that month.
std::optional<PaymentDate> withDay(const DateBlock& block, int day) {
  const auto date = parseMmddyyyy(block.date());
  if (!date) return std::nullopt;
  const year_month_day moved{date->year(), date->month(),
                             std::chrono::day(static_cast<unsigned>(day))};
  if (day < 1 || !moved.ok()) return std::nullopt;
  std::string text(block.dateText());
  const char tens = static_cast<char>('0' + day / 10);
  text[5] = day < 10 ? ' ' : tens;
  text[6] = static_cast<char>('0' + day % 10);
  return PaymentDate{moved, std::move(text)};
}

}  // namespace

std::optional<PaymentDate> nextPaymentDate(year_month_day date, const PaymentRhythm& rhythm,
                                           DateRoutine& routine) {
  DateBlock block;
  block.setFunction(DateBlock::kAddDays);
  block.setDate(toMmddyyyy(date));
  block.setDaysToAdd(daysToAdvance(rhythm));
  routine.call(block);
  if (!block.succeeded()) return std::nullopt;

  const int resultDay = digitsValue(block.day());
  const int lastDay = digitsValue(block.lastDay());
  const int sd = rhythm.startingDay;
  switch (rhythm.period) {
    case finance::PaymentPeriod::Weekly:
    case finance::PaymentPeriod::BiWeekly:
      break;
    case finance::PaymentPeriod::Monthly: {
      if (rhythm.endOfMonthStart) {
        const auto last = parseMmddyyyy(block.lastDayDate());
        if (!last) return std::nullopt;
        return PaymentDate{*last, std::string(block.lastDayText())};
      }
      // February has no 29th-31st in most years: pay on its last day instead.
      const auto advanced = parseMmddyyyy(block.date());
      const bool february = advanced && advanced->month() == std::chrono::February;
      return withDay(block, sd > 28 && february ? lastDay : sd);
    }
    case finance::PaymentPeriod::SemiMonthly:
      if (sd < 15) return withDay(block, resultDay >= 15 ? 15 : 1);
      return withDay(block, resultDay <= 15 ? 15 : lastDay);
  }
  const auto advanced = parseMmddyyyy(block.date());
  if (!advanced) return std::nullopt;
  return PaymentDate{*advanced, std::string(block.dateText())};
}

}  // namespace dates
