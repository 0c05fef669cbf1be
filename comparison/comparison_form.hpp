#pragma once

#include <cstdint>
#include <string>

#include "comparison/comparison_state.hpp"
#include "ui/console.hpp"
#include "ui/form.hpp"

namespace comparison {

struct ComparisonProfile;
struct ComparisonScreens;

// The questions of the input screen and its closing prompt, in the order
// they are asked. What each one enters, checks and does with the keys is the
// same in both programs; where it stands is each program's own.
enum class Ask : std::uint8_t {
  Principal,     // whole dollars, not 0
  Rate,          // 5.000 to 30.000
  Years,         // not 0
  Period,        // W, B, M or S in either case
  BalanceCount,  // 0, or at most the total number of payments
  DollarStep,    // not 0
  RateStep,      // a multiple of 0.125 above 0
  Prompt,        // one key: D displays the grid, R restarts
};

// What a step of a comparison form works with.
struct ComparisonFlow {
  ui::Console& console;
  ComparisonState& state;
  const ComparisonProfile& profile;
  const ComparisonScreens& screens;
  Services& services;
};

using ComparisonStep = ui::Step<ComparisonFlow, Ask>;
using ComparisonGo = ui::Go<Ask>;

// The text a question edits, as a member of the state:
//   .entry = entry<&ComparisonState::years>
template <std::string ComparisonState::*Member>
std::string& entry(ComparisonFlow& flow) {
  return flow.state.*Member;
}

// The checks of the answers, each with the reason of a refusal.
ui::Refusal principalRefusal(const ComparisonFlow& flow);
ui::Refusal rateRefusal(const ComparisonFlow& flow);
ui::Refusal yearsRefusal(const ComparisonFlow& flow);
ui::Refusal periodRefusal(const ComparisonFlow& flow);
ui::Refusal balanceCountRefusal(const ComparisonFlow& flow);
ui::Refusal dollarStepRefusal(const ComparisonFlow& flow);
ui::Refusal rateStepRefusal(const ComparisonFlow& flow);

// The last three questions start again from 0 every time they are asked
// (after a refusal, the bell, F2, or coming back with Up), their line drawn
// anew; the others keep what was typed so it can be corrected.
void askBalanceCountAfresh(ComparisonFlow& flow);
void askDollarStepAfresh(ComparisonFlow& flow);
void askRateStepAfresh(ComparisonFlow& flow);

// The terms are complete: the user's own payment, shown on its line.
ComparisonGo showOwnPayment(ComparisonFlow& flow, const ui::Key& key);
// A balance count other than 0: the user's balance after N payments replaces
// the question on its line; 0 leaves the question standing.
ComparisonGo showOwnBalance(ComparisonFlow& flow, const ui::Key& key);

// The Display/Restart prompt: one key, not echoed, drawn with a blank answer
// each time it is asked. D or R in either case answers it; Down and the
// other bell keys are refused like any other key. D shows the grid until a
// key leaves it and ends the cycle; R ends it for a blank form.
void askDisplayOrRestart(ComparisonFlow& flow);
bool displayOrRestart(char c);
ComparisonGo showGridOrRestart(ComparisonFlow& flow, const ui::Key& key);

}  // namespace comparison
