/*
 * Tests the command that turns a loan's terms and computed payments into a payment-by-payment
 * schedule, written as JSON or CSV, or into a paged text report sent to standard output or a
 * printer target. The ScheduleCommand fixture calls runScheduleCommand directly, with a date check
 * pinned to Jan. 31, 2027 and recording printers, and reads back the status, standard output and
 * error text. Several tests rebuild the expected report through the schedule library's own
 * printers and compare the two line for line. The ScheduleCommandLine tests go through
 * runCommandLine with typed arguments and share one recorder of printer targets. Status 0 is
 * success, 2 is a refused option and 1 is a failure while running.
 */
#include "calculator_cli/schedule_command.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "calculator_cli/command_line.hpp"
#include "cli/command_options.hpp"
#include "dates/day_check.hpp"
#include "schedule/plan_schedule.hpp"
#include "schedule/report.hpp"
#include "schedule/test_support.hpp"
#include "text/utf8.hpp"

namespace calculator_cli {
namespace {

using nlohmann::ordered_json;
using namespace std::chrono_literals;

// The loan calculator's figures as the command line passes them: monthly
// compounding, monthly payments, the loan's own report heading.
const calculator::CalculatorProfile kLoan{.program = "DEBTCALC",
                                          .title = "Canadian Loan Calculator",
                                          .compounding = finance::Compounding::Monthly,
                                          .asksPaymentPeriod = false,
                                          .offersSuggestedPayment = false,
                                          .reportHeading = schedule::kLoanReportHeading};

// Pairs the terms with the payments computed from them, because runScheduleCommand takes both and
// the schedule starts from the payment in use and the period rate factor.
struct Figures {
  finance::MortgageTerms terms;
  finance::PaymentResults payments;
};

// 1,200.00 at 10.000 % over one year, paid monthly: 105.50 a month.
Figures loanOf1200() {
  Figures f;
  f.terms = {decimal::Money::fromScaled(120000), decimal::Rate::fromScaled(10000), 1,
             finance::PaymentPeriod::Monthly};
  // Monthly compounding on a monthly period gives a period rate of 10 % / 12, so the first month's
  // interest is 1,200.00 × 0.10 / 12 = 10.00.
  f.payments = finance::calculatePayments(f.terms, finance::Compounding::Monthly);
  return f;
}

// 100,000.00 at 6.000 % over 25 years on the given period, compounded semi-annually; paid monthly,
// this is 300 payments.
Figures mortgage(finance::PaymentPeriod period) {
  Figures f;
  f.terms = {decimal::Money::fromScaled(10000000), decimal::Rate::fromScaled(6000), 25, period};
  f.payments = finance::calculatePayments(f.terms, finance::Compounding::SemiAnnual);
  return f;
}

// Holds what a run leaves behind: the returned status and everything written to standard output
// and standard error.
struct Outcome {
  int status = 0;
  std::string out, err;
};

// Splits on newlines. A trailing newline does not add an empty last entry, so 60 lines that each
// end in '\n' give 60 entries.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ScheduleCommand : public ::testing::Test {
 protected:
  // Passing json=true builds a figures object that holds only the program name, and that object's
  // presence is what makes the command write JSON. Without it the optional stays empty, and the
  // command writes CSV, writes a report or refuses. The pinned date check and the recording
  // printers are passed on every run.
  Outcome run(const ScheduleOptions& options, const Figures& f = loanOf1200(),
              const calculator::CalculatorProfile& profile = kLoan, bool json = false) {
    std::ostringstream out, err;
    std::optional<ordered_json> figures;
    if (json) figures = ordered_json{{"program", std::string(profile.program)}};
    Outcome o;
    o.status = runScheduleCommand(f.terms, f.payments, options, profile, figures, out, err, dates_,
                                  printers_.factory());
    o.out = out.str();
    o.err = err.str();
    return o;
  }

  // Every JSON case must succeed and write nothing to standard error. The output must be one whole
  // JSON document, because parse throws otherwise and the test fails.
  ordered_json runJson(const ScheduleOptions& options, const Figures& f = loanOf1200()) {
    const Outcome o = run(options, f, kLoan, true);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    return ordered_json::parse(o.out);
  }

  // Options as for --schedule with --start. Format, count and heading are left for each test to
  // set.
  static ScheduleOptions scheduleFrom(std::string start) {
    ScheduleOptions options;
    options.schedule = true;
    options.start = std::move(start);
    return options;
  }

  // Options as for --report with --start. With no printer target, the report goes to standard
  // output.
  static ScheduleOptions reportFrom(std::string start) {
    ScheduleOptions options;
    options.report = true;
    options.start = std::move(start);
    return options;
  }

  // Today is always Jan. 31, 2027, which is why report headings in these tests begin with that
  // date.
  dates::DayCheck dates_{[] { return std::optional(2027y / std::chrono::January / 31d); }};
  // Records the lines written to each printer target by name. As the failing-printer test shows, a
  // target that starts with 'fail:' fails with the rest of the text as its error.
  schedule::test::RecordingPrinters printers_;
};

TEST_F(ScheduleCommand, JsonHoldsTheLoanScheduleRowByRowWithItsTotals) {
  const ordered_json json = runJson(scheduleFrom("01/31/2027"));
  EXPECT_EQ(json["program"], "DEBTCALC");  // the figures stay beside the schedule
  const ordered_json& schedule = json["schedule"];
  EXPECT_EQ(schedule["start"], "2027-01-31");
  const ordered_json& rows = schedule["rows"];
  // 1,200.00 over one year paid monthly gives twelve rows.
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0], (ordered_json{{"number", 1},
                                   {"date", "2027-01-31"},
                                   {"date_text", "Jan. 31, 2027"},
                                   {"payment", "105.50"},
                                   {"interest", "10.00"},
                                   {"principal", "95.50"},
                                   {"balance", "1104.50"}}));
  // A start on the last day of a month keeps every payment on a last day.
  EXPECT_EQ(rows[1]["date"], "2027-02-28");
  EXPECT_EQ(rows[1]["date_text"], "Feb. 28, 2027");
  for (std::size_t k = 0; k < 11; ++k) {
    SCOPED_TRACE("row " + std::to_string(k + 1));
    EXPECT_EQ(rows[k]["number"], static_cast<int>(k + 1));
    EXPECT_EQ(rows[k]["payment"], "105.50");
  }
  // The last payment is cut to the interest plus what is left, 0.87 + 104.60 = 105.47, so the
  // balance ends at exactly 0.00.
  EXPECT_EQ(rows[11], (ordered_json{{"number", 12},
                                    {"date", "2027-12-31"},
                                    {"date_text", "Dec. 31, 2027"},
                                    {"payment", "105.47"},
                                    {"interest", "0.87"},
                                    {"principal", "104.60"},
                                    {"balance", "0.00"}}));
  // The totals add up the rows: 11 × 105.50 + 105.47 = 1,265.97 paid, of which 1,200.00 is
  // principal and 65.97 is interest.
  EXPECT_EQ(schedule["totals"], (ordered_json{{"payment", "1265.97"},
                                              {"interest", "65.97"},
                                              {"principal", "1200.00"},
                                              {"balance", "0.00"}}));
}

TEST_F(ScheduleCommand, CountLimitsTheRowsAndTheTotalsFollowThem) {
  ScheduleOptions options = scheduleFrom("01/15/2027");
  // The count arrives as text, just as the user typed it after --count.
  options.count = "3";
  const ordered_json schedule = runJson(options)["schedule"];
  const ordered_json& rows = schedule["rows"];
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2]["date"], "2027-03-15");
  // After one payment the balance is 1,104.50, and 1,104.50 × 0.10 / 12 rounds to 9.20. After the
  // second, 1,104.50 − 96.30 = 1,008.20, which gives 8.40.
  EXPECT_EQ(rows[1]["interest"], "9.20");
  EXPECT_EQ(rows[2]["interest"], "8.40");
  EXPECT_EQ(rows[2]["balance"], "911.10");
  // The totals cover only the three rows shown: 10.00 + 9.20 + 8.40 = 27.60 in interest. The
  // balance total is the balance after the last row shown, not zero.
  EXPECT_EQ(schedule["totals"], (ordered_json{{"payment", "316.50"},
                                              {"interest", "27.60"},
                                              {"principal", "288.90"},
                                              {"balance", "911.10"}}));
}

TEST_F(ScheduleCommand, RowWhoseDateCannotBeAdvancedHasNullDates) {
  // The last month the date routine knows: the second payment has no date.
  ScheduleOptions options = scheduleFrom("12/01/9999");
  options.count = "3";
  const ordered_json rows = runJson(options)["schedule"]["rows"];
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]["date"], "9999-12-01");
  // The day is padded to two places with a space, hence the two spaces before the 1.
  EXPECT_EQ(rows[0]["date_text"], "Dec.  1, 9999");
  for (std::size_t k = 1; k < 3; ++k) {
    SCOPED_TRACE("row " + std::to_string(k + 1));
    EXPECT_TRUE(rows[k]["date"].is_null());
    EXPECT_TRUE(rows[k]["date_text"].is_null());
    EXPECT_EQ(rows[k]["payment"], "105.50");  // the figures go on regardless
  }
}

// The schedule is written as its rows come, into the figures' object: at its
// edges (no figures beside it, no rows, a date text that needs escaping) it
// must still be JSON that reads back to the same values.
TEST_F(ScheduleCommand, StreamedScheduleStaysValidJsonAtItsEdges) {
  const Figures f = loanOf1200();
  const dates::StartingDateCheck check =
      dates::checkStartingDate({"01", "31", "2027"}, f.terms.period, dates_);
  // The start date is validated the same way the command validates it, so the cursor begins from
  // an accepted date.
  ASSERT_TRUE(check.first.has_value());
  const ordered_json kNoTotals = {
      {"payment", "0.00"}, {"interest", "0.00"}, {"principal", "0.00"}, {"balance", "0.00"}};
  const ordered_json kFirstRowTotals = {
      {"payment", "105.50"}, {"interest", "10.00"}, {"principal", "95.50"}, {"balance", "1104.50"}};
  struct Case {
    const char* name;
    ordered_json figures;
    int count;  // 0 or 1
    std::string dateText;
  };
  const Case kCases[] = {
      {"no figures beside it", ordered_json::object(), 1, "Jan. 31, 2027"},
      {"no rows", ordered_json{{"program", "DEBTCALC"}}, 0, "Jan. 31, 2027"},
      {"a date text to escape", ordered_json{{"program", "DEBTCALC"}}, 1, "\"Jan.\"\\31\t\u00e9"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case starts its own cursor from the same loan and the same accepted start.
    schedule::ScheduleCursor cursor = schedule::startSchedule(
        f.terms.principal, f.payments.paymentInUse, f.payments.periodRateFactor,
        f.payments.totalPayments, f.terms.period, *check.first, dates_);
    // Replacing the first row's date text tests the writer's escaping without needing a real date
    // that contains such characters.
    cursor.dateText = c.dateText;
    std::ostringstream out;
    // The figures object is written first and the schedule is placed inside it as rows are
    // produced. The expected value is therefore the figures with a 'schedule' key added.
    writeScheduleJson(out, c.figures, cursor, c.count);
    ordered_json json;
    ASSERT_NO_THROW(json = ordered_json::parse(out.str())) << out.str();

    ordered_json expected = c.figures;
    expected["schedule"]["start"] = "2027-01-31";
    expected["schedule"]["rows"] = ordered_json::array();
    if (c.count == 1) {
      expected["schedule"]["rows"].push_back({{"number", 1},
                                              {"date", "2027-01-31"},
                                              {"date_text", c.dateText},
                                              {"payment", "105.50"},
                                              {"interest", "10.00"},
                                              {"principal", "95.50"},
                                              {"balance", "1104.50"}});
    }
    // With no rows every total is 0.00. With one row the totals equal that row, balance included.
    expected["schedule"]["totals"] = c.count == 1 ? kFirstRowTotals : kNoTotals;
    EXPECT_EQ(json, expected);
    // The object is closed and followed by exactly one newline.
    EXPECT_TRUE(out.str().ends_with("}\n"));
  }
}

TEST_F(ScheduleCommand, CsvHasAHeaderRowAndOneRowPerPayment) {
  ScheduleOptions options = scheduleFrom("01/31/2027");
  options.csv = true;
  const Outcome o = run(options);
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  const auto lines = linesOf(o.out);
  // One header line plus twelve payment lines.
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], "number,date,date_text,payment,interest,principal,balance");
  // The date text contains a comma, so it is quoted; the other fields are written bare.
  EXPECT_EQ(lines[1], "1,2027-01-31,\"Jan. 31, 2027\",105.50,10.00,95.50,1104.50");
  EXPECT_EQ(lines[12], "12,2027-12-31,\"Dec. 31, 2027\",105.47,0.87,104.60,0.00");
}

TEST_F(ScheduleCommand, CsvQuotesAFieldWithACommaOrAQuoteAndDoublesItsQuotes) {
  const Figures f = loanOf1200();
  const dates::StartingDateCheck check =
      dates::checkStartingDate({"01", "31", "2027"}, f.terms.period, dates_);
  ASSERT_TRUE(check.first.has_value());
  struct Case {
    std::string dateText;
    std::string field;
  };
  // The first case has no comma and no quote, so it stays bare. The others are wrapped in quotes
  // with each inner quote doubled, so the two quotes in the last case become four.
  const Case kCases[] = {
      {"Jan. 31 2027", "Jan. 31 2027"},
      {"Jan. 31, 2027", "\"Jan. 31, 2027\""},
      {"\"Jan\" 31", "\"\"\"Jan\"\" 31\""},
      {"a\"\"b\n", "\"a\"\"\"\"b\n\""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.dateText);
    schedule::ScheduleCursor cursor = schedule::startSchedule(
        f.terms.principal, f.payments.paymentInUse, f.payments.periodRateFactor,
        f.payments.totalPayments, f.terms.period, *check.first, dates_);
    cursor.dateText = c.dateText;
    std::ostringstream out;
    // The header is written before the row, even when there is only one row.
    writeScheduleCsv(out, cursor, 1);
    EXPECT_EQ(out.str(), "number,date,date_text,payment,interest,principal,balance\n1,2027-01-31," +
                             c.field + ",105.50,10.00,95.50,1104.50\n");
  }
}

TEST_F(ScheduleCommand, CsvLeavesBothDateFieldsEmptyWhenTheDateCannotBeAdvanced) {
  ScheduleOptions options = scheduleFrom("12/01/9999");
  options.csv = true;
  options.count = "2";
  const auto lines = linesOf(run(options).out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "1,9999-12-01,\"Dec.  1, 9999\",105.50,10.00,95.50,1104.50");
  // The second row has no date, so both date fields are empty. The figures go on: 1,104.50 × 0.10
  // / 12 rounds to 9.20 in interest, and the balance becomes 1,104.50 − 96.30 = 1,008.20.
  EXPECT_EQ(lines[2], "2,,,105.50,9.20,96.30,1008.20");
}

TEST_F(ScheduleCommand, ScheduleWithoutJsonOrCsvIsRefused) {
  const Outcome o = run(scheduleFrom("01/31/2027"));
  // The refusal is a usage error, status 2, and nothing reaches standard output.
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "debtcalc: --schedule needs --json or --csv\n");
}

TEST_F(ScheduleCommand, ReportToATargetIsTheLoanReportOnSixtyLinePages) {
  ScheduleOptions options = reportFrom("01/31/2027");
  // A printer target receives the report, which leaves standard output empty.
  options.printer = "report.txt";
  const Outcome o = run(options);
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "");
  std::vector<std::string> lines;
  for (const auto& line : printers_.lines("report.txt")) {
    // Trailing blanks are trimmed first, so the width checks count only the printed text.
    lines.emplace_back(schedule::trimTrailingBlanks(line));
  }
  // One page of twelve rows, then the closing blank page.
  ASSERT_EQ(lines.size(), 120u);
  // Every trimmed line fits in 79 columns.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE("line " + std::to_string(k + 1));
    EXPECT_LE(lines[k].size(), 79u);
  }
  EXPECT_EQ(lines[0].substr(0, 13), "Jan. 31, 2027");  // today
  // Columns 25 to 54 hold the 30-character heading. With no --heading, the loan profile's own
  // heading is used.
  EXPECT_EQ(lines[0].substr(24, 30), std::string(schedule::kLoanReportHeading));
  // The page number starts at column 72.
  EXPECT_EQ(lines[0].substr(71), "PAGE   1");
  EXPECT_EQ(lines[7].substr(0, 13), "Jan. 31, 2027");  // the first payment
  EXPECT_EQ(lines[7].substr(15, 4), "   1");
  EXPECT_EQ(lines[7].substr(64, 12), "    1,104.50");
  EXPECT_EQ(lines[18].substr(0, 13), "Dec. 31, 2027");
  EXPECT_EQ(lines[18].substr(22, 12), "      105.47");
  EXPECT_EQ(lines[57].substr(0, 16), "Cumulative Total");
  EXPECT_EQ(lines[57].substr(22, 12), "    1,265.97");
  for (std::size_t k = 60; k < 120; ++k) EXPECT_EQ(lines[k], "") << "line " << k + 1;
}

TEST_F(ScheduleCommand, ReportOnStandardOutputIsTheScreensReportLineForLine) {
  const Figures f = mortgage(finance::PaymentPeriod::Weekly);
  ScheduleOptions options = reportFrom("01/04/2027");
  // 100 weekly payments fill more than one 60-line page.
  options.count = "100";
  options.heading = "Smith, 12 Elm Street";
  const Outcome o = run(options, f, calculator::kMortgageProfile);
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");

  // The same report through the in-memory printer, as the screens print it.
  ScheduleRun expectedRun;
  // The check is false when the start and count are accepted. It fills expectedRun, whose first
  // member is the start date used below.
  ASSERT_FALSE(checkScheduleOptions(options, f.terms, f.payments, calculator::kMortgageProfile,
                                    dates_, expectedRun));
  auto cursor = schedule::startSchedule(f.terms.principal, f.payments.paymentInUse,
                                        f.payments.periodRateFactor, f.payments.totalPayments,
                                        f.terms.period, expectedRun.first, dates_);
  schedule::MemoryPrinter memory;
  // The heading is padded to 30 characters and the period word to 12, the widths the report prints
  // them in. The today text matches the pinned date.
  schedule::printSchedule(cursor, 100,
                          {.todayText = "Jan. 31, 2027",
                           .title = "Smith, 12 Elm Street          ",
                           .principal = f.terms.principal,
                           .annualRate = f.terms.rate,
                           .years = f.terms.years,
                           .periodWord = "WEEKLY      ",
                           .periodRateFactor = f.payments.periodRateFactor,
                           .calculatedPayment = f.payments.calculatedPayment},
                          memory, [] { return false; });
  const auto lines = linesOf(o.out);
  ASSERT_EQ(lines.size(), memory.lines.size());
  // Standard output receives whole pages only, so the line count is a multiple of 60.
  EXPECT_EQ(lines.size() % 60, 0u);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE("line " + std::to_string(k + 1));
    // Each line on standard output is the printer's line with its trailing blanks trimmed.
    EXPECT_EQ(lines[k], schedule::trimTrailingBlanks(memory.lines[k]));
    EXPECT_LE(lines[k].size(), 79u);
  }
  EXPECT_EQ(lines[0].substr(24, 20), "Smith, 12 Elm Street");
}

// A plan's report is one report: the command line prints what the planner's (P)rint
// prints, through the same entry point, and it is the plan's own layout.
TEST_F(ScheduleCommand, APlansReportIsThePlannersLineForLine) {
  // 600,000.00 at 4.39 %, 25 years, bi-weekly, 10,000.00 every year, renewed after 5
  // years at 5.25 % and after 10 at 4.75 %.
  Figures f;
  // 600,000.00 at 4.390 % over 25 years. Bi-weekly payments come 26 times a year.
  f.terms = {decimal::Money::fromScaled(60000000), decimal::Rate::fromScaled(4390), 25,
             finance::PaymentPeriod::BiWeekly};
  f.payments = finance::calculatePayments(f.terms, finance::Compounding::SemiAnnual);
  finance::PlanInput plan;
  plan.terms = f.terms;
  plan.kind = finance::PaymentKind::Suggested;
  plan.yearlyLump = decimal::Money::fromScaled(1000000);
  // Each renewal is a year and a new rate. At 26 payments a year, year 5 falls after payment 130
  // and year 10 after payment 260, as the report lines checked below show.
  plan.renewals = {{5, decimal::Rate::fromScaled(5250)}, {10, decimal::Rate::fromScaled(4750)}};
  const ScheduleOptions options = reportFrom("01/15/2027");
  std::ostringstream out, err;
  // Passing the plan makes the command print the plan's report. The figures are empty, as for any
  // report.
  ASSERT_EQ(runScheduleCommand(f.terms, f.payments, options, calculator::kMortgageProfile,
                               std::nullopt, out, err, dates_, printers_.factory(), &plan),
            0)
      << err.str();
  EXPECT_EQ(err.str(), "");

  ScheduleRun expectedRun;
  ASSERT_FALSE(checkScheduleOptions(options, f.terms, f.payments, calculator::kMortgageProfile,
                                    dates_, expectedRun));
  schedule::MemoryPrinter memory;
  // The limit is far above the plan's 505 payments, so no row is cut.
  schedule::printPlanSchedule(plan, expectedRun.first, dates_, 100000,
                              {.todayText = "Jan. 31, 2027",
                               .title = "CANADIAN MORTGAGE CALCULATION ",
                               .principal = f.terms.principal,
                               .annualRate = f.terms.rate,
                               .years = f.terms.years,
                               .periodWord = "BI-WEEKLY   ",
                               .periodRateFactor = f.payments.periodRateFactor,
                               .calculatedPayment = f.payments.calculatedPayment},
                              memory, [] { return false; });
  const auto lines = linesOf(out.str());
  ASSERT_EQ(lines.size(), memory.lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE("line " + std::to_string(k + 1));
    EXPECT_EQ(lines[k], schedule::trimTrailingBlanks(memory.lines[k]));
  }
  // The README's figures, where a reader finds them.
  const auto has = [&](std::string_view text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  EXPECT_TRUE(has("Rate Factor: 0.0016715930  Regular Payment: $    1,642.13"));
  EXPECT_TRUE(has("Renewal after  130   5.250     1,517.89  5 years: new rate and payment"));
  EXPECT_TRUE(has("Renewal after  260   4.750     1,185.97  10 years: new rate and payment"));
  EXPECT_TRUE(has("Principal: $  600,000.00  Rate:  4.750  Amortization: 25  Payment: BI-WEEKLY"));
  EXPECT_TRUE(
      has("This plan               505  May. 11, 2046  19 years 5 months       290,723.50"));
  EXPECT_TRUE(
      has("Saved                   103                 4 years                  89,849.67"));
}

TEST_F(ScheduleCommand, BlankHeadingGivesTheProgramsDefault) {
  struct Case {
    const calculator::CalculatorProfile* profile;
    Figures figures;
    std::string_view expected;
  };
  // Each profile falls back to its own report heading.
  const Case kCases[] = {
      {&calculator::kMortgageProfile, mortgage(finance::PaymentPeriod::Monthly),
       schedule::kMortgageReportHeading},
      {&kLoan, loanOf1200(), schedule::kLoanReportHeading},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.profile->program));
    ScheduleOptions options = reportFrom("01/15/2027");
    options.count = "1";
    // A heading made only of blanks counts as no heading.
    options.heading = "   ";
    const Outcome o = run(options, c.figures, *c.profile);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(linesOf(o.out).at(0).substr(24, 30), std::string(c.expected));
  }
}

TEST_F(ScheduleCommand, RefusedStartDatesNameTheOptionAndTheReason) {
  struct Case {
    finance::PaymentPeriod period;
    std::string start;
    std::string reason;
  };
  const std::string semi =
      "a semi-monthly schedule starts on the 1st, the 15th or the last day of a month";
  // For a semi-monthly start, 02/28/2028 is refused because 2028 is a leap year, so the 28th is
  // neither the 15th nor the last day. 02/29/2027 does not exist because 2027 is not a leap year.
  const Case kCases[] = {
      {finance::PaymentPeriod::SemiMonthly, "01/20/2027", semi},
      {finance::PaymentPeriod::SemiMonthly, "01/30/2027", semi},  // after the 15th, not the last
      {finance::PaymentPeriod::SemiMonthly, "02/28/2028", semi},  // a leap year's 28th
      {finance::PaymentPeriod::Monthly, "02/30/2027", "there is no such date"},
      {finance::PaymentPeriod::Monthly, "02/29/2027", "there is no such date"},
      {finance::PaymentPeriod::Weekly, "13/01/2027", "the month must be 01 to 12"},
      {finance::PaymentPeriod::Weekly, "00/10/2027", "the month must be 01 to 12"},
      {finance::PaymentPeriod::Monthly, "01/32/2027", "the day must be 01 to 31"},
      {finance::PaymentPeriod::Monthly, "01/00/2027", "the day must be 01 to 31"},
      {finance::PaymentPeriod::BiWeekly, "01/15/1799", "the year must be 1800 to 9999"},
      {finance::PaymentPeriod::Monthly, "2027-01-15", "a date MM/DD/YYYY"},
      {finance::PaymentPeriod::Monthly, "01/15/27", "a date MM/DD/YYYY"},
      {finance::PaymentPeriod::Monthly, "01/15/2027/", "a date MM/DD/YYYY"},
      {finance::PaymentPeriod::Monthly, "a1/15/2027", "a date MM/DD/YYYY"},
      {finance::PaymentPeriod::Monthly, "001/15/2027", "a date MM/DD/YYYY"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.start);
    // Start dates are checked the same way for --schedule and for --report.
    for (const bool report : {false, true}) {
      ScheduleOptions options = report ? reportFrom(c.start) : scheduleFrom(c.start);
      options.csv = !report;
      const Outcome o = run(options, mortgage(c.period), calculator::kMortgageProfile);
      EXPECT_EQ(o.status, 2);
      EXPECT_EQ(o.out, "");
      // The message prefix follows the profile passed in; runs under the loan profile print
      // 'debtcalc:' instead.
      EXPECT_EQ(o.err, "nestcalc: --start: '" + c.start + "' is not accepted: " + c.reason + "\n");
    }
  }
}

TEST_F(ScheduleCommand, AcceptedStartDatesGiveTheirFirstPayment) {
  struct Case {
    finance::PaymentPeriod period;
    std::string start;
    std::string firstDate, secondDate;
  };
  // Semi-monthly starts on the 1st or on a month's last day are followed by a payment on the 15th.
  // A single-digit month or day is accepted, and a weekly start steps seven days across a year
  // end.
  const Case kCases[] = {
      {finance::PaymentPeriod::SemiMonthly, "04/30/2027", "2027-04-30", "2027-05-15"},
      {finance::PaymentPeriod::SemiMonthly, "01/01/2027", "2027-01-01", "2027-01-15"},
      {finance::PaymentPeriod::SemiMonthly, "02/28/2027", "2027-02-28", "2027-03-15"},
      {finance::PaymentPeriod::SemiMonthly, "02/29/2028", "2028-02-29", "2028-03-15"},
      {finance::PaymentPeriod::Monthly, "1/5/2027", "2027-01-05", "2027-02-05"},
      {finance::PaymentPeriod::Weekly, "12/28/1800", "1800-12-28", "1801-01-04"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.start);
    ScheduleOptions options = scheduleFrom(c.start);
    options.count = "2";
    const ordered_json schedule = runJson(options, mortgage(c.period))["schedule"];
    EXPECT_EQ(schedule["start"], c.firstDate);
    ASSERT_EQ(schedule["rows"].size(), 2u);
    EXPECT_EQ(schedule["rows"][0]["date"], c.firstDate);
    EXPECT_EQ(schedule["rows"][1]["date"], c.secondDate);
  }
}

TEST_F(ScheduleCommand, CountOutsideOneToTheTotalPaymentsIsRefused) {
  // 13 is one more than the twelve payments. Decimals, signs, letters and a leading space are all
  // refused.
  const std::string refused[] = {"0", "13", "9999", "10000", "-1", "1.5", "abc", " 3"};
  for (const auto& count : refused) {
    SCOPED_TRACE(count);
    for (const bool report : {false, true}) {
      ScheduleOptions options = report ? reportFrom("01/31/2027") : scheduleFrom("01/31/2027");
      options.csv = !report;
      options.count = count;
      const Outcome o = run(options);
      EXPECT_EQ(o.status, 2);
      EXPECT_EQ(o.out, "");
      EXPECT_EQ(o.err, "debtcalc: --count: '" + count +
                           "' is not accepted: a number of payments from 1 to 12\n");
    }
  }
  // Leading zeros are accepted, so '012' gives twelve rows.
  for (const std::string count : {"1", "12", "012"}) {
    SCOPED_TRACE(count);
    ScheduleOptions options = scheduleFrom("01/31/2027");
    options.count = count;
    EXPECT_EQ(runJson(options)["schedule"]["rows"].size(), std::stoul(count));
  }
}

// Headings are counted in characters and may be in any language; "Café du coin"
// used to be refused and a 30-letter heading with accents counted as too long.
TEST_F(ScheduleCommand, HeadingIsPrintableTextOfAtMostThirtyCharacters) {
  // Thirty two-byte letters make 60 bytes but only 30 characters, which is the limit.
  std::string thirtyAccented;
  for (int k = 0; k < 30; ++k) thirtyAccented += "é";
  const struct {
    const char* name;
    std::string heading;
    bool accepted;
  } cases[] = {
      {"accents", "Café du coin", true},
      {"French with a dash", "Prêt hypothécaire — Québec", true},
      {"thirty letters of two bytes each", thirtyAccented, true},
      {"thirty plain letters", std::string(30, 'X'), true},
      {"thirty-one letters", std::string(31, 'X'), false},
      {"thirty-one accented letters", thirtyAccented + "é", false},
      {"a tab", "tab\there", false},
      {"an escape sequence", "abc\x1b[2J", false},
      {"not UTF-8",
       "Qu\xe9"
       "bec",
       false},
      {"a C1 control",
       "a\xc2\x9b"
       "2J",
       false},
  };
  // A refused heading gives exactly one error line that names --heading.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduleOptions options = reportFrom("01/31/2027");
    options.heading = c.heading;
    const Outcome o = run(options);
    if (c.accepted) {
      EXPECT_EQ(o.status, 0) << o.err;
      EXPECT_EQ(o.err, "");
    } else {
      EXPECT_EQ(o.status, 2);
      EXPECT_EQ(o.out, "");
      EXPECT_EQ(linesOf(o.err).size(), 1u);
      EXPECT_TRUE(o.err.starts_with("debtcalc: --heading: ")) << o.err;
    }
  }
}

TEST_F(ScheduleCommand, FrenchHeadingPrintsExactlyAsTyped) {
  ScheduleOptions options = reportFrom("01/31/2027");
  options.heading = "Prêt hypothécaire — Québec";
  const Outcome o = run(options);
  ASSERT_EQ(o.status, 0) << o.err;
  const auto lines = linesOf(o.out);
  ASSERT_FALSE(lines.empty());
  // Columns 1-13 today, 25-54 the heading, 72-79 the page: counted in characters.
  EXPECT_EQ(lines[0], "Jan. 31, 2027" + std::string(11, ' ') + "Prêt hypothécaire — Québec" +
                          std::string(4 + 17, ' ') + "PAGE   1");
  for (const auto& line : lines) {
    // Width is counted in decoded characters, not bytes, because the heading contains multi-byte
    // letters.
    const auto characters = text::decodeUtf8(line);
    ASSERT_TRUE(characters.has_value());
    EXPECT_LE(characters->size(), 79u) << line;
  }
}

TEST_F(ScheduleCommand, MissingStartIsRefused) {
  for (const bool report : {false, true}) {
    // An empty start counts as missing, whichever of the two options is given.
    ScheduleOptions options = report ? reportFrom("") : scheduleFrom("");
    options.csv = !report;
    const Outcome o = run(options);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err,
              "debtcalc: --start is required with --schedule and --report: a date MM/DD/YYYY\n");
  }
}

TEST_F(ScheduleCommand, FailingPrinterTargetIsOneLineAndAFailureStatus) {
  ScheduleOptions options = reportFrom("01/31/2027");
  // The 'fail:' prefix makes the recording printer fail with the rest of the text as its error.
  options.printer = "fail:cannot open printer \"/nonexistent/report.txt\": No such file";
  const Outcome o = run(options);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err,
            "debtcalc: Report not printed: cannot open printer \"/nonexistent/report.txt\": No "
            "such file\n");
  // A path of 100,000 characters used to come back whole; the line keeps its two ends.
  options.printer =
      "fail:cannot open printer \"/tmp/" + std::string(100'000, 'r') + ".txt\": File name too long";
  const std::string line = run(options).err;
  // A long message is shortened to cli::kLongestMessage characters between the program prefix and
  // the newline, keeping its start and its end.
  EXPECT_EQ(line.size(), std::string("debtcalc: \n").size() + cli::kLongestMessage);
  EXPECT_TRUE(line.starts_with("debtcalc: Report not printed: cannot open printer \"/tmp/rrr"));
  EXPECT_TRUE(line.ends_with("rrr.txt\": File name too long\n")) << line;
}

TEST_F(ScheduleCommand, StandardOutputThatCannotBeWrittenIsAFailure) {
  std::ostringstream out, err;
  // Standard output starts in a failed state, so writing the report to it fails.
  out.setstate(std::ios::badbit);
  const Figures f = loanOf1200();
  const int status = runScheduleCommand(f.terms, f.payments, reportFrom("01/31/2027"), kLoan,
                                        std::nullopt, out, err, dates_, printers_.factory());
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.str(), "debtcalc: cannot write standard output: write error\n");
}

TEST_F(ScheduleCommand, ReportWithoutTodaysDateEndsWithTheDateRoutineError) {
  // A date check with no today, so the report's heading date cannot be produced.
  dates::DayCheck noToday{[] { return std::optional<std::chrono::year_month_day>(); }};
  std::ostringstream out, err;
  const Figures f = loanOf1200();
  const int status = runScheduleCommand(f.terms, f.payments, reportFrom("01/31/2027"), kLoan,
                                        std::nullopt, out, err, noToday, printers_.factory());
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "debtcalc: Error In DATE Routine.\n");
}

// The report's heading needs today; a pin that is not a date used to be told
// only as "Error In DATE Routine.", which does not say what to fix.
TEST_F(ScheduleCommand, ReportWithABadDateVariableNamesItAndItsForm) {
  ::setenv(dates::kTodayVariable, "2027-13-01\x1b[2J", 1);
  // Default-constructed, the date check takes today from the environment variable set just above.
  // The variable is cleared right after the run so that later tests do not see it.
  dates::DayCheck fromEnvironment;
  std::ostringstream out, err;
  const Figures f = loanOf1200();
  const int status =
      runScheduleCommand(f.terms, f.payments, reportFrom("01/31/2027"), kLoan, std::nullopt, out,
                         err, fromEnvironment, printers_.factory());
  ::unsetenv(dates::kTodayVariable);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str(), "");
  // The escape byte appears in the message as \e rather than raw.
  EXPECT_EQ(err.str(),
            "debtcalc: DAYCHECK_TODAY: '2027-13-01\\e[2J' is not accepted: a date YYYY-MM-DD\n");
}

// The options as a user types them, through the command line itself.
struct CommandOutcome {
  int status;
  std::string out, err;
};

// Shared by every ScheduleCommandLine test, so recorded targets build up across tests; each test
// uses target names of its own.
schedule::test::RecordingPrinters commandPrinters;

// Puts a 100,000.00 loan at 6 % over 25 years paid monthly ahead of the test's own options, then
// runs the whole command line under the mortgage profile.
CommandOutcome command(std::vector<std::string> args) {
  std::vector<std::string> all = {"--principal", "100000", "--rate",   "6",
                                  "--years",     "25",     "--period", "M"};
  all.insert(all.end(), args.begin(), args.end());
  std::ostringstream out, err;
  const int status =
      runCommandLine(all, calculator::kMortgageProfile, out, err, commandPrinters.factory());
  return {status, out.str(), err.str()};
}

TEST(ScheduleCommandLine, JsonScheduleSitsBesideThePaymentFigures) {
  const CommandOutcome o =
      command({"--schedule", "--start", "01/15/2027", "--count", "2", "--json"});
  ASSERT_EQ(o.status, 0) << o.err;
  const ordered_json json = ordered_json::parse(o.out);
  // The payment figures and the schedule share one JSON object.
  EXPECT_EQ(json["calculated_payment"], "639.81");
  EXPECT_EQ(json["schedule"]["rows"].size(), 2u);
  EXPECT_EQ(json["schedule"]["rows"][1]["date"], "2027-02-15");
}

TEST(ScheduleCommandLine, CsvScheduleIsOnlyTheRows) {
  const CommandOutcome o = command({"--schedule", "--start", "01/15/2027", "--csv"});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto lines = linesOf(o.out);
  // 25 years of monthly payments is 300 rows plus the header. The last row comes 299 months after
  // Jan. 15, 2027, on Dec. 15, 2051.
  ASSERT_EQ(lines.size(), 301u);
  EXPECT_EQ(lines[0], "number,date,date_text,payment,interest,principal,balance");
  EXPECT_TRUE(lines[300].starts_with("300,2051-12-15,")) << lines[300];
}

TEST(ScheduleCommandLine, OptionsOutOfTheirPairingAreRefusedWithOneLine) {
  // Each case breaks one pairing: --csv, --start, --count or --printer given without the option
  // they serve; --heading with --schedule; --report with --schedule, --json or --balance-after;
  // both formats at once; no format; or an impossible date.
  const std::vector<std::string> kCases[] = {
      {"--csv"},
      {"--start", "01/15/2027"},
      {"--count", "3"},
      {"--heading", "X", "--schedule", "--start", "01/15/2027", "--json"},
      {"--printer", "x.txt"},
      {"--report", "--schedule", "--start", "01/15/2027"},
      {"--report", "--start", "01/15/2027", "--json"},
      {"--report", "--start", "01/15/2027", "--balance-after", "3"},
      {"--schedule", "--start", "01/15/2027", "--csv", "--json"},
      {"--schedule", "--start", "01/15/2027"},
      {"--schedule", "--start", "02/30/2027", "--json"},
  };
  for (const auto& args : kCases) {
    std::string text;
    for (const auto& a : args) text += a + " ";
    SCOPED_TRACE(text);
    const CommandOutcome o = command(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(linesOf(o.err).size(), 1u) << o.err;
    EXPECT_TRUE(o.err.starts_with("nestcalc: ")) << o.err;
  }
}

// "--printer --json" used to print the report to a file named "--json", and
// "--heading --json" to head it "--json".
TEST(ScheduleCommandLine, AnOptionIsNeverTakenAsThePrinterOrTheHeading) {
  const auto report = [](std::vector<std::string> more) {
    std::vector<std::string> args = {"--report", "--start", "01/15/2027", "--count", "1"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  for (const std::string option : {"--printer", "--heading"}) {
    SCOPED_TRACE(option);
    // The value after the option starts with '--', so it is refused rather than taken as the
    // value.
    const CommandOutcome o = command(report({option, "--json"}));
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "nestcalc: " + option +
                         ": '--json' looks like an option, not its value; give such a value as " +
                         option + "=--json\n");
  }
  // Nothing was printed to a target named '--json'.
  EXPECT_TRUE(commandPrinters.lines("--json").empty());

  // Given with '=', the value is plainly meant.
  EXPECT_EQ(command(report({"--printer=--json"})).status, 0);
  // The report now reaches the '--json' target: one page holding a single row, then the closing
  // blank page.
  EXPECT_EQ(commandPrinters.lines("--json").size(), 120u);  // a page and the closing blank one
  const CommandOutcome headed = command(report({"--heading=--json"}));
  ASSERT_EQ(headed.status, 0) << headed.err;
  // The heading starts at column 25.
  EXPECT_EQ(linesOf(headed.out)[0].substr(24, 6), "--json");
}

TEST(ScheduleCommandLine, ReportGoesToThePrinterTarget) {
  const CommandOutcome o =
      command({"--report", "--start", "01/15/2027", "--count", "49", "--printer", "r49.txt"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "");
  // 49 rows: two pages of details, then the closing page.
  EXPECT_EQ(commandPrinters.lines("r49.txt").size(), 180u);
}

}  // namespace
}  // namespace calculator_cli
