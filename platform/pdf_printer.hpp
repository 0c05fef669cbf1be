#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decimal/fixed_decimal.hpp"
#include "platform/nonblocking_output.hpp"
#include "schedule/plan_report.hpp"
#include "schedule/printer.hpp"
#include "schedule/report.hpp"

namespace platform {

// Whether a printer target names a PDF file: it ends in ".pdf" in any case and is not a
// "|command". Example: isPdfTarget("Loan.PDF") == true, isPdfTarget("|lp x.pdf") == false.
bool isPdfTarget(std::string_view target);

// Report text for a PDF's built-in fonts, which know the 256 characters of Windows-1252
// (Western European: accented letters, the euro sign, typographic quotes). Every other
// character, and every byte that is not valid UTF-8, becomes one '?': one character stays
// one column, so the report's columns never shift.
// Example: toWindows1252("Café Noël") == "Caf\xE9 No\xEBl", toWindows1252("日") == "?".
std::string toWindows1252(std::string_view utf8);

// Text for the document's information (its title, its creator) as a PDF text string:
// UTF-16, big-endian, after the byte order mark FE FF, with characters beyond U+FFFF as
// surrogate pairs, so every character is kept. A byte that is not valid UTF-8 becomes '?'.
// Example: toPdfTextString("A\U0001F3E0") == "\xFE\xFF\0A\xD8\x3C\xDF\xE0" (with the zero
// byte), an emoji in two 16-bit halves.
std::string toPdfTextString(std::string_view utf8);

// The amortization report as a PDF file: each report page one Letter page of monospaced
// text, every line at its own line and column, so the PDF reads, searches and copies like
// the printed report; after a report's pages, a chart of the balance and the cumulative
// interest of the printed rows. The closing blank page of the report, which only feeds
// paper, is left out.
//
// A PDF cannot be added to the way a text file can, so the printer keeps every report of
// the run and, at each close(), writes the whole document to a temporary file beside the
// target and renames it over the target: a second report adds its pages and its chart,
// and a failure never leaves half a PDF nor touches an earlier good one. A new run
// replaces the file. A symbolic link is followed: the file it ends at is replaced and the
// link stays. A file the user may not write is refused, as a text target is.
//
// A target that is not a file (a FIFO, a device such as /dev/lp0) cannot be replaced: each
// report is written to it as a document of its own, without waiting, as a text target
// is written (see FilePrinter): a FIFO nobody reads is a failure at once, and what the
// reader has not taken yet is waited for in settle()'s steps.
//
// Example:
//   PdfPrinter printer("loan.pdf", "nestcalc 1.0.0");
//   schedule::printSchedule(cursor, count, heading, printer, poll);  // writes loan.pdf
//   if (printer.failed()) std::cerr << printer.message();
class PdfPrinter : public schedule::Printer, public schedule::ReportFigures {
 public:
  // `creator` goes into the document information, e.g. "nestcalc 1.0.0".
  PdfPrinter(std::string path, std::string creator);

  void open() override;
  void writeLine(std::string_view line) override;
  void close() override;
  // Only a FIFO or a device can have something left to take.
  bool settle(std::chrono::milliseconds wait) override;
  // A report given up part way (Ctrl-C, the program ending) is dropped: the file keeps
  // the reports finished before it and nothing is drawn on the way out.
  void abandon() override;

  void reportStarted(const schedule::ReportHeading& heading,
                     const schedule::ScheduleCursor& start) override;
  void rowPrinted(const schedule::ScheduleRow& row,
                  std::optional<std::chrono::year_month_day> paymentDate) override;
  void reportFinished(const schedule::ScheduleTotals& printed) override;
  // A plan's chart draws the balance without the prepayments beside the plan's, marks
  // the renewals, and states the payoff date and the interest saved under it.
  void planFigures(const schedule::PlanFigures& figures) override;

  // One point of the chart: a printed row.
  struct ChartPoint {
    double months;    // time from the first payment, in (average) months
    double balance;   // balance after the row, dollars
    double interest;  // interest of the printed rows up to this one, dollars
  };

  // What a plan's chart adds.
  struct PlanChart {
    struct Balance {
      double months;   // as ChartPoint's
      double balance;  // dollars
    };
    struct Renewal {
      double months;      // where the payment it follows stands
      std::string label;  // the new rate: "5.250%"
    };
    std::vector<Balance> withoutPrepayments;
    std::vector<Renewal> renewals;
    std::vector<std::string> lines;  // the payoff and the saving, under the chart
  };

  // What the chart page of one report shows.
  struct Chart {
    std::string title;                                     // the report heading, blanks trimmed
    std::optional<std::chrono::year_month_day> firstDate;  // of the first payment, if known
    std::vector<ChartPoint> points;
    std::string summary;            // the one line of figures under the chart
    std::optional<PlanChart> plan;  // a plan's report only
  };

  // One report of the run: its pages (60 lines each) and, once it finished, its chart.
  struct Report {
    std::vector<std::vector<std::string>> pages;
    bool charted = false;  // reportFinished() came: `chart` is complete
    Chart chart;
    // Working figures while the report runs.
    schedule::ScheduleTotals printed;
    decimal::Money paymentInUse;
    decimal::Money principal;
    decimal::Rate annualRate;
    std::string periodWord;
    int paymentsPerYear = 12;
    int firstNumber = 0;

    // Months from the first payment to a payment of this report, by its date, else
    // (no date) by its number and the payment period.
    double monthsOf(int number, std::optional<std::chrono::year_month_day> paymentDate) const;
  };

 private:
  void writeDocument();
  void sendDocument(const std::string& path, const std::string& bytes);
  void streamFailed(int error);

  std::string path_;
  std::string creator_;
  std::vector<Report> reports_;    // every report printed to this target in this run
  std::vector<std::string> page_;  // lines of the page being written
  bool open_ = false;
  NonBlockingOutput out_;  // a FIFO or a device while it takes a document
};

}  // namespace platform
