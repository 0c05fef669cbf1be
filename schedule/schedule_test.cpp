/*
 * Tests the schedule's row arithmetic and how it steps payment dates. RowFixture starts a monthly
 * cursor on Jan. 15, 2027 with a given balance, payment and factor. RowText turns a row into
 * edited amount strings, so whole rows compare at once and print readably on failure. datesOf runs
 * a zero-rate schedule only to collect each row's date text, using either the real day routine or
 * FailingAdditions, which makes chosen day additions fail.
 */
#include "schedule/schedule.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dates/day_check.hpp"
#include "decimal/edit_mask.hpp"
#include "schedule/test_support.hpp"

namespace schedule {
namespace {

using decimal::Money;
using finance::PaymentPeriod;
using test::amount;
using test::money;
using test::rateFactor;

// A cursor for the row arithmetic alone, dated by a routine that knows no today.
struct RowFixture {
  // Declared before cursor, which keeps a pointer to it.
  dates::DayCheck dateRoutine{[] { return std::optional<std::chrono::year_month_day>(); }};
  ScheduleCursor cursor;

  RowFixture(std::string_view balance, std::string_view payment, std::string_view factor,
             int total = 300) {
    // The first payment is given directly, without the starting-date check: Jan. 15, 2027,
    // starting day 15, not an end-of-month start.
    const dates::FirstPayment first{*dates::parseMmddyyyy("01152027"), "Jan. 15, 2027", 15, false};
    cursor = startSchedule(money(balance), money(payment), rateFactor(factor), total,
                           PaymentPeriod::Monthly, first, dateRoutine);
  }
};

struct RowText {
  std::string payment, interest, principal, balance;
  bool operator==(const RowText&) const = default;
};

RowText textOf(const ScheduleRow& row) {
  return {amount(row.payment), amount(row.interest), amount(row.principal), amount(row.balance)};
}

// gtest calls PrintTo to show a RowText when an expectation fails, with the four amounts side by
// side.
void PrintTo(const RowText& r, std::ostream* os) {
  *os << r.payment << " / " << r.interest << " / " << r.principal << " / " << r.balance;
}

TEST(NextRow, ComputesInterestPrincipalAndBalance) {
  struct Case {
    std::string_view balance, payment;
    RowText row;
    bool ends;
  };
  const Case kCases[] = {
      // An ordinary row.
      {"1000.00", "300.00", {"300.00", "10.00", "290.00", "710.00"}, false},
      // Balance below the payment: the payment becomes balance plus interest.
      {"150.00", "500.00", {"151.50", "1.50", "150.00", ".00"}, true},
      // 100.50 x 0.01 = 1.005: a half cent rounds up.
      {"100.50", "50.00", {"50.00", "1.01", "48.99", "51.51"}, false},
      // A balance equal to the payment is not yet the final payment.
      {"200.00", "200.00", {"200.00", "2.00", "198.00", "2.00"}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.balance) + " paying " + std::string(c.payment));
    // A factor of 0.01 makes interest one percent of the balance: 1000.00 gives 10.00 interest and
    // 290.00 principal.
    RowFixture f(c.balance, c.payment, "0.0100000000");
    const auto row = nextRow(f.cursor);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->number, 1);
    EXPECT_EQ(textOf(*row), c.row);
    EXPECT_EQ(scheduleEnded(f.cursor), c.ends);
    // A row that pays off ends the schedule at once. Otherwise another row follows.
    EXPECT_EQ(nextRow(f.cursor).has_value(), !c.ends);
  }
}

TEST(NextRow, BalanceEqualToThePaymentEndsOneRowLater) {
  RowFixture f("200.00", "200.00", "0.0100000000");
  ASSERT_TRUE(nextRow(f.cursor).has_value());
  const auto last = nextRow(f.cursor);
  ASSERT_TRUE(last.has_value());
  // Row 1 leaves 2.00, so row 2 is the final one: 2.00 plus 0.02 interest.
  EXPECT_EQ(textOf(*last), (RowText{"2.02", ".02", "2.00", ".00"}));
  EXPECT_EQ(last->number, 2);
  EXPECT_TRUE(scheduleEnded(f.cursor));
  // Paid off at row 2 of 300, so the payment count jumps to the total.
  EXPECT_EQ(f.cursor.paymentNumber, 300);
  // The raised payment stays in use.
  EXPECT_EQ(amount(f.cursor.paymentInUse), "2.02");
}

TEST(NextRow, StopsAfterTotalPaymentsWithABalanceLeft) {
  // Three payments of 100.00 cannot clear 1000.00, so the schedule stops at the count with a
  // balance left.
  RowFixture f("1000.00", "100.00", "0.0100000000", 3);
  std::vector<ScheduleRow> rows;
  while (auto row = nextRow(f.cursor)) rows.push_back(*row);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(amount(rows.back().balance), "727.29");  // 910.00, 819.10, 727.29
  EXPECT_EQ(f.cursor.paymentNumber, 3);
}

TEST(NextRow, NoRowsWhenThereAreNoPayments) {
  RowFixture f("1000.00", "100.00", "0.0100000000", 0);
  // With zero total payments the schedule has ended before its first row.
  EXPECT_FALSE(nextRow(f.cursor).has_value());
}

TEST(NextRow, LoanOfTwelveHundredRowByRow) {
  RowFixture f("1200.00", "105.50", "0.0083333333", 12);
  std::vector<ScheduleRow> rows;
  while (auto row = nextRow(f.cursor)) rows.push_back(*row);
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(textOf(rows[0]), (RowText{"105.50", "10.00", "95.50", "1,104.50"}));
  // Each row's balance must be the previous balance less its principal, and its interest plus
  // principal must equal its payment.
  decimal::Working before = money("1200.00");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(rows[i].number, static_cast<int>(i + 1));
    // Only the first eleven payments are the regular 105.50. The twelfth is set to clear the
    // balance.
    if (i < 11) {
      EXPECT_EQ(amount(rows[i].payment), "105.50");
    }
    EXPECT_EQ(amount(rows[i].interest + rows[i].principal), amount(rows[i].payment));
    EXPECT_EQ(amount(before - rows[i].principal), amount(rows[i].balance));
    before = rows[i].balance;
  }
  EXPECT_EQ(textOf(rows[11]), (RowText{"105.47", ".87", "104.60", ".00"}));
  const ScheduleTotals& t = f.cursor.cumulative;
  EXPECT_EQ(amount(t.payment), "1,265.97");
  EXPECT_EQ(amount(t.interest), "65.97");
  EXPECT_EQ(amount(t.principal), "1,200.00");
  EXPECT_EQ(amount(t.balance), ".00");
}

TEST(ScheduleTotals, KeepsSumsBeyondSevenIntegerDigits) {
  ScheduleTotals totals;
  ScheduleRow row;
  // 9,999,999.99 is the largest amount with seven integer digits. Two such rows sum past it, and
  // the wide totals must hold the full value.
  row.payment = decimal::WideMoney::cut(money("9999999.99"));
  row.interest = money("6000000.00");
  row.principal = money("3999999.99");
  row.balance = money("12.34");
  totals.add(row);
  totals.add(row);
  EXPECT_EQ(decimal::Working(totals.payment), decimal::Working(money("9999999.99")) * 2);
  EXPECT_EQ(decimal::Working(totals.interest), decimal::Working(12000000));
  EXPECT_EQ(amount(totals.balance), "12.34");
  // Too wide for its twelve columns: shown as stars, never as a cut figure.
  EXPECT_EQ(decimal::kAmountMask.format(totals.payment), std::string(12, '*'));
}

// Dates of the first n rows of a schedule that starts on the given date.
std::vector<std::string> datesOf(PaymentPeriod period, dates::StartingDate start, int n,
                                 dates::DateRoutine& routine) {
  // The date must be accepted, since a refusal leaves no rows to compare.
  const dates::StartingDateCheck check = dates::checkStartingDate(start, period, routine);
  EXPECT_EQ(check.refusal, dates::DateRefusal::None);
  if (!check.first) return {};
  ScheduleCursor cursor =
      startSchedule(money("1000000.00"), money("10.00"), rateFactor("0.0000000000"), n, period,
                    *check.first, routine);
  std::vector<std::string> texts;
  while (auto row = nextRow(cursor)) texts.push_back(row->dateText);
  return texts;
}

TEST(AdvancePaymentDate, FollowsThePeriodAndTheStartingDay) {
  struct Case {
    std::string_view name;
    PaymentPeriod period;
    dates::StartingDate start;
    std::vector<std::string> dates;
  };
  // A start on the 29th to 31st returns to that day after a short month, while a start on a
  // month's last day, such as April 30th, follows the month ends.
  const Case kCases[] = {
      {"monthly from the 31st",
       PaymentPeriod::Monthly,
       {"01", "31", "2027"},
       {"Jan. 31, 2027", "Feb. 28, 2027", "Mar. 31, 2027", "Apr. 30, 2027", "May. 31, 2027",
        "Jun. 30, 2027"}},
      {"monthly from the 31st, leap year",
       PaymentPeriod::Monthly,
       {"01", "31", "2024"},
       {"Jan. 31, 2024", "Feb. 29, 2024", "Mar. 31, 2024"}},
      {"monthly from the 30th",
       PaymentPeriod::Monthly,
       {"01", "30", "2027"},
       {"Jan. 30, 2027", "Feb. 28, 2027", "Mar. 30, 2027", "Apr. 30, 2027", "May. 30, 2027"}},
      {"monthly from the 30th, leap year",
       PaymentPeriod::Monthly,
       {"01", "30", "2024"},
       {"Jan. 30, 2024", "Feb. 29, 2024", "Mar. 30, 2024"}},
      {"monthly from the 29th",
       PaymentPeriod::Monthly,
       {"12", "29", "2026"},
       {"Dec. 29, 2026", "Jan. 29, 2027", "Feb. 28, 2027", "Mar. 29, 2027"}},
      {"monthly from the 15th",
       PaymentPeriod::Monthly,
       {"01", "15", "2027"},
       {"Jan. 15, 2027", "Feb. 15, 2027", "Mar. 15, 2027", "Apr. 15, 2027", "May. 15, 2027",
        "Jun. 15, 2027", "Jul. 15, 2027", "Aug. 15, 2027", "Sep. 15, 2027", "Oct. 15, 2027",
        "Nov. 15, 2027", "Dec. 15, 2027", "Jan. 15, 2028", "Feb. 15, 2028"}},
      {"monthly from the 5th, day rewritten with a blank",
       PaymentPeriod::Monthly,
       {"02", "05", "2027"},
       {"Feb.  5, 2027", "Mar.  5, 2027", "Apr.  5, 2027"}},
      {"monthly from the 28th",
       PaymentPeriod::Monthly,
       {"01", "28", "2027"},
       {"Jan. 28, 2027", "Feb. 28, 2027", "Mar. 28, 2027", "Apr. 28, 2027"}},
      {"monthly from April's last day",
       PaymentPeriod::Monthly,
       {"04", "30", "2027"},
       {"Apr. 30, 2027", "May. 31, 2027", "Jun. 30, 2027"}},
      {"semi-monthly from the 1st",
       PaymentPeriod::SemiMonthly,
       {"01", "01", "2027"},
       {"Jan.  1, 2027", "Jan. 15, 2027", "Feb.  1, 2027", "Feb. 15, 2027", "Mar.  1, 2027",
        "Mar. 15, 2027"}},
      {"semi-monthly from the 15th",
       PaymentPeriod::SemiMonthly,
       {"01", "15", "2027"},
       {"Jan. 15, 2027", "Jan. 31, 2027", "Feb. 15, 2027", "Feb. 28, 2027", "Mar. 15, 2027",
        "Mar. 31, 2027", "Apr. 15, 2027", "Apr. 30, 2027"}},
      {"semi-monthly from the 15th, leap year",
       PaymentPeriod::SemiMonthly,
       {"02", "15", "2024"},
       {"Feb. 15, 2024", "Feb. 29, 2024", "Mar. 15, 2024"}},
      {"semi-monthly from April's last day",
       PaymentPeriod::SemiMonthly,
       {"04", "30", "2027"},
       {"Apr. 30, 2027", "May. 15, 2027", "May. 31, 2027", "Jun. 15, 2027"}},
      {"weekly across a year end",
       PaymentPeriod::Weekly,
       {"12", "18", "2026"},
       {"Dec. 18, 2026", "Dec. 25, 2026", "Jan.  1, 2027", "Jan.  8, 2027"}},
      {"bi-weekly across a leap day",
       PaymentPeriod::BiWeekly,
       {"02", "15", "2024"},
       {"Feb. 15, 2024", "Feb. 29, 2024", "Mar. 14, 2024"}},
  };
  dates::DayCheck routine([] { return std::optional<std::chrono::year_month_day>(); });
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(datesOf(c.period, c.start, static_cast<int>(c.dates.size()), routine), c.dates);
  }
}

// Lets chosen day additions fail, to see a row without a date.
class FailingAdditions : public dates::DateRoutine {
 public:
  explicit FailingAdditions(std::vector<int> failing) : failing_(std::move(failing)) {}
  // Counts only day additions. Each addition whose count is listed gets status '2' and is not
  // passed on, and every other call goes to a real DayCheck.
  void call(dates::DateBlock& block) override {
    if (block.function() == dates::DateBlock::kAddDays) {
      ++additions_;
      for (int n : failing_) {
        if (n == additions_) {
          block.setStatus('2');
          return;
        }
      }
    }
    real_.call(block);
  }

 private:
  dates::DayCheck real_{[] { return std::optional<std::chrono::year_month_day>(); }};
  std::vector<int> failing_;
  int additions_ = 0;
};

TEST(AdvancePaymentDate, AFailedAdvanceBlanksOneDateAndKeepsTheDate) {
  // As the expected dates show, each failed advance blanks one row, and the next advance restarts
  // from the kept date. After Jan. 31 comes a blank and then Feb. 28, not a skipped month.
  FailingAdditions routine({1, 4, 5});
  const std::string blank(13, ' ');
  EXPECT_EQ(datesOf(PaymentPeriod::Monthly, {"01", "31", "2027"}, 7, routine),
            (std::vector<std::string>{"Jan. 31, 2027", blank, "Feb. 28, 2027", "Mar. 31, 2027",
                                      blank, blank, "Apr. 30, 2027"}));
}

TEST(AdvancePaymentDate, WithoutARoutineLaterRowsHaveNoDate) {
  RowFixture f("1000.00", "100.00", "0.0100000000", 3);
  f.cursor.dateRoutine = nullptr;
  // Row 1 keeps the first payment's text. With no routine the advance fails, so row 2 is blank and
  // the date stays on Jan. 15.
  EXPECT_EQ(nextRow(f.cursor)->dateText, "Jan. 15, 2027");
  EXPECT_EQ(nextRow(f.cursor)->dateText, std::string(13, ' '));
  EXPECT_EQ(dates::toMmddyyyy(f.cursor.paymentDate), "01152027");
}

TEST(AdvancePaymentDate, DatesBeyondTheLastYearAreBlank) {
  dates::DayCheck routine([] { return std::optional<std::chrono::year_month_day>(); });
  const std::string blank(13, ' ');
  // A week after Dec. 31, 9999 falls in year 10000. The routine gives no date for it, so the
  // fourth row is blank.
  EXPECT_EQ(datesOf(PaymentPeriod::Weekly, {"12", "17", "9999"}, 4, routine),
            (std::vector<std::string>{"Dec. 17, 9999", "Dec. 24, 9999", "Dec. 31, 9999", blank}));
}

}  // namespace
}  // namespace schedule
