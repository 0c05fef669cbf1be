/*
 * Drives the mortgage profile with scripted keys on an in-memory console and checks what a person
 * would see: texts at fixed line and column positions, their roles, the cursor, the bell count and
 * the message line. Most tests build a Mortgage from a key script, call cycleUntilKeysRunOut, then
 * read the console and CalculatorState. The restart and exit tests call runCalculationCycle or run
 * directly, to check the returned end or status and how many keys were left unread. Computed
 * figures are right-aligned with grouping commas, while entry fields echo raw digits with implied
 * decimals.
 */
#include "calculator/calculator_flow.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/calculator_state.hpp"
#include "calculator/calculator_test_support.hpp"
#include "calculator/profile.hpp"
#include "dates/day_check.hpp"
#include "schedule/printer.hpp"
#include "ui/calendar_runner.hpp"
#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"
#include "ui/program_start.hpp"

namespace calculator {
namespace {

using namespace std::chrono_literals;
using ui::CursorPos;
using ui::Pos;
using ui::Role;

// A date routine that always fails.
class BrokenDates : public dates::DateRoutine {
 public:
  // Whatever status this sets makes run end with ui::kDateRoutineFailed and the error screen, as
  // EndsWithAFailureStatusWhenTodayIsUnknown checks.
  void call(dates::DateBlock& block) override { block.setStatus('9'); }
};

// The mortgage calculator on an in-memory console, driven by a key script.
struct Mortgage : testing::Calculator {
  // Each plain character in the script counts as one key, which is why five keys are left after
  // <PgUp>12345.
  explicit Mortgage(std::string_view script) : Calculator(kMortgageProfile, script) {}
};

// Where each entry field starts, as a line and a column counted from 1. Mortgage::waitingAt of one
// of these is what the cursor equals while that question waits.
constexpr Pos kPrincipalAt{3, 62};
constexpr Pos kRateAt{5, 66};
constexpr Pos kYearsAt{7, 70};
constexpr Pos kPeriodAt{9, 71};
constexpr Pos kPaymentAt{12, 62};
constexpr Pos kBalanceCountAt{14, 68};

// The three answer lines of the balance question, as a person reads them.
struct BalanceLines {
  // Each member is the exact padded text of one field: the count in four columns, years and months
  // in two, money in twelve.
  std::string_view count, balance, prin, interest, years, months, totalPaid, totalInterest;
};

// Checks the fixed labels and all eight fields of the answer block. The count and balance are on
// the given line, principal, interest, years and months on the next, and the two totals on the one
// after.
void expectBalanceLines(const ui::MemoryConsole& console, int line, const BalanceLines& want) {
  EXPECT_EQ(console.textAt({line, 9}, 13), "Balance after");
  EXPECT_EQ(console.textAt({line, 23}, 4), want.count);
  EXPECT_EQ(console.textAt({line, 28}, 30), "payments  ....................");
  EXPECT_EQ(console.textAt({line, 60}, 12), want.balance);
  EXPECT_EQ(console.textAt({line + 1, 9}, 6), "[Prin=");
  EXPECT_EQ(console.textAt({line + 1, 15}, 12), want.prin);
  EXPECT_EQ(console.textAt({line + 1, 28}, 4), "Int=");
  EXPECT_EQ(console.textAt({line + 1, 32}, 12), want.interest);
  EXPECT_EQ(console.textAt({line + 1, 45}, 3), "Yr=");
  EXPECT_EQ(console.textAt({line + 1, 48}, 2), want.years);
  EXPECT_EQ(console.textAt({line + 1, 51}, 4), "Mon=");
  EXPECT_EQ(console.textAt({line + 1, 55}, 2), want.months);
  EXPECT_EQ(console.textAt({line + 1, 57}, 1), "]");
  EXPECT_EQ(console.textAt({line + 2, 9}, 12), "[Total Paid=");
  EXPECT_EQ(console.textAt({line + 2, 21}, 12), want.totalPaid);
  EXPECT_EQ(console.textAt({line + 2, 35}, 10), "Total Int=");
  EXPECT_EQ(console.textAt({line + 2, 45}, 12), want.totalInterest);
  EXPECT_EQ(console.textAt({line + 2, 57}, 1), "]");
}

// For 100,000.00 at 6 % over 25 years, each period has its own calculated payment. The entry field
// echoes the suggested payment as nine digits with two implied decimals, so 000015995 is 159.95.
TEST(MortgageFlow, ShowsThePaymentLinesForEveryPeriod) {
  struct Case {
    std::string_view period, calculated, suggestedEcho;
  };
  constexpr Case kCases[] = {
      {"M", "      639.81", "000063981"}, {"W", "      147.37", "000015995"},
      {"B", "      294.90", "000031991"}, {"S", "      319.51", "000034656"},
      {"s", "      319.51", "000034656"},  // lower case works like the capital
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.period);
    // Four answers lead to the payment question, and the script stops there, so the cursor waits
    // at the payment entry with no bell.
    Mortgage m("100000<Enter>6<Enter>25<Enter>" + std::string(c.period) + "<Enter>");
    m.cycleUntilKeysRunOut();
    EXPECT_EQ(m.console.textAt({11, 9}, 49), "Calculated Payments  ............................");
    EXPECT_EQ(m.console.textAt({11, 60}, 12), c.calculated);
    EXPECT_EQ(m.console.roleAt({11, 60}), Role::Result);
    EXPECT_EQ(m.console.textAt({12, 9}, 49), "Enter your payment or press ENTER to use  .......");
    EXPECT_EQ(m.console.textAt(kPaymentAt, 9), c.suggestedEcho);
    // The computed payment has the Result role, while the editable entry below it stays Plain.
    EXPECT_EQ(m.console.roleAt(kPaymentAt), Role::Plain);
    EXPECT_EQ(m.console.textAt({13, 31}, 18), "Suggested Payments");
    EXPECT_EQ(m.console.cursor(), Mortgage::waitingAt(kPaymentAt));
    EXPECT_EQ(m.console.bells(), 0);
  }
}

TEST(MortgageFlow, AnswersTheBalanceQuestionWithThePaymentInUse) {
  struct Case {
    std::string_view name, period, payment;  // payment keys, empty: Enter keeps the suggestion
    std::string_view n;
    BalanceLines want;
  };
  // A count past the payoff is answered at the payoff. For example, 1300 weekly payments are asked
  // for but 1093 are shown, about 21 years, with the same totals as the full schedule. With 800.00
  // a month, 12 payments pay 9,600.00 = 3,775.11 + 5,824.89.
  const Case kCases[] = {
      {"monthly, 60",
       "M",
       "",
       "60",
       {"  60", "   89,836.47", "   10,163.53", "   28,225.07", "25", "  ", "  191,940.85",
        "   91,940.85"}},
      {"monthly, the last but one",
       "M",
       "",
       "299",
       {" 299", "      634.53", "   99,365.47", "   91,937.72", "25", "  ", "  191,940.85",
        "   91,940.85"}},
      {"monthly, the last",
       "M",
       "",
       "300",
       {" 300", "         .00", "  100,000.00", "   91,940.85", "25", "  ", "  191,940.85",
        "   91,940.85"}},
      {"monthly, 800.00 entered",
       "M",
       "800",
       "12",
       {"  12", "   96,224.89", "    3,775.11", "    5,824.89", "16", " 3", "  155,986.14",
        "   55,986.14"}},
      {"weekly, suggested",
       "W",
       "",
       "260",
       {" 260", "   86,032.73", "   13,967.27", "   27,619.73", "21", "  ", "  174,730.54",
        "   74,730.54"}},
      {"weekly, beyond the payoff",
       "W",
       "",
       "1300",
       {"1093", "         .00", "  100,000.00", "   74,730.54", "21", "  ", "  174,730.54",
        "   74,730.54"}},
      {"bi-weekly, 321.00: 24 payments make a year",
       "B",
       "321.00",
       "26",
       {"  26", "   97,502.11", "    2,497.89", "    5,848.11", "21", "  ", "  174,340.82",
        "   74,340.82"}},
      {"weekly, 169.00: 48 payments make a year",
       "W",
       "169",
       "52",
       {"  52", "   97,042.18", "    2,957.82", "    5,830.18", "19", "  ", "  166,204.73",
        "   66,204.73"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The payment keys come before their own Enter, so an empty payment is a bare Enter, which
    // keeps the suggestion.
    Mortgage m("100000<Enter>6<Enter>25<Enter>" + std::string(c.period) + "<Enter>" +
               std::string(c.payment) + "<Enter>" + std::string(c.n) + "<Enter>");
    m.cycleUntilKeysRunOut();
    expectBalanceLines(m.console, 14, c.want);
    EXPECT_EQ(m.console.bells(), 0);
  }
}

TEST(MortgageFlow, DrawsTheFormAndTheAnswersAsAPersonSeesThem) {
  Mortgage m("100000<Enter>6<Enter>25<Enter>W<Enter><Enter>260<Enter>");
  m.cycleUntilKeysRunOut();
  std::string top;
  for (int line = 1; line <= 16; ++line) top += m.console.lineText(line) + "\n";
  EXPECT_EQ(top, R"(Jan. 31, 2027           CANADIAN MORTGAGE CALCULATION                Sunday     
                                                                                
        Principal Amount of Mortgage  ...................    010000000          
                                                                                
        Annual Interest Rate (5% - 30%)  ................        06000          
                                                                                
        Amortization Period in Years  ...................            25         
                                                                                
        Payment Period - (W)eekly     (M)onthly  ........             W         
                         (B)i-weekly  (S)emi-monthly                            
        Calculated Payments  ............................        147.37         
        Enter your payment or press ENTER to use  .......    000015995          
                              Suggested Payments                                
        Balance after  260 payments  ....................     86,032.73         
        [Prin=   13,967.27 Int=   27,619.73 Yr=21 Mon=  ]                       
        [Total Paid=  174,730.54  Total Int=   74,730.54]                       
)");
  // The help line fills exactly 80 columns: 56 characters of keys and labels plus 24 spaces.
  EXPECT_EQ(m.console.lineText(23),
            "<Esc>Exit To MAIN MENU <CtrlEnd>Erase Entry <F2>Calendar" + std::string(24, ' '));
  EXPECT_EQ(m.console.lineText(24),
            "<↓↑>Correct Entries <PgUp>Restart Calculation" + std::string(35, ' '));
  // Then the amortization prompt waits for its answer.
  EXPECT_EQ(m.console.textAt({17, 9}, 49), "(P)rint or (D)isplay Amortization  ..............");
  EXPECT_EQ(m.console.cursor(), Mortgage::waitingAt({17, 71}));
}

// The header date and weekday are Note and the title is Title; question texts are Label and
// entries are Plain. Computed figures are Result, including the count echoed in the answer. In the
// bracketed lines, the bracket is a Label and the words before each figure are SummaryLabel.
TEST(MortgageFlow, GivesEveryTextItsRole) {
  Mortgage m("100000<Enter>6<Enter>25<Enter>W<Enter><Enter>260<Enter>");
  m.cycleUntilKeysRunOut();
  struct Case {
    Pos at;
    Role role;
  };
  constexpr Case kCases[] = {
      {{1, 1}, Role::Note},           {{1, 25}, Role::Title},
      {{1, 70}, Role::Note},          {{3, 9}, Role::Label},
      {{3, 62}, Role::Plain},         {{5, 66}, Role::Plain},
      {{9, 71}, Role::Plain},         {{10, 26}, Role::Label},
      {{11, 60}, Role::Result},       {{13, 31}, Role::Label},
      {{14, 9}, Role::Label},         {{14, 23}, Role::Result},
      {{14, 28}, Role::Label},        {{14, 60}, Role::Result},
      {{15, 9}, Role::Label},         {{15, 10}, Role::SummaryLabel},
      {{15, 15}, Role::Result},       {{15, 28}, Role::SummaryLabel},
      {{15, 45}, Role::SummaryLabel}, {{15, 48}, Role::Result},
      {{15, 51}, Role::SummaryLabel}, {{15, 57}, Role::Label},
      {{16, 10}, Role::SummaryLabel}, {{16, 21}, Role::Result},
      {{16, 35}, Role::SummaryLabel}, {{16, 45}, Role::Result},
      {{23, 1}, Role::Note},          {{23, 45}, Role::Note},
      {{24, 1}, Role::Note},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "line " << c.at.line << " column " << c.at.column);
    EXPECT_EQ(m.console.roleAt(c.at), c.role);
  }
}

// Each refused answer rings the bell once, leaves the cursor in the same field and says
// why on the message line, with the limit in figures; a refused key rings alone. The
// accepted neighbour of each limit moves on to the next question.
TEST(MortgageFlow, RefusesAnswersOutsideTheirLimitsAndSaysWhy) {
  // Each limit is tested from both sides, for example rate 4.999 is refused while 5.000 is
  // accepted, and 30.000 is accepted while 30.001 is refused.
  constexpr std::string_view kRates = "5.000 % to 30.000 %";
  // A rate too low for the calculator names the program that takes it.
  constexpr std::string_view kLowRate =
      "5.000 % to 30.000 %; below 5 %: the mortgage planner, menu item 5";
  constexpr std::string_view kPeriods =
      "W (weekly), B (bi-weekly), M (monthly) or S (semi-monthly)";
  struct Case {
    std::string_view name, script;
    int bells;
    Pos waitingAt;
    std::string_view message = {};  // on line 25; none when empty
  };
  // 1301 is one above the 25 × 52 weekly payments. Eight keys with no use at a field ring eight
  // bells. Down rings at the payment and at the balance count, but acts like Enter before them.
  const Case kCases[] = {
      {"principal 0", "0<Enter>", 1, kPrincipalAt, "The principal must be more than 0"},
      {"principal 0.01", "0.01<Enter>", 0, kRateAt},
      {"principal 9,999,999.99", "9999999.99<Enter>", 0, kRateAt},
      {"rate 4.999", "100000<Enter>4.999<Enter>", 1, kRateAt, kLowRate},
      {"rate 5.000", "100000<Enter>5.000<Enter>", 0, kYearsAt},
      {"rate 30.000", "100000<Enter>30.000<Enter>", 0, kYearsAt},
      {"rate 30.001", "100000<Enter>30.001<Enter>", 1, kRateAt, kRates},
      {"years 00", "100000<Enter>6<Enter>00<Enter>", 1, kYearsAt, "1 to 99 years"},
      {"years 01", "100000<Enter>6<Enter>01<Enter>", 0, kPeriodAt},
      {"years 99", "100000<Enter>6<Enter>99<Enter>", 0, kPeriodAt},
      {"period X", "100000<Enter>6<Enter>25<Enter>X<Enter>", 1, kPeriodAt, kPeriods},
      {"period blank", "100000<Enter>6<Enter>25<Enter><Enter>", 1, kPeriodAt, kPeriods},
      {"period b", "100000<Enter>6<Enter>25<Enter>b<Enter>", 0, kPaymentAt},
      // Weekly: minimum payment 113.75, 1300 payments.
      {"payment a cent below the minimum", "100000<Enter>6<Enter>25<Enter>W<Enter>113.74<Enter>", 1,
       kPaymentAt, "The payment must be at least 113.75"},
      {"payment at the minimum", "100000<Enter>6<Enter>25<Enter>W<Enter>113.75<Enter>", 0,
       kBalanceCountAt},
      {"balance count above the payments",
       "100000<Enter>6<Enter>25<Enter>W<Enter><Enter>1301<Enter>", 1, kBalanceCountAt,
       "At most 1,300 payments"},
      {"bell keys at the principal", "<F1><F3><F10><ShiftF1><ShiftF2><Home><End><PgDn>", 8,
       kPrincipalAt},
      {"Down at the payment", "100000<Enter>6<Enter>25<Enter>W<Enter><Down>", 1, kPaymentAt},
      {"Down at the balance count", "100000<Enter>6<Enter>25<Enter>W<Enter><Enter>12<Down>", 1,
       kBalanceCountAt},
      {"Down moves on like Enter before the payment", "100000<Down>6<Down>25<Down>W<Down>", 0,
       kPaymentAt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Mortgage m(c.script);
    m.cycleUntilKeysRunOut();
    EXPECT_EQ(m.console.bells(), c.bells);
    EXPECT_EQ(m.console.cursor(), Mortgage::waitingAt(c.waitingAt));
    const std::string line25 = m.console.lineText(25);
    EXPECT_EQ(line25.substr(0, c.message.size()), c.message);
    EXPECT_EQ(line25.find_first_not_of(' ', c.message.size()), std::string::npos) << line25;
  }
}

// 113.74 is refused with one bell; then 150 typed in the same field replaces it and becomes the
// payment in use.
TEST(MortgageFlow, RefusedAnswerCanBeCorrectedInTheSameField) {
  Mortgage m("100000<Enter>6<Enter>25<Enter>W<Enter>113.74<Enter>150<Enter>");
  m.cycleUntilKeysRunOut();
  EXPECT_EQ(m.console.bells(), 1);
  EXPECT_EQ(m.state.payments.paymentInUse, decimal::Money::fromDigits("000015000"));
  EXPECT_EQ(m.console.cursor(), Mortgage::waitingAt(kBalanceCountAt));
  EXPECT_EQ(m.console.lineText(25), std::string(80, ' '));  // the reason went with the next key
}

// Edits inside a field give exactly the number the field shows: the same screen
// as typing that number straight away. "12345", <Left>, <Backspace> used to be
// taken as 1,230,500.00 and "120", <Left>, <Left>, <Backspace> as 200 payments.
TEST(MortgageFlow, EditedAnswersAreTheNumbersTheFieldsShow) {
  // 12345, Left, Backspace removes the 4 to leave 1235. 6.25, Left, Left, Delete removes the 2 to
  // leave 6.5. 120, Left, Left, Backspace removes the 1 to leave 20.
  Mortgage edited(
      "12345<Left><Backspace><Enter>6.25<Left><Left><Delete><Enter>25<Enter>M<Enter><Enter>"
      "120<Left><Left><Backspace><Enter>");
  edited.cycleUntilKeysRunOut();
  Mortgage typed("1235<Enter>6.5<Enter>25<Enter>M<Enter><Enter>20<Enter>");
  typed.cycleUntilKeysRunOut();
  EXPECT_EQ(edited.console.textAt(kPrincipalAt, 9), "000123500");
  EXPECT_EQ(edited.console.textAt(kRateAt, 5), "06500");
  EXPECT_EQ(edited.console.textAt({14, 23}, 4), "  20");
  // The whole screen must match the one typed straight through, not only the three fields checked
  // above.
  EXPECT_EQ(edited.console.snapshot(), typed.console.snapshot());
  EXPECT_EQ(edited.console.bells(), 0);
}

// Ctrl-End erases the entry, and an entry of zero falls back to the calculated weekly payment,
// 147.37, rather than the 159.95 suggestion.
TEST(MortgageFlow, SettlesThePaymentInUse) {
  struct Case {
    std::string_view name, keys, inUse;
  };
  constexpr Case kCases[] = {
      {"the suggestion kept", "<Enter>", "000015995"},
      {"erased to zero: the calculated payment", "<CtrlEnd><Enter>", "000014737"},
      {"another amount", "200<Enter>", "000020000"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Mortgage m("100000<Enter>6<Enter>25<Enter>W<Enter>" + std::string(c.keys));
    m.cycleUntilKeysRunOut();
    EXPECT_EQ(m.state.payments.paymentInUse.digits(), c.inUse);
    EXPECT_EQ(m.console.cursor(), Mortgage::waitingAt(kBalanceCountAt));
    EXPECT_EQ(m.console.textAt({14, 9}, 49), "Calculate Balance after how many payments?  .....");
  }
}

TEST(MortgageFlow, BalanceCountOfNoneShowsNoAnswer) {
  Mortgage m("100000<Enter>6<Enter>25<Enter>W<Enter><Enter><Enter>");
  m.cycleUntilKeysRunOut();
  EXPECT_EQ(m.console.textAt({14, 9}, 49), "Calculate Balance after how many payments?  .....");
  EXPECT_EQ(m.console.lineText(15), std::string(80, ' '));
  EXPECT_EQ(m.console.lineText(16), std::string(80, ' '));
  EXPECT_EQ(m.console.bells(), 0);
}

// A payment equal to the first period's interest repays nothing: the balance stays and
// there is no payoff to show, so its figures are a field of '*'.
TEST(MortgageFlow, PaymentThatNeverRepaysShowsNoPayoff) {
  // 52 payments of 113.75 pay exactly 5,915.00 of interest (52 × 113.75). So the principal paid is
  // .00, the balance stays at 100,000.00, and the payoff fields are stars.
  Mortgage m("100000<Enter>6<Enter>25<Enter>W<Enter>113.75<Enter>52<Enter>");
  m.cycleUntilKeysRunOut();
  expectBalanceLines(m.console, 14,
                     {"  52", "  100,000.00", "         .00", "    5,915.00", "**", "**",
                      "************", "************"});
  // The stars stand for no payoff at all, not for a figure too wide for its field.
  EXPECT_EQ(m.console.textAt({25, 1}, 63),
            "This payment only covers the interest: the loan is never repaid");
}

// A payment above the principal is one final payment of the principal and its interest.
TEST(MortgageFlow, PaymentAbovePrincipalIsOneFinalPayment) {
  // 1,000.00 at 6 % for one year, monthly, with a payment of 2,000.00: the single payment is
  // 1,004.94, the principal plus 4.94 of one month's interest. It shows as Mon= 1 with Yr= blank.
  Mortgage m("1000<Enter>6<Enter>1<Enter>M<Enter>2000<Enter>1<Enter>");
  m.cycleUntilKeysRunOut();
  expectBalanceLines(m.console, 14,
                     {"   1", "         .00", "    1,000.00", "        4.94", "  ", " 1",
                      "    1,004.94", "        4.94"});
}

// Totals above 9,999,999.99 do not fit their field: a field of '*', never a cut figure.
TEST(MortgageFlow, TotalsTooWideForTheirFieldShowStars) {
  // At 30 % on 9,999,999.99 over 25 years, both totals outgrow their 12 columns and show stars,
  // while the years, 25, still fit their field.
  Mortgage m("9999999.99<Enter>30<Enter>25<Enter>M<Enter><Enter>1<Enter>");
  m.cycleUntilKeysRunOut();
  EXPECT_EQ(m.console.textAt({14, 23}, 4), "   1");
  EXPECT_EQ(m.console.textAt({16, 21}, 12), "************");
  EXPECT_EQ(m.console.textAt({16, 45}, 12), "************");
  EXPECT_EQ(m.console.textAt({15, 48}, 2), "25");
}

// Up returns to the earlier field, which shows its answer in that field's own echo format.
TEST(MortgageFlow, UpGoesBackToTheEarlierAnswerWithWhatItHolds) {
  struct Case {
    std::string_view name, script;
    Pos waitingAt;
    std::string_view shown;  // what the field shows when it is entered again
  };
  constexpr Case kCases[] = {
      {"rate to principal", "100000<Enter><Up>", kPrincipalAt, "010000000"},
      {"years to rate", "100000<Enter>6<Enter><Up>", kRateAt, "06000"},
      {"period to years", "100000<Enter>6<Enter>25<Enter><Up>", kYearsAt, "25"},
      {"payment to period", "100000<Enter>6<Enter>25<Enter>W<Enter><Up>", kPeriodAt, "W"},
      {"balance count to period", "100000<Enter>6<Enter>25<Enter>W<Enter><Enter><Up>", kPeriodAt,
       "W"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Mortgage m(c.script);
    m.cycleUntilKeysRunOut();
    EXPECT_EQ(m.console.cursor(), Mortgage::waitingAt(c.waitingAt));
    EXPECT_EQ(m.console.textAt(c.waitingAt, static_cast<int>(c.shown.size())), c.shown);
    // The form is not redrawn: the earlier answers are still there.
    EXPECT_EQ(m.console.textAt(kPrincipalAt, 9), "010000000");
    EXPECT_EQ(m.console.bells(), 0);
  }
}

TEST(MortgageFlow, BackToThePeriodBlanksThePaymentLinesAndRecalculates) {
  Mortgage m("100000<Enter>6<Enter>25<Enter>W<Enter><Enter><Up>");
  m.cycleUntilKeysRunOut();
  for (int line = 11; line <= 14; ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(m.console.lineText(line), std::string(80, ' '));
  }
  EXPECT_EQ(m.console.cursor(), Mortgage::waitingAt(kPeriodAt));
}

TEST(MortgageFlow, ChangingThePeriodAfterGoingBackRecalculates) {
  // After going back from a 200.00 weekly payment and choosing M, the payments are recalculated:
  // 25 × 12 = 300 payments, and the entry and the payment in use become the monthly 639.81, not
  // 200.00.
  Mortgage m("100000<Enter>6<Enter>25<Enter>W<Enter>200<Enter><Up>M<Enter>");
  m.cycleUntilKeysRunOut();
  EXPECT_EQ(m.console.textAt({11, 60}, 12), "      639.81");
  EXPECT_EQ(m.console.textAt(kPaymentAt, 9), "000063981");
  EXPECT_EQ(m.state.payments.totalPayments, 300);
  EXPECT_EQ(m.state.payments.paymentInUse.digits(), "000063981");
  EXPECT_EQ(m.console.cursor(), Mortgage::waitingAt(kPaymentAt));
}

TEST(MortgageFlow, UpAtTheAmortizationPromptAsksTheBalanceQuestionAgain) {
  Mortgage m("100000<Enter>6<Enter>25<Enter>W<Enter><Enter>260<Enter><Up>");
  m.cycleUntilKeysRunOut();
  EXPECT_EQ(m.console.textAt({14, 9}, 49), "Calculate Balance after how many payments?  .....");
  EXPECT_EQ(m.console.textAt(kBalanceCountAt, 4), "    ");
  for (int line = 15; line <= 17; ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(m.console.lineText(line), std::string(80, ' '));
  }
  EXPECT_EQ(m.console.cursor(), Mortgage::waitingAt(kBalanceCountAt));

  // A new count is answered as the first was.
  Mortgage again("100000<Enter>6<Enter>25<Enter>W<Enter><Enter>260<Enter><Up>1300<Enter>");
  again.cycleUntilKeysRunOut();
  EXPECT_EQ(again.console.textAt({14, 23}, 4), "1093");
  EXPECT_EQ(again.console.textAt({17, 9}, 49), "(P)rint or (D)isplay Amortization  ..............");
}

TEST(MortgageFlow, UpAtThePrincipalRestartsWithABlankForm) {
  // The first Up goes back from the rate to the principal. The second, at the first question, ends
  // the cycle with Restart after every key has been read.
  Mortgage m("100000<Enter><Up><Up>");
  EXPECT_EQ(runCalculationCycle(m.console, m.state, kMortgageProfile, m.services),
            ui::FormEnd::Restart);
  EXPECT_EQ(m.console.keysLeft(), 0u);
}

TEST(MortgageFlow, PageUpAtAnyQuestionRestarts) {
  constexpr std::string_view kPrefixes[] = {
      "",
      "100000<Enter>",
      "100000<Enter>6<Enter>",
      "100000<Enter>6<Enter>25<Enter>",
      "100000<Enter>6<Enter>25<Enter>W<Enter>",
      "100000<Enter>6<Enter>25<Enter>W<Enter><Enter>",
      "100000<Enter>6<Enter>25<Enter>W<Enter><Enter>12<Enter>",  // the amortization prompt
  };
  // Each prefix reaches one question further, the last being the amortization prompt. PgUp at any
  // of them must end the cycle before the following keys are read.
  for (std::string_view prefix : kPrefixes) {
    SCOPED_TRACE(prefix);
    Mortgage m(std::string(prefix) + "<PgUp>12345");
    EXPECT_EQ(runCalculationCycle(m.console, m.state, kMortgageProfile, m.services),
              ui::FormEnd::Restart);
    EXPECT_EQ(m.console.keysLeft(), 5u);  // nothing after PgUp was read
  }
}

TEST(MortgageFlow, EscapeAtAnyQuestionEndsTheProgramAtOnce) {
  constexpr std::string_view kPrefixes[] = {
      "",
      "100000<Enter>",
      "100000<Enter>6<Enter>",
      "100000<Enter>6<Enter>25<Enter>",
      "100000<Enter>6<Enter>25<Enter>W<Enter>",
      "100000<Enter>6<Enter>25<Enter>W<Enter><Enter>",
      "100000<Enter>6<Enter>25<Enter>W<Enter><Enter>12<Enter>",  // the amortization prompt
  };
  for (std::string_view prefix : kPrefixes) {
    SCOPED_TRACE(prefix);
    Mortgage m(std::string(prefix) + "<Esc>12345");
    // This calls run rather than runCalculationCycle, because Esc must end the whole program with
    // status 0, not start a new cycle.
    EXPECT_EQ(run(m.console, kMortgageProfile, m.services), 0);
    EXPECT_EQ(m.console.keysLeft(), 5u);  // nothing after Esc was read
  }
}

// F2 runs the calendar once and returns to the same field with what was typed so far, for example
// 52 echoed as 0052 in the four-digit count.
TEST(MortgageFlow, CalendarRunsAndTheSameEntryResumesWithItsContent) {
  struct Case {
    std::string_view name, script;
    Pos waitingAt;
    std::string_view shown;
  };
  constexpr Case kCases[] = {
      {"principal", "100000<F2>", kPrincipalAt, "010000000"},
      {"rate", "100000<Enter>6.5<F2>", kRateAt, "06500"},
      {"period", "100000<Enter>6<Enter>25<Enter>B<F2>", kPeriodAt, "B"},
      {"payment", "100000<Enter>6<Enter>25<Enter>W<Enter>150<F2>", kPaymentAt, "000015000"},
      {"balance count", "100000<Enter>6<Enter>25<Enter>W<Enter><Enter>52<F2>", kBalanceCountAt,
       "0052"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Mortgage m(c.script);
    m.cycleUntilKeysRunOut();
    EXPECT_EQ(m.calendar.runs(), 1);
    EXPECT_EQ(m.console.cursor(), Mortgage::waitingAt(c.waitingAt));
    EXPECT_EQ(m.console.textAt(c.waitingAt, static_cast<int>(c.shown.size())), c.shown);
    EXPECT_EQ(m.console.bells(), 0);
  }
}

TEST(MortgageFlow, CalendarAtTheRateKeepsTheAnswerForEnter) {
  // After the calendar, Enter accepts the 6.5 typed before it, which is stored as the five digits
  // 06500.
  Mortgage m("100000<Enter>6.5<F2><Enter>");
  m.cycleUntilKeysRunOut();
  EXPECT_EQ(m.state.rate, "06500");
  EXPECT_EQ(m.console.cursor(), Mortgage::waitingAt(kYearsAt));
}

TEST(MortgageProgram, ShowsTodayOnEveryBlankFormAfterARestart) {
  Mortgage m("100000<Enter>6<Enter><PgUp>");
  // The script ends right after the restart, so the second cycle's wait for a key throws
  // ScriptExhausted. What is checked is the fresh form it left behind.
  EXPECT_THROW(run(m.console, kMortgageProfile, m.services), ui::ScriptExhausted);
  EXPECT_EQ(m.console.textAt({1, 1}, 13), "Jan. 31, 2027");
  EXPECT_EQ(m.console.textAt({1, 70}, 9), "Sunday   ");
  EXPECT_EQ(m.console.textAt({1, 25}, 29), "CANADIAN MORTGAGE CALCULATION");
  EXPECT_EQ(m.console.textAt(kPrincipalAt, 9), "         ");
  EXPECT_EQ(m.console.textAt(kRateAt, 5), "     ");
  EXPECT_EQ(m.console.cursor(), Mortgage::waitingAt(kPrincipalAt));
}

TEST(MortgageProgram, EndsWithAFailureStatusWhenTodayIsUnknown) {
  // The single key answers the failure screen's Press Any Key, so no key is left afterwards.
  ui::MemoryConsole console(ui::keys("x"));
  BrokenDates dateRoutine;
  ui::RecordingCalendar calendar;
  schedule::MemoryPrinter printer;
  Services services{dateRoutine, calendar, printer, "memory"};
  EXPECT_EQ(run(console, kMortgageProfile, services), ui::kDateRoutineFailed);
  EXPECT_EQ(console.textAt({12, 15}, 22), "Error In DATE Routine.");
  EXPECT_EQ(console.textAt({12, 38}, 26), "Press Any Key To Continue.");
  EXPECT_EQ(console.keysLeft(), 0u);
}

}  // namespace
}  // namespace calculator
