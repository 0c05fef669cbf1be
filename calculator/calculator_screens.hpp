#pragma once

#include <span>
#include <string_view>

#include "calculator/calculator_form.hpp"
#include "calculator/calculator_state.hpp"
#include "finance/balance.hpp"
#include "ui/console.hpp"
#include "ui/field_entry.hpp"
#include "ui/form.hpp"
#include "ui/screen_block.hpp"
#include "ui/term_fields.hpp"

namespace calculator {

using CalculatorBlock = ui::ScreenBlock<CalculatorState>;

// The shapes of the form's entries, the same in both calculators.
inline constexpr ui::FieldFormat kAmountEntry = ui::kAmountField;
// The loan's payment entry shows its point, one column wider.
inline constexpr ui::FieldFormat kPointedAmountEntry =
    ui::termField(finance::kAmountShape, ui::FieldFormat::Display::WithPoint);
inline constexpr ui::FieldFormat kRateEntry = ui::kRateField;
inline constexpr ui::FieldFormat kYearsEntry = ui::kYearsField;
inline constexpr ui::FieldFormat kPeriodEntry = ui::kPeriodField;
inline constexpr ui::FieldFormat kCountEntry = ui::kPaymentCountField;

// The screens of one calculator and its form, as data. The mortgage and the loan
// calculator run the same flow over two of these; every difference of layout, text
// and question is here rather than in a second copy of the flow.
//
// Example:
//   ui::showScreenBlock(console, screens.inputForm, state);
//   ui::runForm(console, calendar, flow, screens.form);
struct CalculatorScreens {
  CalculatorBlock inputForm;            // the blank form, drawn over an erased screen
  CalculatorBlock paymentLines;         // calculated payment and the payment question
  CalculatorBlock balanceQuestion;      // "Calculate Balance after how many payments?"
  CalculatorBlock balanceAnswer;        // balance, Prin=, Int=, Yr=, Mon=, Total Paid=, Total Int=
  ui::LineRange beforeBalanceBlanks;    // blanked before the balance question is shown
  std::span<const CalculatorRow> form;  // the questions, in the order they are asked
};

// The figures of the balance answer as they are shown. A payment that never repays the
// debt has no payoff: years, months and both totals show as a field of '*'.
std::string shownCount(const CalculatorState& state);
std::string shownYears(const CalculatorState& state);
std::string shownMonths(const CalculatorState& state);
std::string shownTotalPaid(const CalculatorState& state);
std::string shownTotalInterest(const CalculatorState& state);

// Where the form's entries stand. The blocks draw each field there and the
// questions ask there, so a place is written once.
inline constexpr ui::Pos kFormPrincipalAt{3, 62};
inline constexpr ui::Pos kFormRateAt{5, 66};
inline constexpr ui::Pos kFormYearsAt{7, 70};
inline constexpr ui::Pos kFormPeriodAt{9, 71};
// The payment entry on the line after "Calculated Payments" at `line`; the
// balance count on the balance question's own line.
constexpr ui::Pos paymentEntryAt(int paymentLines) { return {paymentLines + 1, 62}; }
constexpr ui::Pos balanceCountAt(int line) { return {line, 68}; }

// The rows both calculators' forms share: the terms up to the years, the
// calculation that follows them, and the amortization output at the end. Each
// form lists them around the rows where the two differ (the period, the
// payment, the balance count).
inline constexpr CalculatorRow kPrincipalRow = {.id = CalculatorStep::Principal,
                                                .at = kFormPrincipalAt,
                                                .format = kAmountEntry,
                                                .entry = entry<&CalculatorState::principal>,
                                                .check = principalRefusal,
                                                .up = CalculatorGo::ending(ui::FormEnd::Restart)};
inline constexpr CalculatorRow kRateRow = {.id = CalculatorStep::Rate,
                                           .at = kFormRateAt,
                                           .format = kRateEntry,
                                           .entry = entry<&CalculatorState::rate>,
                                           .check = rateRefusal};
inline constexpr CalculatorRow kYearsRow = {.id = CalculatorStep::Years,
                                            .at = kFormYearsAt,
                                            .format = kYearsEntry,
                                            .entry = entry<&CalculatorState::years>,
                                            .check = yearsRefusal};
inline constexpr CalculatorRow kCalculationRow = {
    .id = CalculatorStep::Calculation, .kind = ui::StepKind::Nothing, .accept = calculate};
// Up at the amortization prompt: the balance question again.
inline constexpr CalculatorRow kOutputRow = {
    .id = CalculatorStep::Output, .kind = ui::StepKind::Form, .run = runOutput};

// The balance question and its answer lines at `line` (line, line + 1, line + 2), the
// same columns for both calculators.
CalculatorBlock balanceQuestionAt(int line);

// What the two calculators' input forms differ in: the title, two labels, and
// whether the payment period question (lines 9 and 10) is there.
struct FormTexts {
  int titleColumn;
  std::string_view title;
  std::string_view principalLabel;  // line 3
  std::string_view rateLabel;       // line 5
  bool asksPeriod;
};
CalculatorBlock inputFormFor(const FormTexts& texts);

// The calculated payment at `line`, the payment question under it, and the end of
// that sentence on the line after ("Suggested Payments" or "Calculated Payments").
// The entry is shown as its digit text or, with a WithPoint format, with its point.
CalculatorBlock paymentLinesAt(int line, const ui::FieldFormat& paymentEntry,
                               std::string_view closingText);
CalculatorBlock balanceAnswerAt(int line);

// The mortgage calculator's screens.
extern const CalculatorScreens kMortgageScreens;

}  // namespace calculator
