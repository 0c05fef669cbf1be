#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "dates/date_block.hpp"

namespace dates {

// Today's date, or nullopt when it cannot be known (a pinned date that is not a date).
// Injected so that tests never touch the clock or the environment.
using TodaySource = std::function<std::optional<std::chrono::year_month_day>()>;

// Status characters written at offset 1. Anything but '0' is a failure; the distinct
// codes only help a person reading a dump of the block.
inline constexpr char kStatusBadInput = '1';     // non-digit or impossible date
inline constexpr char kStatusOutOfRange = '2';   // the result falls outside 0001-9999
inline constexpr char kStatusNoToday = '3';      // today's date is not available
inline constexpr char kStatusBadFunction = '9';  // a function code we do not know

// The pure calendar functions behind the block adapter.

// "MMDDYYYY" -> a valid date in years 0001..9999, else nullopt.
std::optional<std::chrono::year_month_day> parseMmddyyyy(std::string_view text);
// "YYYY-MM-DD" (exactly that shape) -> a valid date in years 0001..9999, else nullopt.
std::optional<std::chrono::year_month_day> parseIsoDate(std::string_view text);
// A valid date -> "MMDDYYYY".
std::string toMmddyyyy(std::chrono::year_month_day date);

// The ISO form of a date in years 0001..9999, written in place as a schedule
// writes one per row: the 10 characters at `out`; returns their end.
// Example: writeIsoDate(out, 2027y/January/15d) writes "2027-01-15".
char* writeIsoDate(char* out, std::chrono::year_month_day date);
// The same as a text: isoDate(2027y/January/15d) == "2027-01-15".
std::string isoDate(std::chrono::year_month_day date);

// The 13-character text of a date: month abbreviation with its period, a blank, the day
// in characters 6-7 with a leading zero shown as a blank, a comma, a blank, the year.
// Example: dateText(2027y/January/31d) == "Jan. 31, 2027", dateText(2027y/May/1d) ==
// "May.  1, 2027". Every month has a three-letter abbreviation and a period, so the day
// always sits in characters 6-7.
std::string dateText(std::chrono::year_month_day date);

// The weekday name padded with blanks to 9 characters ("Wednesday" fills all nine).
std::string weekdayText(std::chrono::year_month_day date);

// date + days, or nullopt when the result leaves years 0001..9999.
std::optional<std::chrono::year_month_day> addDays(std::chrono::year_month_day date, long days);

// Today from a pinned value (the DAYCHECK_TODAY variable's text, null when unset) or else
// from the local clock. A pinned value that is not a date gives nullopt: a typo in the
// pin must not silently fall back to the real date.
std::optional<std::chrono::year_month_day> todayFrom(const char* pinned, std::time_t now);

// The variable that pins today's date, as YYYY-MM-DD, for tests and demonstrations.
inline constexpr const char* kTodayVariable = "DAYCHECK_TODAY";

// Reads DAYCHECK_TODAY and the local clock at each call.
TodaySource environmentToday();

// Why today's date could not be had, for a one-line message outside the screens:
// a pinned value (DAYCHECK_TODAY's text, null when unset) that is not a date is named
// with the form it must take; otherwise the date routine's own message.
// Example: todayFailure("2027-02-30") ==
//          "DAYCHECK_TODAY: '2027-02-30' is not accepted: a date YYYY-MM-DD"
//          todayFailure(nullptr) == "Error In DATE Routine."
std::string todayFailure(const char* pinned);

// The date routine, run in-process: a date advance per schedule row costs
// nanoseconds, not a process start. Functions:
//   '6' today's texts: DateText at 34, the weekday name at 10 (and today's date and its
//       month's last day at 19 and 71, as function '1' returns them);
//   '1' check the date MMDDYYYY at 19: returns it at 19 with its DateText at 34, and the
//       last day of its month at 71 with its DateText at 79;
//   '5' add the 5-digit day count at 92 to the date at 19, outputs as for '1'.
// Status '0' on success; on failure a non-'0' status and the outputs are left as given.
//
// Example:
//   dates::DayCheck routine;          // DAYCHECK_TODAY or the local clock
//   dates::DateBlock block;
//   block.setFunction(dates::DateBlock::kAddDays);
//   block.setDate("01252027");
//   block.setDaysToAdd(7);
//   routine.call(block);                 // block.date() == "02012027"
class DayCheck : public dates::DateRoutine {
 public:
  explicit DayCheck(TodaySource today = environmentToday());
  void call(dates::DateBlock& block) override;

 private:
  TodaySource today_;
};

}  // namespace dates
