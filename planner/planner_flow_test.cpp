#include "planner/planner_flow.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "dates/day_check.hpp"
#include "planner/planner_form.hpp"
#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"

namespace planner {
namespace {

// Sunday, January 31, 2027.
std::optional<std::chrono::year_month_day> pinnedToday() {
  using namespace std::chrono_literals;
  return 2027y / std::chrono::January / 31d;
}

// The planner on an in-memory console, driven by a key script, today's texts read.
struct Planner {
  explicit Planner(std::string_view script, int lines = ui::Console::kLines)
      : console(ui::keys(script), lines) {
    state.todayText = "Jan. 31, 2027";
    state.todaySecond = "Sunday   ";
  }
  // One plan until the script runs out (at the question it then waits on).
  void cycleUntilKeysRunOut() {
    EXPECT_THROW(runPlanCycle(console, state, services), ui::ScriptExhausted);
  }
  ui::FormEnd cycle() { return runPlanCycle(console, state, services); }
  std::string message() const { return console.textAt({25, 1}, 80); }
  static ui::CursorPos waitingAt(ui::Pos at) { return {at.line - 1, at.column - 1}; }

  ui::MemoryConsole console;
  dates::DayCheck dateRoutine{pinnedToday};
  ui::RecordingCalendar calendar;
  Services services{dateRoutine, calendar};
  PlannerState state;
};

// The terms of the worked example, up to the payment question.
constexpr std::string_view kTerms = "600000<Enter>4.39<Enter>25<Enter>B<Enter>";
// The rest of it: the suggested payment, no extra, 10,000 a year, no one-off
// lumps, renewals at 5 years 5.25 % and 10 years 4.75 %.
constexpr std::string_view kPrepayments =
    "<Enter><Enter>10000<Enter><Enter>5<Enter>5.25<Enter>10<Enter>4.75<Enter><Enter>";

std::string trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

TEST(PlannerFlow, AsksTheTermsAndShowsTheSuggestedPayment) {
  Planner p(kTerms);
  p.cycleUntilKeysRunOut();
  EXPECT_EQ(p.console.textAt({1, 1}, 13), "Jan. 31, 2027");
  EXPECT_EQ(p.console.textAt({1, 30}, 22), "CANADIAN MORTGAGE PLAN");
  EXPECT_EQ(p.console.textAt({1, 70}, 6), "Sunday");
  EXPECT_EQ(p.console.textAt({3, 62}, 9), "060000000");
  EXPECT_EQ(p.console.textAt({4, 66}, 5), "04390");
  EXPECT_EQ(trimmed(p.console.textAt({8, 60}, 12)), "1,642.13");
  EXPECT_EQ(p.console.textAt({9, 62}, 9), "000164213");
  EXPECT_EQ(p.console.cursor(), Planner::waitingAt({9, 62}));
}

TEST(PlannerFlow, TheWorkedExampleToTheCent) {
  Planner p(std::string(kTerms) + std::string(kPrepayments));
  p.cycleUntilKeysRunOut();
  const auto& c = p.console;
  EXPECT_EQ(c.textAt({1, 30}, 22), "CANADIAN MORTGAGE PLAN");
  EXPECT_EQ(trimmed(c.textAt({3, 60}, 12)), "1,642.13");
  EXPECT_EQ(trimmed(c.textAt({6, 9}, 62)), "5   5.250 %    452,634.61       1,517.89");
  EXPECT_EQ(trimmed(c.textAt({7, 9}, 62)), "10   4.750 %    305,881.02       1,185.97");
  EXPECT_EQ(trimmed(c.textAt({8, 9}, 62)), "");
  EXPECT_EQ(trimmed(c.textAt({12, 60}, 12)), "505");
  EXPECT_EQ(trimmed(c.textAt({21, 60}, 12)), "89,849.67");
  EXPECT_EQ(p.console.bells(), 0);
  EXPECT_EQ(trimmed(p.message()), "");
}

}  // namespace
}  // namespace planner
