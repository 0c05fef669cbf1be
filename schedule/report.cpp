#include "schedule/report.hpp"

#include <algorithm>

#include "decimal/edit_mask.hpp"
#include "text/utf8.hpp"

namespace schedule {

namespace {

// A print line is built as characters, not bytes, so a heading such as
// "Prêt hypothécaire" takes one column per letter and the line stays 79
// characters; it is written out as UTF-8.
using PrintLine = std::u32string;

// Copies text into the print line from a 1-based column; nothing passes column 79.
// Text that is not UTF-8 (never a validated heading) shows as replacement
// characters, one per byte, so no stray byte reaches the printer.
void place(PrintLine& line, int column, std::string_view bytes) {
  const auto at = static_cast<std::size_t>(column - 1);
  if (at >= line.size()) return;
  const std::u32string text =
      text::decodeUtf8(bytes).value_or(std::u32string(bytes.size(), U'\uFFFD'));
  const std::size_t n = std::min(text.size(), line.size() - at);
  line.replace(at, n, text.substr(0, n));
}

PrintLine blankLine() { return PrintLine(kPrintWidth, U' '); }

// The four amounts of a detail or footing line, at the columns of the column headings.
void placeAmounts(PrintLine& line, const decimal::Working& payment,
                  const decimal::Working& interest, const decimal::Working& principal,
                  const decimal::Working& balance) {
  const std::array<const decimal::Working*, 4> amounts = {&payment, &interest, &principal,
                                                          &balance};
  for (std::size_t k = 0; k < amounts.size(); ++k) {
    place(line, kAmountColumns[k], decimal::kAmountMask.format(*amounts[k]));
  }
}

}  // namespace

bool isReportHeading(std::string_view heading) {
  const auto characters = text::printableText(heading);
  return characters && characters->size() <= static_cast<std::size_t>(kReportHeadingWidth);
}

std::string reportHeading(std::string_view entered, std::string_view defaultHeading) {
  const auto width = static_cast<std::size_t>(kReportHeadingWidth);
  std::u32string heading = text::decodeUtf8(entered).value_or(std::u32string());
  heading.resize(width, U' ');
  if (heading.find_first_not_of(U' ') == std::u32string::npos) {
    heading = text::decodeUtf8(defaultHeading).value_or(std::u32string());
    heading.resize(width, U' ');
  }
  return text::encodeUtf8(heading);
}

ReportWriter::ReportWriter(const ReportHeading& heading, const decimal::Working& openingBalance,
                           Printer& printer)
    : heading_(heading), printer_(printer), balanceBefore_(openingBalance) {}

void ReportWriter::writeLine(const std::u32string& line) {
  printer_.writeLine(text::encodeUtf8(line));
  ++line_;
}

void ReportWriter::moveTo(int line) {
  const PrintLine blank = blankLine();
  while (line_ < line - 1) writeLine(blank);
}

void ReportWriter::pageHeading() {
  moveTo(1);
  PrintLine line = blankLine();
  place(line, 1, heading_.todayText);
  place(line, 25, heading_.title);
  place(line, 72, "PAGE");
  place(line, 77, decimal::kPageMask.format(decimal::Working(page_)));
  writeLine(line);

  line = blankLine();
  place(line, 1, "Principal:");
  place(line, 12, decimal::kDollarAmountMask.format(heading_.principal));
  place(line, 27, "Rate:");
  place(line, 33, decimal::kRateMask.format(heading_.annualRate));
  place(line, 41, "Amortization:");
  place(line, 55, decimal::kYearsMask.format(decimal::Working(heading_.years)));
  place(line, 59, "Payment:");
  place(line, 68, heading_.periodWord);
  writeLine(line);

  line = blankLine();
  place(line, 1, "Rate Factor:");
  place(line, 14, decimal::kRateFactorMask.format(heading_.periodRateFactor));
  place(line, 28, "Calculated Payment:");
  place(line, 48, decimal::kDollarAmountMask.format(heading_.calculatedPayment));
  writeLine(line);

  for (const auto* words : {&kHeadingUpper, &kHeadingLower}) {
    line = blankLine();
    for (std::size_t i = 0; i < kHeadingColumns.size(); ++i) {
      place(line, kHeadingColumns[i], (*words)[i]);
    }
    writeLine(line);
  }

  moveTo(7);
  line = blankLine();
  place(line, kAmountColumns[3], decimal::kAmountMask.format(balanceBefore_));
  writeLine(line);
}

void ReportWriter::pageFooting() {
  moveTo(kFootingLine);
  PrintLine line = blankLine();
  place(line, 1, "Cumulative Total");
  placeAmounts(line, printed_.payment, printed_.interest, printed_.principal, printed_.balance);
  writeLine(line);
}

void ReportWriter::pageChange() {
  moveTo(kPageLines + 1);
  line_ = 0;
  ++page_;
}

void ReportWriter::detail(const ScheduleRow& row) {
  if (!started_) {
    started_ = true;
    pageHeading();
  }
  if (line_ >= kLastDetailLine) {
    pageFooting();
    pageChange();
    pageHeading();
  }
  moveTo(std::max(line_ + 1, kFirstDetailLine));
  PrintLine line = blankLine();
  place(line, 1, row.dateText);
  place(line, kNumberColumn, decimal::kCountMask.format(decimal::Working(row.number)));
  placeAmounts(line, row.payment, row.interest, row.principal, row.balance);
  writeLine(line);

  printed_.add(row);
  balanceBefore_ = row.balance;
}

void ReportWriter::finish() {
  if (!started_) return;
  pageFooting();
  pageChange();
  // The closing page: one blank page, so the last printed page can be torn off.
  writeLine(blankLine());
  pageChange();
  started_ = false;
}

namespace {

// Waits in short steps until the printer has taken everything written so far (and,
// after close(), is done), asking abortPoll between the steps. False when abortPoll
// asked to stop first.
bool waitForPrinter(Printer& printer, const std::function<bool()>& abortPoll) {
  while (!printer.settle(kPrinterWaitStep)) {
    if (abortPoll && abortPoll()) return false;
  }
  return true;
}

}  // namespace

PrintOutcome printSchedule(ScheduleCursor& cursor, int printCount, const ReportHeading& heading,
                           Printer& printer, const std::function<bool()>& abortPoll) {
  PrintOutcome outcome;
  // Asked of the printer rather than passed in, so every caller that prints feeds a
  // charting target without knowing about it.
  auto* figures = dynamic_cast<ReportFigures*>(&printer);
  printer.open();
  try {
    if (figures != nullptr) figures->reportStarted(heading, cursor);
    ReportWriter report(heading, cursor.balance, printer);
    while (outcome.rowsPrinted < printCount && !outcome.aborted) {
      const bool dated = cursor.dateText.find_first_not_of(' ') != std::string::npos;
      const std::string paymentDate = dated ? cursor.paymentDate : std::string();
      const auto row = nextRow(cursor);
      if (!row) break;
      report.detail(*row);
      if (figures != nullptr) figures->rowPrinted(*row, paymentDate);
      ++outcome.rowsPrinted;
      if (!waitForPrinter(printer, abortPoll)) {
        outcome.aborted = outcome.abandoned = true;
        printer.abandon();
        return outcome;
      }
      if (abortPoll && abortPoll()) outcome.aborted = true;
    }
    report.finish();
    if (figures != nullptr) figures->reportFinished(report.printed());
    printer.close();
    if (!waitForPrinter(printer, abortPoll)) {
      outcome.aborted = outcome.abandoned = true;
      printer.abandon();
    }
  } catch (...) {
    printer.abandon();
    throw;
  }
  return outcome;
}

}  // namespace schedule
