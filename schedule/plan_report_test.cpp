#include "schedule/plan_report.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dates/day_check.hpp"
#include "schedule/plan_schedule.hpp"
#include "schedule/test_support.hpp"

namespace schedule {
namespace {

using finance::PaymentKind;
using finance::PaymentPeriod;
using test::money;

decimal::Rate rate(std::string_view digits) { return decimal::Rate::fromDigits(digits); }

std::string padded(std::string text) {
  text.resize(kPrintWidth, ' ');
  return text;
}

const std::string kBlankLine(kPrintWidth, ' ');

// A plan, its first payment checked by the real date routine, and the report heading the
// command line and the planner give it.
struct PlanReportFixture {
  dates::DayCheck dateRoutine{[] { return std::optional<std::chrono::year_month_day>(); }};
  finance::PlanInput plan;
  dates::FirstPayment first;
  ReportHeading heading;
  MemoryPrinter printer;

  PlanReportFixture(finance::PlanInput input, dates::StartingDate start) : plan(std::move(input)) {
    const auto check = dates::checkStartingDate(start, plan.terms.period, dateRoutine);
    EXPECT_TRUE(check.first.has_value());
    first = check.first.value_or(dates::FirstPayment{});
    const finance::PaymentResults payments = finance::calculatePayments(plan.terms);
    heading = {.todayText = "Jan.  1, 2027",
               .title = reportHeading("", kMortgageReportHeading),
               .principal = plan.terms.principal,
               .annualRate = plan.terms.rate,
               .years = plan.terms.years,
               .periodWord = std::string(payments.periodWord),
               .periodRateFactor = payments.periodRateFactor,
               .calculatedPayment = payments.calculatedPayment};
  }

  PrintOutcome print(
      int count, std::function<bool()> abortPoll = [] { return false; }) {
    return print(printer, count, std::move(abortPoll));
  }
  PrintOutcome print(Printer& target, int count, std::function<bool()> abortPoll) {
    return printPlanSchedule(plan, first, dateRoutine, count, heading, target, abortPoll);
  }

  // The 1-based line of a 1-based page.
  const std::string& line(int page, int n) const {
    return printer.lines.at(static_cast<std::size_t>((page - 1) * kPageLines + n - 1));
  }
};

// 10,000.00 at 6 % over 5 years, monthly, the calculated payment 192.99, 1,000.00 more
// with payment 5, renewed after a year at 8 %: the payment is recalculated for the
// balance then, 7,194.09, over 4 years: 175.19. (Without the lump the balance would be
// 8,229.18 and the payment 200.40; renewed after 4 years instead, 2,242.96 and 194.98:
// factor round10(1.04^(1/6) - 1) = 0.0065581969, payment round2(factor / round10(1 -
// 1.04^-2n) x balance).)
finance::PlanInput smallPlan() {
  finance::PlanInput plan;
  plan.terms = {money("10000.00"), rate("06000"), 5, PaymentPeriod::Monthly};
  plan.kind = PaymentKind::Calculated;
  plan.lumps = {{5, money("1000.00")}};
  plan.renewals = {{1, rate("08000")}};
  return plan;
}

// The README's mortgage: 600,000.00 at 4.39 %, 25 years, bi-weekly, the suggested payment,
// 10,000.00 with each year's last payment, renewed after 5 years at 5.25 % and after 10
// at 4.75 %.
finance::PlanInput exampleMortgage() {
  finance::PlanInput plan;
  plan.terms = {money("600000.00"), rate("04390"), 25, PaymentPeriod::BiWeekly};
  plan.kind = PaymentKind::Suggested;
  plan.yearlyLump = money("10000.00");
  plan.renewals = {{5, rate("05250")}, {10, rate("04750")}};
  return plan;
}

// Every report is whole 60-line pages of 79-character lines, the last page blank.
void expectWholePages(const MemoryPrinter& printer) {
  ASSERT_FALSE(printer.lines.empty());
  EXPECT_EQ(printer.lines.size() % kPageLines, 0u);
  for (const auto& line : printer.lines) EXPECT_EQ(line.size(), 79u) << line;
  for (std::size_t i = printer.lines.size() - kPageLines; i < printer.lines.size(); ++i) {
    EXPECT_EQ(printer.lines[i], kBlankLine);
  }
}

TEST(PlanReport, EveryRowShowsTheRateInForceAndThePartPrepaid) {
  PlanReportFixture f(smallPlan(), {"01", "15", "2027"});
  const PrintOutcome outcome = f.print(1000);
  EXPECT_EQ(outcome.rowsPrinted, 60);
  expectWholePages(f.printer);
  EXPECT_EQ(f.line(1, 1),
            "Jan.  1, 2027           CANADIAN MORTGAGE CALCULATION                  PAGE   1");
  EXPECT_EQ(f.line(1, 2),
            padded("Principal: $   10,000.00  Rate:  6.000  Amortization:  5  Payment: MONTHLY"));
  EXPECT_EQ(f.line(1, 3), padded("Rate Factor: 0.0049386220  Regular Payment: $      192.99"));
  EXPECT_EQ(
      f.line(1, 4),
      padded("Payment    Payment  Annual       Amount     Of Which     Interest      Balance"));
  EXPECT_EQ(
      f.line(1, 5),
      padded("Date       Number   Rate         Paid       Prepaid      Payment       Of Loan"));
  EXPECT_EQ(f.line(1, 6), kBlankLine);
  EXPECT_EQ(f.line(1, 7), padded(std::string(66, ' ') + "   10,000.00"));
  // 10,000.00 x 0.0049386220 = 49.39 of interest, 143.60 repaid.
  EXPECT_EQ(
      f.line(1, 8),
      padded("Jan. 15, 2027    1   6.000       192.99          .00        49.39     9,856.40"));
  EXPECT_EQ(
      f.line(1, 12),
      padded("May. 15, 2027    5   6.000     1,192.99     1,000.00        46.53     8,274.86"));
  EXPECT_EQ(
      f.line(1, 19),
      padded("Dec. 15, 2027   12   6.000       192.99          .00        36.30     7,194.09"));
  EXPECT_EQ(f.line(1, 20),
            padded("Renewal after   12   8.000       175.19  1 year: new rate and payment"));
  EXPECT_EQ(
      f.line(1, 21),
      padded("Jan. 15, 2028   13   8.000       175.19          .00        47.18     7,066.08"));
  // The footing: the whole amounts paid, the part prepaid, the interest, the balance.
  EXPECT_EQ(
      f.line(1, 58),
      padded("Cumulative Total               9,447.53     1,000.00     1,623.77     2,176.24"));
}

TEST(PlanReport, APageIsHeadedByTheRateAndPaymentInForceAtItsFirstLine) {
  struct Case {
    const char* name;
    int renewalYears;
    std::string factor;   // of the new rate, a monthly period
    std::string payment;  // recalculated at the renewal
    std::string line8;    // the first detail line of page 2
  };
  const Case kCases[] = {
      {"a renewal on page 1", 1, "0.0065581969", "200.40",
       "Dec. 15, 2030   48   8.000       200.40          .00        16.32     2,305.12"},
      // Page 1 holds rows 1 to 48; the renewal line opens page 2, which it heads.
      {"a renewal opening page 2", 4, "0.0065581969", "194.98",
       "Renewal after   48   8.000       194.98  4 years: new rate and payment"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    finance::PlanInput plan = smallPlan();
    plan.lumps.clear();
    plan.renewals = {{c.renewalYears, rate("08000")}};
    PlanReportFixture f(plan, {"01", "15", "2027"});
    f.print(1000);
    expectWholePages(f.printer);
    EXPECT_EQ(f.line(1, 2), padded("Principal: $   10,000.00  Rate:  6.000  Amortization:  5"
                                   "  Payment: MONTHLY"));
    EXPECT_EQ(f.line(2, 1),
              "Jan.  1, 2027           CANADIAN MORTGAGE CALCULATION                  PAGE   2");
    EXPECT_EQ(f.line(2, 2), padded("Principal: $   10,000.00  Rate:  8.000  Amortization:  5"
                                   "  Payment: MONTHLY"));
    EXPECT_EQ(f.line(2, 3),
              padded("Rate Factor: " + c.factor + "  Regular Payment: $      " + c.payment));
    EXPECT_EQ(f.line(2, 8), padded(c.line8));
  }
}

TEST(PlanReport, ClosesWithThePayoffAgainstTheSameMortgageWithoutPrepayments) {
  PlanReportFixture f(exampleMortgage(), {"01", "15", "2027"});
  f.print(100000);
  expectWholePages(f.printer);
  const auto& lines = f.printer.lines;
  const auto find = [&](std::string_view start) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].starts_with(start)) return i;
    }
    ADD_FAILURE() << "no line starting " << start;
    return std::size_t{0};
  };
  // Each renewal after the row whose balance it starts from, with its new payment.
  const std::size_t first = find("Renewal after  130");
  EXPECT_EQ(lines[first], padded("Renewal after  130   5.250     1,517.89  5 years: new rate and "
                                 "payment"));
  EXPECT_EQ(lines[first - 1].substr(66), "  452,634.61 ");
  EXPECT_EQ(lines[first + 1].substr(0, 26), "Jan.  9, 2032  131   5.250");
  const std::size_t second = find("Renewal after  260");
  EXPECT_EQ(lines[second], padded("Renewal after  260   4.750     1,185.97  10 years: new rate "
                                  "and payment"));
  EXPECT_EQ(lines[second - 1].substr(66), "  305,881.02 ");

  // The last row, a blank line, the payoff table; the footing below it.
  const std::size_t last = find("May. 11, 2046  505");
  EXPECT_EQ(lines[last + 1], kBlankLine);
  EXPECT_EQ(
      lines[last + 2],
      padded("Payoff             Payments  Last Payment   Time                      Interest"));
  EXPECT_EQ(
      lines[last + 3],
      padded("This plan               505  May. 11, 2046  19 years 5 months       290,723.50"));
  EXPECT_EQ(
      lines[last + 4],
      padded("Without prepayments     608  Apr. 22, 2050  23 years 5 months       380,573.17"));
  EXPECT_EQ(
      lines[last + 5],
      padded("Saved                   103                 4 years                  89,849.67"));
  // The last page's footing: the plan's total paid, prepaid and interest.
  EXPECT_EQ(
      lines[lines.size() - kPageLines - 3],
      padded("Cumulative Total             890,723.50   190,000.00   290,723.50          .00"));
}

TEST(PlanReport, ThePayoffTableIsNeverSplitAcrossPages) {
  // Rows 1-12 on lines 8-19, the renewal on 20, row k > 12 on line k + 8.
  struct Case {
    int count;
    int page;       // where the table is
    int firstLine;  // its heading line
  };
  for (const Case& c : {Case{42, 1, 52}, Case{43, 2, 8}}) {
    SCOPED_TRACE(c.count);
    PlanReportFixture f(smallPlan(), {"01", "15", "2027"});
    f.print(c.count);
    expectWholePages(f.printer);
    EXPECT_EQ(f.printer.lines.size(), static_cast<std::size_t>((c.page + 1) * kPageLines));
    EXPECT_TRUE(f.line(c.page, c.firstLine).starts_with("Payoff ")) << f.line(c.page, c.firstLine);
    // A count below the payoff still closes with the whole plan's, and its date.
    EXPECT_TRUE(
        f.line(c.page, c.firstLine + 1).starts_with("This plan                60  Dec. 15, 2031"))
        << f.line(c.page, c.firstLine + 1);
    EXPECT_TRUE(f.line(c.page, c.firstLine + 3).starts_with("Saved")) << f.line(c.page, 11);
    // The footing of each page covers the rows printed up to its end.
    EXPECT_TRUE(f.line(c.page, kFootingLine).starts_with("Cumulative Total"));
  }
}

TEST(PlanReport, ANegativeSavingIsPrintedWithItsSign) {
  // A lump sum of a few cents before a renewal lowers the recalculated payment by a
  // rounded cent, which costs more interest than the lump saved.
  finance::PlanInput plan = exampleMortgage();
  plan.terms.period = PaymentPeriod::SemiMonthly;
  plan.yearlyLump = {};
  plan.lumps = {{12, money("0.05")}};
  const finance::PlanSummary summary = finance::summarizePlan(plan);
  ASSERT_TRUE(summary.interestSaved.isNegative());
  PlanReportFixture f(plan, {"01", "15", "2027"});
  f.print(100000);
  const auto saved = std::find_if(f.printer.lines.begin(), f.printer.lines.end(),
                                  [](const std::string& l) { return l.starts_with("Saved "); });
  ASSERT_NE(saved, f.printer.lines.end());
  const std::string cents = test::amount(decimal::Working(0) - summary.interestSaved);
  EXPECT_EQ(saved->substr(66, 12), std::string(11 - cents.size(), ' ') + "-" + cents) << *saved;
  EXPECT_EQ(saved->substr(23, 4), std::string(summary.paymentsSaved < 0 ? "  -" : "   ") +
                                      std::to_string(std::abs(summary.paymentsSaved)))
      << *saved;
  // Each payoff is dated, the one that comes before the plan's last row too.
  for (const auto& [label, run] : {std::pair{"This plan", summary.plan},
                                   std::pair{"Without prepayments", summary.withoutPrepayments}}) {
    const auto line = std::find_if(f.printer.lines.begin(), f.printer.lines.end(),
                                   [&](const std::string& l) { return l.starts_with(label); });
    ASSERT_NE(line, f.printer.lines.end()) << label;
    EXPECT_EQ(line->substr(29, 13),
              payoffDateText(f.first, plan.terms.period, run.payoffCount, f.dateRoutine))
        << *line;
  }
}

// The callers refuse such a plan; should one reach the report, it states no payoff.
TEST(PlanReport, APlanThatStallsAtARenewalStatesNoPayoff) {
  // 150.00 a month repays 10,000.00 at 6 %, but not the balance after a year at 30 %.
  finance::PlanInput plan = smallPlan();
  plan.kind = PaymentKind::Entered;
  plan.entered = money("150.00");
  plan.lumps.clear();
  plan.renewals = {{1, rate("30000")}};
  PlanReportFixture f(plan, {"01", "15", "2027"});
  EXPECT_EQ(f.print(1000).rowsPrinted, 12);
  expectWholePages(f.printer);
  EXPECT_TRUE(f.line(1, 19).starts_with("Dec. 15, 2027   12   6.000"));
  EXPECT_EQ(f.line(1, 20), kBlankLine);
  EXPECT_EQ(f.line(1, 22),
            padded("This plan                    never paid off: the payment repays nothing"));
  EXPECT_EQ(f.line(1, 23),
            padded("Without prepayments          never paid off: the payment repays nothing"));
  EXPECT_EQ(f.line(1, 24), padded("Saved"));
}

TEST(PlanReport, F1StopsAfterTheRowThenTheFootingThePayoffAndTheClosingPage) {
  PlanReportFixture f(smallPlan(), {"01", "15", "2027"});
  int polls = 0;
  const PrintOutcome outcome = f.print(1000, [&] { return ++polls == 3; });
  EXPECT_TRUE(outcome.aborted);
  EXPECT_EQ(outcome.rowsPrinted, 3);
  ASSERT_EQ(f.printer.lines.size(), 120u);
  EXPECT_TRUE(f.line(1, 10).starts_with("Mar. 15, 2027    3"));
  EXPECT_EQ(f.line(1, 11), kBlankLine);
  EXPECT_TRUE(f.line(1, 12).starts_with("Payoff"));
  EXPECT_EQ(
      f.line(1, 58),
      padded("Cumulative Total                 578.97          .00       146.03     9,567.06"));
}

TEST(PlanReport, AStopWhileTheTargetDoesNotReadAbandonsItAtOnce) {
  PlanReportFixture f(smallPlan(), {"01", "15", "2027"});
  test::SlowPrinter stuck(test::SlowPrinter::kNever);
  int polls = 0;
  const PrintOutcome outcome = f.print(stuck, 1000, [&] { return ++polls == 5; });
  EXPECT_TRUE(outcome.aborted);
  EXPECT_TRUE(outcome.abandoned);
  EXPECT_EQ(outcome.rowsPrinted, 1);
  EXPECT_EQ(stuck.abandons, 1);
  EXPECT_TRUE(stuck.failed());
}

// What a charting printer is told of a plan.
class FiguresPrinter : public MemoryPrinter, public ReportFigures {
 public:
  void reportStarted(const ReportHeading&, const ScheduleCursor&) override {}
  void rowPrinted(const ScheduleRow& row, std::optional<std::chrono::year_month_day>) override {
    lastRow = row.number;
  }
  void reportFinished(const ScheduleTotals&) override { finished = true; }
  void planFigures(const PlanFigures& figures) override {
    EXPECT_FALSE(finished);  // before the report's end, so the chart is whole at its end
    plan = figures;
  }

  int lastRow = 0;
  bool finished = false;
  std::optional<PlanFigures> plan;
};

TEST(PlanReport, AChartingPrinterGetsTheBalancesWithoutPrepaymentsAndThePayoff) {
  struct Case {
    int count;
    int withoutRows;  // as far as the chart goes without the prepayments
  };
  // The whole plan: the run without the lump sums to its own payoff (608 payments); a
  // part: as far as the printed rows.
  for (const Case& c : {Case{100000, 608}, Case{200, 200}}) {
    SCOPED_TRACE(c.count);
    PlanReportFixture f(exampleMortgage(), {"01", "15", "2027"});
    FiguresPrinter printer;
    f.print(printer, c.count, [] { return false; });
    ASSERT_TRUE(printer.finished);
    ASSERT_TRUE(printer.plan.has_value());
    const PlanFigures& figures = *printer.plan;
    EXPECT_EQ(figures.payoffDateText, "May. 11, 2046");
    EXPECT_EQ(figures.summary.interestSaved.toString(), "89849.67");
    ASSERT_EQ(figures.summary.plan.renewals.size(), 2u);
    EXPECT_EQ(figures.summary.plan.renewals[1].afterPayment, 260);
    ASSERT_EQ(figures.withoutPrepayments.size(), static_cast<std::size_t>(c.withoutRows));
    EXPECT_EQ(figures.withoutPrepayments.front().paymentDate, dates::parseMmddyyyy("01152027"));
    EXPECT_EQ(figures.withoutPrepayments.back().number, c.withoutRows);
    // Without the lump sum the first year's last payment leaves 10,000.00 more owed than
    // the plan's 573,029.55.
    EXPECT_EQ(figures.withoutPrepayments[25].balance.toString(), "583029.55");
  }
}

TEST(DurationWords, AsAPersonSaysThem) {
  const struct {
    int years, months;
    const char* words;
  } kCases[] = {{19, 5, "19 years 5 months"}, {4, 0, "4 years"},  {1, 1, "1 year 1 month"},
                {0, 7, "7 months"},           {0, 0, "0 months"}, {0, -1, "-1 month"},
                {-2, -3, "-2 years 3 months"}};
  for (const auto& c : kCases) EXPECT_EQ(durationWords(c.years, c.months), c.words);
}

}  // namespace
}  // namespace schedule
