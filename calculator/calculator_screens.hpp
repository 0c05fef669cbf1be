#pragma once

#include <string_view>

#include "calculator/calculator_state.hpp"
#include "finance/balance.hpp"
#include "ui/console.hpp"
#include "ui/field_entry.hpp"
#include "ui/screen_block.hpp"

namespace calculator {

using CalculatorBlock = ui::ScreenBlock<CalculatorState>;

// Lines first..last, each blanked with 80 blanks. An empty range (last < first) blanks
// nothing.
struct LineRange {
  int first = 0;
  int last = -1;
};

// Where a step of the input flow goes when Up ends an entry.
enum class FlowStep : std::uint8_t {
  Principal,
  Rate,
  Years,
  Period,       // the payment period letter (mortgage only)
  Calculation,  // compute the payments, show the payment lines, then the payment entry
  Payment,
  BalanceCount,  // the balance question
  Output,        // the amortization prompt and what follows it
};

// Up at an entry: blank some lines, then continue at another step.
struct BackMove {
  LineRange blank;
  FlowStep to;
};

// One entry of the input flow: where it is keyed and how the field is shown.
struct EntrySpot {
  ui::Pos at;
  ui::FieldFormat format;
};

// The screens of one calculator and where its questions sit, as data. The mortgage and
// the loan calculator run the same flow over two of these; every difference of layout
// and text is here rather than in a second copy of the flow.
//
// Example:
//   ui::showScreenBlock(console, screens.inputForm, state);
//   ui::enterField(console, screens.principal.at, screens.principal.format,
//                    state.principal);
struct CalculatorScreens {
  CalculatorBlock inputForm;        // the blank form, drawn over an erased screen
  CalculatorBlock paymentLines;     // calculated payment and the payment question
  CalculatorBlock balanceQuestion;  // "Calculate Balance after how many payments?"
  CalculatorBlock balanceAnswer;    // balance, Prin=, Int=, Yr=, Mon=, Total Paid=, Total Int=

  EntrySpot principal;
  EntrySpot rate;
  EntrySpot years;
  EntrySpot period;  // unused when the profile asks no payment period
  EntrySpot payment;
  EntrySpot balanceCount;

  LineRange periodEntryBlanks;    // blanked each time the period letter is asked
  LineRange beforeBalanceBlanks;  // blanked before the balance question is shown
  BackMove backFromPayment;       // Up at the payment entry
  BackMove backFromBalanceCount;  // Up at the balance count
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
