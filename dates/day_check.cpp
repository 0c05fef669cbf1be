/*
 * Calendar functions built on std::chrono::year_month_day, and DayCheck, which carries out the
 * date routine on a DateBlock. Text is parsed field by field with digitsValue and checked by
 * validDate, which also bounds years to 1-9999. Output is written at fixed width with
 * decimal::writePadded. DayCheck::call dispatches on the function code. On any failure it sets a
 * status and returns before writing outputs; on success writeDate fills the shared outputs and the
 * status becomes '0'. Today's date comes from the injected TodaySource.
 */
#include "dates/day_check.hpp"

#include <array>
#include <cstdlib>

#include "decimal/digits.hpp"

namespace dates {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// validDate and addDays keep years in this range, so yearOf always fits the four digits the texts
// give it.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

// Each entry is exactly four characters, which dateText copies into characters 1-4.
constexpr std::array<std::string_view, 12> kMonthAbbreviations = {
    "Jan.", "Feb.", "Mar.", "Apr.", "May.", "Jun.", "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};

// The names are padded to nine characters and start with Sunday, to match weekday::c_encoding,
// where 0 is Sunday.
constexpr std::array<std::string_view, 7> kWeekdayNames = {
    "Sunday   ", "Monday   ", "Tuesday  ", "Wednesday", "Thursday ", "Friday   ", "Saturday "};

std::optional<year_month_day> validDate(int y, int m, int d) {
  // Checked before the unsigned casts, so that a negative month or day cannot wrap into a large
  // value.
  if (y < kFirstYear || y > kLastYear || m < 1 || d < 1) return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                            day{static_cast<unsigned>(d)}};
  // ok() rejects a day past the month's end, for example 2023-02-29 or 04-31.
  if (!date.ok()) return std::nullopt;
  return date;
}

unsigned monthOf(year_month_day date) { return static_cast<unsigned>(date.month()); }
unsigned dayOf(year_month_day date) { return static_cast<unsigned>(date.day()); }
// Years of the routine are 1 to 9999: four digits.
unsigned yearOf(year_month_day date) {
  // Goes through int because year converts only to int. The value is at least 1 here, so the
  // unsigned cast is exact.
  return static_cast<unsigned>(static_cast<int>(date.year()));
}

year_month_day lastDayOf(year_month_day date) {
  // year/month/last is the month's final day: February 2024 gives the 29th.
  return year_month_day{date.year() / date.month() / std::chrono::last};
}

// Writes the outputs shared by functions '1', '5' and '6' for a valid date.
void writeDate(dates::DateBlock& block, year_month_day date) {
  // day() and lastDay() are views inside the date fields, so these four writes fill them as well.
  const year_month_day last = lastDayOf(date);
  block.setDate(toMmddyyyy(date));
  block.setDateText(dateText(date));
  block.setLastDayDate(toMmddyyyy(last));
  block.setLastDayText(dateText(last));
}

}  // namespace

std::optional<year_month_day> parseMmddyyyy(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  // Each field goes through digitsValue, which gives -1 for non-digits. In "0131202x" the year
  // comes out as -1, so the result is nullopt. A month of "00" gets past this check as 0 and is
  // rejected by validDate.
  const int m = digitsValue(text.substr(0, 2));
  const int d = digitsValue(text.substr(2, 2));
  const int y = digitsValue(text.substr(4, 4));
  if (m < 0 || d < 0 || y < 0) return std::nullopt;
  return validDate(y, m, d);
}

std::optional<year_month_day> parseIsoDate(std::string_view text) {
  // The exact shape is required: "2027-1-31" is 9 characters and fails here.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const int y = digitsValue(text.substr(0, 4));
  const int m = digitsValue(text.substr(5, 2));
  const int d = digitsValue(text.substr(8, 2));
  if (m < 0 || d < 0 || y < 0) return std::nullopt;
  return validDate(y, m, d);
}

// A schedule asks for two dates and two texts per row, so both are written in
// place with the decimal type's digit writer rather than appended piece by piece.
std::string toMmddyyyy(year_month_day date) {
  // No terminator is written; the string is built from exactly 8 characters.
  char text[8];
  decimal::writePadded(text, monthOf(date), 2);
  decimal::writePadded(text + 2, dayOf(date), 2);
  decimal::writePadded(text + 4, yearOf(date), 4);
  return std::string(text, sizeof text);
}

char* writeIsoDate(char* out, year_month_day date) {
  decimal::writePadded(out, yearOf(date), 4);
  out[4] = '-';
  decimal::writePadded(out + 5, monthOf(date), 2);
  out[7] = '-';
  decimal::writePadded(out + 8, dayOf(date), 2);
  return out + 10;
}

std::string isoDate(year_month_day date) {
  char text[10];
  // The end pointer returned by writeIsoDate bounds the string at exactly 10 characters.
  return std::string(text, writeIsoDate(text, date));
}

std::string dateText(year_month_day date) {
  char text[13];
  // monthOf is 1-12 for a valid date, so the index is always 0-11.
  kMonthAbbreviations[monthOf(date) - 1].copy(text, 4);
  text[4] = ' ';
  decimal::writePadded(text + 5, dayOf(date), 2);
  if (text[5] == '0') text[5] = ' ';  // " 1": the day's leading zero is a blank
  text[7] = ',';
  text[8] = ' ';
  decimal::writePadded(text + 9, yearOf(date), 4);
  return std::string(text, sizeof text);
}

std::string weekdayText(year_month_day date) {
  const std::chrono::weekday wd{sys_days{date}};
  // c_encoding gives 0 (Sunday) to 6 (Saturday), which indexes kWeekdayNames directly.
  return std::string(kWeekdayNames[wd.c_encoding()]);
}

std::optional<year_month_day> addDays(year_month_day date, long days) {
  // Adds through sys_days. The result can leave the allowed years: 12/31/9999 plus 1 falls in year
  // 10000 and gives nullopt.
  const year_month_day result{sys_days{date} + std::chrono::days{days}};
  const int y = static_cast<int>(result.year());
  if (!result.ok() || y < kFirstYear || y > kLastYear) return std::nullopt;
  return result;
}

std::optional<year_month_day> todayFrom(const char* pinned, std::time_t now) {
  // A pin that is present always wins. If it does not parse, the result is nullopt rather than the
  // clock's date.
  if (pinned != nullptr) return parseIsoDate(pinned);
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, so both are adjusted before validDate.
  if (localtime_r(&now, &local) == nullptr) return std::nullopt;
  return validDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

TodaySource environmentToday() {
  // getenv and time run at each call of the returned function, not when environmentToday is
  // called.
  return [] { return todayFrom(std::getenv(kTodayVariable), std::time(nullptr)); };
}

std::string todayFailure(const char* pinned) {
  // Only a pin that is present but unparseable gets the specific message, and that includes an
  // empty string.
  if (pinned != nullptr && !parseIsoDate(pinned)) {
    return std::string(kTodayVariable) + ": '" + pinned + "' is not accepted: a date YYYY-MM-DD";
  }
  return "Error In DATE Routine.";
}

DayCheck::DayCheck(TodaySource today) : today_(std::move(today)) {}

void DayCheck::call(dates::DateBlock& block) {
  switch (block.function()) {
    case dates::DateBlock::kToday: {
      // An empty TodaySource is treated the same as an unknown today.
      const auto today = today_ ? today_() : std::nullopt;
      if (!today) {
        block.setStatus(kStatusNoToday);
        return;
      }
      writeDate(block, *today);
      // Only function '6' writes the weekday.
      block.setSecondText(weekdayText(*today));
      break;
    }
    case dates::DateBlock::kCheckDate: {
      const auto date = parseMmddyyyy(block.date());
      if (!date) {
        block.setStatus(kStatusBadInput);
        return;
      }
      writeDate(block, *date);
      break;
    }
    case dates::DateBlock::kAddDays: {
      const auto date = parseMmddyyyy(block.date());
      // A non-digit in the five-digit count gives -1, so the input is reported as bad even when
      // the date is valid.
      const int days = digitsValue(block.daysToAdd());
      // Bad input is reported before any range check, so an invalid date never reaches addDays.
      if (!date || days < 0) {
        block.setStatus(kStatusBadInput);
        return;
      }
      const auto result = addDays(*date, days);
      if (!result) {
        block.setStatus(kStatusOutOfRange);
        return;
      }
      writeDate(block, *result);
      break;
    }
    default:
      // An unknown function code returns without touching any output.
      block.setStatus(kStatusBadFunction);
      return;
  }
  // Reached only through a case's break, so this status is written only on success.
  block.setStatus(dates::DateBlock::kSuccess);
}

}  // namespace dates
