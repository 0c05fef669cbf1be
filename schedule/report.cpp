#include "schedule/report.hpp"

#include <algorithm>

#include "decimal/edit_mask.hpp"
#include "schedule/print_line.hpp"
#include "text/utf8.hpp"

namespace schedule {

namespace {

// The four amounts of a detail or footing line, at the columns of the column headings.
template <class Payment, class Interest, class Principal, class Balance>
void placeAmounts(PrintLine& line, const Payment& payment, const Interest& interest,
                  const Principal& principal, const Balance& balance) {
  line.place(kAmountColumns[0], decimal::kAmountMask, payment);
  line.place(kAmountColumns[1], decimal::kAmountMask, interest);
  line.place(kAmountColumns[2], decimal::kAmountMask, principal);
  line.place(kAmountColumns[3], decimal::kAmountMask, balance);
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
    : heading_(heading), pages_(printer), balanceBefore_(openingBalance) {}

void ReportWriter::pageHeading() {
  static constexpr PageHeadingLayout kLayout{.paymentLabel = "Calculated Payment:",
                                             .paymentColumn = 48,
                                             .columns = kHeadingColumns,
                                             .upper = kHeadingUpper,
                                             .lower = kHeadingLower,
                                             .balanceColumn = kAmountColumns[3]};
  writePageHeading(pages_, heading_, kLayout, heading_.annualRate, heading_.periodRateFactor,
                   heading_.calculatedPayment, decimal::kAmountMask.format(balanceBefore_));
}

void ReportWriter::pageFooting() {
  pages_.moveTo(kFootingLine);
  PrintLine line;
  line.place(1, "Cumulative Total");
  placeAmounts(line, printed_.payment, printed_.interest, printed_.principal, printed_.balance);
  pages_.write(line.text());
}

void ReportWriter::detail(const ScheduleRow& row) {
  if (!started_) {
    started_ = true;
    pageHeading();
  }
  if (pages_.line() >= kLastDetailLine) {
    pageFooting();
    pages_.pageChange();
    pageHeading();
  }
  pages_.moveTo(std::max(pages_.line() + 1, kFirstDetailLine));
  PrintLine line;
  line.place(1, row.dateText);
  line.place(kNumberColumn, decimal::kCountMask, Count::fromScaled(row.number));
  placeAmounts(line, row.payment, row.interest, row.principal, row.balance);
  pages_.write(line.text());

  printed_.add(row);
  balanceBefore_ = row.balance;
}

void ReportWriter::finish() {
  if (!started_) return;
  pageFooting();
  pages_.pageChange();
  // The closing page: one blank page, so the last printed page can be torn off.
  pages_.write(std::string(kPrintWidth, ' '));
  pages_.pageChange();
  started_ = false;
}

namespace {

// Waits in short steps until the printer has taken everything written so far (and,
// after close(), is done), asking abortPoll between the steps. False when abortPoll
// asked to stop first, or when `steps` steps (unless negative) went by.
bool waitForPrinter(Printer& printer, const std::function<bool()>& abortPoll, int steps = -1) {
  for (int step = 1; !printer.settle(kPrinterWaitStep); ++step) {
    if (step == steps) return false;
    if (abortPoll && abortPoll()) return false;
  }
  return true;
}

}  // namespace

PrintOutcome printReport(Printer& printer, int printCount, const ReportSteps& steps,
                         const std::function<bool()>& abortPoll) {
  PrintOutcome outcome;
  printer.open();
  try {
    if (steps.start) steps.start();
    while (outcome.rowsPrinted < printCount && !outcome.aborted) {
      if (!steps.row()) break;
      ++outcome.rowsPrinted;
      if (!waitForPrinter(printer, abortPoll)) {
        outcome.aborted = outcome.abandoned = true;
        printer.abandon();
        return outcome;
      }
      if (abortPoll && abortPoll()) outcome.aborted = true;
    }
    if (steps.end) steps.end();
    printer.close();
    // After a stop the user waits for nothing more than the footing: a target
    // that has not finished soon after is given up without a second F1.
    if (!waitForPrinter(printer, abortPoll, outcome.aborted ? kStepsAfterStop : -1)) {
      outcome.aborted = outcome.abandoned = true;
      printer.abandon();
    }
  } catch (...) {
    printer.abandon();
    throw;
  }
  return outcome;
}

PrintOutcome printSchedule(ScheduleCursor& cursor, int printCount, const ReportHeading& heading,
                           Printer& printer, const std::function<bool()>& abortPoll) {
  // Asked of the printer rather than passed in, so every caller that prints feeds a
  // charting target without knowing about it.
  auto* figures = dynamic_cast<ReportFigures*>(&printer);
  ReportWriter report(heading, cursor.balance, printer);
  return printReport(
      printer, printCount,
      {.start =
           [&] {
             if (figures != nullptr) figures->reportStarted(heading, cursor);
           },
       .row =
           [&] {
             const bool dated = cursor.dateText.find_first_not_of(' ') != std::string::npos;
             const auto paymentDate = dated ? std::optional(cursor.paymentDate) : std::nullopt;
             const auto row = nextRow(cursor);
             if (!row) return false;
             report.detail(*row);
             if (figures != nullptr) figures->rowPrinted(*row, paymentDate);
             return true;
           },
       .end =
           [&] {
             report.finish();
             if (figures != nullptr) figures->reportFinished(report.printed());
           }},
      abortPoll);
}

}  // namespace schedule
