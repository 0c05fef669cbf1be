// Start-up cost of the mortgage calculator up to its first full screen, without the real
// terminal: today's texts from the in-process date routine, then the blank input form drawn
// on the in-memory console. The whole-program figure stops where the program first waits
// for a key (the script is empty, so that wait ends the run at once).
#include <benchmark/benchmark.h>

#include <chrono>

#include "calculator/calculator_flow.hpp"
#include "calculator/calculator_screens.hpp"
#include "calculator/calculator_state.hpp"
#include "calculator/profile.hpp"
#include "dates/day_check.hpp"
#include "schedule/printer.hpp"
#include "ui/memory_console.hpp"
#include "ui/month_calendar.hpp"
#include "ui/screen_block.hpp"
#include "ui/today.hpp"

namespace {

using namespace std::chrono_literals;

// The form is complete when its last help line is drawn and the title is in place.
bool showsInputForm(const ui::MemoryConsole& console) {
  return console.textAt({1, 25}, 29) == "CANADIAN MORTGAGE CALCULATION" &&
         console.textAt({24, 1}, 19) == "<↓↑>Correct Entries";
}

// Everything main does before the first key wait: the date routine and the calendar are
// built, today's texts are read, the form is drawn and the cursor put in the first field.
void BM_StartupToFirstInputForm(benchmark::State& state) {
  for (auto _ : state) {
    dates::DayCheck dateRoutine;
    ui::MonthCalendar calendar(2027y / std::chrono::January / 31d);
    schedule::MemoryPrinter printer;
    calculator::Services services{.dateRoutine = dateRoutine,
                                  .calendar = calendar,
                                  .printer = printer,
                                  .printerTarget = "memory"};
    ui::MemoryConsole console;
    try {
      calculator::run(console, calculator::kMortgageProfile, services);
      state.SkipWithError("the program ended before waiting for a key");
      break;
    } catch (const ui::ScriptExhausted&) {
      // The first key wait: the start-up is over.
    }
    if (!showsInputForm(console)) {
      state.SkipWithError("the first screen is not the input form");
      break;
    }
    benchmark::DoNotOptimize(console);
  }
}
BENCHMARK(BM_StartupToFirstInputForm)->Unit(benchmark::kMicrosecond);

// The two parts on their own.
void BM_ReadToday(benchmark::State& state) {
  dates::DayCheck dateRoutine;
  ui::MemoryConsole console;
  for (auto _ : state) {
    auto today = ui::readToday(console, dateRoutine);
    if (!today) {
      state.SkipWithError("the date routine failed");
      break;
    }
    benchmark::DoNotOptimize(today);
  }
}
BENCHMARK(BM_ReadToday)->Unit(benchmark::kMicrosecond);

void BM_ShowInputForm(benchmark::State& state) {
  calculator::CalculatorState calculator;
  calculator.todayText = "Jan. 31, 2027";
  calculator.todaySecond = "Sunday   ";
  ui::MemoryConsole console;
  for (auto _ : state) {
    ui::showScreenBlock(console, calculator::kMortgageScreens.inputForm, calculator);
    benchmark::DoNotOptimize(console);
  }
  if (!showsInputForm(console)) state.SkipWithError("the form was not drawn");
}
BENCHMARK(BM_ShowInputForm)->Unit(benchmark::kMicrosecond);

}  // namespace
