/*
 * Runs the planner. run moves the given answers into the one state the program keeps and hands
 * runProgram a body that runs one plan cycle. Each cycle resets that state, draws the questions
 * screen from it and runs the planner form.
 */
#include "planner/planner_flow.hpp"

#include <utility>

#include "planner/planner_form.hpp"
#include "ui/program_start.hpp"
#include "ui/screen_block.hpp"

namespace planner {

ui::FormEnd runPlanCycle(ui::Console& console, PlannerState& state, Services& services) {
  // The state is reset before drawing, because the questions screen shows the state's values.
  state.startCycle();
  ui::showScreenBlock(console, kQuestionsScreen, state);
  PlannerFlow flow{.console = console, .state = state, .services = services};
  return ui::runForm(console, services.calendar, flow, kPlannerForm);
}

int run(ui::Console& console, Services& services, PlannerState answers) {
  PlannerState state = std::move(answers);
  return ui::runProgram(console, services.dateRoutine, ui::keepTodayIn(state),
                        [&] { return runPlanCycle(console, state, services); });
}

}  // namespace planner
