#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "dates/date_block.hpp"
#include "finance/payment.hpp"

namespace dates {

// The starting date as keyed in: digit texts of 2, 2 and 4 characters.
struct StartingDate {
  std::string month = "00";   // "01".."12"
  std::string day = "00";     // "01".."31"
  std::string year = "0000";  // "1800".."9999"
};

// Which check refused a starting date, so the screen flow knows where to resume.
enum class DateRefusal {
  None,           // accepted
  Month,          // "00" or above "12": the date entry starts again at the month
  Day,            // "00", above "31", or not a semi-monthly day: the day is entered again
  Year,           // "0000" or before 1800: the year is entered again
  NoSuchDate,     // the date routine refused it (e.g. 02/30): again from the month
  SemiMonthlyDay  // semi-monthly, after the 15th and not the month's last day: the day again
};

// The part of the date the flow goes back to after a refusal.
enum class DatePart { Month, Day, Year };
DatePart reenterAt(DateRefusal refusal);

// The single-part checks, in the order the parts are entered.
bool monthAccepted(std::string_view month);
bool dayAccepted(std::string_view day, finance::PaymentPeriod period);
bool yearAccepted(std::string_view year);

// The same checks with the reason for a refusal in plain words, for the
// message line: monthRefusal("13") == "The month must be 01 to 12".
std::optional<std::string> monthRefusal(std::string_view month);
std::optional<std::string> dayRefusal(std::string_view day, finance::PaymentPeriod period);
std::optional<std::string> yearRefusal(std::string_view year);
// The reason for any refusal of the whole date (None gives an empty text).
std::string refusalText(DateRefusal refusal);

// The first payment of an accepted starting date.
struct FirstPayment {
  std::chrono::year_month_day date;  // as the date routine returned it
  std::string dateText;              // its 13-character text
  int startingDay = 0;               // the day of the starting date, 1..31
  bool endOfMonthStart = false;      // the starting date is the last day of its month
};

struct StartingDateCheck {
  DateRefusal refusal = DateRefusal::None;
  std::optional<FirstPayment> first;  // set exactly when refusal == None
};

// Runs every check of a starting date in order: month, day, year, the date routine's
// check, then the semi-monthly rule that a schedule starts on the 1st, the 15th or the
// last day of a month.
// Example: checkStartingDate({"04", "30", "2027"}, PaymentPeriod::SemiMonthly, routine)
//          accepts, with endOfMonthStart set; {"01", "20", "2027"} gives SemiMonthlyDay.
StartingDateCheck checkStartingDate(const StartingDate& date, finance::PaymentPeriod period,
                                    dates::DateRoutine& routine);

}  // namespace dates
