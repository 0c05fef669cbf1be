/*
 * Drives the full-screen comparison with scripted keys on a MemoryConsole, mostly through the
 * Program helper from the test support. The tests check the blank mortgage screen, the echoed
 * answers and results of the main path, each question's checks and messages, the keys that go
 * back, restart or leave, the one-key prompt, the grid after D, and the date-routine failure. The
 * kTo* strings answer every question up to the one named, so each case appends only the keys it
 * tests. p.run() gives std::nullopt whenever the script ends with the program still asking, and 0
 * when Esc ends it.
 */
#include "comparison/comparison_flow.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comparison/comparison_test_support.hpp"
#include "ui/program_start.hpp"

namespace comparison {
namespace {

using namespace comparison::testing;
using ui::CursorPos;
using ui::MemoryConsole;
using ui::Pos;
using ui::Role;

// Row and column of each entry field on the input screen, passed to entryAt, textAt and the cases
// below.
constexpr Pos kPrincipalAt{3, 65}, kRateAt{5, 66}, kYearsAt{7, 70}, kPeriodAt{9, 71},
    kCountAt{14, 68}, kDollarAt{16, 67}, kRateStepAt{18, 66};
// Where the cursor waits at the Display/Restart prompt.
constexpr CursorPos kPromptCursor{19, 70};

// Keys that answer every question up to the one named, for a mortgage of
// 100,000 at 10% over 25 years paid monthly (300 payments).
constexpr std::string_view kToRate = "100000<Enter>";
// Each string extends the one before it by one accepted answer.
constexpr std::string_view kToYears = "100000<Enter>10<Enter>";
constexpr std::string_view kToPeriod = "100000<Enter>10<Enter>25<Enter>";
constexpr std::string_view kToCount = "100000<Enter>10<Enter>25<Enter>M<Enter>";
constexpr std::string_view kToDollar = "100000<Enter>10<Enter>25<Enter>M<Enter>300<Enter>";
constexpr std::string_view kToRateStep =
    "100000<Enter>10<Enter>25<Enter>M<Enter>300<Enter>5000<Enter>";
// Also answers 300 payments, a dollar step of 5000 and a rate step of 0.25, leaving the flow at
// the prompt.
constexpr std::string_view kToPrompt =
    "100000<Enter>10<Enter>25<Enter>M<Enter>300<Enter>5000<Enter>0.25<Enter>";

// Labels as drawn, dot leaders included, for comparing whole lines through lineOf.
constexpr std::string_view kPaymentLabel = "Calculated Payments  ............................";
constexpr std::string_view kCountLabel = "Calculate Balance after how many payments?  .....";
constexpr std::string_view kDollarLabel = "Dollar Difference for Comparison  ...............";
constexpr std::string_view kRateStepLabel = "Interest Difference for Comparison (incr 1/8%)  .";
constexpr std::string_view kPromptLabel = "Press <D>isplay or <R>estart Comparison  ........";

// With no keys the program stops at the first question of a blank screen, dated by the pinned
// today.
TEST(ComparisonFlow, StartsOnTheBlankMortgageInputScreen) {
  Program p("");
  EXPECT_EQ(p.run(), std::nullopt);
  EXPECT_EQ(trimmedSnapshot(p.console),
            R"(Jan. 31, 2027        CANADIAN MORTGAGE PAYMENT COMPARISON            Sunday

        Principal Amount of Mortgage  ...................

        Annual Interest Rate (5% - 30%)  ................

        Amortization Period in Years  ...................

        Payment Period - (W)eekly     (M)onthly  ........
                         (B)i-weekly  (S)emi-monthly












<Esc>Exit To MAIN MENU <CtrlEnd>Erase Entry <F2>Calendar
<↓↑>Correct Entries <PgUp>Restart Calculation

)");
  // The date and weekday corners are notes, the heading is the title, question texts are labels,
  // and the key help lines are notes.
  EXPECT_EQ(p.console.roleAt({1, 1}), Role::Note);
  EXPECT_EQ(p.console.roleAt({1, 22}), Role::Title);
  EXPECT_EQ(p.console.roleAt({1, 70}), Role::Note);
  EXPECT_EQ(p.console.roleAt({3, 9}), Role::Label);
  EXPECT_EQ(p.console.roleAt({10, 26}), Role::Label);
  EXPECT_EQ(p.console.roleAt({23, 45}), Role::Note);
  EXPECT_EQ(p.console.roleAt({24, 1}), Role::Note);
  EXPECT_EQ(p.console.cursor(), entryAt(kPrincipalAt));
}

TEST(ComparisonFlow, MainPathShowsThePaymentTheBalanceAndThenTheGrid) {
  Program p(kToPrompt);
  EXPECT_EQ(p.run(), std::nullopt);
  const MemoryConsole& c = p.console;
  // Answers are echoed padded with leading zeros to the field's width: 100000 in the 7-wide field
  // is 0100000.
  EXPECT_EQ(c.textAt({3, 65}, 7), "0100000");
  EXPECT_EQ(c.textAt({5, 66}, 5), "10000");
  EXPECT_EQ(c.textAt({7, 70}, 2), "25");
  EXPECT_EQ(c.textAt({9, 71}, 1), "M");
  EXPECT_EQ(c.lineText(12), lineOf({{9, kPaymentLabel}, {60, "      894.49"}}));
  EXPECT_EQ(c.roleAt({12, 9}), Role::Label);
  EXPECT_EQ(c.roleAt({12, 60}), Role::Result);
  // The count sits in the label line at column 23 and the balance at column 60, both in the result
  // role.
  EXPECT_EQ(c.lineText(14), lineOf({{9, "Balance after"},
                                    {23, " 300"},
                                    {28, "payments  ...................."},
                                    {60, "        3.70"}}));
  EXPECT_EQ(c.roleAt({14, 9}), Role::Label);
  EXPECT_EQ(c.roleAt({14, 23}), Role::Result);
  EXPECT_EQ(c.roleAt({14, 28}), Role::Label);
  EXPECT_EQ(c.roleAt({14, 60}), Role::Result);
  EXPECT_EQ(c.lineText(16), lineOf({{9, kDollarLabel}, {67, "05000"}}));
  EXPECT_EQ(c.lineText(18), lineOf({{9, kRateStepLabel}, {66, "00250"}}));
  EXPECT_EQ(c.lineText(20), lineOf({{9, kPromptLabel}}));
  // The message line stays blank on the main path.
  EXPECT_EQ(c.lineText(22), std::string(80, ' '));
  EXPECT_EQ(c.cursor(), kPromptCursor);
  EXPECT_EQ(c.bells(), 0);
}

TEST(ComparisonFlow, DisplayShowsPleaseWaitThenTheGridAndAnyKeyBringsABlankForm) {
  // TracingConsole records every console call in order. Calling run directly throws
  // ScriptExhausted once the keys run out.
  MemoryConsole screen(ui::keys(cat(kToPrompt, "D")));
  TracingConsole console(screen);
  dates::DayCheck dateRoutine(pinnedToday);
  ui::RecordingCalendar calendar;
  Services services{.dateRoutine = dateRoutine, .calendar = calendar};
  EXPECT_THROW(run(console, kMortgageProfile, services), ui::ScriptExhausted);

  // "Please Wait" in the result role, then the cursor hidden, then the grid.
  const std::string wait = "put 22,20 4 Please Wait...Calculation In Progress...";
  // Guards the "4" in the expected log line, which is the role's number.
  ASSERT_EQ(static_cast<int>(Role::Result), 4);
  std::size_t at = 0;
  while (at < console.log.size() && console.log[at] != wait) ++at;
  ASSERT_LT(at + 3, console.log.size()) << "no Please Wait line";
  EXPECT_EQ(console.log[at + 1], "hide cursor");
  // Sent to the terminal before the grid is computed: it used to wait there
  // until the grid was drawn over it.
  EXPECT_EQ(console.log[at + 2], "flush");
  // The screen is cleared only after the flush, so the message is visible while the grid is
  // computed.
  EXPECT_EQ(console.log[at + 3], "clear");

  // The grid heading carries the years, the period and N.
  EXPECT_EQ(screen.textAt({2, 5}, 70),
            "AMORTIZATION: 25   PAYMENT: Monthly        CALCULATED TO  300 PAYMENTS");
  EXPECT_EQ(screen.textAt({3, 40}, 8), "  100000");
  EXPECT_EQ(screen.textAt({13, 1}, 7), "10.000%");
  // The centre cell equals the input screen's payment, and its balance the
  // balance after N payments with the cents dropped.
  EXPECT_EQ(screen.textAt({13, 40}, 8), "  894.49");
  EXPECT_EQ(screen.textAt({14, 40}, 8), "       3");
  EXPECT_EQ(screen.roleAt({13, 40}), Role::Result);
  EXPECT_TRUE(screen.cursor().isHidden());

  // Any key, Esc included, leaves the grid for a blank input screen; the
  // program goes on.
  for (std::string_view key : {"x", "<Esc>", "<F2>"}) {
    SCOPED_TRACE(std::string(key));
    Program p(cat(cat(kToPrompt, "D"), key));
    EXPECT_EQ(p.run(), std::nullopt);
    EXPECT_EQ(p.console.textAt({1, 22}, 36), "CANADIAN MORTGAGE PAYMENT COMPARISON");
    EXPECT_EQ(p.console.textAt({3, 9}, 30), "Principal Amount of Mortgage  ");
    EXPECT_EQ(p.console.textAt({3, 65}, 7), "       ");
    EXPECT_EQ(p.console.lineText(12), std::string(80, ' '));
    EXPECT_EQ(p.console.cursor(), entryAt(kPrincipalAt));
    // F2 at the grid does not open the calendar.
    EXPECT_EQ(p.calendar.runs(), 0);
  }
}

// Each check at its question: a refused answer sounds the bell and the same
// question is asked again; an accepted one moves on to the next.
TEST(ComparisonFlow, ChecksEveryAnswer) {
  struct Case {
    std::string_view before;  // keys that lead to the question
    std::string_view answer;  // typed, then Enter
    bool accepted;
    Pos question, next;
  };
  // Rate answers must lie from 5 to 30 here. A rate step must be a multiple of 0.125, so 0.130 is
  // refused. An empty period is refused, and 0 payments is accepted.
  const Case kCases[] = {
      {"", "0", false, kPrincipalAt, kRateAt},
      {"", "1", true, kPrincipalAt, kRateAt},
      {"", "9999999", true, kPrincipalAt, kRateAt},
      {kToRate, "4.999", false, kRateAt, kYearsAt},
      {kToRate, "30.001", false, kRateAt, kYearsAt},
      {kToRate, "0", false, kRateAt, kYearsAt},
      {kToRate, "5", true, kRateAt, kYearsAt},
      {kToRate, "30.000", true, kRateAt, kYearsAt},
      {kToYears, "0", false, kYearsAt, kPeriodAt},
      {kToYears, "99", true, kYearsAt, kPeriodAt},
      {kToPeriod, "X", false, kPeriodAt, kCountAt},
      {kToPeriod, "", false, kPeriodAt, kCountAt},
      {kToPeriod, "w", true, kPeriodAt, kCountAt},
      {kToPeriod, "B", true, kPeriodAt, kCountAt},
      {kToPeriod, "s", true, kPeriodAt, kCountAt},
      {kToCount, "301", false, kCountAt, kDollarAt},
      {kToCount, "9999", false, kCountAt, kDollarAt},
      {kToCount, "300", true, kCountAt, kDollarAt},
      {kToCount, "0", true, kCountAt, kDollarAt},
      {kToDollar, "0", false, kDollarAt, kRateStepAt},
      {kToDollar, "99999", true, kDollarAt, kRateStepAt},
      {kToRateStep, "0.100", false, kRateStepAt, {20, 71}},
      {kToRateStep, "0.000", false, kRateStepAt, {20, 71}},
      {kToRateStep, "0.130", false, kRateStepAt, {20, 71}},
      {kToRateStep, "0.125", true, kRateStepAt, {20, 71}},
      {kToRateStep, "0.250", true, kRateStepAt, {20, 71}},
      {kToRateStep, "1.000", true, kRateStepAt, {20, 71}},
      {kToRateStep, "12.375", true, kRateStepAt, {20, 71}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(cat(c.before, c.answer));
    Program p(cat(cat(c.before, c.answer), "<Enter>"));
    EXPECT_EQ(p.run(), std::nullopt);
    EXPECT_EQ(p.console.bells(), c.accepted ? 0 : 1);
    EXPECT_EQ(p.console.cursor(), entryAt(c.accepted ? c.next : c.question));
  }
}

// A refused answer says why on the message line, with the limit in figures.
TEST(ComparisonFlow, RefusedAnswersSayWhyOnTheMessageLine) {
  struct Case {
    std::string_view before, answer, message;
  };
  const Case kCases[] = {
      {kToRate, "4.999", "5.000 % to 30.000 %"},
      {kToCount, "301", "At most 300 payments"},
      {kToRateStep, "0.100", "The interest difference must be a multiple of 0.125"},
      {kToRateStep, "0.000", "The interest difference must be at least 0.125"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(cat(c.before, c.answer));
    Program p(cat(cat(c.before, c.answer), "<Enter>"));
    EXPECT_EQ(p.run(), std::nullopt);
    EXPECT_EQ(p.console.textAt({25, 1}, static_cast<int>(c.message.size())), c.message);
  }
}

// What the field shows when a question is asked again: the questions of
// the terms keep what was typed, the later ones start again from 0 with
// their line drawn anew.
TEST(ComparisonFlow, RepeatedQuestionsKeepTheTermsAndResetTheRest) {
  struct Case {
    std::string keys;
    Pos field;
    int width;
    std::string_view shown;
    int bells, calendarRuns;
  };
  // F1 sounds the bell and F2 opens the calendar, both keeping the typed principal. A refused rate
  // of 4.5 stays shown as 04500. The count and both differences come back blank.
  const Case kCases[] = {
      {"123<F1>", kPrincipalAt, 7, "0000123", 1, 0},
      {"123<F2>", kPrincipalAt, 7, "0000123", 0, 1},
      {"100000<Enter>4.5<Enter>", kRateAt, 5, "04500", 1, 0},
      {"100000<Enter>10<Enter>25<Home>", kYearsAt, 2, "25", 1, 0},
      {"100000<Enter>10<Enter>25<Enter>Q<Enter>", kPeriodAt, 1, "Q", 1, 0},
      {"100000<Enter>10<Enter>25<Enter>M<Enter>12<F1>", kCountAt, 4, "    ", 1, 0},
      {"100000<Enter>10<Enter>25<Enter>M<Enter>12<F2>", kCountAt, 4, "    ", 0, 1},
      {"100000<Enter>10<Enter>25<Enter>M<Enter>999<Enter>", kCountAt, 4, "    ", 1, 0},
      {cat(kToDollar, "0<Enter>"), kDollarAt, 5, "     ", 1, 0},
      {cat(kToDollar, "5<F2>"), kDollarAt, 5, "     ", 0, 1},
      {cat(kToRateStep, "0.1<Enter>"), kRateStepAt, 5, "     ", 1, 0},
      {cat(kToRateStep, "0.5<F2>"), kRateStepAt, 5, "     ", 0, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    Program p(c.keys);
    EXPECT_EQ(p.run(), std::nullopt);
    EXPECT_EQ(p.console.cursor(), entryAt(c.field));
    EXPECT_EQ(p.console.textAt(c.field, c.width), c.shown);
    EXPECT_EQ(p.console.bells(), c.bells);
    EXPECT_EQ(p.calendar.runs(), c.calendarRuns);
  }
}

// Down always ends an entry like Enter; at the two differences the keys
// that elsewhere only sound the bell do too, and the answer is checked.
TEST(ComparisonFlow, DownAndTheBellKeysAtTheDifferencesEndTheEntryLikeEnter) {
  struct Case {
    std::string keys;
    Pos next;
    int bells;
  };
  // With an empty dollar field, F1 submits 0, which is refused.
  const Case kCases[] = {
      {"100000<Down>", kRateAt, 0},
      {"100000<Down>10<Down>25<Down>M<Down>12<Down>", kDollarAt, 0},
      {cat(kToDollar, "5000<Down>"), kRateStepAt, 0},
      {cat(kToDollar, "5000<F1>"), kRateStepAt, 0},
      {cat(kToDollar, "5000<Home>"), kRateStepAt, 0},
      {cat(kToDollar, "5000<PgDn>"), kRateStepAt, 0},
      {cat(kToDollar, "<F1>"), kDollarAt, 1},  // 0 is still refused
      {cat(kToRateStep, "0.125<Down>"), {20, 71}, 0},
      {cat(kToRateStep, "0.125<Home>"), {20, 71}, 0},
      {cat(kToRateStep, "0.125<ShiftF2>"), {20, 71}, 0},
      {cat(kToRateStep, "0.1<F10>"), kRateStepAt, 1},
      // Elsewhere they only sound the bell.
      {"100000<Home>", kPrincipalAt, 1},
      {cat(kToCount, "12<End>"), kCountAt, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    Program p(c.keys);
    EXPECT_EQ(p.run(), std::nullopt);
    EXPECT_EQ(p.console.cursor(), entryAt(c.next));
    EXPECT_EQ(p.console.bells(), c.bells);
  }
}

// Each Up case checks which field the cursor returns to and what remains on screen.
TEST(ComparisonFlow, UpGoesBackAndErasesTheLinesOfTheQuestionItLeaves) {
  {
    SCOPED_TRACE("Up on the principal: a new cycle with everything blank");
    Program p("123<Up>");
    EXPECT_EQ(p.run(), std::nullopt);
    EXPECT_EQ(p.console.textAt(kPrincipalAt, 7), "       ");
    EXPECT_EQ(p.console.cursor(), entryAt(kPrincipalAt));
  }
  {
    SCOPED_TRACE("Up on the rate: the principal with its earlier answer");
    Program p("100000<Enter>7<Up>");
    EXPECT_EQ(p.run(), std::nullopt);
    EXPECT_EQ(p.console.textAt(kPrincipalAt, 7), "0100000");
    EXPECT_EQ(p.console.cursor(), entryAt(kPrincipalAt));
  }
  {
    SCOPED_TRACE("Up on the balance count: lines 12 to 14 erased, the period again");
    Program p(cat(kToCount, "<Up>"));
    EXPECT_EQ(p.run(), std::nullopt);
    for (int line : {12, 13, 14}) EXPECT_EQ(p.console.lineText(line), std::string(80, ' '));
    EXPECT_EQ(p.console.textAt(kPeriodAt, 1), "M");
    EXPECT_EQ(p.console.cursor(), entryAt(kPeriodAt));
  }
  {
    SCOPED_TRACE("Up on the dollar difference: N reset, the balance line replaced");
    Program p(cat(kToDollar, "5000<Up>"));
    EXPECT_EQ(p.run(), std::nullopt);
    EXPECT_EQ(p.console.lineText(16), std::string(80, ' '));
    EXPECT_EQ(p.console.lineText(14), lineOf({{9, kCountLabel}}));
    EXPECT_EQ(p.console.lineText(12), lineOf({{9, kPaymentLabel}, {60, "      894.49"}}));
    EXPECT_EQ(p.console.cursor(), entryAt(kCountAt));
  }
  {
    SCOPED_TRACE("Up on the interest difference: line 18 erased, the dollar difference from 0");
    Program p(cat(kToRateStep, "0.5<Up>"));
    EXPECT_EQ(p.run(), std::nullopt);
    EXPECT_EQ(p.console.lineText(18), std::string(80, ' '));
    EXPECT_EQ(p.console.lineText(16), lineOf({{9, kDollarLabel}}));
    EXPECT_EQ(p.console.cursor(), entryAt(kDollarAt));
  }
}

TEST(ComparisonFlow, ZeroPaymentsLeaveTheBalanceQuestionOnItsLine) {
  Program p(cat(kToCount, "0<Enter>"));
  EXPECT_EQ(p.run(), std::nullopt);
  EXPECT_EQ(p.console.lineText(14), lineOf({{9, kCountLabel}}));
  EXPECT_EQ(p.console.cursor(), entryAt(kDollarAt));
  EXPECT_EQ(p.console.bells(), 0);
}

// From every question, PgUp gives a blank new cycle and Esc ends with status 0, consuming the
// whole script.
TEST(ComparisonFlow, PgUpAndEscWorkAtEveryQuestion) {
  for (std::string_view before :
       {std::string_view(""), kToRate, kToYears, kToPeriod, kToCount, kToDollar, kToRateStep}) {
    SCOPED_TRACE(std::string(before));
    {
      Program p(cat(before, "<PgUp>"));
      EXPECT_EQ(p.run(), std::nullopt);
      EXPECT_EQ(p.console.textAt(kPrincipalAt, 7), "       ");
      EXPECT_EQ(p.console.lineText(12), std::string(80, ' '));
      EXPECT_EQ(p.console.cursor(), entryAt(kPrincipalAt));
    }
    {
      Program p(cat(before, "<Esc>"));
      EXPECT_EQ(p.run(), 0);
      EXPECT_EQ(p.console.keysLeft(), 0u);
    }
  }
}

TEST(ComparisonFlow, ThePromptTakesOneKeyWithoutEcho) {
  struct Case {
    std::string_view key;
    std::string_view after;  // where the flow stands afterwards
    int bells, calendarRuns;
  };
  // Only D, R, PgUp, Up, F2 and Esc act at the prompt. Every other key sounds one bell and leaves
  // the prompt where it was.
  const Case kCases[] = {
      {"D", "grid", 0, 0},
      {"d", "grid", 0, 0},
      {"R", "new cycle", 0, 0},
      {"r", "new cycle", 0, 0},
      {"<PgUp>", "new cycle", 0, 0},
      {"<Up>", "interest difference", 0, 0},
      {"<F2>", "prompt", 0, 1},
      {"<Enter>", "prompt", 1, 0},
      {"<F10>", "prompt", 1, 0},
      {"<Down>", "prompt", 1, 0},
      {"7", "prompt", 1, 0},
      {"x", "prompt", 1, 0},
      // An extended key outside the table is one key: one bell, and its
      // second read (Insert's scan code reads 'R') never restarts.
      {"<Left>", "prompt", 1, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.key));
    Program p(cat(kToPrompt, c.key));
    EXPECT_EQ(p.run(), std::nullopt);
    EXPECT_EQ(p.console.bells(), c.bells);
    EXPECT_EQ(p.calendar.runs(), c.calendarRuns);
    if (c.after == "grid") {
      EXPECT_EQ(p.console.textAt({24, 27}, 25), "Press Any Key To Continue");
      EXPECT_TRUE(p.console.cursor().isHidden());
    } else if (c.after == "new cycle") {
      EXPECT_EQ(p.console.textAt(kPrincipalAt, 7), "       ");
      EXPECT_EQ(p.console.lineText(20), std::string(80, ' '));
      EXPECT_EQ(p.console.cursor(), entryAt(kPrincipalAt));
    } else if (c.after == "interest difference") {
      EXPECT_EQ(p.console.lineText(20), std::string(80, ' '));
      EXPECT_EQ(p.console.textAt(kRateStepAt, 5), "     ");
      EXPECT_EQ(p.console.cursor(), entryAt(kRateStepAt));
    } else {
      EXPECT_EQ(p.console.lineText(20), lineOf({{9, kPromptLabel}}));
      EXPECT_EQ(p.console.cursor(), kPromptCursor);
    }
  }
  {
    SCOPED_TRACE("Esc at the prompt ends the program");
    Program p(cat(kToPrompt, "<Esc>"));
    EXPECT_EQ(p.run(), 0);
  }
  {
    // A scan code that would read as 'R' after the extended lead.
    SCOPED_TRACE("Insert");
    // The extended lead then byte 82: the pair must count as one unknown key.
    std::vector<ui::Key> script = ui::keys(kToPrompt);
    script.push_back({ui::kExtendedLead});
    script.push_back({static_cast<char>(82)});
    MemoryConsole console(script);
    dates::DayCheck dateRoutine(pinnedToday);
    ui::RecordingCalendar calendar;
    Services services{.dateRoutine = dateRoutine, .calendar = calendar};
    // The script ends at the prompt, so run throws; the checks show one bell and the cursor still
    // on the prompt.
    EXPECT_THROW(run(console, kMortgageProfile, services), ui::ScriptExhausted);
    EXPECT_EQ(console.bells(), 1);
    EXPECT_EQ(console.cursor(), kPromptCursor);
  }
}

TEST(ComparisonFlow, TheGridUsesTheNewAnswersAfterGoingBack) {
  // 300 payments at first; Up twice takes back the dollar difference and
  // the count, then 60 payments go to the grid heading and centre cell.
  Program p(cat(kToRateStep, "<Up><Up>60<Enter>5000<Enter>0.25<Enter>D"));
  EXPECT_EQ(p.run(), std::nullopt);
  // After going back, the heading shows the new count of 60.
  EXPECT_EQ(p.console.textAt({2, 48}, 27), "CALCULATED TO   60 PAYMENTS");
  // Column 30 is one dollar step left of centre: 100000 - 5000.
  EXPECT_EQ(p.console.textAt({3, 30}, 8), "   95000");
  EXPECT_EQ(p.console.textAt({11, 1}, 7), " 9.750%");
}

// The largest answers: columns past 10,000,000, a payment that repays
// nothing (the balance never falls), every row but the user's out of range.
TEST(ComparisonFlow, TheLargestAnswersStillGiveAFullGrid) {
  // Maximum answers: 99 years weekly gives 5148 payments, and a 99.875 rate step leaves only the
  // user's 30% row in use.
  Program p("9999999<Enter>30<Enter>99<Enter>W<Enter>5148<Enter>99999<Enter>99.875<Enter>D");
  EXPECT_EQ(p.run(), std::nullopt);
  EXPECT_EQ(p.console.bells(), 0);
  EXPECT_EQ(p.console.textAt({2, 5}, 70),
            "AMORTIZATION: 99   PAYMENT: Weekly         CALCULATED TO 5148 PAYMENTS");
  const std::string principals =
      " 9700002   9800001   9900000   9999999  10099998  10199997  10299996";
  EXPECT_EQ(p.console.textAt({3, 10}, 68), principals);
  // Columns past 10,000,000 still fit in 68 characters at column 10.
  EXPECT_EQ(p.console.lineText(13),
            lineOf({{1, "30.000%"},
                    {10, "52282.36  52821.35  53360.34  53899.32  54438.31  54977.30  55516.29"}}));
  EXPECT_EQ(p.console.textAt({14, 10}, 68), principals);
  // For these rows the rate line is blank, and the balance line shows the principals.
  for (int j : {1, 4, 6, 9}) {
    SCOPED_TRACE(j);
    EXPECT_EQ(p.console.lineText(3 + 2 * j), std::string(80, ' '));
    EXPECT_EQ(p.console.textAt({4 + 2 * j, 10}, 68), principals);
  }
}

TEST(ComparisonFlow, ADateRoutineFailureShowsTheErrorScreenAndEnds) {
  Program p("x");
  // The date routine yields no date, so the program shows the error screen, takes one key and
  // returns ui::kDateRoutineFailed.
  dates::DayCheck broken([] { return std::optional<std::chrono::year_month_day>(); });
  Services services{.dateRoutine = broken, .calendar = p.calendar};
  EXPECT_EQ(comparison::run(p.console, kMortgageProfile, services), ui::kDateRoutineFailed);
  EXPECT_EQ(p.console.textAt({12, 15}, 49), "Error In DATE Routine. Press Any Key To Continue.");
  EXPECT_EQ(p.console.keysLeft(), 0u);
}

}  // namespace
}  // namespace comparison
