/*
 * Tests the printed loan report. printSchedule walks a ScheduleCursor row by row and writes
 * fixed-width lines to a printer, kPageLines lines to a page, and these tests read the lines back
 * from a MemoryPrinter by page and column. ReportFixture builds a cursor on a checked starting
 * date with a fixed heading, and rowsOf replays a copy of that cursor to give the expected
 * figures. The tests cover how headings are checked and padded, the page layout and its footings,
 * the print count, the abort poll asked once per row, and how slow, failing or never-ending
 * targets are waited for, abandoned or reported to a ReportFigures observer.
 */
#include "schedule/report.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dates/day_check.hpp"
#include "schedule/test_support.hpp"
#include "text/utf8.hpp"

namespace schedule {
namespace {

using finance::PaymentPeriod;
using test::amount;
using test::money;
using test::rateFactor;

// Columns from..to (1-based, inclusive) of a print line.
std::string columns(const std::string& line, int from, int to) {
  // Columns are bytes, not characters: columns(line, 16, 19) is substr(15, 4). Every line this is
  // used on here carries an ASCII heading, so bytes and characters agree.
  return line.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

std::string padded(std::string text) {
  // Pads with blanks to kPrintWidth, and would cut a longer text, so an expected line can be
  // compared whole at full print width.
  text.resize(kPrintWidth, ' ');
  return text;
}

// A print line of blanks only. detailLines treats such a line as empty, and the closing page is
// made of them.
const std::string kBlankLine(kPrintWidth, ' ');

// A schedule with its starting date checked by the real date routine, and the report
// heading that goes with it.
struct ReportFixture {
  // Declared before cursor so it is built first, because startSchedule keeps a pointer to it in
  // the cursor. Its lambda returns no date.
  dates::DayCheck dateRoutine{[] { return std::optional<std::chrono::year_month_day>(); }};
  ScheduleCursor cursor;
  ReportHeading heading;
  MemoryPrinter printer;

  // Checks the starting date for the period, then starts the cursor on the first payment. A
  // refused date fails the expectation but still builds a cursor from a default FirstPayment, so
  // the test runs on. The heading is the same whatever the terms: a 10.000 rate, one year, and the
  // MONTHLY word even for weekly schedules.
  ReportFixture(std::string_view principal, std::string_view payment, std::string_view factor,
                int total, PaymentPeriod period, dates::StartingDate start) {
    const dates::StartingDateCheck check = dates::checkStartingDate(start, period, dateRoutine);
    EXPECT_TRUE(check.first.has_value());
    cursor = startSchedule(money(principal), money(payment), rateFactor(factor), total, period,
                           check.first.value_or(dates::FirstPayment{}), dateRoutine);
    heading.todayText = "Jan.  1, 2025";
    heading.title = reportHeading("", kLoanReportHeading);
    heading.principal = money(principal);
    heading.annualRate = decimal::Rate::fromDigits("10000");
    heading.years = 1;
    heading.periodWord = "MONTHLY     ";
    heading.periodRateFactor = rateFactor(factor);
    heading.calculatedPayment = money(payment);
  }

  // Prints up to count rows. The default poll never asks to stop, so the whole count is printed
  // unless the schedule ends first.
  PrintOutcome print(
      int count, std::function<bool()> abortPoll = [] { return false; }) {
    return printSchedule(cursor, count, heading, printer, abortPoll);
  }

  // The 1-based line of a 1-based page.
  const std::string& line(int page, int n) const {
    // Page p, line n is index (p - 1) * kPageLines + n - 1. at() throws for a page that was never
    // printed, so the test fails instead of reading past the end.
    return printer.lines.at(static_cast<std::size_t>((page - 1) * kPageLines + n - 1));
  }
};

// A weekly schedule of n payments that never pays off early.
ReportFixture weekly(int n) {
  // Interest is 100000.00 x 0.001 = 100.00, which the 100.00 payment exactly covers. The balance
  // therefore never falls and every row is a regular one. The fixture is returned as a prvalue, so
  // it is built in place in the caller and the cursor's pointer to its dateRoutine stays on the
  // same object.
  return ReportFixture("100000.00", "100.00", "0.0010000000", n, PaymentPeriod::Weekly,
                       {"01", "06", "2027"});
}

// The rows a fresh copy of the same schedule produces, to compare the report against.
std::vector<ScheduleRow> rowsOf(ReportFixture& f, int n) {
  // Works on a copy so the fixture's own cursor still stands before its first row for the report.
  // The copy drives the same date routine through the shared pointer.
  ScheduleCursor copy = f.cursor;
  std::vector<ScheduleRow> rows;
  // Stops at n rows or when the schedule ends, whichever comes first, so asking for 99 rows of a
  // 5-row schedule gives 5.
  while (static_cast<int>(rows.size()) < n) {
    auto row = nextRow(copy);
    if (!row) break;
    rows.push_back(*row);
  }
  return rows;
}

int detailLines(const MemoryPrinter& printer) {
  int n = 0;
  for (std::size_t i = 0; i < printer.lines.size(); ++i) {
    // Line number within its page, 1-based. Only non-blank lines from kFirstDetailLine to
    // kLastDetailLine count, so headings, the balance brought forward, footings and the closing
    // page never do.
    const int lineOfPage = static_cast<int>(i % kPageLines) + 1;
    if (lineOfPage >= kFirstDetailLine && lineOfPage <= kLastDetailLine &&
        printer.lines[i] != kBlankLine) {
      ++n;
    }
  }
  return n;
}

TEST(ReportHeading, BlankMeansTheDefault) {
  // An empty or all-blank text gives the default title. Any other text is kept as given, leading
  // blanks included, and padded to thirty characters.
  EXPECT_EQ(reportHeading("", kMortgageReportHeading), "CANADIAN MORTGAGE CALCULATION ");
  EXPECT_EQ(reportHeading(std::string(30, ' '), kLoanReportHeading),
            "CANADIAN LOAN CALCULATION     ");
  EXPECT_EQ(reportHeading("  Smith house", kMortgageReportHeading),
            "  Smith house                 ");
}

TEST(ReportHeading, PrintableTextOfAnyLanguageUpToThirtyCharacters) {
  // Thirty two-byte characters make 60 bytes but only 30 characters, which is right at the limit.
  // One more character is refused.
  std::string thirtyAccented;
  for (int k = 0; k < 30; ++k) thirtyAccented += "é";
  const struct {
    const char* name;
    std::string heading;
    bool accepted;
  } cases[] = {
      {"blank: the default is printed", "", true},
      {"plain", "Smith, 12 Elm Street", true},
      {"accents", "Québec", true},
      {"French with a dash", "Prêt hypothécaire — Québec", true},
      {"other scripts", "Ипотека 中文", true},
      {"thirty characters of sixty bytes", thirtyAccented, true},
      {"thirty-one characters", thirtyAccented + "e", false},
      {"escape sequence", "abc\x1b[2J\x1b]0;x\x07", false},
      {"tab", "a\tb", false},
      {"newline", "01/01/2027\n", false},
      {"delete", "a\x7f", false},
      {"C1 control",
       "\xc2\x9b"
       "2J",
       false},
      {"right-to-left override", "abc\u202e", false},
      {"Latin-1, not UTF-8",
       "Qu\xe9"
       "bec",
       false},
      {"cut-off UTF-8", "Qu\xc3", false},
  };
  // SCOPED_TRACE names the failing case, since every case runs through the same expectation.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isReportHeading(c.heading), c.accepted);
  }
}

TEST(ReportHeading, IsPaddedToThirtyCharactersNotBytes) {
  // Six characters take seven bytes, yet exactly 24 blanks are added, so the padding counts
  // decoded characters, not bytes.
  EXPECT_EQ(reportHeading("Québec", kMortgageReportHeading), "Québec" + std::string(24, ' '));
  EXPECT_EQ(reportHeading("Prêt hypothécaire — Québec", kLoanReportHeading),
            "Prêt hypothécaire — Québec    ");
}

TEST(Report, AHeadingWithAccentsKeepsEveryLine79Characters) {
  // Sixty rows put 48 on page one and 12 on page two. The closing blank page makes three pages.
  ReportFixture f = weekly(60);
  f.heading.title = reportHeading("Prêt hypothécaire — Québec", kMortgageReportHeading);
  f.print(60);
  ASSERT_EQ(f.printer.lines.size(), 3u * kPageLines);
  for (const auto& line : f.printer.lines) {
    const auto characters = text::decodeUtf8(line);
    ASSERT_TRUE(characters.has_value());
    EXPECT_EQ(characters->size(), 79u) << line;
  }
  for (const int page : {1, 2}) {
    // 13 date characters + 11 blanks + 30 title + 17 blanks + 8 for the page number = 79.
    EXPECT_EQ(f.line(page, 1), "Jan.  1, 2025" + std::string(11, ' ') +
                                   "Prêt hypothécaire — Québec    " + std::string(17, ' ') +
                                   "PAGE   " + std::to_string(page));
  }
}

TEST(Report, PageOneOfTheLoanExampleLineByLine) {
  // Twelve monthly payments of 105.50 on 1200.00, with the first payment on Jan. 15, 2027.
  ReportFixture f("1200.00", "105.50", "0.0083333333", 12, PaymentPeriod::Monthly,
                  {"01", "15", "2027"});
  const PrintOutcome outcome = f.print(12);
  EXPECT_EQ(outcome.rowsPrinted, 12);
  EXPECT_FALSE(outcome.aborted);
  EXPECT_EQ(f.line(1, 1),
            "Jan.  1, 2025           CANADIAN LOAN CALCULATION                      PAGE   1");
  EXPECT_EQ(f.line(1, 2),
            "Principal: $    1,200.00  Rate: 10.000  Amortization:  1  Payment: MONTHLY     ");
  EXPECT_EQ(f.line(1, 3), padded("Rate Factor: 0.0083333333  Calculated Payment: $      105.50"));
  EXPECT_EQ(f.line(1, 4),
            padded("Payment       Payment    Regular      Interest      Principal      Balance"));
  EXPECT_EQ(f.line(1, 5),
            padded("Date          Number     Payment      Payment       Amount         Of Loan"));
  EXPECT_EQ(f.line(1, 6), kBlankLine);
  EXPECT_EQ(f.line(1, 7), padded(std::string(64, ' ') + "    1,200.00"));
  EXPECT_EQ(f.line(1, 8),
            padded("Jan. 15, 2027     1         105.50         10.00         95.50      1,104.50"));
  EXPECT_EQ(f.line(1, 19),
            padded("Dec. 15, 2027    12         105.47           .87        104.60           .00"));
  EXPECT_EQ(f.line(1, 58),
            padded("Cumulative Total          1,265.97         65.97      1,200.00           .00"));
  for (int n : {20, 55, 56, 57, 59, 60}) EXPECT_EQ(f.line(1, n), kBlankLine) << n;
  // Page two is the closing page and is all blank. The printer was opened exactly once and is
  // closed by the end.
  ASSERT_EQ(f.printer.lines.size(), 120u);
  for (int n = 1; n <= kPageLines; ++n) EXPECT_EQ(f.line(2, n), kBlankLine) << n;
  EXPECT_FALSE(f.printer.isOpen);
  EXPECT_EQ(f.printer.opens, 1);
}

TEST(Report, FortyEightPaymentsFillPageOneExactly) {
  ReportFixture f = weekly(48);
  f.print(48);
  // Two pages: the full page with its footing, then the closing page. The 48th row does not cause
  // an empty third page.
  ASSERT_EQ(f.printer.lines.size(), 120u);
  for (int n = kFirstDetailLine; n <= kLastDetailLine; ++n) {
    // Columns 16 to 19 carry the right-aligned payment number, so detail line n holds row n - 7.
    EXPECT_EQ(columns(f.line(1, n), 16, 19), test::count(n - 7)) << n;
  }
  EXPECT_EQ(columns(f.line(1, 58), 1, 16), "Cumulative Total");
  EXPECT_EQ(detailLines(f.printer), 48);
}

TEST(Report, FortyNinthRowStartsPageTwoAfterTheFootingOfFortyEight) {
  ReportFixture f = weekly(49);
  const std::vector<ScheduleRow> rows = rowsOf(f, 49);
  ScheduleTotals first48;
  // Sums the first 48 rows alone, to check the page-one footing against them.
  for (int i = 0; i < 48; ++i) first48.add(rows[static_cast<std::size_t>(i)]);

  f.print(49);
  ASSERT_EQ(f.printer.lines.size(), 180u);
  const std::string& footing = f.line(1, 58);
  // The footing columns are payment 23 to 34, interest 37 to 48, principal 51 to 62 and balance 65
  // to 76. Each is formatted with the twelve-column amount mask.
  EXPECT_EQ(columns(footing, 23, 34), decimal::kAmountMask.format(first48.payment));
  EXPECT_EQ(columns(footing, 37, 48), decimal::kAmountMask.format(first48.interest));
  EXPECT_EQ(columns(footing, 51, 62), decimal::kAmountMask.format(first48.principal));
  EXPECT_EQ(columns(footing, 65, 76), decimal::kAmountMask.format(rows[47].balance));

  EXPECT_EQ(columns(f.line(2, 1), 72, 79), "PAGE   2");
  // Page two opens by carrying forward the balance after row 48, then puts row 49 on the first
  // detail line.
  EXPECT_EQ(columns(f.line(2, 7), 65, 76), decimal::kAmountMask.format(rows[47].balance));
  EXPECT_EQ(columns(f.line(2, 8), 16, 19), "  49");
  EXPECT_EQ(columns(f.line(2, 8), 65, 76), decimal::kAmountMask.format(rows[48].balance));
  EXPECT_EQ(f.line(2, 9), kBlankLine);
  // The last footing covers all 49 rows.
  EXPECT_EQ(columns(f.line(2, 58), 23, 34),
            decimal::kAmountMask.format(f.cursor.cumulative.payment));
  for (int n = 1; n <= kPageLines; ++n) EXPECT_EQ(f.line(3, n), kBlankLine) << n;
}

TEST(Report, PrintCountLimitsTheRowsAndTheTotals) {
  struct Case {
    int payments, count, details, pages;
  };
  constexpr Case kCases[] = {
      {300, 10, 10, 2},        // one page of 10 rows, then the closing page
      {1040, 1000, 1000, 22},  // 21 pages of up to 48 rows, then the closing page
      {300, 300, 300, 8},      // 7 pages (6 x 48 + 12), then the closing page
      {5, 99, 5, 2},           // asking for more rows than there are
  };
  // The expected pages are the pages of 48 detail rows that the printed rows need, plus one
  // closing page.
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.count) + " of " + std::to_string(c.payments));
    ReportFixture f = weekly(c.payments);
    const std::vector<ScheduleRow> rows = rowsOf(f, c.count);
    ScheduleTotals printed;
    for (const auto& row : rows) printed.add(row);

    const PrintOutcome outcome = f.print(c.count);
    EXPECT_EQ(outcome.rowsPrinted, c.details);
    EXPECT_EQ(detailLines(f.printer), c.details);
    ASSERT_EQ(f.printer.lines.size(), static_cast<std::size_t>(c.pages * kPageLines));
    // The last footing sits on the page before the closing one. It sums only the printed rows and
    // shows the last printed row's balance, not the whole schedule's.
    const std::string& footing = f.line(c.pages - 1, 58);
    EXPECT_EQ(columns(footing, 23, 34), decimal::kAmountMask.format(printed.payment));
    EXPECT_EQ(columns(footing, 65, 76), decimal::kAmountMask.format(rows.back().balance));
  }
}

TEST(Report, AbortStopsAfterTheRowInProgress) {
  // k = 48 ends on the last detail line of page one and k = 49 on the first of page two, one on
  // each side of a page break.
  for (int k : {1, 30, 48, 49}) {
    SCOPED_TRACE(k);
    ReportFixture f = weekly(300);
    const std::vector<ScheduleRow> rows = rowsOf(f, k);
    int polls = 0;
    // The poll is asked once after each row. Returning true on the kth call ends the report after
    // row k, which is still printed and footed.
    const PrintOutcome outcome = f.print(300, [&] { return ++polls == k; });
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(outcome.rowsPrinted, k);
    EXPECT_EQ(polls, k);
    EXPECT_EQ(detailLines(f.printer), k);
    // Pages of 48 rows, rounded up, plus the closing page: k = 48 gives 1 + 1 = 2 and k = 49 gives
    // 2 + 1 = 3.
    const int pages = (k + 47) / 48 + 1;
    ASSERT_EQ(f.printer.lines.size(), static_cast<std::size_t>(pages * kPageLines));
    const std::string& footing = f.line(pages - 1, 58);
    EXPECT_EQ(columns(footing, 1, 16), "Cumulative Total");
    EXPECT_EQ(columns(footing, 65, 76), decimal::kAmountMask.format(rows.back().balance));
  }
}

TEST(Report, PrintsNothingWithoutRows) {
  // weekly(0) gives a cursor that has ended before its first row.
  ReportFixture f = weekly(0);
  const PrintOutcome outcome = f.print(10);
  EXPECT_EQ(outcome.rowsPrinted, 0);
  // No row means no page, not even the closing one, and the printer is left closed.
  EXPECT_TRUE(f.printer.lines.empty());
  EXPECT_FALSE(f.printer.isOpen);
}

TEST(Report, MortgageHeadingByDefault) {
  ReportFixture f = weekly(3);
  f.heading.title = reportHeading("", kMortgageReportHeading);
  f.print(3);
  EXPECT_EQ(columns(f.line(1, 1), 25, 54), "CANADIAN MORTGAGE CALCULATION ");
  // The 13-character date is followed by blanks in columns 14 to 24, and the title starts in
  // column 25.
  EXPECT_EQ(columns(f.line(1, 1), 14, 24), std::string(11, ' '));
}

TEST(Report, EveryLineIs79CharactersAndPagesHave60Lines) {
  // 1040 rows take 22 pages of up to 48 rows, then the closing page.
  ReportFixture f = weekly(1040);
  f.print(1040);
  EXPECT_EQ(f.printer.lines.size() % kPageLines, 0u);
  // Byte length is enough here because the default heading is ASCII.
  for (const auto& line : f.printer.lines) ASSERT_EQ(line.size(), 79u);
  // Each page but the closing one starts with its heading and numbers itself.
  const int pages = static_cast<int>(f.printer.lines.size()) / kPageLines;
  for (int p = 1; p < pages; ++p) {
    // test::count gives a four-column right-aligned number. Dropping its first character leaves
    // three columns, so page 1 reads "PAGE   1".
    EXPECT_EQ(columns(f.line(p, 1), 72, 79), "PAGE " + test::count(p).substr(1)) << p;
  }
}

// A failing printer must not change what the report tries to print.
class BrokenPrinter : public MemoryPrinter {
 public:
  // Opens the target as usual and then records a failure, so every later line meets a printer that
  // has already failed.
  void open() override {
    MemoryPrinter::open();
    fail("printer is off");
  }
};

TEST(Report, AFailingPrinterDoesNotChangeTheFlow) {
  ReportFixture f = weekly(49);
  BrokenPrinter broken;
  // No poll is passed, so nothing can stop the report before its 49 rows.
  const PrintOutcome outcome = printSchedule(f.cursor, 49, f.heading, broken, nullptr);
  EXPECT_EQ(outcome.rowsPrinted, 49);
  EXPECT_TRUE(broken.failed());
  EXPECT_EQ(broken.message(), "printer is off");
  // Three pages are still sent, just as with a working printer, and the first failure's message is
  // kept.
  EXPECT_EQ(broken.lines.size(), 180u);
}

// A printer that records the figures it is given, each with the count of lines it had at
// that moment, so the order of figures and lines shows.
class FigureRecorder : public MemoryPrinter, public ReportFigures {
 public:
  // Called before any line is sent, as the expected @0 shows.
  void reportStarted(const ReportHeading& heading, const ScheduleCursor& start) override {
    events.push_back("start " + heading.title + " " + start.balance.toString() + " " +
                     dates::toMmddyyyy(start.paymentDate) + " @" + std::to_string(lines.size()));
  }
  // The date is the row's own payment date, or empty when the report passes none.
  void rowPrinted(const ScheduleRow& row,
                  std::optional<std::chrono::year_month_day> paymentDate) override {
    const std::string date = paymentDate ? dates::toMmddyyyy(*paymentDate) : std::string();
    events.push_back("row " + std::to_string(row.number) + " " + date + " " + row.dateText + " @" +
                     std::to_string(lines.size()));
  }
  // Records whether the printer is still open, to show that the totals arrive before the close.
  void reportFinished(const ScheduleTotals& printed) override {
    events.push_back("end " + printed.interest.toString() + " " + printed.balance.toString() +
                     " @" + std::to_string(lines.size()) + (isOpen ? " open" : " closed"));
  }
  std::vector<std::string> events;
};

TEST(Report, AFiguresPrinterGetsEachRowWithItsDateAfterItsLine) {
  ReportFixture f = weekly(300);
  const std::vector<ScheduleRow> rows = rowsOf(f, 49);
  ScheduleTotals totals;
  for (const auto& row : rows) totals.add(row);
  FigureRecorder recorder;
  int polls = 0;
  const PrintOutcome outcome =
      printSchedule(f.cursor, 300, f.heading, recorder, [&] { return ++polls == 49; });
  ASSERT_EQ(outcome.rowsPrinted, 49);
  // One start event, 49 row events and one end event.
  ASSERT_EQ(recorder.events.size(), 51u);
  EXPECT_EQ(recorder.events.front(), "start " + f.heading.title + " 100000.00 01062027 @0");
  // Row 1 lands on line 8 of page 1, row 49 on line 8 of page 2.
  EXPECT_EQ(recorder.events[1], "row 1 01062027 " + rows[0].dateText + " @8");
  // Weekly from 01062027, row 49 falls 48 weeks, or 336 days, later, on 12082027. The @68 is the
  // 60 lines of page one plus 8 lines on page two.
  EXPECT_EQ(recorder.events[49], "row 49 " + std::string("12082027 ") + rows[48].dateText + " @68");
  // The figures cover the 49 printed rows. The end event comes with all 180 lines sent but the
  // printer still open, and the printer is closed afterwards.
  EXPECT_EQ(recorder.events.back(), "end " + totals.interest.toString() + " " +
                                        rows.back().balance.toString() + " @180 open");
  EXPECT_FALSE(recorder.isOpen);
}

// A slow target used to be waited for without the keyboard being looked at: the
// screen froze and F1 did nothing until the target caught up.
TEST(Report, ASlowTargetGetsTheWholeReportWhileTheKeyboardIsAsked) {
  // A second fixture prints to a plain MemoryPrinter, giving the lines the slow target must
  // receive unchanged.
  ReportFixture f = weekly(49);
  ReportFixture same = weekly(49);
  same.print(49);
  test::SlowPrinter slow(2);
  int polls = 0;
  // The poll never asks to stop. It only counts how often the report looks at the keyboard,
  // including while it waits.
  const PrintOutcome outcome = printSchedule(f.cursor, 49, f.heading, slow, [&polls] {
    ++polls;
    return false;
  });
  EXPECT_EQ(outcome.rowsPrinted, 49);
  EXPECT_FALSE(outcome.abandoned);
  EXPECT_EQ(slow.lines, same.printer.lines);
  EXPECT_EQ(slow.abandons, 0);
  EXPECT_EQ(polls, slow.waits + 49);  // once between two waits, once after each row
}

TEST(Report, AStopWhileTheTargetDoesNotReadAbandonsItAtOnce) {
  ReportFixture f = weekly(49);
  // kNever gives a target that never takes a line.
  test::SlowPrinter stuck(test::SlowPrinter::kNever);
  int polls = 0;
  const PrintOutcome outcome = printSchedule(f.cursor, 49, f.heading, stuck, [&polls] {
    return ++polls == 3;  // F1 while the first line is still not taken
  });
  EXPECT_TRUE(outcome.aborted);
  EXPECT_TRUE(outcome.abandoned);
  // Three waits with one poll each: the third poll asks to stop, and the target is abandoned
  // without a fourth wait. The row in progress still counts as printed.
  EXPECT_EQ(outcome.rowsPrinted, 1);
  EXPECT_EQ(stuck.abandons, 1);
  EXPECT_EQ(stuck.waits, 3);
  EXPECT_TRUE(stuck.failed());
}

// Ctrl-C reaches the report as an exception from the keyboard poll: the target is
// given up before the exception goes on, so no printer command is left running.
TEST(Report, AnExceptionFromThePollAbandonsTheTarget) {
  // 0 gives a target that takes lines at once, kNever one that takes none. Both must be abandoned
  // once before the exception reaches the caller.
  for (const int waitsPerLine : {0, test::SlowPrinter::kNever}) {
    SCOPED_TRACE(waitsPerLine);
    ReportFixture f = weekly(49);
    test::SlowPrinter printer(waitsPerLine);
    EXPECT_THROW(printSchedule(f.cursor, 49, f.heading, printer,
                               []() -> bool { throw std::runtime_error("Ctrl-C"); }),
                 std::runtime_error);
    EXPECT_EQ(printer.abandons, 1);
  }
}

// A stop that came while the target still took every line used to wait after the
// footing for the target to end, which a command that never ends never did, until a
// second F1: the wait for the end is now bounded once the user asked to stop.
TEST(Report, OneStopIsEnoughForACommandThatNeverEnds) {
  ReportFixture f = weekly(5);
  // settle() keeps returning true until close() is called, and abandon() only counts and never
  // closes, so a wait for the end that is not bounded would never return.
  class NeverEnds : public MemoryPrinter {
   public:
    bool settle(std::chrono::milliseconds) override {
      ++waits;
      return !closed;
    }
    void close() override { closed = true; }
    void abandon() override { ++abandons; }
    bool closed = false;
    int waits = 0;
    int abandons = 0;
  } printer;
  int polls = 0;
  // The stop comes at the second poll, after row 2 of 5.
  const PrintOutcome outcome =
      printSchedule(f.cursor, 5, f.heading, printer, [&polls] { return ++polls == 2; });
  EXPECT_EQ(outcome.rowsPrinted, 2);
  EXPECT_TRUE(outcome.aborted);
  EXPECT_TRUE(outcome.abandoned);
  EXPECT_EQ(printer.abandons, 1);
  EXPECT_EQ(polls, 2 + kStepsAfterStop - 1);  // no second stop was needed
}

TEST(Report, AStopWhileACommandFinishesAbandonsItAfterTheFooting) {
  ReportFixture f = weekly(2);
  // Takes every line at once, then keeps the report waiting at the end, like a
  // command that has read everything but does not end.
  class SlowToEnd : public MemoryPrinter {
   public:
    // settle() returns true while the printer is open, and only abandon() closes it, so the
    // report's wait for the end lasts until it abandons the target.
    bool settle(std::chrono::milliseconds) override { return isOpen; }
    void abandon() override {
      ++abandons;
      close();
    }
    int abandons = 0;
  } printer;
  int polls = 0;
  const PrintOutcome outcome =
      printSchedule(f.cursor, 2, f.heading, printer, [&polls] { return ++polls == 4; });
  EXPECT_EQ(outcome.rowsPrinted, 2);
  EXPECT_TRUE(outcome.aborted);
  EXPECT_TRUE(outcome.abandoned);
  EXPECT_EQ(printer.abandons, 1);
  EXPECT_EQ(printer.lines.size(), 120u);  // the footing and the closing page were sent
}

}  // namespace
}  // namespace schedule
