/*
 * Checks nextPaymentDate, first with a DayCheck routine on table cases that step weekly,
 * bi-weekly, monthly and semi-monthly schedules across month ends, leap Februaries and the year
 * 9999. It then checks it with a routine whose answers each case sets. shown reduces every result
 * to one string holding both the routine's text and the date's MMDDYYYY digits.
 */
#include "dates/payment_date.hpp"

#include <gtest/gtest.h>

#include <string>

#include "dates/day_check.hpp"

namespace dates {
namespace {

using namespace std::chrono;
using finance::PaymentPeriod;

// The DayCheck is built with a function that returns an empty optional date; the table test uses
// one such routine for all its cases.
DayCheck routine() {
  return DayCheck([] { return std::optional<year_month_day>(); });
}

// Gives "none" for a refused advance, else the 13-character text, a blank and the MMDDYYYY digits,
// e.g. "Feb.  4, 2027 02042027", where a one-digit day is padded with a blank.
std::string shown(const std::optional<PaymentDate>& next) {
  return next ? next->text + " " + toMmddyyyy(next->date) : "none";
}

TEST(NextPaymentDate, StepsOnePeriodAndKeepsTheStartingDay) {
  struct Case {
    std::string_view name;
    year_month_day from;
    PaymentRhythm rhythm;
    std::string_view next;  // the text and the date, or "none"
  };
  // The month-end cases chain: Jan. 31 gives Feb. 28, and Feb. 28 with starting day 31 gives Mar.
  // 31, not Mar. 28, because the day comes from the rhythm and not from the date passed in. Both
  // 9999 cases give none.
  const Case kCases[] = {
      {"weekly",
       2027y / January / 28d,
       {PaymentPeriod::Weekly, 28, false},
       "Feb.  4, 2027 02042027"},
      {"bi-weekly into a leap day",
       2024y / February / 15d,
       {PaymentPeriod::BiWeekly, 15, false},
       "Feb. 29, 2024 02292024"},
      {"monthly on the 15th",
       2027y / January / 15d,
       {PaymentPeriod::Monthly, 15, false},
       "Feb. 15, 2027 02152027"},
      {"monthly on the 5th: a one-digit day",
       2027y / January / 5d,
       {PaymentPeriod::Monthly, 5, false},
       "Feb.  5, 2027 02052027"},
      {"month ends: Jan. 31 to Feb. 28",
       2027y / January / 31d,
       {PaymentPeriod::Monthly, 31, true},
       "Feb. 28, 2027 02282027"},
      {"month ends: Feb. 28 back to Mar. 31",
       2027y / February / 28d,
       {PaymentPeriod::Monthly, 31, true},
       "Mar. 31, 2027 03312027"},
      {"month ends: a leap February",
       2024y / January / 31d,
       {PaymentPeriod::Monthly, 31, true},
       "Feb. 29, 2024 02292024"},
      {"the 30th: February's last day",
       2027y / January / 30d,
       {PaymentPeriod::Monthly, 30, false},
       "Feb. 28, 2027 02282027"},
      {"the 30th again after February",
       2027y / February / 28d,
       {PaymentPeriod::Monthly, 30, false},
       "Mar. 30, 2027 03302027"},
      {"the 29th in a leap year",
       2024y / January / 29d,
       {PaymentPeriod::Monthly, 29, false},
       "Feb. 29, 2024 02292024"},
      {"semi-monthly 1st to 15th",
       2027y / January / 1d,
       {PaymentPeriod::SemiMonthly, 1, false},
       "Jan. 15, 2027 01152027"},
      {"semi-monthly 15th to the next 1st",
       2027y / January / 15d,
       {PaymentPeriod::SemiMonthly, 1, false},
       "Feb.  1, 2027 02012027"},
      {"semi-monthly 15th to a leap month's end",
       2024y / February / 15d,
       {PaymentPeriod::SemiMonthly, 15, false},
       "Feb. 29, 2024 02292024"},
      {"semi-monthly month end to the 15th",
       2024y / February / 29d,
       {PaymentPeriod::SemiMonthly, 29, true},
       "Mar. 15, 2024 03152024"},
      {"semi-monthly 15th to a 30-day month's end",
       2027y / April / 15d,
       {PaymentPeriod::SemiMonthly, 31, true},
       "Apr. 30, 2027 04302027"},
      {"past the last year", 9999y / December / 31d, {PaymentPeriod::Weekly, 31, true}, "none"},
      {"a month past the last year",
       9999y / December / 15d,
       {PaymentPeriod::Monthly, 15, false},
       "none"},
  };
  auto dateRoutine = routine();
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(shown(nextPaymentDate(c.from, c.rhythm, dateRoutine)), c.next);
  }
}

// A routine that answers an advance with what it is told to, to see that a date the
// calendar lacks is never made from it.
class CannedAdvance : public DateRoutine {
 public:
  CannedAdvance(std::string_view date, std::string_view lastDayDate)
      : date_(date), lastDayDate_(lastDayDate) {}
  // Every call reports success with the canned date texts, so any refusal comes from
  // nextPaymentDate reading those texts.
  void call(DateBlock& block) override {
    block.setDate(date_);
    block.setLastDayDate(lastDayDate_);
    block.setDateText("Xxx. 99, 2027");
    block.setStatus(DateBlock::kSuccess);
  }

 private:
  std::string date_, lastDayDate_;
};

// Each case gives the routine a different bad answer: no date under a weekly rhythm, no last day
// under a monthly one, and April 31 as a semi-monthly last day. Each must give none despite the
// success status.
TEST(NextPaymentDate, RefusesWhatTheRoutineCannotDate) {
  struct Case {
    std::string_view name, date, lastDayDate;
    PaymentRhythm rhythm;
  };
  const Case kCases[] = {
      {"no date at all", "00000000", "00000000", {PaymentPeriod::Weekly, 1, false}},
      {"no last day of the month", "04202027", "00000000", {PaymentPeriod::Monthly, 31, true}},
      {"a last day the month lacks",
       "04202027",
       "04312027",
       {PaymentPeriod::SemiMonthly, 31, false}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name));
    CannedAdvance canned(c.date, c.lastDayDate);
    // The routine's canned answers replace any advance from Mar. 20, 2027.
    EXPECT_EQ(shown(nextPaymentDate(2027y / March / 20d, c.rhythm, canned)), "none");
  }
}

}  // namespace
}  // namespace dates
