/*
 * Drives the full-screen loan comparison from a key script and checks the screen it leaves: text,
 * roles, cursor and bells. Program(keys) feeds the script and runLoan runs the flow with
 * kLoanProfile. std::nullopt means the program was still running when the script ended, and 0 is
 * the result after Esc at a question. The questions come in order: principal, rate, years, balance
 * count, dollar step and rate step, then the Display/Restart prompt.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "comparison/comparison_flow.hpp"
#include "comparison/comparison_test_support.hpp"
#include "comparison/profile.hpp"

namespace comparison {
namespace {

using namespace comparison::testing;
using ui::CursorPos;
using ui::MemoryConsole;
using ui::Pos;
using ui::Role;

// Screen positions, as line and column, where each answer is typed; entryAt turns one into the
// expected cursor.
constexpr Pos kPrincipalAt{3, 65}, kYearsAt{7, 70}, kCountAt{11, 68}, kDollarAt{13, 67},
    kRateStepAt{15, 66};
// Where the cursor waits at the Display/Restart prompt.
constexpr CursorPos kPromptCursor{16, 70};

// Labels exactly as drawn, dot leaders included; the tests place them at column 9.
constexpr std::string_view kPaymentLabel = "Calculated Payments  ............................";
constexpr std::string_view kCountLabel = "Calculate Balance after how many payments?  .....";
constexpr std::string_view kDollarLabel = "Dollar Difference for Comparison  ...............";
constexpr std::string_view kRateStepLabel = "Interest Difference for Comparison (incr 1/8%)  .";
constexpr std::string_view kPromptLabel = "Press <D>isplay or <R>estart Comparison  ........";

// A loan of 10,000 at 10% over 5 years: 60 monthly payments.
constexpr std::string_view kToCount = "10000<Enter>10<Enter>5<Enter>";
// Answers all six questions (12 payments, a 1000 dollar step, a 0.5 rate step) and stops at the
// prompt.
constexpr std::string_view kToPrompt =
    "10000<Enter>10<Enter>5<Enter>12<Enter>1000<Enter>0.5<Enter>";

std::optional<int> runLoan(Program& p) { return p.run(kLoanProfile); }

// The loan screen asks only principal, rate and years, with no payment-period question.
TEST(LoanComparisonFlow, StartsOnTheBlankLoanInputScreenWithoutAPeriodQuestion) {
  Program p("");
  EXPECT_EQ(runLoan(p), std::nullopt);
  EXPECT_EQ(trimmedSnapshot(p.console),
            R"(Jan. 31, 2027          CANADIAN LOAN PAYMENT COMPARISON              Sunday

        Principal Amount of Loan  .......................

        Annual Interest Rate (5% -30%)  .................

        Amortization Period in Years  ...................















<Esc>Exit To MAIN MENU <CtrlEnd>Erase Entry <F2>Calendar
<↓↑>Correct Entries <PgUp>Restart Calculation

)");
  EXPECT_EQ(p.console.roleAt({1, 24}), Role::Title);
  EXPECT_EQ(p.console.cursor(), entryAt(kPrincipalAt));
}

TEST(LoanComparisonFlow, AfterTheYearsShowsThePaymentThreeLinesHigher) {
  Program p(kToPrompt);
  EXPECT_EQ(runLoan(p), std::nullopt);
  const MemoryConsole& c = p.console;
  // The payment shows at column 60 in a 12-character amount field and is marked as a result.
  EXPECT_EQ(c.lineText(9), lineOf({{9, kPaymentLabel}, {60, "      212.47"}}));
  EXPECT_EQ(c.roleAt({9, 60}), Role::Result);
  EXPECT_EQ(c.lineText(10), std::string(80, ' '));
  // Both the echoed count at column 23 and the balance at column 60 are results.
  EXPECT_EQ(c.lineText(11), lineOf({{9, "Balance after"},
                                    {23, "  12"},
                                    {28, "payments  ...................."},
                                    {60, "    8,377.32"}}));
  EXPECT_EQ(c.roleAt({11, 23}), Role::Result);
  EXPECT_EQ(c.roleAt({11, 60}), Role::Result);
  // Difference answers are echoed as entry digits: 1000 shows as "01000" and 0.5 as "00500".
  EXPECT_EQ(c.lineText(13), lineOf({{9, kDollarLabel}, {67, "01000"}}));
  EXPECT_EQ(c.lineText(15), lineOf({{9, kRateStepLabel}, {66, "00500"}}));
  EXPECT_EQ(c.lineText(17), lineOf({{9, kPromptLabel}}));
  EXPECT_EQ(c.cursor(), kPromptCursor);
  // No bell sounds, because every answer was accepted.
  EXPECT_EQ(c.bells(), 0);
}

// Monthly compounding: each figure differs from what the mortgage
// program shows for the same terms.
TEST(LoanComparisonFlow, CompoundsMonthly) {
  struct Case {
    std::string_view terms;
    std::string_view payment;
  };
  // Each payment is computed with monthly compounding; the cursor then moves on to the
  // balance-count question.
  const Case kCases[] = {
      {"10000<Enter>10<Enter>5<Enter>", "      212.47"},
      {"100000<Enter>10<Enter>25<Enter>", "      908.70"},
      {"25000<Enter>7.5<Enter>4<Enter>", "      604.47"},
      {"5000<Enter>30<Enter>1<Enter>", "      487.44"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.terms));
    Program p(c.terms);
    EXPECT_EQ(runLoan(p), std::nullopt);
    EXPECT_EQ(p.console.textAt({9, 60}, 12), c.payment);
    EXPECT_EQ(p.console.cursor(), entryAt(kCountAt));
  }
}

TEST(LoanComparisonFlow, TheBalanceCountReachesTwelvePaymentsAYear) {
  struct Case {
    std::string_view count;
    bool accepted;
    std::string_view balance;
  };
  // 60 is the last payment of a 5-year loan. Any larger count rings one bell, leaves the count
  // line blank and keeps the cursor on the count.
  const Case kCases[] = {
      {"60", true, "         .06"},  // the rounding residue after the last payment
      {"61", false, ""},
      {"1188", false, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.count));
    Program p(cat(kToCount, cat(c.count, "<Enter>")));
    EXPECT_EQ(runLoan(p), std::nullopt);
    EXPECT_EQ(p.console.bells(), c.accepted ? 0 : 1);
    if (c.accepted) {
      EXPECT_EQ(p.console.textAt({11, 60}, 12), c.balance);
      EXPECT_EQ(p.console.cursor(), entryAt(kDollarAt));
    } else {
      EXPECT_EQ(p.console.lineText(11), lineOf({{9, kCountLabel}}));
      EXPECT_EQ(p.console.cursor(), entryAt(kCountAt));
    }
  }
}

TEST(LoanComparisonFlow, UpOnTheBalanceCountErasesLinesNineToElevenAndAsksTheYears) {
  // Up on the count question clears the payment and balance lines and returns to the years, which
  // still show "05".
  Program p(cat(kToCount, "<Up>"));
  EXPECT_EQ(runLoan(p), std::nullopt);
  for (int line : {9, 10, 11}) EXPECT_EQ(p.console.lineText(line), std::string(80, ' '));
  EXPECT_EQ(p.console.textAt(kYearsAt, 2), "05");
  EXPECT_EQ(p.console.cursor(), entryAt(kYearsAt));
}

TEST(LoanComparisonFlow, UpFromThePromptAndTheDifferencesErasesTheirLines) {
  {
    SCOPED_TRACE("prompt");
    Program p(cat(kToPrompt, "<Up>"));
    EXPECT_EQ(runLoan(p), std::nullopt);
    EXPECT_EQ(p.console.lineText(17), std::string(80, ' '));
    EXPECT_EQ(p.console.lineText(15), lineOf({{9, kRateStepLabel}}));
    EXPECT_EQ(p.console.cursor(), entryAt(kRateStepAt));
  }
  {
    SCOPED_TRACE("dollar difference");
    Program p(cat(kToCount, "12<Enter>500<Up>"));
    EXPECT_EQ(runLoan(p), std::nullopt);
    EXPECT_EQ(p.console.lineText(13), std::string(80, ' '));
    EXPECT_EQ(p.console.lineText(11), lineOf({{9, kCountLabel}}));
    EXPECT_EQ(p.console.cursor(), entryAt(kCountAt));
  }
}

TEST(LoanComparisonFlow, DisplayShowsPleaseWaitOnLineTwentyThenTheLoanGrid) {
  // The TracingConsole logs every call made on the memory screen. The run throws ScriptExhausted,
  // because "D" is the last key and the grid then waits for more.
  MemoryConsole screen(ui::keys(cat(kToPrompt, "D")));
  TracingConsole console(screen);
  dates::DayCheck dateRoutine(pinnedToday);
  ui::RecordingCalendar calendar;
  comparison::Services services{.dateRoutine = dateRoutine, .calendar = calendar};
  EXPECT_THROW(comparison::run(console, kLoanProfile, services), ui::ScriptExhausted);

  const std::string wait = "put 20,20 4 Please Wait...Calculation In Progress...";
  // The log line's "4" is the Result role's number; this assertion keeps the expected string in
  // step with the enum.
  ASSERT_EQ(static_cast<int>(Role::Result), 4);
  std::size_t at = 0;
  while (at < console.log.size() && console.log[at] != wait) ++at;
  // The wait line must be followed by at least three more log entries to check.
  ASSERT_LT(at + 3, console.log.size()) << "no Please Wait line";
  EXPECT_EQ(console.log[at + 1], "hide cursor");
  // Sent to the terminal before the grid is computed: it used to wait there
  // until the grid was drawn over it.
  EXPECT_EQ(console.log[at + 2], "flush");
  // The screen is cleared only after the flush, and the grid is drawn on the cleared screen.
  EXPECT_EQ(console.log[at + 3], "clear");

  EXPECT_EQ(
      screen.lineText(1),
      lineOf({{1, "Jan. 31, 2027"}, {24, "CANADIAN LOAN PAYMENT COMPARISON"}, {70, "Sunday"}}));
  EXPECT_EQ(screen.roleAt({1, 24}), Role::Title);
  // The grid header gives the term, the fixed monthly period and the balance count.
  EXPECT_EQ(screen.textAt({2, 5}, 70),
            "AMORTIZATION:  5   PAYMENT: Monthly        CALCULATED TO   12 PAYMENTS");
  // Column headings run from three dollar steps below to three above the entered 10,000.
  EXPECT_EQ(screen.textAt({3, 10}, 68),
            "    7000      8000      9000     10000     11000     12000     13000");
  // The entered rate's row shows the calculated payment and the balance after 12 payments in whole
  // dollars.
  EXPECT_EQ(screen.textAt({13, 1}, 7), "10.000%");
  EXPECT_EQ(screen.textAt({13, 40}, 8), "  212.47");
  EXPECT_EQ(screen.textAt({14, 40}, 8), "    8377");
  EXPECT_TRUE(screen.cursor().isHidden());
}

TEST(LoanComparisonFlow, EscEndsTheProgramButOnlyLeavesTheGrid) {
  {
    // Esc at a question ends the program with 0.
    Program p(cat(kToCount, "<Esc>"));
    EXPECT_EQ(runLoan(p), 0);
  }
  {
    // Esc on the grid only returns to the blank input screen, with the cursor on the principal.
    Program p(cat(kToPrompt, "D<Esc>"));
    EXPECT_EQ(runLoan(p), std::nullopt);
    EXPECT_EQ(p.console.textAt({3, 9}, 25), "Principal Amount of Loan ");
    EXPECT_EQ(p.console.textAt(kPrincipalAt, 7), "       ");
    EXPECT_EQ(p.console.cursor(), entryAt(kPrincipalAt));
  }
}

}  // namespace
}  // namespace comparison
