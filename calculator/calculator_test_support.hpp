#pragma once
// What the screen tests of both calculators share: one calculator on an
// in-memory console, driven by a key script, today pinned.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string_view>

#include "calculator/calculator_flow.hpp"
#include "calculator/calculator_state.hpp"
#include "calculator/profile.hpp"
#include "dates/day_check.hpp"
#include "schedule/printer.hpp"
#include "ui/calendar_runner.hpp"
#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"

namespace calculator::testing {

// Sunday, January 31, 2027.
inline std::optional<std::chrono::year_month_day> pinnedToday() {
  using namespace std::chrono_literals;
  return 2027y / std::chrono::January / 31d;
}

// One calculator (the profile says which) on an in-memory console of
// `lines` lines, with today's texts already read.
//   Calculator m(kLoanProfile, "1200<Enter>10<Enter>1<Enter>");
//   m.cycleUntilKeysRunOut();
//   EXPECT_EQ(m.console.textAt({10, 62}, 12), ...);
struct Calculator {
  Calculator(const CalculatorProfile& calculator, std::string_view script,
             int lines = ui::Console::kLines)
      : profile(calculator), console(ui::keys(script), lines) {
    state.todayText = "Jan. 31, 2027";
    state.todaySecond = "Sunday   ";
  }

  // One calculation cycle until the script runs out (at the question it then waits on).
  void cycleUntilKeysRunOut() {
    EXPECT_THROW(runCalculationCycle(console, state, profile, services), ui::ScriptExhausted);
  }

  // Where the cursor waits for an entry at a 1-based position.
  static ui::CursorPos waitingAt(ui::Pos at) { return {at.line - 1, at.column - 1}; }

  const CalculatorProfile& profile;
  ui::MemoryConsole console;
  dates::DayCheck dateRoutine{pinnedToday};
  ui::RecordingCalendar calendar;
  schedule::MemoryPrinter printer;
  Services services{dateRoutine, calendar, printer, "memory"};
  CalculatorState state;
};

}  // namespace calculator::testing
