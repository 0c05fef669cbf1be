#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "finance/plan.hpp"
#include "planner/plan_output.hpp"
#include "planner/planner_state.hpp"
#include "ui/console.hpp"
#include "ui/form.hpp"
#include "ui/screen_block.hpp"

namespace planner {

// The title of the planner's screens.
inline constexpr std::string_view kPlannerTitle = "CANADIAN MORTGAGE PLAN";

// The rows of the planner's form, in the order they are taken.
enum class PlannerStep : std::uint8_t {
  Opening,  // answers filled in before the form go straight to their plan
  Principal,
  Rate,
  Years,
  Period,
  Calculation,  // the payments of the accepted terms, the suggested payment shown
  Payment,
  Extra,
  YearlyLump,
  LumpAfter,  // list: after which payment
  LumpAmount,
  RenewalYear,  // list: after how many years
  RenewalRate,
  Plan,     // runs the plan; a payment that never repays is refused here
  Result,   // the result screen and its key prompt
  Output,   // the schedule from the result: displayed or printed
  Review,   // back from the result: the questions drawn again, at the renewals
  StallAt,  // a renewal that never repays: its rate asked again
};

// What a row of the planner's form works with.
struct PlannerFlow {
  ui::Console& console;
  PlannerState& state;
  Services& services;
  int lumpRow = 0;     // the lump entry being asked (written by the form engine)
  int renewalRow = 0;  // the renewal entry being asked (written by the form engine)
  PlanOutput output = PlanOutput::Display;  // what the result's schedule key asked for
};

using PlannerRow = ui::Step<PlannerFlow, PlannerStep>;
using PlannerBlock = ui::ScreenBlock<PlannerState>;

// The plan the answers describe, for the payment kind they settle on: the
// suggested payment while the entry is blank or still shows it, else the
// amount entered. Only the lists' entries before their first blank count.
finance::PlanInput planOf(const PlannerState& state);

// The questions screen over an erased screen, with every answer as it stands.
extern const PlannerBlock kQuestionsScreen;
// The result screen: the payment, the renewals, the payoff and the savings.
extern const PlannerBlock kResultScreen;

// Line 17 of the result screen: the payoff date, once a starting date has been
// given for the plan (blank before).
void showPayoffLine(ui::Console& console, const PlannerState& state);

// The questions, in the order they are asked.
extern const std::span<const PlannerRow> kPlannerForm;

}  // namespace planner
