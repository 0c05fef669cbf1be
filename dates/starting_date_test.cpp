/*
 * Checks starting-date validation: the single-part checks on valid and malformed texts, that
 * checkStartingDate refuses at the first failing check in entry order with no first payment, where
 * each refusal resumes, and what an accepted date yields. All whole-date checks use one DayCheck
 * built with a function that returns an empty optional date.
 */
#include "dates/starting_date.hpp"

#include <gtest/gtest.h>

#include "dates/day_check.hpp"

namespace dates {
namespace {

using finance::PaymentPeriod;

dates::DayCheck routine() {
  return dates::DayCheck([] { return std::optional<std::chrono::year_month_day>(); });
}

TEST(StartingDate, SinglePartChecks) {
  for (std::string_view m : {"01", "09", "12"}) EXPECT_TRUE(monthAccepted(m)) << m;
  // "1" and "  " are refused for their length, and "a1" for its letter.
  for (std::string_view m : {"00", "13", "99", "1", "a1", "  "})
    EXPECT_FALSE(monthAccepted(m)) << m;
  for (std::string_view d : {"01", "28", "31"}) {
    EXPECT_TRUE(dayAccepted(d, PaymentPeriod::Monthly)) << d;
  }
  for (std::string_view d : {"00", "32", "x1"}) {
    EXPECT_FALSE(dayAccepted(d, PaymentPeriod::Weekly)) << d;
  }
  for (std::string_view d : {"01", "15", "28", "29", "30", "31"}) {
    EXPECT_TRUE(dayAccepted(d, PaymentPeriod::SemiMonthly)) << d;
  }
  // For semi-monthly, days 2 to 27 other than 15 are refused here; 28 to 31 pass and are left to
  // the whole-date check.
  for (std::string_view d : {"02", "14", "16", "20", "27"}) {
    EXPECT_FALSE(dayAccepted(d, PaymentPeriod::SemiMonthly)) << d;
  }
  for (std::string_view y : {"1800", "2027", "9999"}) EXPECT_TRUE(yearAccepted(y)) << y;
  // "0001" has four characters but falls below 1800; "202" is refused for its length.
  for (std::string_view y : {"0000", "1799", "0001", "202"}) EXPECT_FALSE(yearAccepted(y)) << y;
}

TEST(StartingDate, RefusesInOrderAndSaysWhereToResume) {
  struct Case {
    StartingDate date;
    PaymentPeriod period;
    DateRefusal refusal;
    DatePart resume;
  };
  // The mixed cases show the order. 13/00/0000 is a Month refusal, though its day and year are bad
  // too. A semi-monthly 01/20 is Day, not SemiMonthlyDay. A semi-monthly 04/31 is NoSuchDate
  // because the routine's check runs before the semi-monthly rule.
  const Case kCases[] = {
      {{"00", "15", "2027"}, PaymentPeriod::Monthly, DateRefusal::Month, DatePart::Month},
      {{"13", "00", "0000"}, PaymentPeriod::Monthly, DateRefusal::Month, DatePart::Month},
      {{"01", "32", "2027"}, PaymentPeriod::Monthly, DateRefusal::Day, DatePart::Day},
      {{"01", "20", "2027"}, PaymentPeriod::SemiMonthly, DateRefusal::Day, DatePart::Day},
      {{"01", "15", "1799"}, PaymentPeriod::Monthly, DateRefusal::Year, DatePart::Year},
      {{"01", "15", "0000"}, PaymentPeriod::Weekly, DateRefusal::Year, DatePart::Year},
      {{"02", "30", "2027"}, PaymentPeriod::Monthly, DateRefusal::NoSuchDate, DatePart::Month},
      {{"02", "29", "2027"}, PaymentPeriod::BiWeekly, DateRefusal::NoSuchDate, DatePart::Month},
      {{"04", "31", "2027"}, PaymentPeriod::SemiMonthly, DateRefusal::NoSuchDate, DatePart::Month},
      {{"01", "30", "2027"},
       PaymentPeriod::SemiMonthly,
       DateRefusal::SemiMonthlyDay,
       DatePart::Day},
      {{"02", "28", "2024"},
       PaymentPeriod::SemiMonthly,
       DateRefusal::SemiMonthlyDay,
       DatePart::Day},
  };
  auto dateRoutine = routine();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.date.month + "/" + c.date.day + "/" + c.date.year);
    const StartingDateCheck check = checkStartingDate(c.date, c.period, dateRoutine);
    EXPECT_EQ(check.refusal, c.refusal);
    // No refusal may carry a first payment.
    EXPECT_FALSE(check.first.has_value());
    EXPECT_EQ(reenterAt(check.refusal), c.resume);
  }
}

TEST(StartingDate, AcceptedDateGivesTheFirstPayment) {
  struct Case {
    StartingDate date;
    PaymentPeriod period;
    std::string_view text;
    int startingDay;
    bool endOfMonth;
  };
  // Feb. 28 is an accepted month-end start in 2027, while 02/28/2024 was refused above. 12/31/1800
  // checks the lowest accepted year together with an end-of-month start.
  const Case kCases[] = {
      {{"01", "31", "2027"}, PaymentPeriod::Monthly, "Jan. 31, 2027", 31, true},
      {{"01", "30", "2027"}, PaymentPeriod::Monthly, "Jan. 30, 2027", 30, false},
      {{"01", "01", "2027"}, PaymentPeriod::Weekly, "Jan.  1, 2027", 1, false},
      {{"04", "30", "2027"}, PaymentPeriod::SemiMonthly, "Apr. 30, 2027", 30, true},
      {{"02", "28", "2027"}, PaymentPeriod::SemiMonthly, "Feb. 28, 2027", 28, true},
      {{"02", "29", "2024"}, PaymentPeriod::SemiMonthly, "Feb. 29, 2024", 29, true},
      {{"01", "15", "2027"}, PaymentPeriod::SemiMonthly, "Jan. 15, 2027", 15, false},
      {{"12", "31", "1800"}, PaymentPeriod::BiWeekly, "Dec. 31, 1800", 31, true},
  };
  auto dateRoutine = routine();
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.text));
    const StartingDateCheck check = checkStartingDate(c.date, c.period, dateRoutine);
    ASSERT_EQ(check.refusal, DateRefusal::None);
    ASSERT_TRUE(check.first.has_value());
    // The first payment's date must be the entered date itself.
    EXPECT_EQ(check.first->date, parseMmddyyyy(c.date.month + c.date.day + c.date.year));
    EXPECT_EQ(check.first->dateText, c.text);
    EXPECT_EQ(check.first->startingDay, c.startingDay);
    EXPECT_EQ(check.first->endOfMonthStart, c.endOfMonth);
  }
}

}  // namespace
}  // namespace dates
