// Start-up cost of the mortgage calculator up to its first full screen, without the real
// terminal: today's texts from the in-process date routine, then the blank input form drawn
// on the in-memory console. The whole-program figure stops where the program first waits
// for a key (the script is empty, so that wait ends the run at once).
#include <benchmark/benchmark.h>

#include <chrono>

#include "calendar/month_calendar.hpp"
#include "core/memory_console.hpp"
#include "core/screen_block.hpp"
#include "core/today.hpp"
#include "daycheck/day_check.hpp"
#include "nestcalc/calculator_flow.hpp"
#include "nestcalc/calculator_screens.hpp"
#include "nestcalc/calculator_state.hpp"
#include "nestcalc/mortgage_profile.hpp"
#include "schedule/printer.hpp"

namespace {

using namespace std::chrono_literals;

// The form is complete when its last help line is drawn and the title is in place.
bool showsInputForm(const core::MemoryConsole& console) {
  return console.textAt({1, 25}, 29) == "CANADIAN MORTGAGE CALCULATION" &&
         console.textAt({24, 1}, 19) == "<↓↑>Correct Entries";
}

// Everything main does before the first key wait: the date routine and the calendar are
// built, today's texts are read, the form is drawn and the cursor put in the first field.
void BM_StartupToFirstInputForm(benchmark::State& state) {
  for (auto _ : state) {
    daycheck::DayCheck dates;
    calendar::MonthCalendar calendar(2027y / std::chrono::January / 31d);
    schedule::MemoryPrinter printer;
    nestcalc::Services services{
        .dates = dates, .calendar = calendar, .printer = printer, .printerTarget = "memory"};
    core::MemoryConsole console;
    try {
      nestcalc::run(console, nestcalc::kMortgageProfile, services);
      state.SkipWithError("the program ended before waiting for a key");
      break;
    } catch (const core::ScriptExhausted&) {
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
  daycheck::DayCheck dates;
  core::MemoryConsole console;
  for (auto _ : state) {
    auto today = core::readToday(console, dates);
    if (!today) {
      state.SkipWithError("the date routine failed");
      break;
    }
    benchmark::DoNotOptimize(today);
  }
}
BENCHMARK(BM_ReadToday)->Unit(benchmark::kMicrosecond);

void BM_ShowInputForm(benchmark::State& state) {
  nestcalc::CalculatorState calculator;
  calculator.todayText = "Jan. 31, 2027";
  calculator.todaySecond = "Sunday   ";
  core::MemoryConsole console;
  for (auto _ : state) {
    core::showScreenBlock(console, nestcalc::kMortgageScreens.inputForm, calculator);
    benchmark::DoNotOptimize(console);
  }
  if (!showsInputForm(console)) state.SkipWithError("the form was not drawn");
}
BENCHMARK(BM_ShowInputForm)->Unit(benchmark::kMicrosecond);

}  // namespace
