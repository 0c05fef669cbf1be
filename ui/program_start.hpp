#pragma once

#include <functional>

#include "dates/date_block.hpp"
#include "ui/console.hpp"
#include "ui/form.hpp"
#include "ui/today.hpp"

namespace ui {

// The exit status of a run that could not learn today's date: the failure
// screen was shown and no calculation was possible.
inline constexpr int kDateRoutineFailed = 1;

// How every full-screen program starts and runs: today's texts from the date
// routine, handed to `keepToday` (or, when the routine fails, its failure
// screen, one key, and kDateRoutineFailed), then `cycle` again and again, a
// blank form each time, until one ends with Exit. Returns the exit status:
// 0 once the user has left.
//
// Example:
//   CalculatorState state;
//   return ui::runProgram(console, services.dateRoutine, ui::keepTodayIn(state),
//                         [&] { return runCalculationCycle(console, state, profile, services); });
int runProgram(Console& console, dates::DateRoutine& dateRoutine,
               const std::function<void(const TodayTexts&)>& keepToday,
               const std::function<FormEnd()>& cycle);

// Where every program keeps today's texts: the state's todayText (line 1,
// column 1) and todaySecond (line 1, column 70), which its screens show.
template <class State>
std::function<void(const TodayTexts&)> keepTodayIn(State& state) {
  return [&state](const TodayTexts& today) {
    state.todayText = today.dateText;
    state.todaySecond = today.secondText;
  };
}

}  // namespace ui
