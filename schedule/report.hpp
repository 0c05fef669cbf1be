#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "decimal/fixed_decimal.hpp"
#include "schedule/printer.hpp"
#include "schedule/schedule.hpp"

namespace schedule {

struct PlanFigures;  // schedule/plan_report.hpp

inline constexpr int kPrintWidth = 79;
inline constexpr int kPageLines = 60;
inline constexpr int kFirstDetailLine = 8;
inline constexpr int kLastDetailLine = 55;
inline constexpr int kFootingLine = 58;

// The default report headings, 30 characters each.
inline constexpr std::string_view kMortgageReportHeading = "CANADIAN MORTGAGE CALCULATION ";
inline constexpr std::string_view kLoanReportHeading = "CANADIAN LOAN CALCULATION     ";

inline constexpr int kReportHeadingWidth = 30;

// The schedule's columns, the same on a schedule page and on the printed
// report, so the two always line up: the two lines of column headings, the
// payment number, and the four amounts of a row and of the totals lines
// (payment, interest, principal, balance). 1-based.
inline constexpr std::array<int, 6> kHeadingColumns = {1, 15, 26, 39, 53, 68};
inline constexpr std::array<std::string_view, 6> kHeadingUpper = {
    "Payment", "Payment", "Regular", "Interest", "Principal", "Balance"};
inline constexpr std::array<std::string_view, 6> kHeadingLower = {"Date",    "Number", "Payment",
                                                                  "Payment", "Amount", "Of Loan"};
inline constexpr int kNumberColumn = 16;

// Line 2 of every page, printed or on the screen: the terms, each a label and
// its figure. 1-based columns; the widths are those of the figures' masks.
struct TermsLineItem {
  int labelColumn;
  std::string_view label;
  int figureColumn;
  int figureWidth;
};
inline constexpr std::array<TermsLineItem, 4> kTermsLine = {{{1, "Principal:", 12, 13},
                                                             {27, "Rate:", 33, 6},
                                                             {41, "Amortization:", 55, 2},
                                                             {59, "Payment:", 68, 12}}};
inline constexpr std::array<int, 4> kAmountColumns = {23, 37, 51, 65};

// Whether a text can head a report: UTF-8 of printable characters, letters of
// any language included, at most 30 characters (characters, not bytes).
// Control characters would act on a printer or terminal instead of printing.
//   isReportHeading("Prêt hypothécaire — Québec") == true   (26 characters)
//   isReportHeading("abc\x1b[2J") == false
bool isReportHeading(std::string_view heading);

// The 30-character heading to print (UTF-8, 30 characters): the one keyed in,
// or the default when it is blank.
// Example: reportHeading("   ", kLoanReportHeading) == kLoanReportHeading.
std::string reportHeading(std::string_view entered, std::string_view defaultHeading);

// What the heading of every report page shows besides the page number.
struct ReportHeading {
  std::string todayText;                 // 13-character text of today
  std::string title;                     // 30 characters (UTF-8), see reportHeading()
  decimal::Money principal;              // the amount borrowed
  decimal::Rate annualRate;              // in percent, e.g. 10.000
  int years = 0;                         // amortization years
  std::string periodWord;                // 12 characters, e.g. "MONTHLY     "
  decimal::RateFactor periodRateFactor;  // interest factor of one payment period
  decimal::Money calculatedPayment;      // the computed regular payment
};

// Where a report stands on its pages: writes lines, moves down with blank
// lines (there is no form feed) and leaves a page with blank lines up to line
// 60.
// Example:
//   ReportPages pages(printer);
//   pages.moveTo(8);        // seven blank lines
//   pages.write(line.text());
//   pages.pageChange();     // blank lines to 60, then page 2
class ReportPages {
 public:
  explicit ReportPages(Printer& printer) : printer_(printer) {}

  void write(std::string_view line) {
    printer_.writeLine(line);
    ++line_;
  }
  // Blank lines until the next line written lands on `line`.
  void moveTo(int line) {
    while (line_ < line - 1) write(kBlank);
  }
  void pageChange() {
    moveTo(kPageLines + 1);
    line_ = 0;
    ++page_;
  }

  int page() const { return page_; }
  int line() const { return line_; }  // last line written on the page, 0 before the first

 private:
  inline static const std::string kBlank = std::string(kPrintWidth, ' ');

  Printer& printer_;
  int page_ = 1;
  int line_ = 0;
};

// Lays the schedule out on 60-line pages of 79-character lines (characters, written as
// UTF-8): heading on lines 1-5 and 7, details on lines 8-55, the cumulative footing on
// line 58, and blank lines to move down and to leave a page (there is no form feed).
// Page 1 starts with the first detail, so a report without rows prints nothing.
// Example:
//   ReportWriter report(heading, openingBalance, printer);
//   while (auto row = nextRow(cursor)) report.detail(*row);
//   report.finish();
class ReportWriter {
 public:
  ReportWriter(const ReportHeading& heading, const decimal::Working& openingBalance,
               Printer& printer);

  void detail(const ScheduleRow& row);
  // The footing of the last page, its page change and a closing blank page; nothing
  // when no detail was written.
  void finish();

  int page() const { return pages_.page(); }
  const ScheduleTotals& printed() const { return printed_; }

 private:
  void pageHeading();
  void pageFooting();

  ReportHeading heading_;
  ReportPages pages_;
  decimal::Working balanceBefore_;  // the balance before the next detail
  ScheduleTotals printed_;          // the rows printed so far
  bool started_ = false;
};

// What a printer may want besides the lines: the figures behind them, to draw a chart
// after the pages for instance. printSchedule() and printPlanSchedule() feed a printer that also
// implements this interface; a text target does not and sees only lines.
// Example:
//   class ChartPrinter : public Printer, public ReportFigures { ... };
//   printSchedule(cursor, count, heading, chartPrinter, poll);  // lines and figures
class ReportFigures {
 public:
  virtual ~ReportFigures() = default;
  // After open(), before the first line: the heading and the cursor before the first
  // row (its balance, regular payment, period and first payment date).
  virtual void reportStarted(const ReportHeading& heading, const ScheduleCursor& start) = 0;
  // After each detail line: the row and its payment date, nothing when the date could
  // not be had (the row's date text is blank then).
  virtual void rowPrinted(const ScheduleRow& row,
                          std::optional<std::chrono::year_month_day> paymentDate) = 0;
  // After the report's last line, before close(): the totals of the printed rows.
  virtual void reportFinished(const ScheduleTotals& printed) = 0;
  // A plan's report only, after its last line and before reportFinished(): its payoff, its
  // savings and the balances without its prepayments (printPlanSchedule()). A printer
  // that draws nothing of them need not look.
  virtual void planFigures(const PlanFigures& figures) { (void)figures; }
};

// How long one wait for a slow printer target lasts before the keyboard is looked at
// again: short enough that F1 answers at once, long enough that waiting costs no CPU.
inline constexpr std::chrono::milliseconds kPrinterWaitStep{50};

// After a stop request the footing and the closing page still go to the target, which
// gets this many wait steps (about a second) to take them and finish before it is
// given up: one F1 ends the wait even for a command that never ends.
inline constexpr int kStepsAfterStop = 20;

// The result of a print run.
struct PrintOutcome {
  int rowsPrinted = 0;
  bool aborted = false;    // the abort poll said stop
  bool abandoned = false;  // stopped while the target was still busy: the printer gave up
};

// The steps of one report for printReport(): each is called at most once but `row`.
struct ReportSteps {
  std::function<void()> start;  // after open(), before the first row; may be empty
  std::function<bool()> row;    // prints the next row; false when there is none left
  std::function<void()> end;    // after the last row, before close(); may be empty
};

// The print run every report shares: opens the printer, runs `steps` for up to
// printCount rows with the waits and the abort poll described at printSchedule(), and
// closes it. A report of its own layout (a plan's) runs through it, so F1, a slow
// target and Ctrl-C act the same on every report.
PrintOutcome printReport(Printer& printer, int printCount, const ReportSteps& steps,
                         const std::function<bool()>& abortPoll);

// Prints up to printCount rows of the schedule from the cursor onwards: opens the
// printer, one detail line per row, asks abortPoll after every detail line (true = stop
// after this row), then the footing, the closing page, and closes the printer. A failing
// printer changes nothing here; look at printer.failed() afterwards. A printer that is also
// a ReportFigures gets the figures too.
//
// A slow target is waited for after every detail line and at the end, in steps of
// kPrinterWaitStep with abortPoll asked between them, so a stop request is seen at once
// even when the target does not read. A stop while the target is still busy abandons
// the printer (the footing could not reach it either). Anything thrown by abortPoll
// (Ctrl-C) abandons the printer too before it goes on: a command is never left running.
// abortPoll may be empty: the report then waits for its target as long as it takes.
// Example: printSchedule(cursor, 10, heading, printer, [] { return false; });
PrintOutcome printSchedule(ScheduleCursor& cursor, int printCount, const ReportHeading& heading,
                           Printer& printer, const std::function<bool()>& abortPoll);

}  // namespace schedule
