#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calculator/calculator_state.hpp"
#include "decimal/fixed_decimal.hpp"
#include "schedule/report.hpp"
#include "schedule/schedule.hpp"
#include "ui/console.hpp"
#include "ui/field_entry.hpp"
#include "ui/screen_block.hpp"
#include "ui/term_fields.hpp"

namespace calculator {

using AmortizationBlock = ui::ScreenBlock<CalculatorState>;

// The screens of the amortization output of one calculator, as data: the
// prompts that follow the balance question and the heading of a schedule
// page. The mortgage and the loan calculator differ only in the title of the
// schedule page and in the starting-date prompt, so both sets are made from
// one layout.
//
// Example:
//   const AmortizationScreens& screens = *profile.amortization;
//   ui::showScreenBlock(console, screens.outputPrompt, state);
struct AmortizationScreens {
  AmortizationBlock outputPrompt;       // lines 18-22 blanked, "(P)rint or (D)isplay" on line 17
  std::string_view startingDatePrompt;  // line 18, before the date's three parts
  AmortizationBlock continuePrompt;     // "Press <Esc>To Cancel ..." on line 20
  AmortizationBlock pageHeading;        // a blank screen, then lines 1-5 of a schedule page
};

// Both sets with one layout; `titleColumn` centres the title over the page.
AmortizationScreens makeAmortizationScreens(std::string_view title, int titleColumn,
                                            std::string_view startingDatePrompt);

extern const AmortizationScreens kMortgageAmortizationScreens;
extern const AmortizationScreens kLoanAmortizationScreens;

// Where the answers are keyed and how.
inline constexpr ui::Pos kOutputChoiceAt{17, 71};
inline constexpr ui::Pos kMonthAt{18, 62};
inline constexpr ui::Pos kDayAt{18, 65};
inline constexpr ui::Pos kYearAt{18, 68};
inline constexpr ui::Pos kContinueAt{20, 71};  // the cursor waits there, no field
inline constexpr ui::Pos kPrintCountAt{19, 68};
inline constexpr ui::Pos kReportHeadingAt{20, 42};
inline constexpr ui::Pos kPrintAnswerAt{22, 71};

inline constexpr ui::FieldFormat kOutputChoiceField = ui::FieldFormat::text(1);
inline constexpr ui::FieldFormat kMonthField = ui::FieldFormat::digits(2, 0);
inline constexpr ui::FieldFormat kDayField = ui::FieldFormat::digits(2, 0);
inline constexpr ui::FieldFormat kYearField = ui::FieldFormat::digits(4, 0);
inline constexpr ui::FieldFormat kPrintCountField = ui::kPaymentCountField;
inline constexpr ui::FieldFormat kReportHeadingField = ui::FieldFormat::text(30);
inline constexpr ui::FieldFormat kPrintAnswerField = ui::FieldFormat::text(1);

// A schedule page holds 12 rows on lines 8 to 19.
inline constexpr int kRowsPerPage = 12;
inline constexpr int kFirstRowLine = 8;
// The other lines of every schedule page, the planner's too: the balance before
// the first row, the page's totals, the running totals and the keys.
inline constexpr int kOpeningBalanceLine = 7;
inline constexpr int kPageTotalLine = 21;
inline constexpr int kCumulativeLine = 22;
inline constexpr int kPageKeyLine = 24;

// Line 2 of a schedule page, where the printed report has its terms: each label,
// and its figure as `figures` shows it (principal, rate, years, period word).
template <class State>
void addTermsLine(ui::ScreenBlock<State>& block,
                  const std::array<std::string (*)(const State&), 4>& figures) {
  for (std::size_t k = 0; k < schedule::kTermsLine.size(); ++k) {
    const schedule::TermsLineItem& item = schedule::kTermsLine[k];
    block.push_back(ui::Text{{2, item.labelColumn}, item.label, ui::Role::Label});
    block.push_back(ui::Field<State>{.at = {2, item.figureColumn},
                                     .width = item.figureWidth,
                                     .role = ui::Role::Result,
                                     .show = figures[k]});
  }
}

// Line 7 of a schedule page: the balance before the page's first row.
void showOpeningBalance(ui::Console& console, const decimal::Working& balance);

// One schedule row at `line` in the plain role: date text, payment number and
// the four amounts.
void showScheduleRow(ui::Console& console, int line, const schedule::ScheduleRow& row);

// Lines 21, 22 and 24 of a schedule page: the page's totals, the totals of
// every row shown so far, and the keys that work on the page.
void showPageTotals(ui::Console& console, const schedule::ScheduleTotals& page,
                    const schedule::ScheduleTotals& cumulative);

}  // namespace calculator
