#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "comparison/comparison_state.hpp"
#include "ui/console.hpp"
#include "ui/field_entry.hpp"
#include "ui/screen_block.hpp"

namespace comparison {

// The questions of the input screen. What each one enters, checks and does
// with the keys is the same in both programs; only where it stands differs.
enum class Ask : std::uint8_t {
  Principal,     // whole dollars, not 0
  Rate,          // 5.000 to 30.000
  Years,         // not 0
  Period,        // W, B, M or S in either case
  BalanceCount,  // 0, or at most the total number of payments
  DollarStep,    // not 0
  RateStep,      // a multiple of 0.125 above 0
};

// The entry fields, the same in both programs.
inline constexpr ui::FieldFormat kPrincipalField = ui::FieldFormat::digits(7, 0);
inline constexpr ui::FieldFormat kRateField = ui::FieldFormat::digits(2, 3);
inline constexpr ui::FieldFormat kYearsField = ui::FieldFormat::digits(2, 0);
inline constexpr ui::FieldFormat kPeriodField = ui::FieldFormat::text(1);
inline constexpr ui::FieldFormat kBalanceCountField = ui::FieldFormat::digits(4, 0);
inline constexpr ui::FieldFormat kDollarStepField = ui::FieldFormat::digits(5, 0);
inline constexpr ui::FieldFormat kRateStepField = ui::FieldFormat::digits(2, 3);

// Where one question stands on a program's input screen and what its place
// on the screen involves.
//
// Example (the dollar difference of the mortgage screen):
//   {.ask = Ask::DollarStep, .at = {16, 67}, .line = &kDollarLine,
//    .eraseFirst = 16, .eraseLast = 16}
struct QuestionPlace {
  Ask ask;
  ui::Pos at;  // the entry field
  // Drawn, erasing its line first, every time the question is asked; only
  // the questions that start again from 0 each time have one.
  const ui::ScreenBlock<ComparisonState>* line = nullptr;
  int eraseFirst = 0;  // lines erased when Up leaves the question; 0: none
  int eraseLast = 0;
  // Once accepted, the terms are complete: the user's payment is worked out
  // and the payment line shown.
  bool completesTerms = false;
};

// A program's input screen and every line the flow draws on it, as data:
// the loan screen is another instance of this, not another flow.
//
// Example: showScreenBlock(console, kMortgageScreens.inputScreen, state);
struct ComparisonScreens {
  const ui::ScreenBlock<ComparisonState>& inputScreen;  // erases the screen first
  std::span<const QuestionPlace> questions;             // in the order they are asked
  const ui::ScreenBlock<ComparisonState>& paymentLine;  // the user's calculated payment
  const ui::ScreenBlock<ComparisonState>& balanceLine;  // replaces the question when N > 0
  const ui::ScreenBlock<ComparisonState>& promptLine;   // "Press <D>isplay or <R>estart ..."
  ui::Pos answerAt;      // the prompt's key; its line is erased when Up leaves the prompt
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
