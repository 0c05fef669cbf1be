/*
 * Validates a keyed-in starting date part by part and then as a whole, and turns refusals into
 * messages and resume points. checkStartingDate runs the single-part checks in entry order, then
 * asks the date routine to check the full MMDDYYYY text. The routine's block supplies the first
 * payment's date, its text and the month's last day. reenterAt maps the refusal to the part where
 * entry resumes.
 */
#include "dates/starting_date.hpp"

#include <algorithm>
#include <array>

#include "dates/day_check.hpp"

namespace dates {

DatePart reenterAt(DateRefusal refusal) {
  switch (refusal) {
    case DateRefusal::Day:
    case DateRefusal::SemiMonthlyDay:
      return DatePart::Day;
    case DateRefusal::Year:
      return DatePart::Year;
    case DateRefusal::None:
    case DateRefusal::Month:
    case DateRefusal::NoSuchDate:
      break;
  }
  // None, Month, NoSuchDate and any unlisted value resume at the month.
  return DatePart::Month;
}

bool monthAccepted(std::string_view month) {
  // Any text that is not exactly two characters is refused before conversion.
  const int m = month.size() == 2 ? digitsValue(month) : -1;
  return m >= 1 && m <= 12;
}

bool dayAccepted(std::string_view day, finance::PaymentPeriod period) {
  const int d = day.size() == 2 ? digitsValue(day) : -1;
  if (d < 1 || d > 31) return false;
  if (period != finance::PaymentPeriod::SemiMonthly) return true;
  // A semi-monthly schedule pays on the 1st and 15th, or on the 15th and the last day.
  constexpr std::array<int, 6> kSemiMonthlyDays = {1, 15, 28, 29, 30, 31};
  // Days 28 to 30 pass here for any month; checkStartingDate later refuses them unless the day is
  // that month's last.
  return std::find(kSemiMonthlyDays.begin(), kSemiMonthlyDays.end(), d) != kSemiMonthlyDays.end();
}

bool yearAccepted(std::string_view year) {
  const int y = year.size() == 4 ? digitsValue(year) : -1;
  // Only four characters are taken, so 9999 is the highest year accepted.
  return y >= 1800;
}

namespace {
constexpr std::string_view kSemiMonthlyDays =
    "A semi-monthly schedule starts on the 1st, the 15th or the last day of a month";
}  // namespace

std::string refusalText(DateRefusal refusal) {
  switch (refusal) {
    case DateRefusal::None:
      break;
    case DateRefusal::Month:
      return "The month must be 01 to 12";
    case DateRefusal::Day:
      return "The day must be 01 to 31";
    case DateRefusal::Year:
      return "The year must be 1800 or later";
    case DateRefusal::NoSuchDate:
      return "There is no such date";
    case DateRefusal::SemiMonthlyDay:
      return std::string(kSemiMonthlyDays);
  }
  return {};
}

std::optional<std::string> monthRefusal(std::string_view month) {
  if (monthAccepted(month)) return std::nullopt;
  return refusalText(DateRefusal::Month);
}

std::optional<std::string> dayRefusal(std::string_view day, finance::PaymentPeriod period) {
  if (dayAccepted(day, period)) return std::nullopt;
  // A day that is valid in general but not for semi-monthly gets the semi-monthly message: "20"
  // gives it, "32" gives the day message.
  if (dayAccepted(day, finance::PaymentPeriod::Monthly)) return std::string(kSemiMonthlyDays);
  return refusalText(DateRefusal::Day);
}

std::optional<std::string> yearRefusal(std::string_view year) {
  if (yearAccepted(year)) return std::nullopt;
  return refusalText(DateRefusal::Year);
}

StartingDateCheck checkStartingDate(const StartingDate& date, finance::PaymentPeriod period,
                                    dates::DateRoutine& routine) {
  if (!monthAccepted(date.month)) return {DateRefusal::Month, std::nullopt};
  if (!dayAccepted(date.day, period)) return {DateRefusal::Day, std::nullopt};
  if (!yearAccepted(date.year)) return {DateRefusal::Year, std::nullopt};

  dates::DateBlock block;
  block.setFunction(dates::DateBlock::kCheckDate);
  block.setDate(date.month + date.day + date.year);
  routine.call(block);
  // A failed call and a returned date that does not parse both count as NoSuchDate.
  const auto checked = block.succeeded() ? parseMmddyyyy(block.date()) : std::nullopt;
  if (!checked) return {DateRefusal::NoSuchDate, std::nullopt};

  FirstPayment first;
  first.date = *checked;
  first.dateText = std::string(block.dateText());
  first.startingDay = digitsValue(date.day);
  // The entered digits are compared with the routine's last-day text: 04302027 matches for April.
  first.endOfMonthStart = date.month + date.day + date.year == block.lastDayDate();
  // Any day after 15 that passed dayAccepted is 28 to 31. 01/30/2027 is refused because January
  // ends on the 31st, and 02/28/2024 because that February ends on the 29th.
  if (period == finance::PaymentPeriod::SemiMonthly && first.startingDay > 15 &&
      first.startingDay != digitsValue(block.lastDay())) {
    return {DateRefusal::SemiMonthlyDay, std::nullopt};
  }
  return {DateRefusal::None, std::move(first)};
}

}  // namespace dates
