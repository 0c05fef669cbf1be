/*
 * Tests that drive the loan calculator with scripted keys on an in-memory console, then check the
 * drawn screen text, colours by role, cursor, bells and calculator state. Each test builds a fresh
 * Loan fixture from one key script and runs the calculation cycle until the keys are used up. The
 * Escape and PgUp test calls runCalculationCycle directly so it can see how the form ended and how
 * many keys were left unread. The last test runs the whole program through calculator::run and
 * checks its exit status.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/calculator_flow.hpp"
#include "calculator/calculator_state.hpp"
#include "calculator/calculator_test_support.hpp"
#include "calculator/profile.hpp"
#include "dates/day_check.hpp"
#include "schedule/printer.hpp"
#include "ui/calendar_runner.hpp"
#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"

namespace calculator {
namespace {

using namespace std::chrono_literals;
using ui::CursorPos;
using ui::Pos;
using ui::Role;

// The loan calculator on an in-memory console, driven by a key script; today is pinned.
struct Loan : calculator::testing::Calculator {
  // The loan profile gives the fixture the loan screens, monthly compounding and no payment period
  // question.
  explicit Loan(std::string_view script) : Calculator(kLoanProfile, script) {}
};

// Entry positions on the loan form as (line, column). They sit higher than on a form that asks the
// period.
constexpr Pos kYearsAt{7, 70};
constexpr Pos kPaymentAt{10, 62};
constexpr Pos kBalanceCountAt{13, 68};
// One full 80-column console line of spaces, used to check that a line was erased.
const std::string kBlankLine(80, ' ');

// Principal 1,200.00 at 10 % over one year: 105.50 a month, the twelfth payment 105.47.
constexpr std::string_view kTerms = "1200<Enter>10<Enter>1<Enter>";

// After the terms, Enter keeps the calculated 105.50 and 12 asks for the balance after every
// payment. That gives a balance of .00 and a total paid of 11 × 105.50 + 105.47 = 1,265.97, which
// is 1,200.00 principal plus 65.97 interest.
TEST(LoanFlow, DrawsTheLoanScreenWithoutAPeriodQuestion) {
  Loan m(std::string(kTerms) + "<Enter>12<Enter>");
  m.cycleUntilKeysRunOut();
  std::string top;
  for (int line = 1; line <= 15; ++line) top += m.console.lineText(line) + "\n";
  EXPECT_EQ(top, R"(Jan. 31, 2027             CANADIAN LOAN CALCULATION                  Sunday     
                                                                                
        Principal Amount of Loan  .......................    000120000          
                                                                                
        Annual Interest Rate (5% -30%)  .................        10000          
                                                                                
        Amortization Period in Years  ...................            01         
                                                                                
        Calculated Payments  ............................        105.50         
        Enter your payment or press ENTER to use  .......                       
                              Calculated Payments                               
                                                                                
        Balance after   12 payments  ....................           .00         
        [Prin=    1,200.00 Int=       65.97 Yr= 1 Mon=  ]                       
        [Total Paid=    1,265.97  Total Int=       65.97]                       
)");
  EXPECT_EQ(m.console.roleAt({1, 27}), Role::Title);
  EXPECT_EQ(m.console.roleAt({9, 60}), Role::Result);
  EXPECT_EQ(m.console.roleAt({14, 10}), Role::SummaryLabel);
  EXPECT_EQ(m.console.roleAt({15, 45}), Role::Result);
  EXPECT_EQ(m.console.textAt({17, 9}, 49), "(P)rint or (D)isplay Amortization  ..............");
  EXPECT_EQ(m.console.bells(), 0);
}

// The script ends right after the years, so the calculation has run and the payment entry waits
// blank. The period is "M" without being asked, and 1 year of monthly payments gives 12.
TEST(LoanFlow, CalculatesWhenTheYearsAreAcceptedAndStartsThePaymentBlank) {
  Loan m(kTerms);
  m.cycleUntilKeysRunOut();
  EXPECT_EQ(m.console.textAt({9, 60}, 12), "      105.50");
  EXPECT_EQ(m.console.textAt(kPaymentAt, 10), "          ");
  EXPECT_EQ(m.console.textAt({11, 31}, 19), "Calculated Payments");
  EXPECT_EQ(m.console.cursor(), Loan::waitingAt(kPaymentAt));
  EXPECT_EQ(m.state.period, "M");
  EXPECT_EQ(m.state.payments.totalPayments, 12);
}

// Each case enters a payment after the terms. paymentInUse digits are nine zero-padded digits in
// cents, so 105.50 reads "000010550". A refused entry rings once, keeps the calculated payment in
// use and leaves the cursor on the payment.
TEST(LoanFlow, SettlesThePaymentInUse) {
  struct Case {
    std::string_view name, keys, inUse;
    int bells;
    Pos waitingAt;
  };
  // The minimum payment is the first month's interest, 10.00.
  constexpr Case kCases[] = {
      {"Enter keeps the calculated payment", "<Enter>", "000010550", 0, kBalanceCountAt},
      {"another amount", "150<Enter>", "000015000", 0, kBalanceCountAt},
      {"the minimum", "10<Enter>", "000001000", 0, kBalanceCountAt},
      {"a cent below the minimum", "9.99<Enter>", "000010550", 1, kPaymentAt},
      {"Down is refused", "<Down>", "000010550", 1, kPaymentAt},
  };
  // A new fixture for each case keeps bells and state from one case out of the next.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Loan m(std::string(kTerms) + std::string(c.keys));
    m.cycleUntilKeysRunOut();
    EXPECT_EQ(m.state.payments.paymentInUse.digits(), c.inUse);
    EXPECT_EQ(m.console.bells(), c.bells);
    EXPECT_EQ(m.console.cursor(), Loan::waitingAt(c.waitingAt));
  }
}

TEST(LoanFlow, UpAtThePaymentBlanksThePaymentLinesAndReturnsToTheYears) {
  Loan m(std::string(kTerms) + "<Up>");
  m.cycleUntilKeysRunOut();
  for (int line = 9; line <= 11; ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(m.console.lineText(line), kBlankLine);
  }
  EXPECT_EQ(m.console.cursor(), Loan::waitingAt(kYearsAt));
  EXPECT_EQ(m.console.textAt(kYearsAt, 2), "01");

  // Other years: the calculation runs again.
  Loan again(std::string(kTerms) + "<Up>2<Enter>");
  again.cycleUntilKeysRunOut();
  EXPECT_EQ(again.state.payments.totalPayments, 24);
  EXPECT_EQ(again.console.cursor(), Loan::waitingAt(kPaymentAt));
}

// The 150 entered before Up is dropped. The calculation is redone, so the calculated 105.50 is
// back in use and the payment entry is blank.
TEST(LoanFlow, UpAtTheBalanceCountRecalculatesAndAsksThePaymentAnew) {
  Loan m(std::string(kTerms) + "150<Enter><Up>");
  m.cycleUntilKeysRunOut();
  for (int line = 13; line <= 15; ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(m.console.lineText(line), kBlankLine);
  }
  EXPECT_EQ(m.console.textAt({9, 60}, 12), "      105.50");
  EXPECT_EQ(m.console.textAt(kPaymentAt, 10), "          ");  // entered anew, from blank
  EXPECT_EQ(m.state.payments.paymentInUse.digits(), "000010550");
  EXPECT_EQ(m.console.cursor(), Loan::waitingAt(kPaymentAt));
}

TEST(LoanFlow, UpAtTheAmortizationPromptBlanksTheAnswerAndAsksTheBalanceAgain) {
  Loan m(std::string(kTerms) + "<Enter>6<Enter><Up>");
  m.cycleUntilKeysRunOut();
  EXPECT_EQ(m.console.textAt({13, 9}, 49), "Calculate Balance after how many payments?  .....");
  EXPECT_EQ(m.console.textAt(kBalanceCountAt, 4), "    ");
  for (int line = 14; line <= 17; ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(m.console.lineText(line), kBlankLine);
  }
  EXPECT_EQ(m.console.cursor(), Loan::waitingAt(kBalanceCountAt));
}

// 13 is one more than the 12 payments of a one-year loan, so it rings and the cursor stays on the
// count.
TEST(LoanFlow, RefusesABalanceCountAboveThePayments) {
  Loan m(std::string(kTerms) + "<Enter>13<Enter>");
  m.cycleUntilKeysRunOut();
  EXPECT_EQ(m.console.bells(), 1);
  EXPECT_EQ(m.console.cursor(), Loan::waitingAt(kBalanceCountAt));
}

// Each prefix stops at the next question: principal, rate, years, payment, balance count,
// amortization prompt. Three keys left shows that the cycle read keys up to and including Esc or
// PgUp, and left "123" unread.
TEST(LoanFlow, EscapeEndsAndPageUpRestartsAtEveryQuestion) {
  constexpr std::string_view kPrefixes[] = {
      "",
      "1200<Enter>",
      "1200<Enter>10<Enter>",
      "1200<Enter>10<Enter>1<Enter>",
      "1200<Enter>10<Enter>1<Enter><Enter>",
      "1200<Enter>10<Enter>1<Enter><Enter>3<Enter>",
  };
  for (std::string_view prefix : kPrefixes) {
    SCOPED_TRACE(prefix);
    Loan ends(std::string(prefix) + "<Esc>123");
    EXPECT_EQ(
        calculator::runCalculationCycle(ends.console, ends.state, kLoanProfile, ends.services),
        ui::FormEnd::Exit);
    EXPECT_EQ(ends.console.keysLeft(), 3u);
    Loan restarts(std::string(prefix) + "<PgUp>123");
    EXPECT_EQ(calculator::runCalculationCycle(restarts.console, restarts.state, kLoanProfile,
                                              restarts.services),
              ui::FormEnd::Restart);
    EXPECT_EQ(restarts.console.keysLeft(), 3u);
  }
}

// The terms are entered, PgUp restarts, a principal is entered on the blank form, and Esc ends the
// program with status 0.
TEST(LoanProgram, RunsUntilEscapeAndEndsWithStatusZero) {
  Loan m(std::string(kTerms) + "<PgUp>1200<Enter><Esc>");
  EXPECT_EQ(calculator::run(m.console, kLoanProfile, m.services), 0);
  // The header date and weekday come from the fixture's pinned today.
  EXPECT_EQ(m.console.textAt({1, 1}, 13), "Jan. 31, 2027");
  EXPECT_EQ(m.console.textAt({1, 70}, 9), "Sunday   ");
  EXPECT_EQ(m.console.lineText(9), kBlankLine);  // the restart drew a blank form
  // Every scripted key was read, including the final Esc.
  EXPECT_EQ(m.console.keysLeft(), 0u);
}

}  // namespace
}  // namespace calculator
