#pragma once
// What every full-screen program has beside its flow: the date routine for
// today's texts and the month calendar shown on F2.

#include <chrono>

#include "dates/day_check.hpp"
#include "ui/month_calendar.hpp"

namespace programs {

// Today from DAYCHECK_TODAY or the clock. When today cannot be known the date
// routine fails at start-up and the program ends before the calendar could
// ever be shown, so any valid month does for the calendar then.
//   DatesAndCalendar dates;
//   calculator::Services services{.dateRoutine = dates.dateRoutine, .calendar = dates.calendar};
struct DatesAndCalendar {
  dates::DayCheck dateRoutine;
  ui::MonthCalendar calendar{dates::environmentToday()().value_or(std::chrono::year_month_day{
      std::chrono::year{2000}, std::chrono::January, std::chrono::day{1}})};
};

}  // namespace programs
