/*
 * Tests for the calendar functions and for DayCheck, driven through DateBlock. fixedToday injects
 * a constant date, so no test reads the clock or the environment except TodayFrom. callWith builds
 * a fresh all-'0' block, sets the function, writes the date and day count only when given, calls
 * the routine and returns the block for inspection.
 */
#include "dates/day_check.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dates {
namespace {

using namespace std::chrono;
using dates::DateBlock;

DayCheck fixedToday(year_month_day today) {
  // The lambda holds its own copy of today, so the returned DayCheck does not depend on the
  // argument outliving the call.
  return DayCheck([today] { return std::optional<year_month_day>(today); });
}

DateBlock callWith(DayCheck& routine, char function, std::string_view date = {},
                   std::string_view daysToAdd = {}) {
  DateBlock block;
  block.setFunction(function);
  // An omitted date leaves the '0' filler, as the call for today expects.
  if (!date.empty()) block.setDate(date);
  // The string overload is used, so a text such as "0001x" reaches the block unchanged, where the
  // int overload would have produced digits.
  if (!daysToAdd.empty()) block.setDaysToAdd(daysToAdd);
  routine.call(block);
  return block;
}

TEST(DateText, PutsTheDayInCharactersSixAndSeven) {
  struct Case {
    year_month_day date;
    std::string_view text;
  };
  // The cases cover a blank before a single-digit day, a leap day, the last allowed date, and year
  // 45 padded to "0045".
  const Case kCases[] = {
      {2027y / January / 31d, "Jan. 31, 2027"},  {2027y / May / 1d, "May.  1, 2027"},
      {2024y / February / 29d, "Feb. 29, 2024"}, {1800y / September / 9d, "Sep.  9, 1800"},
      {9999y / December / 31d, "Dec. 31, 9999"}, {45y / July / 4d, "Jul.  4, 0045"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.text));
    const std::string text = dateText(c.date);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(text.size(), 13u);
  }
}

// The padding is checked as well: "Sunday" is followed by three blanks to make nine characters.
TEST(WeekdayText, IsTheNamePaddedToNine) {
  EXPECT_EQ(weekdayText(2025y / January / 1d), "Wednesday");
  EXPECT_EQ(weekdayText(2025y / January / 5d), "Sunday   ");
  EXPECT_EQ(weekdayText(2024y / February / 29d), "Thursday ");
}

TEST(ParseMmddyyyy, AcceptsRealDatesOnly) {
  struct Case {
    std::string_view text;
    bool valid;
  };
  // 1900 is not a leap year and 2000 is. Month 00 and 13, day 00, year 0000, lengths 7 and 9, and
  // non-digit characters must all fail.
  constexpr Case kCases[] = {
      {"01312027", true},  {"02292024", true},  {"02292023", false},  {"02291900", false},
      {"02292000", true},  {"04312027", false}, {"00152027", false},  {"13012027", false},
      {"01002027", false}, {"01010000", false}, {"12319999", true},   {"0131202", false},
      {"01-12027", false}, {"0131 027", false}, {"013120270", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(parseMmddyyyy(c.text).has_value(), c.valid);
  }
  // Compares the parsed value, not only its presence.
  EXPECT_EQ(parseMmddyyyy("02292024"), year_month_day(2024y / February / 29d));
}

TEST(ParseIsoDate, NeedsTheExactShapeAndARealDate) {
  struct Case {
    std::string_view text;
    std::optional<year_month_day> date;
  };
  // Comparing whole optionals means a wrong date fails just as a missing one does.
  const Case kCases[] = {
      {"2027-01-31", 2027y / January / 31d},
      {"2024-02-29", 2024y / February / 29d},
      {"2023-02-29", std::nullopt},
      {"2027-1-31", std::nullopt},
      {"2027/01/31", std::nullopt},
      {"01312027", std::nullopt},
      {"", std::nullopt},
      {"2027-01-31 ", std::nullopt},
      {"abcd-01-31", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(parseIsoDate(c.text), c.date);
  }
}

TEST(WriteIsoDate, WritesTenCharactersThatReadBack) {
  const struct {
    year_month_day date;
    std::string_view iso;
  } kCases[] = {
      {2027y / January / 15d, "2027-01-15"},
      {9999y / December / 31d, "9999-12-31"},
      {2024y / February / 29d, "2024-02-29"},
      {45y / July / 4d, "0045-07-04"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.iso));
    // The buffer is filled with 'x' (11 plus the terminator), so any write past the tenth
    // character would show.
    char out[12] = "xxxxxxxxxxx";
    EXPECT_EQ(std::string_view(out, writeIsoDate(out, c.date)), c.iso);
    EXPECT_EQ(out[10], 'x');  // nothing written past the ten
    EXPECT_EQ(isoDate(c.date), c.iso);
    // The ISO text must parse back to the same date.
    EXPECT_EQ(parseIsoDate(isoDate(c.date)), c.date);
  }
}

TEST(TodayFrom, PinnedValueWinsAndABadPinFails) {
  const std::time_t someTime = 1700000000;  // any moment; only used without a pin
  EXPECT_EQ(todayFrom("2026-03-15", someTime), year_month_day(2026y / March / 15d));
  EXPECT_EQ(todayFrom("2026-02-30", someTime), std::nullopt);
  EXPECT_EQ(todayFrom("tomorrow", someTime), std::nullopt);
  // Unpinned: the local calendar date of the given moment.
  std::tm local{};
  ASSERT_NE(localtime_r(&someTime, &local), nullptr);
  const auto fromClock = todayFrom(nullptr, someTime);
  ASSERT_TRUE(fromClock.has_value());
  EXPECT_EQ(static_cast<int>(fromClock->year()), local.tm_year + 1900);
  EXPECT_EQ(static_cast<unsigned>(fromClock->month()), static_cast<unsigned>(local.tm_mon + 1));
  EXPECT_EQ(static_cast<unsigned>(fromClock->day()), static_cast<unsigned>(local.tm_mday));
}

// For 2025-01-01, function '6' also writes the date and the month's last day, as function '1'
// does.
TEST(DayCheck, TodayGivesTheDateTextAndTheWeekday) {
  DayCheck routine = fixedToday(2025y / January / 1d);
  const DateBlock block = callWith(routine, DateBlock::kToday);
  EXPECT_EQ(block.status(), '0');
  EXPECT_EQ(block.dateText(), "Jan.  1, 2025");
  EXPECT_EQ(block.secondText(), "Wednesday");
  EXPECT_EQ(block.date(), "01012025");
  EXPECT_EQ(block.lastDayDate(), "01312025");
}

TEST(DayCheck, TodayFailsWhenTheDateIsUnknown) {
  DayCheck routine([] { return std::optional<year_month_day>(); });
  const DateBlock block = callWith(routine, DateBlock::kToday);
  EXPECT_NE(block.status(), '0');
  // The filler digits show that the date text was never written.
  EXPECT_EQ(block.dateText(), "0000000000000");  // outputs untouched
}

TEST(DayCheck, CheckReturnsTheDateAndItsMonthsLastDay) {
  struct Case {
    std::string_view date;
    std::string_view text, lastDate, lastDay, lastText;
  };
  // 2100 is not a leap year, so February ends on the 28th. An input that is already the last day
  // returns itself.
  constexpr Case kCases[] = {
      {"01152027", "Jan. 15, 2027", "01312027", "31", "Jan. 31, 2027"},
      {"02102024", "Feb. 10, 2024", "02292024", "29", "Feb. 29, 2024"},
      {"02102100", "Feb. 10, 2100", "02282100", "28", "Feb. 28, 2100"},
      {"04302027", "Apr. 30, 2027", "04302027", "30", "Apr. 30, 2027"},
      {"12011800", "Dec.  1, 1800", "12311800", "31", "Dec. 31, 1800"},
  };
  DayCheck routine = fixedToday(2025y / January / 1d);
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.date));
    const DateBlock block = callWith(routine, DateBlock::kCheckDate, c.date);
    EXPECT_EQ(block.status(), '0');
    EXPECT_EQ(block.date(), c.date);
    // day() is the middle two characters of the date field, so it must match the input's
    // characters 3-4.
    EXPECT_EQ(block.day(), c.date.substr(2, 2));
    EXPECT_EQ(block.dateText(), c.text);
    EXPECT_EQ(block.lastDayDate(), c.lastDate);
    EXPECT_EQ(block.lastDay(), c.lastDay);
    EXPECT_EQ(block.lastDayText(), c.lastText);
  }
}

TEST(DayCheck, AddMovesAcrossMonthsYearsAndLeapDays) {
  struct Case {
    std::string_view date, days, result, text, lastDate;
  };
  // The last case adds the largest count, 99999, starting from 01/01/1800 and reaching 10/15/2073.
  constexpr Case kCases[] = {
      {"01312027", "00000", "01312027", "Jan. 31, 2027", "01312027"},
      {"01252027", "00007", "02012027", "Feb.  1, 2027", "02282027"},
      {"02152024", "00014", "02292024", "Feb. 29, 2024", "02292024"},
      {"12252026", "00010", "01042027", "Jan.  4, 2027", "01312027"},
      {"01012000", "00366", "01012001", "Jan.  1, 2001", "01312001"},
      {"01011800", "99999", "10152073", "Oct. 15, 2073", "10312073"},
  };
  DayCheck routine = fixedToday(2025y / January / 1d);
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.date) + "+" + std::string(c.days));
    const DateBlock block = callWith(routine, DateBlock::kAddDays, c.date, c.days);
    EXPECT_EQ(block.status(), '0');
    EXPECT_EQ(block.date(), c.result);
    EXPECT_EQ(block.dateText(), c.text);
    EXPECT_EQ(block.lastDayDate(), c.lastDate);
  }
}

TEST(DayCheck, FailuresSetANonZeroStatusAndLeaveTheDate) {
  struct Case {
    char function;
    std::string_view date, days;
  };
  // There is one case per failure path. '2' and ' ' are function codes the routine does not
  // handle.
  constexpr Case kCases[] = {
      {'1', "02302027", ""},       // no such day
      {'1', "13012027", ""},       // no such month
      {'1', "0131202x", ""},       // not a digit
      {'1', "01010000", ""},       // year zero
      {'5', "02302027", "00001"},  // adding to a bad date
      {'5', "01312027", "0001x"},  // count not digits
      {'5', "12319999", "00001"},  // past the last year
      {'2', "01312027", ""},       // unknown function
      {' ', "01312027", ""},
  };
  DayCheck routine = fixedToday(2025y / January / 1d);
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(1, c.function) + " " + std::string(c.date));
    const DateBlock block = callWith(routine, c.function, c.date, c.days);
    EXPECT_NE(block.status(), '0');
    // The date field keeps what was written, because every failure returns before writeDate.
    EXPECT_EQ(block.date(), c.date);
    EXPECT_EQ(block.dateText(), "0000000000000");
  }
}

// Outside the screens, a mistyped pin used to be told only as the routine's own error.
TEST(DayCheck, ABadPinIsToldByTheVariablesNameAndForm) {
  struct Case {
    const char* pinned;
    std::string message;
  };
  // An empty pin is named with the required form. A valid pin and an unset one both fall back to
  // the routine's own message.
  const Case kCases[] = {
      {"2027-02-30", "DAYCHECK_TODAY: '2027-02-30' is not accepted: a date YYYY-MM-DD"},
      {"01/15/2027", "DAYCHECK_TODAY: '01/15/2027' is not accepted: a date YYYY-MM-DD"},
      {"", "DAYCHECK_TODAY: '' is not accepted: a date YYYY-MM-DD"},
      {"2027-01-15", "Error In DATE Routine."},  // a good pin: the routine failed otherwise
      {nullptr, "Error In DATE Routine."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(todayFailure(c.pinned), c.message);
  }
}

}  // namespace
}  // namespace dates
