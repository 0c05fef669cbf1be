#include "schedule/report.hpp"

#include <algorithm>

#include "decimal/edit_mask.hpp"
#include "text/utf8.hpp"

namespace schedule {

namespace {

// A print line of kPrintWidth characters, written as UTF-8. Every text a report
// places is ASCII, one byte a column, except the heading's title, which may be
// any UTF-8 ("Prêt hypothécaire"): a line is built as bytes, and only a line on
// which such a text is placed goes through characters, so that it still takes
// one column per letter and stays 79 characters. A line of figures therefore
// costs a few copies.
class PrintLine {
 public:
  PrintLine() { bytes_.fill(' '); }

  // Copies text into the line from a 1-based column; nothing passes column 79.
  // Text that is not UTF-8 (never a validated heading) shows as replacement
  // characters, one per byte, so no stray byte reaches the printer.
  void place(int column, std::string_view text) {
    const auto at = static_cast<std::size_t>(column - 1);
    if (at >= bytes_.size()) return;
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii && characters_.empty()) {
      std::copy_n(text.begin(), std::min(text.size(), bytes_.size() - at), bytes_.begin() + at);
      return;
    }
    if (characters_.empty()) characters_.assign(bytes_.begin(), bytes_.end());
    const std::u32string decoded =
        text::decodeUtf8(text).value_or(std::u32string(text.size(), U'\uFFFD'));
    const std::size_t n = std::min(decoded.size(), characters_.size() - at);
    characters_.replace(at, n, decoded.substr(0, n));
  }

  // A stored number through an edit mask, straight from its scaled integer;
  // a mask writes ASCII only, so a field that fits goes straight into place.
  template <class Decimal>
  void place(int column, const decimal::EditMask& mask, const Decimal& value) {
    const auto at = static_cast<std::size_t>(column - 1);
    if (characters_.empty() && at + static_cast<std::size_t>(mask.width()) <= bytes_.size()) {
      mask.formatTo(bytes_.data() + at, value);
      return;
    }
    char field[decimal::EditMask::kMaxWidth];
    place(column, mask.formatTo(field, value));
  }

  // The line as UTF-8; valid until the line changes.
  std::string_view text() {
    if (characters_.empty()) return {bytes_.data(), bytes_.size()};
    utf8_ = text::encodeUtf8(characters_);
    return utf8_;
  }

 private:
  std::array<char, kPrintWidth> bytes_;
  std::u32string characters_;  // the line as characters once a non-ASCII text is on it
  std::string utf8_;           // the text of `characters_`
};

// Counts (payment and page numbers) go through their masks as stored numbers too.
using Count = decimal::FixedDecimal<18, 0>;

const std::string kBlankLine(kPrintWidth, ' ');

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
    : heading_(heading), printer_(printer), balanceBefore_(openingBalance) {}

void ReportWriter::writeLine(std::string_view line) {
  printer_.writeLine(line);
  ++line_;
}

void ReportWriter::moveTo(int line) {
  while (line_ < line - 1) writeLine(kBlankLine);
}

void ReportWriter::pageHeading() {
  moveTo(1);
  PrintLine line;
  line.place(1, heading_.todayText);
  line.place(25, heading_.title);
  line.place(72, "PAGE");
  line.place(77, decimal::kPageMask, Count::fromScaled(page_));
  writeLine(line.text());

  line = PrintLine();
  line.place(1, "Principal:");
  line.place(12, decimal::kDollarAmountMask, heading_.principal);
  line.place(27, "Rate:");
  line.place(33, decimal::kRateMask, heading_.annualRate);
  line.place(41, "Amortization:");
  line.place(55, decimal::kYearsMask, Count::fromScaled(heading_.years));
  line.place(59, "Payment:");
  line.place(68, heading_.periodWord);
  writeLine(line.text());

  line = PrintLine();
  line.place(1, "Rate Factor:");
  line.place(14, decimal::kRateFactorMask, heading_.periodRateFactor);
  line.place(28, "Calculated Payment:");
  line.place(48, decimal::kDollarAmountMask, heading_.calculatedPayment);
  writeLine(line.text());

  for (const auto* words : {&kHeadingUpper, &kHeadingLower}) {
    line = PrintLine();
    for (std::size_t i = 0; i < kHeadingColumns.size(); ++i) {
      line.place(kHeadingColumns[i], (*words)[i]);
    }
    writeLine(line.text());
  }

  moveTo(7);
  line = PrintLine();
  line.place(kAmountColumns[3], decimal::kAmountMask.format(balanceBefore_));
  writeLine(line.text());
}

void ReportWriter::pageFooting() {
  moveTo(kFootingLine);
  PrintLine line;
  line.place(1, "Cumulative Total");
  placeAmounts(line, printed_.payment, printed_.interest, printed_.principal, printed_.balance);
  writeLine(line.text());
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
  PrintLine line;
  line.place(1, row.dateText);
  line.place(kNumberColumn, decimal::kCountMask, Count::fromScaled(row.number));
  placeAmounts(line, row.payment, row.interest, row.principal, row.balance);
  writeLine(line.text());

  printed_.add(row);
  balanceBefore_ = row.balance;
}

void ReportWriter::finish() {
  if (!started_) return;
  pageFooting();
  pageChange();
  // The closing page: one blank page, so the last printed page can be torn off.
  writeLine(kBlankLine);
  pageChange();
  started_ = false;
}

bool waitForPrinter(Printer& printer, const std::function<bool()>& abortPoll) {
  while (!printer.settle(kPrinterWaitStep)) {
    if (abortPoll && abortPoll()) return false;
  }
  return true;
}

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
