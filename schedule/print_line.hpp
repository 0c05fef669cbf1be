#pragma once

// The print line and the page mechanics every printed report shares: the plain
// schedule's report and a plan's report lay out different columns on the same
// 60-line pages of 79-character lines. Internal to the schedule folder.

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "decimal/edit_mask.hpp"
#include "decimal/fixed_decimal.hpp"
#include "schedule/printer.hpp"
#include "schedule/report.hpp"
#include "text/utf8.hpp"

namespace schedule {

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

// Line 1 of every page of every report: today's date, the title and the page number.
inline std::string headingTopLine(const ReportHeading& heading, int page) {
  PrintLine line;
  line.place(1, heading.todayText);
  line.place(25, heading.title);
  line.place(72, "PAGE");
  line.place(77, decimal::kPageMask, Count::fromScaled(page));
  return std::string(line.text());
}

// Line 2: the terms, with the annual rate the page heads (a plan's changes at a renewal).
inline std::string headingTermsLine(const ReportHeading& heading, const decimal::Rate& rate) {
  PrintLine line;
  for (const TermsLineItem& item : kTermsLine) line.place(item.labelColumn, item.label);
  line.place(kTermsLine[0].figureColumn, decimal::kDollarAmountMask, heading.principal);
  line.place(kTermsLine[1].figureColumn, decimal::kRateMask, rate);
  line.place(kTermsLine[2].figureColumn, decimal::kYearsMask, Count::fromScaled(heading.years));
  line.place(kTermsLine[3].figureColumn, heading.periodWord);
  return std::string(line.text());
}

// What a page heading differs in between a schedule's report and a plan's: the
// label and place of the payment, the columns and their two heading lines, and the
// column of the opening balance.
struct PageHeadingLayout {
  std::string_view paymentLabel;  // "Calculated Payment:", "Regular Payment:"
  int paymentColumn = 0;          // where its amount stands
  std::span<const int> columns;   // of the two heading lines
  std::span<const std::string_view> upper;
  std::span<const std::string_view> lower;
  int balanceColumn = 0;  // of the opening balance on line 7
};

// Lines 1 to 5 and 7 of a page: today, the title and the page number; the terms
// with the rate in force; the rate factor and the payment in force; the column
// headings; the balance before the page's first row.
inline void writePageHeading(ReportPages& pages, const ReportHeading& heading,
                             const PageHeadingLayout& layout, const decimal::Rate& rate,
                             const decimal::RateFactor& factor, const decimal::Money& payment,
                             std::string_view openingBalance) {
  pages.moveTo(1);
  pages.write(headingTopLine(heading, pages.page()));
  pages.write(headingTermsLine(heading, rate));

  PrintLine line;
  line.place(1, "Rate Factor:");
  line.place(14, decimal::kRateFactorMask, factor);
  line.place(28, layout.paymentLabel);
  line.place(layout.paymentColumn, decimal::kDollarAmountMask, payment);
  pages.write(line.text());

  for (const auto words : {layout.upper, layout.lower}) {
    line = PrintLine();
    for (std::size_t i = 0; i < layout.columns.size(); ++i) line.place(layout.columns[i], words[i]);
    pages.write(line.text());
  }

  pages.moveTo(7);
  line = PrintLine();
  line.place(layout.balanceColumn, openingBalance);
  pages.write(line.text());
}

}  // namespace schedule
