#include "planner/planner_flow.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dates/day_check.hpp"
#include "planner/command_line.hpp"
#include "planner/planner_form.hpp"
#include "schedule/printer.hpp"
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
  schedule::MemoryPrinter printer;
  Services services{dateRoutine, calendar, printer, "memory"};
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
  // Times in the words of the plan's report.
  EXPECT_EQ(trimmed(c.textAt({13, 52}, 20)), "19 years 5 months");
  EXPECT_EQ(trimmed(c.textAt({20, 52}, 20)), "4 years");
  EXPECT_EQ(trimmed(c.textAt({21, 60}, 12)), "89,849.67");
  EXPECT_EQ(p.console.bells(), 0);
  EXPECT_EQ(trimmed(p.message()), "");
}

}  // namespace
}  // namespace planner

namespace planner {
namespace {

constexpr ui::Pos kPaymentAt{9, 62};
constexpr ui::Pos kLumpAfterAt{15, 12};
constexpr ui::Pos kLumpAmountAt{15, 24};
constexpr ui::Pos kRenewalYearAt{15, 50};
constexpr ui::Pos kRenewalRateAt{15, 60};
constexpr ui::Pos below(ui::Pos at, int lines) { return {at.line + lines, at.column}; }

// Every refusal: the bell, the reason on line 25 and the same question again.
TEST(PlannerFlow, RefusesAnswersOutsideTheirLimitsAndSaysWhy) {
  const std::string terms(kTerms);
  // The answers up to the lists: the suggested payment, no extra, no yearly lump.
  const std::string toLists = terms + "<Enter><Enter><Enter>";
  struct Case {
    std::string name, script;
    ui::Pos waitingAt;
    std::string_view message;
  };
  const Case kCases[] = {
      {"principal 0", "0<Enter>", {3, 62}, "The principal must be more than 0"},
      {"rate 0.999", "600000<Enter>0.999<Enter>", {4, 66}, "1.000 % to 30.000 %"},
      {"rate 30.001", "600000<Enter>30.001<Enter>", {4, 66}, "1.000 % to 30.000 %"},
      {"years 0", "600000<Enter>4.39<Enter>0<Enter>", {5, 70}, "1 to 99 years"},
      {"period X",
       "600000<Enter>4.39<Enter>25<Enter>X<Enter>",
       {6, 71},
       "W (weekly), B (bi-weekly), M (monthly) or S (semi-monthly)"},
      // Bi-weekly at 4.39 %: the first period's interest is 1,002.96.
      {"payment at the interest", terms + "1002.96<Enter>", kPaymentAt,
       "The payment must be more than the first period's interest 1,002.96"},
      {"lump beyond the payments", toLists + "651<Enter>", kLumpAfterAt, "At most 650 payments"},
      {"lump of nothing", toLists + "12<Enter><Enter>", kLumpAmountAt,
       "The lump sum must be more than 0"},
      {"two lumps at one payment", toLists + "12<Enter>500<Enter>12<Enter>", below(kLumpAfterAt, 1),
       "Payment 12 already has a lump sum"},
      {"renewal at the amortization's end", toLists + "<Enter>25<Enter>", kRenewalYearAt,
       "A renewal comes before the end of the 25-year amortization: 1 to 24 years"},
      {"renewal out of order", toLists + "<Enter>10<Enter>5<Enter>5<Enter>",
       below(kRenewalYearAt, 1), "Each renewal comes after the one before: later than 10 years"},
      {"renewal rate 31", toLists + "<Enter>5<Enter>31<Enter>", kRenewalRateAt,
       "1.000 % to 30.000 %"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Planner p(c.script);
    p.cycleUntilKeysRunOut();
    EXPECT_EQ(p.console.bells(), 1);
    EXPECT_EQ(trimmed(p.message()), c.message);
    EXPECT_EQ(p.console.cursor(), Planner::waitingAt(c.waitingAt));
  }
}

// A payment of one's own above the interest is kept as it is, also at the
// renewals; the payoff comes later than with the suggested payment.
TEST(PlannerFlow, AnAmountOfOnesOwnIsThePaymentOfThePlan) {
  Planner p(std::string(kTerms) + "1500<Enter><Enter><Enter><Enter>5<Enter>5.25<Enter><Enter>");
  p.cycleUntilKeysRunOut();
  EXPECT_EQ(trimmed(p.console.textAt({3, 60}, 12)), "1,500.00");
  EXPECT_EQ(trimmed(p.console.textAt({6, 9}, 13)), "5");
  EXPECT_EQ(trimmed(p.console.textAt({6, 48}, 13)), "1,500.00");  // the new payment
  EXPECT_EQ(p.state.summary.plan.renewals.size(), 1u);
  EXPECT_EQ(p.console.bells(), 0);
}

// An entered payment the renewal's rate overtakes never repays: refused at
// the plan, back at that renewal's rate.
TEST(PlannerFlow, APaymentThatNeverRepaysAfterARenewalIsRefusedAtItsRate) {
  // 1,100.00 bi-weekly repays at 4.39 %; at 9 % after 5 years the interest is higher.
  Planner p(std::string(kTerms) + "1100<Enter><Enter><Enter><Enter>5<Enter>9<Enter><Enter>");
  p.cycleUntilKeysRunOut();
  EXPECT_EQ(p.console.bells(), 1);
  // Wider than a line, the message wraps onto the line above.
  EXPECT_EQ(trimmed(p.console.lineText(24)) + " " + trimmed(p.message()),
            "After 5 years at 9.000 % the payment 1,100.00 does not exceed the interest 1,987.24");
  EXPECT_EQ(p.console.cursor(), Planner::waitingAt(kRenewalRateAt));
  EXPECT_EQ(p.console.textAt({1, 30}, 22), "CANADIAN MORTGAGE PLAN");
  EXPECT_EQ(p.console.textAt({3, 9}, 28), "Principal Amount of Mortgage");
}

// Five entries of each list, then the plan: the lists end by themselves.
TEST(PlannerFlow, FiveLumpSumsAndFiveRenewalsFillTheirLists) {
  std::string script(kTerms);
  script += "<Enter><Enter><Enter>";
  for (int k = 1; k <= 5; ++k) script += std::to_string(k * 10) + "<Enter>1000<Enter>";
  for (int k = 1; k <= 5; ++k) script += std::to_string(k * 2) + "<Enter>5<Enter>";
  Planner p(script);
  p.cycleUntilKeysRunOut();
  EXPECT_EQ(p.console.bells(), 0);
  EXPECT_EQ(p.state.summary.plan.renewals.size(), 5u);
  EXPECT_EQ(trimmed(p.console.textAt({10, 9}, 62)).substr(0, 2), "10");
  EXPECT_EQ(p.state.summary.plan.totalPrepaid.toString(), "5000.00");
}

TEST(PlannerFlow, KeysAtTheResult) {
  const std::string example = std::string(kTerms) + std::string(kPrepayments);
  // Enter or PgUp: a new, blank plan; Esc: the program ends.
  for (const std::string_view key : {"<Enter>", "<PgUp>"}) {
    SCOPED_TRACE(key);
    Planner p(example + std::string(key));
    EXPECT_EQ(p.cycle(), ui::FormEnd::Restart);
  }
  Planner esc(example + "<Esc>");
  EXPECT_EQ(esc.cycle(), ui::FormEnd::Exit);
  // Down and letters only ring.
  Planner other(example + "<Down>x");
  other.cycleUntilKeysRunOut();
  EXPECT_EQ(other.console.bells(), 2);

  // Up: the questions again with their answers, at the renewals' blank entry;
  // accepting it gives the result again.
  Planner up(example + "<Up>");
  up.cycleUntilKeysRunOut();
  EXPECT_EQ(up.console.cursor(), Planner::waitingAt(below(kRenewalYearAt, 2)));
  EXPECT_EQ(up.console.textAt({3, 62}, 9), "060000000");
  EXPECT_EQ(up.console.textAt({16, 50}, 2), "10");
  EXPECT_EQ(trimmed(up.console.textAt({8, 60}, 12)), "1,642.13");
  Planner again(example + "<Up><Up>5.5<Enter><Enter>");
  again.cycleUntilKeysRunOut();
  EXPECT_EQ(trimmed(again.console.textAt({7, 9}, 62)).substr(0, 12), "10   5.500 %");
}

// C at the result: the balance chart over the whole screen; any key, Esc
// included, gives back the result screen as it was, still at its prompt.
TEST(PlannerFlow, TheChartKeyAtTheResult) {
  const std::string example = std::string(kTerms) + std::string(kPrepayments);
  Planner result(example);
  result.cycleUntilKeysRunOut();
  EXPECT_EQ(trimmed(result.console.textAt({22, 9}, 70)),
            "New plan: ENTER  Questions: Up  Chart: C  Schedule: (D)isplay (P)rint");

  for (const std::string_view key : {"C", "c"}) {
    SCOPED_TRACE(key);
    Planner chart(example + std::string(key), 24);
    chart.cycleUntilKeysRunOut();
    const auto& c = chart.console;
    EXPECT_EQ(trimmed(c.lineText(1)), "BALANCE OWED OVER THE YEARS");
    // 0 to $600,000 in 6 ticks of 3 rows, 0 to 25 years in 5 ticks of 13
    // columns; the renewals after 5 and 10 years on the time axis.
    EXPECT_EQ(c.textAt({3, 1}, 14), "   $600,000 ┤█");
    EXPECT_EQ(c.textAt({21, 1}, 16), "         $0 └┬──");
    EXPECT_EQ(c.textAt({21, 27}, 1), "▲");
    EXPECT_EQ(c.textAt({21, 40}, 1), "▲");
    EXPECT_EQ(c.textAt({21, 53}, 1), "┬");
    EXPECT_EQ(c.textAt({22, 14}, 1), "0");
    EXPECT_EQ(c.textAt({22, 79}, 2), "25");
    EXPECT_EQ(trimmed(c.lineText(23)), "Years after the first payment");
    EXPECT_EQ(c.lineText(24).substr(0, 27), "Any key: back to the result");
    EXPECT_EQ(c.cursor(), ui::CursorPos::hidden());
    EXPECT_EQ(c.firstOffScreenDraw(), "");
    EXPECT_EQ(c.bells(), 0);
  }

  for (const std::string_view key : {"x", "<Enter>", "<Esc>", "<Up>", "<F2>", "<Delete>"}) {
    SCOPED_TRACE(key);
    Planner back(example + "C" + std::string(key));
    back.cycleUntilKeysRunOut();
    EXPECT_EQ(back.console.snapshot(), result.console.snapshot());
    EXPECT_EQ(back.console.cursor(), result.console.cursor());
    EXPECT_EQ(back.calendar.runs(), 0);
  }
  // Back at the result its keys mean what they meant.
  Planner restart(example + "CxC<Esc><Enter>");
  EXPECT_EQ(restart.cycle(), ui::FormEnd::Restart);

  // Outside UTF-8 the chart is drawn in ASCII, nothing lost to "?".
  Planner ascii(example + "C");
  ascii.console.setUnicode(false);
  ascii.cycleUntilKeysRunOut();
  EXPECT_EQ(ascii.console.textAt({3, 1}, 14), "   $600,000 +#");
  EXPECT_EQ(ascii.console.textAt({21, 27}, 1), "^");
  EXPECT_EQ(ascii.console.snapshot().find('?'), std::string::npos);
}

TEST(PlannerFlow, UpGoesBackAndABlankEntryDropsTheEntriesAfterIt) {
  // Up from the payment goes to the period; from the first lump to the yearly lump.
  Planner p(std::string(kTerms) + "<Up>");
  p.cycleUntilKeysRunOut();
  EXPECT_EQ(p.console.cursor(), Planner::waitingAt({6, 71}));
  EXPECT_EQ(trimmed(p.console.textAt({8, 9}, 70)), "");  // the payment lines are out of date

  // Two lumps, then back to the first and blank it: both go, from the screen too.
  Planner drop(std::string(kTerms) +
               "<Enter><Enter><Enter>12<Enter>500<Enter>24<Enter>700<Enter><Up><Up><Up><Up>"
               "<CtrlEnd><Enter>");
  drop.cycleUntilKeysRunOut();
  EXPECT_EQ(drop.console.cursor(), Planner::waitingAt(kRenewalYearAt));
  EXPECT_EQ(drop.console.textAt({16, 12}, 22), std::string(22, ' '));
  EXPECT_EQ(drop.state.lumpCount(), 0u);
}

TEST(PlannerFlow, PageUpRestartsAndEscLeavesAtAnyQuestion) {
  for (const std::string& before : {std::string(), std::string(kTerms),
                                    std::string(kTerms) + "<Enter><Enter><Enter>12<Enter>"}) {
    SCOPED_TRACE(before);
    Planner restart(before + "<PgUp>");
    EXPECT_EQ(restart.cycle(), ui::FormEnd::Restart);
    Planner leave(before + "<Esc>");
    EXPECT_EQ(leave.cycle(), ui::FormEnd::Exit);
  }
  Planner calendar(std::string(kTerms) + "<F2>");
  calendar.cycleUntilKeysRunOut();
  EXPECT_EQ(calendar.calendar.runs(), 1);
  EXPECT_EQ(calendar.console.cursor(), Planner::waitingAt(kPaymentAt));
}

// A cent prepaid before a renewal lowers the recalculated payment, which then
// costs more interest than it saved: the saving shows with its sign, and why.
TEST(PlannerFlow, ANegativeSavingIsShownAsSuchWithItsReason) {
  Planner p(
      "5000<Enter>6<Enter>4<Enter>W<Enter><Enter><Enter><Enter>1<Enter>0.01<Enter><Enter>"
      "2<Enter>15<Enter><Enter>");
  p.cycleUntilKeysRunOut();
  EXPECT_EQ(trimmed(p.console.textAt({21, 60}, 12)), "-0.13");
  EXPECT_EQ(trimmed(p.message()),
            "Saving below 0: renewed on a lower balance, the payment repays more slowly");
  EXPECT_EQ(p.console.bells(), 0);
}

// On a terminal of 24 lines the questions and the result still fit; a refusal
// shows on the last line.
TEST(PlannerFlow, FitsATerminalOf24Lines) {
  Planner p(std::string(kTerms) + std::string(kPrepayments), 24);
  p.cycleUntilKeysRunOut();
  EXPECT_EQ(p.console.firstOffScreenDraw(), "");
  EXPECT_EQ(trimmed(p.console.textAt({21, 60}, 12)), "89,849.67");
  Planner refused("0<Enter>", 24);
  refused.cycleUntilKeysRunOut();
  EXPECT_EQ(trimmed(refused.console.lineText(24)), "The principal must be more than 0");
}

// The worked example given on the command line: the planner opens at its
// result, every answer in place behind it.
struct FromCommandLine : Planner {
  explicit FromCommandLine(std::string_view script) : Planner(script) {
    const std::vector<std::string> args = {
        "--principal", "600000",        "--rate", "4.39",    "--years", "25",      "--period",
        "B",           "--yearly-lump", "10000",  "--renew", "5:5.25",  "--renew", "10:4.75"};
    std::ostringstream out, err;
    PlannerStart start;
    EXPECT_EQ(parseCommandLine(args, out, err, start), std::nullopt) << err.str();
    start.answers.todayText = state.todayText;
    start.answers.todaySecond = state.todaySecond;
    state = start.answers;
  }
};

TEST(PlannerFlow, AnswersFromTheCommandLineOpenAtTheResult) {
  FromCommandLine p("");
  p.cycleUntilKeysRunOut();
  const auto& c = p.console;
  EXPECT_EQ(c.textAt({1, 1}, 13), "Jan. 31, 2027");
  EXPECT_EQ(c.textAt({1, 30}, 22), "CANADIAN MORTGAGE PLAN");
  EXPECT_EQ(trimmed(c.textAt({3, 60}, 12)), "1,642.13");
  EXPECT_EQ(trimmed(c.textAt({6, 9}, 62)), "5   5.250 %    452,634.61       1,517.89");
  EXPECT_EQ(trimmed(c.textAt({7, 9}, 62)), "10   4.750 %    305,881.02       1,185.97");
  EXPECT_EQ(trimmed(c.textAt({12, 60}, 12)), "505");
  // Times in the words of the plan's report.
  EXPECT_EQ(trimmed(c.textAt({13, 52}, 20)), "19 years 5 months");
  EXPECT_EQ(trimmed(c.textAt({20, 52}, 20)), "4 years");
  EXPECT_EQ(trimmed(c.textAt({21, 60}, 12)), "89,849.67");
  EXPECT_EQ(c.cursor(), ui::CursorPos::hidden());
  EXPECT_EQ(c.bells(), 0);
  EXPECT_EQ(trimmed(p.message()), "");
}

TEST(PlannerFlow, FromTheCommandLinesResultUpCorrectsAndPageUpStartsABlankPlan) {
  // Up: the questions with every answer, at the renewals' blank entry; Up
  // again walks back through the renewals to the lump sums' blank entry and on.
  struct Case {
    std::string_view script;
    ui::Pos waitingAt;
  };
  constexpr Case kCases[] = {
      {"<Up>", below(kRenewalYearAt, 2)},
      {"<Up><Up>", below(kRenewalRateAt, 1)},
      {"<Up><Up><Up><Up><Up><Up>", kLumpAfterAt},
      {"<Up><Up><Up><Up><Up><Up><Up>", {11, 62}},  // the yearly lump
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.script);
    FromCommandLine p(c.script);
    p.cycleUntilKeysRunOut();
    EXPECT_EQ(p.console.cursor(), Planner::waitingAt(c.waitingAt));
    EXPECT_EQ(p.console.textAt({3, 62}, 9), "060000000");
    EXPECT_EQ(p.console.textAt({11, 62}, 9), "001000000");
    EXPECT_EQ(p.console.textAt({16, 50}, 2), "10");
    EXPECT_EQ(p.console.textAt({16, 60}, 5), "04750");
    EXPECT_EQ(p.console.bells(), 0);
  }
  // Corrected and accepted, the plan's result is shown again with the change.
  FromCommandLine corrected("<Up><Up>5.5<Enter><Enter>");
  corrected.cycleUntilKeysRunOut();
  EXPECT_EQ(trimmed(corrected.console.textAt({7, 9}, 62)).substr(0, 12), "10   5.500 %");

  // PgUp (or Enter) at the result: the next plan is blank.
  for (const std::string_view key : {"<PgUp>", "<Enter>"}) {
    SCOPED_TRACE(key);
    FromCommandLine p(key);
    EXPECT_EQ(p.cycle(), ui::FormEnd::Restart);
    p.cycleUntilKeysRunOut();
    EXPECT_EQ(p.console.cursor(), Planner::waitingAt({3, 62}));
    EXPECT_EQ(p.console.textAt({3, 62}, 9), "         ");
    EXPECT_EQ(p.console.textAt({16, 50}, 2), "  ");
    EXPECT_EQ(p.state.yearlyLump, "000000000");
  }
}

// The whole program: today's texts, then the command line's plan at its result.
TEST(PlannerFlow, TheProgramOpensWithTheCommandLinesPlan) {
  FromCommandLine p("<Esc>");
  EXPECT_EQ(run(p.console, p.services, p.state), 0);
  EXPECT_EQ(p.console.textAt({1, 1}, 13), "Jan. 31, 2027");
  EXPECT_EQ(trimmed(p.console.textAt({21, 60}, 12)), "89,849.67");
}

}  // namespace
}  // namespace planner

namespace planner {
namespace {

// The worked example's result, then D or P and a starting date of 03/01/2026.
std::string scheduleOf(std::string_view key) {
  return std::string(kTerms) + std::string(kPrepayments) + std::string(key) +
         "03<Enter>01<Enter>2026<Enter>";
}
std::string repeated(std::string_view key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key;
  return keys;
}

// D at the result: the starting date, then the first of the 43 pages of 12
// rows, each row with the rate in force and what it prepaid.
TEST(PlannerSchedule, TheFirstPageOfTheWorkedExample) {
  Planner p(scheduleOf("D"));
  p.cycleUntilKeysRunOut();
  const auto& c = p.console;
  EXPECT_EQ(c.textAt({1, 30}, 22), "CANADIAN MORTGAGE PLAN");
  EXPECT_EQ(c.textAt({2, 1}, 80),
            "Principal: $  600,000.00  Rate:  4.390  Amortization: 25  Payment: BI-WEEKLY    ");
  EXPECT_EQ(c.textAt({3, 1}, 71),
            "Regular Payment: $    1,642.13   Paid Off: Jun. 25, 2045  Payments: 505");
  // The columns are the plan's printed report's: a page and a printed page line up.
  EXPECT_EQ(c.textAt({4, 1}, 78),
            "Payment    Payment  Annual       Amount     Of Which     Interest      Balance");
  EXPECT_EQ(c.textAt({5, 1}, 78),
            "Date       Number   Rate         Paid       Prepaid      Payment       Of Loan");
  EXPECT_EQ(c.textAt({7, 1}, 12), "Page 1 of 43");
  EXPECT_EQ(c.textAt({7, 67}, 12), "  600,000.00");
  EXPECT_EQ(c.textAt({8, 1}, 78),
            "Mar.  1, 2026    1   4.390     1,642.13          .00     1,002.96   599,360.83");
  EXPECT_EQ(c.textAt({19, 1}, 78),
            "Aug.  2, 2026   12   4.390     1,642.13          .00       991.10   592,259.02");
  EXPECT_EQ(trimmed(c.lineText(20)), "");
  EXPECT_EQ(c.textAt({21, 1}, 78),
            "Total                         19,705.56          .00    11,964.58   592,259.02");
  EXPECT_EQ(c.textAt({22, 1}, 78),
            "Cumulative Total              19,705.56          .00    11,964.58   592,259.02");
  EXPECT_EQ(trimmed(c.lineText(24)),
            "<Esc>Back To Plan  <PgUp>Previous Page  <PgDn><◄╝>Next Page  <F2>Calendar");
  EXPECT_EQ(c.cursor(), ui::CursorPos::hidden());
  EXPECT_EQ(c.bells(), 0);
  EXPECT_EQ(c.firstOffScreenDraw(), "");

  // Outside UTF-8 the page loses nothing to "?".
  Planner ascii(scheduleOf("d"));
  ascii.console.setUnicode(false);
  ascii.cycleUntilKeysRunOut();
  EXPECT_EQ(ascii.console.textAt({8, 1}, 78), c.textAt({8, 1}, 78));
  EXPECT_EQ(ascii.console.snapshot().find('?'), std::string::npos);
}

// Pages turn both ways and a page turned back to is the page it was; PgUp on
// the first page and PgDn on the last only ring.
TEST(PlannerSchedule, PagesTurnForwardAndBack) {
  Planner first(scheduleOf("D"));
  first.cycleUntilKeysRunOut();
  Planner second(scheduleOf("D") + "<PgDn>");
  second.cycleUntilKeysRunOut();
  EXPECT_EQ(second.console.textAt({7, 1}, 12), "Page 2 of 43");
  EXPECT_EQ(second.console.textAt({8, 15}, 4), "  13");
  EXPECT_EQ(second.console.textAt({7, 67}, 12), "  592,259.02");  // where page 1 ended

  const std::vector<std::pair<std::string, const Planner*>> kCases = {
      {"<Enter>", &second},
      {"<PgDn><PgDn><PgDn><PgUp><PgUp>", &second},
      {"<PgDn><PgDn><PgUp><PgUp>", &first},
      {"<PgUp>", &first},
      {"<Up><Down><F1>", &first},
  };
  for (const auto& [keys, expected] : kCases) {
    SCOPED_TRACE(keys);
    Planner p(scheduleOf("D") + keys);
    p.cycleUntilKeysRunOut();
    EXPECT_EQ(p.console.snapshot(), expected->console.snapshot());
  }
  Planner ringing(scheduleOf("D") + "<PgUp><Up>");
  ringing.cycleUntilKeysRunOut();
  EXPECT_EQ(ringing.console.bells(), 2);
}

// A renewal shows on the page of the first payment at its rate.
TEST(PlannerSchedule, ARenewalShowsOnItsPage) {
  struct Case {
    int page;  // from 1
    int line;  // of the first row at the new rate
    std::string_view firstRow, renewal;
  };
  const Case kCases[] = {
      {11, 18, "Feb. 23, 2031  131   5.250     1,517.89          .00       903.08   452,019.80",
       "Renewed after payment 130: 5.250 %, payment 1,517.89"},
      {22, 16, "Feb. 17, 2036  261   4.750     1,185.97          .00       552.79   305,247.84",
       "Renewed after payment 260: 4.750 %, payment 1,185.97"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.page);
    Planner p(scheduleOf("D") + repeated("<PgDn>", c.page - 1));
    p.cycleUntilKeysRunOut();
    EXPECT_EQ(p.console.textAt({7, 1}, 13), "Page " + std::to_string(c.page) + " of 43");
    EXPECT_EQ(p.console.textAt({c.line, 1}, 78), c.firstRow);
    EXPECT_EQ(trimmed(p.console.lineText(20)), c.renewal);
  }
  // A page is headed by the rate and the payment in force at its first row.
  Planner headed(scheduleOf("D") + repeated("<PgDn>", 21));
  headed.cycleUntilKeysRunOut();
  EXPECT_EQ(headed.console.textAt({2, 27}, 12), "Rate:  5.250");
  EXPECT_EQ(headed.console.textAt({3, 1}, 30), "Regular Payment: $    1,517.89");
  Planner other(scheduleOf("D") + repeated("<PgDn>", 11));
  other.cycleUntilKeysRunOut();
  EXPECT_EQ(trimmed(other.console.lineText(20)), "");
}

// The last page holds the payoff; its totals are the result's. Enter there
// gives the result back, with the payoff date now on it.
TEST(PlannerSchedule, TheLastPageAndBackToTheResult) {
  Planner p(scheduleOf("D") + repeated("<PgDn>", 42));
  p.cycleUntilKeysRunOut();
  const auto& c = p.console;
  EXPECT_EQ(c.textAt({7, 1}, 13), "Page 43 of 43");
  EXPECT_EQ(c.textAt({8, 1}, 18), "Jun. 25, 2045  505");
  EXPECT_EQ(c.textAt({8, 67}, 12), "         .00");
  EXPECT_EQ(trimmed(c.lineText(9)), "");
  // The result's total paid, total prepaid and total interest.
  EXPECT_EQ(c.textAt({22, 1}, 78),
            "Cumulative Total             890,723.50   190,000.00   290,723.50          .00");
  EXPECT_EQ(trimmed(c.lineText(24)), "<Esc><◄╝>Back To Plan  <PgUp>Previous Page  <F2>Calendar");

  Planner more(scheduleOf("D") + repeated("<PgDn>", 43));
  more.cycleUntilKeysRunOut();
  EXPECT_EQ(more.console.bells(), 1);
  EXPECT_EQ(more.console.snapshot(), c.snapshot());

  for (const std::string_view key : {"<Enter>", "<Esc>"}) {
    SCOPED_TRACE(key);
    Planner back(scheduleOf("D") + repeated("<PgDn>", 42) + std::string(key));
    back.cycleUntilKeysRunOut();
    EXPECT_EQ(trimmed(back.console.textAt({12, 60}, 12)), "505");
    EXPECT_EQ(back.console.textAt({17, 9}, 63),
              "Paid off on  .................................... Jun. 25, 2045");
    EXPECT_EQ(trimmed(back.console.textAt({22, 9}, 70)),
              "New plan: ENTER  Questions: Up  Chart: C  Schedule: (D)isplay (P)rint");
    Planner restart(scheduleOf("D") + repeated("<PgDn>", 42) + std::string(key) + "<Enter>");
    EXPECT_EQ(restart.cycle(), ui::FormEnd::Restart);
  }
}

// At the starting date Up gives the result back; PgUp and Esc mean what they
// mean at every question; the date is kept for the next plan.
TEST(PlannerSchedule, KeysAtTheStartingDate) {
  const std::string result = std::string(kTerms) + std::string(kPrepayments);
  Planner up(result + "D<Up>");
  up.cycleUntilKeysRunOut();
  Planner plain(result);
  plain.cycleUntilKeysRunOut();
  EXPECT_EQ(up.console.snapshot(), plain.console.snapshot());

  Planner restart(result + "P<PgUp>");
  EXPECT_EQ(restart.cycle(), ui::FormEnd::Restart);
  Planner esc(result + "D03<Esc>");
  EXPECT_EQ(esc.cycle(), ui::FormEnd::Exit);

  Planner kept(scheduleOf("D") + "<Esc><Enter>" + result + "D");
  EXPECT_EQ(kept.cycle(), ui::FormEnd::Restart);
  kept.cycleUntilKeysRunOut();
  EXPECT_EQ(kept.console.textAt({18, 62}, 10), "03/01/2026");
}

// P at the result: the print set-up as the calculators ask it, the plan's
// count by default, and the report into the printer; where it went is told
// on the result screen.
TEST(PlannerSchedule, PrintsThePlansReport) {
  Planner p(scheduleOf("P") + "<Enter><Enter>S<Enter>");
  p.cycleUntilKeysRunOut();
  const auto& lines = p.printer.lines;
  // 505 rows, two renewal lines and the payoff: 11 pages, then the closing blank page.
  ASSERT_EQ(lines.size(), 12u * 60u);
  EXPECT_EQ(lines[0].substr(24, 30), "CANADIAN MORTGAGE PLAN        ");
  // The printed row is the row the first page of the display shows.
  EXPECT_EQ(trimmed(lines[7]),
            "Mar.  1, 2026    1   4.390     1,642.13          .00     1,002.96   599,360.83");
  EXPECT_EQ(trimmed(p.message()), "Report printed to memory");
  EXPECT_EQ(p.console.textAt({17, 59}, 13), "Jun. 25, 2045");
  EXPECT_EQ(trimmed(p.console.textAt({22, 9}, 70)),
            "New plan: ENTER  Questions: Up  Chart: C  Schedule: (D)isplay (P)rint");

  // Ten payments under a heading of one's own.
  Planner ten(scheduleOf("P") + "10<Enter>Our house<Enter>s<Enter>");
  ten.cycleUntilKeysRunOut();
  ASSERT_EQ(ten.printer.lines.size(), 2u * 60u);
  EXPECT_EQ(trimmed(ten.printer.lines[0].substr(24, 30)), "Our house");
  EXPECT_EQ(ten.printer.lines[16].substr(0, 18), "Jul.  5, 2026   10");

  // F1 while printing stops the report after the line in print.
  Planner stopped(scheduleOf("P") + "<Enter><Enter>S<Enter><F1>");
  stopped.cycleUntilKeysRunOut();
  ASSERT_EQ(stopped.printer.lines.size(), 2u * 60u);
  EXPECT_EQ(trimmed(stopped.printer.lines[8]), "");

  // A count beyond the plan's payments is refused with its limit.
  Planner beyond(scheduleOf("P") + "506<Enter>");
  beyond.cycleUntilKeysRunOut();
  EXPECT_EQ(beyond.console.bells(), 1);
  EXPECT_EQ(beyond.printer.opens, 0);
}

TEST(PlannerSchedule, CancelledPrintingPrintsNothing) {
  Planner p(scheduleOf("P") + "<Enter><Enter>C<Enter>");
  p.cycleUntilKeysRunOut();
  EXPECT_EQ(p.printer.opens, 0);
  EXPECT_EQ(trimmed(p.message()), "");
  EXPECT_EQ(trimmed(p.console.textAt({22, 9}, 70)),
            "New plan: ENTER  Questions: Up  Chart: C  Schedule: (D)isplay (P)rint");
  // Up at the start/cancel question: the heading again.
  Planner up(scheduleOf("P") + "<Enter><Enter><Up>");
  up.cycleUntilKeysRunOut();
  EXPECT_EQ(up.console.cursor(), Planner::waitingAt({20, 42}));
  EXPECT_EQ(trimmed(up.console.lineText(22)), "");
}

}  // namespace
}  // namespace planner
