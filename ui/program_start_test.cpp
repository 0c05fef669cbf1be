/*
 * Tests runProgram with a DayCheck routine whose date comes from a lambda, so today is either
 * fixed or absent.
 */
#include "ui/program_start.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "dates/day_check.hpp"
#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"

namespace ui {
namespace {

using namespace std::chrono_literals;

TEST(RunProgram, KeepsTodayThenRunsCyclesUntilOneEndsWithExit) {
  MemoryConsole console;
  dates::DayCheck routine([] { return std::optional(2027y / std::chrono::January / 31d); });
  // The last Restart is never reached, because the cycles stop at the Exit before it.
  std::vector<FormEnd> ends = {FormEnd::Restart, FormEnd::Done, FormEnd::Back, FormEnd::Exit,
                               FormEnd::Restart};
  std::size_t cycles = 0;
  std::string today;
  const int status = runProgram(
      console, routine, [&](const TodayTexts& texts) { today = texts.dateText + texts.secondText; },
      [&] { return ends[cycles++]; });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(cycles, 4u);  // the fourth ended with Exit
  // The two texts are joined so that one comparison checks both of them.
  EXPECT_EQ(today, "Jan. 31, 2027Sunday   ");
}

TEST(RunProgram, WithoutTodayShowsTheFailureAndRunsNoCycle) {
  // The single key dismisses the failure screen, and keysLeft of 0 shows it was read.
  MemoryConsole console(keys("x"));
  dates::DayCheck routine([] { return std::optional<std::chrono::year_month_day>(); });
  bool started = false;
  const int status = runProgram(
      console, routine, [&](const TodayTexts&) { started = true; },
      [&] {
        started = true;
        return FormEnd::Exit;
      });
  EXPECT_EQ(status, kDateRoutineFailed);
  EXPECT_FALSE(started);
  EXPECT_EQ(console.textAt({12, 15}, 22), "Error In DATE Routine.");
  EXPECT_EQ(console.keysLeft(), 0u);  // the one key ended it
}

}  // namespace
}  // namespace ui
