#pragma once

#include <optional>
#include <string_view>

#include "dates/date_block.hpp"
#include "dates/starting_date.hpp"
#include "finance/payment.hpp"
#include "ui/calendar_runner.hpp"
#include "ui/console.hpp"
#include "ui/form.hpp"

namespace calculator {

// The starting date of a schedule, asked on line 18 wherever a schedule is
// shown or printed (both calculators, the planner): the prompt at column 9,
// then month, day and year one after another, each checked as it is keyed,
// then the whole date. A refused date is keyed again from the part at fault.
// Down after a valid month or day takes the parts held as they are (the whole
// check still refuses a wrong one). Up at the month ends it with Back.
//
// Example:
//   StartingDateQuestion question{.console = console, .date = state.startingDate,
//                                 .period = state.paymentPeriod, .dateRoutine = routine,
//                                 .prompt = "Mortgage Starting Date (MM/DD/YYYY) ......"};
//   if (askStartingDate(calendar, question) == ui::FormEnd::Done) use(*question.first);
struct StartingDateQuestion {
  ui::Console& console;
  dates::StartingDate& date;        // as keyed; the caller keeps it to offer it again
  finance::PaymentPeriod period;    // a semi-monthly schedule starts on set days only
  dates::DateRoutine& dateRoutine;  // checks the whole date
  std::string_view prompt;          // before the three parts
  std::optional<dates::FirstPayment> first = std::nullopt;  // of the accepted date, on Done
};

ui::FormEnd askStartingDate(ui::CalendarRunner& calendar, StartingDateQuestion& question);

}  // namespace calculator
