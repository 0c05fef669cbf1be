#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "comparison/comparison_form.hpp"
#include "comparison/comparison_state.hpp"
#include "ui/console.hpp"
#include "ui/field_entry.hpp"
#include "ui/screen_block.hpp"
#include "ui/term_fields.hpp"

namespace comparison {

// The entry fields, the same in both programs.
inline constexpr ui::FieldFormat kPrincipalField = ui::kDollarsField;
inline constexpr ui::FieldFormat kRateField = ui::kRateField;
inline constexpr ui::FieldFormat kYearsField = ui::kYearsField;
inline constexpr ui::FieldFormat kPeriodField = ui::kPeriodField;
inline constexpr ui::FieldFormat kBalanceCountField = ui::kPaymentCountField;
inline constexpr ui::FieldFormat kDollarStepField = ui::termField(finance::kDollarStepShape);
inline constexpr ui::FieldFormat kRateStepField = ui::termField(finance::kRateStepShape);

// A program's input screen, every line the flow draws on it, and its form:
// the questions in the order they are asked, each with where it stands. The
// loan screen is another instance of this, not another flow.
//
// Example: showScreenBlock(console, kMortgageScreens.inputScreen, state);
struct ComparisonScreens {
  const ui::ScreenBlock<ComparisonState>& inputScreen;       // erases the screen first
  std::span<const ComparisonStep> form;                      // the questions and the prompt
  const ui::ScreenBlock<ComparisonState>& paymentLine;       // the user's calculated payment
  const ui::ScreenBlock<ComparisonState>& balanceQuestion;   // "Calculate Balance after ..."
  const ui::ScreenBlock<ComparisonState>& balanceLine;       // replaces it when N > 0
  const ui::ScreenBlock<ComparisonState>& dollarQuestion;    // "Dollar Difference ..."
  const ui::ScreenBlock<ComparisonState>& rateStepQuestion;  // "Interest Difference ..."
  const ui::ScreenBlock<ComparisonState>& promptLine;        // "Press <D>isplay or <R>estart ..."
  ui::Pos pleaseWaitAt;  // "Please Wait...Calculation In Progress..."
  ui::Pos gridTitleAt;   // the program title on the grid screen
};

inline constexpr std::string_view kPleaseWait = "Please Wait...Calculation In Progress...";

// The mortgage comparison: four payment periods, questions down to line 20.
extern const ComparisonScreens kMortgageScreens;
// The loan comparison: no period question, the questions below the years
// three lines higher.
extern const ComparisonScreens kLoanScreens;

// The user's amounts as the input screen shows them.
std::string calculatedPaymentText(const ComparisonState& state);  // Z,ZZZ,ZZZ.99
std::string balanceCountText(const ComparisonState& state);       // ZZZZ
std::string ownBalanceText(const ComparisonState& state);         // Z,ZZZ,ZZZ.99

}  // namespace comparison
