#include "schedule/plan_schedule.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dates/day_check.hpp"
#include "schedule/test_support.hpp"

namespace schedule {
namespace {

using finance::PaymentKind;
using finance::PaymentPeriod;
using test::money;

decimal::Rate rate(std::string_view digits) { return decimal::Rate::fromDigits(digits); }

struct Fixture {
  dates::DayCheck dateRoutine{[] { return std::optional<std::chrono::year_month_day>(); }};

  dates::FirstPayment first(const dates::StartingDate& date, PaymentPeriod period) {
    return *dates::checkStartingDate(date, period, dateRoutine).first;
  }
};

// Without prepayments and renewals a plan is the schedule: the same rows,
// dates and amounts, and where the schedule's last payment leaves a residue
// one more row, the final one, paying it off with its interest.
TEST(PlanSchedule, WithoutPrepaymentsOrRenewalsIsTheSchedule) {
  struct Case {
    decimal::Money principal;
    decimal::Rate rate;
    int years;
    PaymentPeriod period;
    PaymentKind kind;
    finance::Compounding compounding;
  };
  const Case kCases[] = {
      {money("100000.00"), rate("06000"), 25, PaymentPeriod::Monthly, PaymentKind::Calculated,
       finance::Compounding::SemiAnnual},
      {money("100000.00"), rate("06000"), 25, PaymentPeriod::Weekly, PaymentKind::Suggested,
       finance::Compounding::SemiAnnual},
      {money("100000.00"), rate("06000"), 25, PaymentPeriod::BiWeekly, PaymentKind::Calculated,
       finance::Compounding::SemiAnnual},
      {money("600000.00"), rate("04390"), 25, PaymentPeriod::SemiMonthly, PaymentKind::Calculated,
       finance::Compounding::SemiAnnual},
      {money("1200.00"), rate("10000"), 1, PaymentPeriod::Monthly, PaymentKind::Calculated,
       finance::Compounding::Monthly},
      {money("250000.00"), rate("01000"), 30, PaymentPeriod::Weekly, PaymentKind::Calculated,
       finance::Compounding::SemiAnnual},
      {money("9999999.99"), rate("30000"), 20, PaymentPeriod::Weekly, PaymentKind::Calculated,
       finance::Compounding::SemiAnnual},
      {money("35000.00"), rate("07125"), 7, PaymentPeriod::Monthly, PaymentKind::Calculated,
       finance::Compounding::Monthly},
  };
  Fixture f;
  int residues = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.principal.toString() + " at " + c.rate.toString() + " " +
                 std::string(1, static_cast<char>(c.period)));
    finance::PlanInput plan;
    plan.terms = {c.principal, c.rate, c.years, c.period};
    plan.kind = c.kind;
    plan.compounding = c.compounding;
    const finance::PaymentResults payments = finance::calculatePayments(plan.terms, c.compounding);
    const decimal::Money payment =
        c.kind == PaymentKind::Suggested ? *payments.suggestedPayment : payments.calculatedPayment;
    const dates::FirstPayment first = f.first({"01", "15", "2027"}, c.period);
    ScheduleCursor schedule = startSchedule(c.principal, payment, payments.periodRateFactor,
                                            payments.totalPayments, c.period, first, f.dateRoutine);
    PlanSchedule planned = startPlanSchedule(plan, first, f.dateRoutine);

    decimal::Money left = c.principal;
    while (auto expected = nextRow(schedule)) {
      const auto dated = nextPlanScheduleRow(planned);
      ASSERT_TRUE(dated.has_value()) << "row " << expected->number;
      const ScheduleRow row = toScheduleRow(*dated);
      ASSERT_EQ(row.number, expected->number);
      EXPECT_EQ(row.dateText, expected->dateText) << "row " << row.number;
      EXPECT_EQ(row.payment, expected->payment) << "row " << row.number;
      EXPECT_EQ(row.interest, expected->interest) << "row " << row.number;
      EXPECT_EQ(row.principal, expected->principal) << "row " << row.number;
      EXPECT_EQ(row.balance, expected->balance) << "row " << row.number;
      EXPECT_TRUE(dated->row.prepaid.isZero());
      left = expected->balance;
    }
    const auto extra = nextPlanScheduleRow(planned);
    if (left.isZero()) {
      EXPECT_FALSE(extra.has_value());
      continue;
    }
    ++residues;
    ASSERT_TRUE(extra.has_value());
    const decimal::Money interest = decimal::Money::rounded(left * payments.periodRateFactor);
    EXPECT_EQ(extra->row.number, payments.totalPayments + 1);
    EXPECT_EQ(extra->row.principal, left);
    EXPECT_EQ(extra->row.interest, interest);
    EXPECT_EQ(decimal::Working(extra->row.payment), left + interest);
    EXPECT_TRUE(extra->row.balance.isZero());
    EXPECT_FALSE(nextPlanScheduleRow(planned).has_value());
  }
  // The table must hold a schedule that leaves a residue, or the last rule goes untested.
  EXPECT_GT(residues, 0);
}

TEST(PlanSchedule, DatesEveryRowAndThePayoff) {
  // A loan from 01/31/2027 pays on the last day of every month.
  Fixture f;
  finance::PlanInput plan;
  plan.terms = {money("1200.00"), rate("10000"), 1, PaymentPeriod::Monthly};
  plan.compounding = finance::Compounding::Monthly;
  plan.lumps = {{2, money("500.00")}};
  const dates::FirstPayment first = f.first({"01", "31", "2027"}, PaymentPeriod::Monthly);
  PlanSchedule planned = startPlanSchedule(plan, first, f.dateRoutine);
  std::vector<std::string> dates;
  while (auto dated = nextPlanScheduleRow(planned)) dates.push_back(dated->date.value_or("none"));
  ASSERT_GE(dates.size(), 3u);
  EXPECT_EQ(dates[0], "01312027");
  EXPECT_EQ(dates[1], "02282027");
  EXPECT_EQ(dates[2], "03312027");
  EXPECT_EQ(
      payoffDate(first, PaymentPeriod::Monthly, static_cast<int>(dates.size()), f.dateRoutine),
      dates.back());
  EXPECT_EQ(payoffDate(first, PaymentPeriod::Monthly, 1, f.dateRoutine), "01312027");
  EXPECT_FALSE(payoffDate(first, PaymentPeriod::Monthly, 0, f.dateRoutine).has_value());
}

// The plan's report used to close its target without waiting for it: a printer
// command that failed was never heard of, and the report counted as printed.
// It now waits as the schedule's report does, with the keyboard asked between
// the waits, and a stop (F1) ends it after the row in print.
TEST(PlanSchedule, TheReportWaitsForItsTargetAndStopsWhenAsked) {
  Fixture f;
  finance::PlanInput plan;
  plan.terms = {money("100000.00"), rate("06000"), 25, PaymentPeriod::Monthly};
  plan.yearlyLump = money("1000.00");
  const dates::FirstPayment first = f.first({"01", "31", "2027"}, PaymentPeriod::Monthly);
  ReportHeading heading;
  heading.todayText = "Jan. 31, 2027";
  heading.title = "PLAN";
  PlanSchedule planned = startPlanSchedule(plan, first, f.dateRoutine);
  MemoryPrinter whole;
  printPlanSchedule(planned, 60, heading, whole, [] { return false; });

  PlanSchedule slowly = startPlanSchedule(plan, first, f.dateRoutine);
  test::SlowPrinter slow(2);
  int polls = 0;
  const PrintOutcome outcome = printPlanSchedule(slowly, 60, heading, slow, [&polls] {
    ++polls;
    return false;
  });
  EXPECT_EQ(outcome.rowsPrinted, 60);
  EXPECT_EQ(slow.lines, whole.lines);
  EXPECT_EQ(polls, slow.waits + 60);  // once between two waits, once after each row

  PlanSchedule stopped = startPlanSchedule(plan, first, f.dateRoutine);
  MemoryPrinter printer;
  int rows = 0;
  const PrintOutcome early =
      printPlanSchedule(stopped, 60, heading, printer, [&rows] { return ++rows == 3; });
  EXPECT_TRUE(early.aborted);
  EXPECT_EQ(early.rowsPrinted, 3);
  EXPECT_EQ(printer.lines.size() % kPageLines, 0u);  // the footing and the closing page

  PlanSchedule stuckRows = startPlanSchedule(plan, first, f.dateRoutine);
  test::SlowPrinter stuck(test::SlowPrinter::kNever);
  int waits = 0;
  const PrintOutcome abandoned =
      printPlanSchedule(stuckRows, 60, heading, stuck, [&waits] { return ++waits == 3; });
  EXPECT_TRUE(abandoned.abandoned);
  EXPECT_EQ(stuck.abandons, 1);
  EXPECT_TRUE(stuck.failed());
}

}  // namespace
}  // namespace schedule
