#pragma once

#include <cstdint>
#include <string>

#include "calculator/calculator_state.hpp"
#include "ui/console.hpp"
#include "ui/form.hpp"

namespace calculator {

struct CalculatorProfile;

// The steps of a calculator's form, in the order they are taken. Each
// program's rows (calculator_screens.cpp, loan_screens.cpp) say where its
// questions stand and where Up goes; the loan has no period question.
enum class CalculatorStep : std::uint8_t {
  Principal,
  Rate,
  Years,
  Period,        // the payment period letter (mortgage only)
  Calculation,   // the payments for the accepted terms and the payment lines
  Payment,       // the payment the user settles on
  BalanceCount,  // "Calculate Balance after how many payments?"
  Output,        // the amortization prompt and what follows it, a form of its own
};

// What a step of a calculator's form works with.
struct CalculatorFlow {
  ui::Console& console;
  CalculatorState& state;
  const CalculatorProfile& profile;
  Services& services;
};

using CalculatorRow = ui::Step<CalculatorFlow, CalculatorStep>;
using CalculatorGo = ui::Go<CalculatorStep>;

// The text a question edits, as a member of the state:
//   .entry = entry<&CalculatorState::years>
template <std::string CalculatorState::*Member>
std::string& entry(CalculatorFlow& flow) {
  return flow.state.*Member;
}

// The checks of the answers, each with the reason of a refusal.
ui::Refusal principalRefusal(const CalculatorFlow& flow);
ui::Refusal rateRefusal(const CalculatorFlow& flow);
ui::Refusal yearsRefusal(const CalculatorFlow& flow);
ui::Refusal periodRefusal(const CalculatorFlow& flow);
ui::Refusal paymentRefusal(const CalculatorFlow& flow);
ui::Refusal balanceCountRefusal(const CalculatorFlow& flow);

// The period the accepted letter stands for.
CalculatorGo takePeriod(CalculatorFlow& flow, const ui::Key& key);

// The payments for the accepted terms. The payment lines show while the
// entry is still zero (blank); only then does the suggested payment, where
// the profile offers one, fill it.
CalculatorGo calculate(CalculatorFlow& flow, const ui::Key& key);

// The payment in use: the entry, or the calculated payment for an entry of zero.
CalculatorGo settlePayment(CalculatorFlow& flow, const ui::Key& key);

// A fresh balance question, each time the form comes to it: its lines
// blank, the count back to none, no answer yet.
void askBalanceAgain(CalculatorFlow& flow);

// The balance after N payments with its totals; a count of none shows
// nothing and goes straight on to the amortization prompt.
CalculatorGo showBalance(CalculatorFlow& flow, const ui::Key& key);

// The amortization output (amortization_output.hpp).
ui::FormEnd runOutput(CalculatorFlow& flow);

}  // namespace calculator
