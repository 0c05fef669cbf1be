/*
 * Drives the amortization output form with scripted keys on a memory console and reads back the
 * screen text and roles, the cursor, the bells, the calendar runs and the lines a memory printer
 * took. The fixture pins today, builds a settled mortgage in a shared `CalculatorState`, and
 * bundles the pinned date routine, recording calendar, printer and target into `Services`. When
 * the scripted keys run out, a run throws `ScriptExhausted`, so many tests stop on purpose at a
 * waiting prompt and check the screen as it stands there. The groups follow the form's own order:
 * prompt, leaving, starting date, continue prompt, schedule pages, print set-up, printing, and the
 * whole program.
 */
#include "calculator/amortization_output.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calculator/calculator_flow.hpp"
#include "calculator/profile.hpp"
#include "dates/day_check.hpp"
#include "decimal/edit_mask.hpp"
#include "schedule/printer.hpp"
#include "schedule/test_support.hpp"
#include "ui/calendar_runner.hpp"
#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"

namespace calculator {
namespace {

using ui::MemoryConsole;
using ui::Pos;
using ui::Role;
using namespace std::chrono_literals;

// A month, a day and a year keyed one after the other: the 15th of February 2027.
constexpr std::string_view kFeb15 = "02<Enter>15<Enter>2027<Enter>";

// Builds a run of n spaces, the expected content of a cleared line or of an unfilled padded field
// such as the 30-column heading.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A calculation whose payment is settled, ready for the amortization prompt,
// with today pinned to Sunday, January 31, 2027.
class AmortizationOutput : public ::testing::Test {
 protected:
  AmortizationOutput() {
    state.todayText = "Jan. 31, 2027";
    state.todaySecond = "Sunday   ";
  }

  // Principal and rate as digit text, e.g. mortgage("001000000", "06000", "02", 'M').
  void mortgage(std::string principal, std::string rate, std::string years, char period) {
    // The digit text carries implied decimals, e.g. "001000000" is shown as $10,000.00 and "06000"
    // as 6.000; years "02" with period 'M' makes 24 payments.
    state.principal = std::move(principal);
    state.rate = std::move(rate);
    state.years = std::move(years);
    state.period = std::string(1, period);
    // The optional is dereferenced directly, so callers pass only period letters the parser
    // accepts; these tests use 'M', 'S' and 'W'.
    state.paymentPeriod = *finance::parsePaymentPeriod(period);
    // The payments are worked with semi-annual compounding, and the page heading later shows this
    // calculated payment.
    state.payments = finance::calculatePayments(state.terms(), finance::Compounding::SemiAnnual);
  }

  // Every test run through this helper uses the mortgage profile, which names its own screens and
  // its default report heading.
  ui::FormEnd run(MemoryConsole& console) {
    return runAmortizationOutput(console, state, kMortgageProfile, services);
  }

  // The rows of the schedule as the generator makes them, for comparing the layout.
  std::vector<schedule::ScheduleRow> generatedRows(std::string_view mmddyyyy) {
    // Splits MMDDYYYY into its three parts, e.g. "02152027" gives "02", "15" and "2027".
    dates::StartingDate date{std::string(mmddyyyy.substr(0, 2)), std::string(mmddyyyy.substr(2, 2)),
                             std::string(mmddyyyy.substr(4, 4))};
    // The date goes through the same whole-date check the form uses, so the expected rows start
    // from the same first payment.
    const auto check = dates::checkStartingDate(date, state.paymentPeriod, dateRoutine);
    EXPECT_TRUE(check.first.has_value());
    schedule::ScheduleCursor cursor = scheduleFor(state, *check.first, dateRoutine);
    std::vector<schedule::ScheduleRow> rows;
    while (auto row = schedule::nextRow(cursor)) rows.push_back(*row);
    return rows;
  }

  // What a schedule row looks like on its line, columns 1 to 76.
  static std::string rowText(const schedule::ScheduleRow& row) {
    // Column arithmetic for a row: a 13-character date, 2 spaces, a 4-wide count, 3 spaces, then
    // four 12-wide amounts each after 2 spaces, which is 13+2+4+3+4×(2+12)−2 = 76 columns. This
    // also puts the totals at columns 23, 37, 51 and 65.
    return row.dateText + "  " + decimal::kCountMask.format(row.number) + "   " +
           decimal::kAmountMask.format(row.payment) + "  " +
           decimal::kAmountMask.format(row.interest) + "  " +
           decimal::kAmountMask.format(row.principal) + "  " +
           decimal::kAmountMask.format(row.balance);
  }

  // The date routine's "today" matches todayText, so date checks and schedule dates agree with the
  // heading.
  dates::DayCheck dateRoutine{[] { return std::optional(2027y / std::chrono::January / 31d); }};
  ui::RecordingCalendar calendar;
  schedule::MemoryPrinter printer;
  // The target name comes back in the outcome text, e.g. "Report printed to report.txt".
  std::string target = "report.txt";
  Services services{.dateRoutine = dateRoutine,
                    .calendar = calendar,
                    .printer = printer,
                    .printerTarget = target};
  // One state is shared by every case inside a test, so loops reset the fields they depend on
  // before each case.
  CalculatorState state;
};

// ---------------------------------------------------------------- the prompt

TEST_F(AmortizationOutput, PromptClearsLinesBelowAndTakesTheAnswerAtColumn71) {
  mortgage("001000000", "06000", "01", 'M');
  MemoryConsole console;
  for (int line = 17; line <= 23; ++line) console.put({line, 1}, std::string(80, '#'), Role::Plain);
  // No keys at all: the form stops at its first prompt.
  EXPECT_THROW(run(console), ui::ScriptExhausted);

  EXPECT_EQ(console.textAt({17, 9}, 49), "(P)rint or (D)isplay Amortization  ..............");
  EXPECT_EQ(console.roleAt({17, 9}), Role::Label);
  EXPECT_EQ(console.cursor(), (ui::CursorPos{16, 70}));
  for (int line = 18; line <= 22; ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(console.lineText(line), blanks(80));
  }
  EXPECT_EQ(console.lineText(23), std::string(80, '#'));  // only 18 to 22 are cleared
}

// Each script is keyed at the prompt. The test counts the bells and checks whether the date entry
// was reached by its cursor on the month.
TEST_F(AmortizationOutput, PromptTakesPDOrEInEitherCaseAndRefusesTheRest) {
  mortgage("001000000", "06000", "01", 'M');
  struct Case {
    std::string_view script;
    int bells;
    bool reachesTheDate;
  };
  // "e<Down>" shows that Down accepts an answer as Enter does. F2 rings no bell because it runs
  // the calendar. "X<Enter>D<Enter>" rings once for X and then reaches the date.
  const Case kCases[] = {
      {"P<Enter>", 0, true}, {"p<Enter>", 0, true},
      {"d<Enter>", 0, true}, {"E<Enter>", 0, true},
      {"e<Down>", 0, true},  {"x<Enter>", 1, false},
      {"<Enter>", 1, false}, {"<F1><F3><PgDn><Home>", 4, false},
      {"<F2>", 0, false},    {"X<Enter>D<Enter>", 1, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.script);
    // The answer kept in the shared state is reset so that no case starts from the previous case's
    // answer.
    state.amortizationChoice = " ";
    MemoryConsole console(ui::keys(c.script));
    EXPECT_THROW(run(console), ui::ScriptExhausted);
    EXPECT_EQ(console.bells(), c.bells);
    // The date entry places the cursor on the month: line 18, column 62.
    EXPECT_EQ(console.cursor() == (ui::CursorPos{17, 61}), c.reachesTheDate);
  }
}

// After the calendar closes, the same prompt is waiting again with no bell.
TEST_F(AmortizationOutput, F2AtThePromptRunsTheCalendarAndAsksAgain) {
  mortgage("001000000", "06000", "01", 'M');
  MemoryConsole console(ui::keys("<F2>"));
  EXPECT_THROW(run(console), ui::ScriptExhausted);
  EXPECT_EQ(calendar.runs(), 1);
  EXPECT_EQ(console.bells(), 0);
  EXPECT_EQ(console.cursor(), (ui::CursorPos{16, 70}));
}

// ---------------------------------------------------------- leaving anywhere

TEST_F(AmortizationOutput, EscAndPgUpAtEveryQuestion) {
  // Two years monthly gives 24 payments, so the display has a second page on which to test
  // leaving.
  mortgage("001000000", "06000", "02", 'M');  // 24 payments: two pages
  struct Case {
    std::string_view where;
    std::string prefix;
  };
  const std::string date(kFeb15);
  // Each prefix stops at one question. The date's final Enter already lands on the print count, so
  // that prefix ends with the date itself.
  const Case kCases[] = {
      {"amortization prompt", ""},
      {"month", "D<Enter>"},
      {"day", "D<Enter>02<Enter>"},
      {"year", "D<Enter>02<Enter>15<Enter>"},
      {"first page", "D<Enter>" + date + "<Enter>"},
      {"second page", "D<Enter>" + date + "<Enter><Enter>"},
      {"print count", "P<Enter>" + date},
      {"report heading", "P<Enter>" + date + "<Enter>"},
      {"start or cancel", "P<Enter>" + date + "<Enter><Enter>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.where);
    for (const auto& [key, end] :
         {std::pair{"<Esc>", ui::FormEnd::Exit}, std::pair{"<PgUp>", ui::FormEnd::Restart}}) {
      SCOPED_TRACE(key);
      // Starts a fresh cycle and re-enters the terms, so each key is tried on the same
      // calculation.
      state.startCycle();
      mortgage("001000000", "06000", "02", 'M');
      MemoryConsole console(ui::keys(c.prefix + key));
      EXPECT_EQ(run(console), end);
      // No keys are left, so Esc or PgUp ended the form on the spot without another read.
      EXPECT_EQ(console.keysLeft(), 0u);
      EXPECT_EQ(console.bells(), 0);
      // Leaving at any question, start or cancel included, never opens the printer.
      EXPECT_EQ(printer.opens, 0);
    }
  }
}

// At the continue prompt PgUp restarts, but Esc and Up only cancel back to the date. Unlike the
// other questions, they do not exit.
TEST_F(AmortizationOutput, ContinuePromptRestartsOnPgUpAndCancelsOnEscOrUp) {
  mortgage("001000000", "06000", "02", 'M');
  const std::string toPrompt = "D<Enter>" + std::string(kFeb15);
  {
    MemoryConsole console(ui::keys(toPrompt + "<PgUp>"));
    EXPECT_EQ(run(console), ui::FormEnd::Restart);
  }
  for (std::string_view key : {"<Esc>", "<Up>"}) {
    SCOPED_TRACE(key);
    // Cancelled: line 20 is blanked and the date is asked again.
    MemoryConsole console(ui::keys(toPrompt + std::string(key)));
    EXPECT_THROW(run(console), ui::ScriptExhausted);
    EXPECT_EQ(console.lineText(20), blanks(80));
    EXPECT_EQ(console.cursor(), (ui::CursorPos{17, 61}));
  }
}

// Up at the first prompt hands Back to the caller, which asks the balance question again.
TEST_F(AmortizationOutput, UpAtThePromptGoesBackToTheBalanceQuestion) {
  mortgage("001000000", "06000", "02", 'M');
  MemoryConsole console(ui::keys("<Up>"));
  EXPECT_EQ(run(console), ui::FormEnd::Back);
}

// ------------------------------------------------------------- starting date

TEST_F(AmortizationOutput, StartingDateLineShowsThePartsKeptAndBlankForZeros) {
  // A part held as zeros is shown blank, while keyed parts show between the slashes.
  mortgage("001000000", "06000", "02", 'M');
  struct Case {
    dates::StartingDate kept;
    std::string_view shown;  // columns 62 to 71
  };
  const Case kCases[] = {
      {{"00", "00", "0000"}, "  /  /    "},
      {{"03", "15", "2026"}, "03/15/2026"},
      {{"12", "00", "2026"}, "12/  /2026"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shown);
    state.startingDate = c.kept;
    MemoryConsole console(ui::keys("D<Enter>"));
    EXPECT_THROW(run(console), ui::ScriptExhausted);
    EXPECT_EQ(console.textAt({18, 9}, 49), "Mortgage Starting Date (MM/DD/YYYY) .............");
    EXPECT_EQ(console.textAt({18, 62}, 10), c.shown);
  }
}

// Each script is keyed at the date prompt, starting from the date kept in `kept`.
TEST_F(AmortizationOutput, StartingDateChecksEveryPartAndTheWholeDate) {
  struct Case {
    std::string_view name;
    char period;
    dates::StartingDate kept;
    std::string_view script;
    int bells;
    std::string_view firstPayment;  // MMDDYYYY of the accepted date
  };
  // Worked example for the month-lacks-the-day case: 02/30/2027 passes each part check, then fails
  // the whole check with one bell. Entry restarts at the month, where 03 is keyed and two Enters
  // keep 30 and 2027, giving 03302027.
  const Case kCases[] = {
      {"three parts", 'M', {}, "02<Enter>15<Enter>2027<Enter>", 0, "02152027"},
      {"Down after the month takes the day and year held",
       'M',
       {"01", "20", "2026"},
       "03<Down>",
       0,
       "03202026"},
      {"Down after the day takes the year held",
       'M',
       {"01", "20", "2026"},
       "03<Enter>05<Down>",
       0,
       "03052026"},
      {"Down after the month still checks a held day",
       'M',
       {"00", "00", "2026"},
       "03<Down>07<Enter><Enter>",
       1,
       "03072026"},
      {"Down after the month still checks a held year",
       'M',
       {"00", "10", "0000"},
       "03<Down>2026<Enter>",
       1,
       "03102026"},
      {"month 00 and 13 are refused",
       'M',
       {},
       "<Enter>13<Enter>1<Enter>9<Enter>2027<Enter>",
       2,
       "01092027"},
      {"day 00 and 32 are refused",
       'M',
       {},
       "01<Enter>00<Enter>32<Enter>31<Enter>2027<Enter>",
       2,
       "01312027"},
      {"years before 1800 are refused",
       'M',
       {},
       "01<Enter>02<Enter>0000<Enter>1799<Enter>1800<Enter>",
       2,
       "01021800"},
      {"a day the month lacks starts again at the month",
       'M',
       {},
       "02<Enter>30<Enter>2027<Enter>03<Enter><Enter><Enter>",
       1,
       "03302027"},
      {"Up goes back one part",
       'M',
       {},
       "01<Enter>05<Enter>20<Up><Up>04<Enter><Enter>2027<Enter>",
       0,
       "04052027"},
      {"bell keys repeat the part",
       'M',
       {},
       "01<F1><Enter>05<PgDn><Enter>2027<Home><Enter>",
       3,
       "01052027"},
      {"F2 on the day keeps the day", 'M', {}, "01<Enter>05<F2><Enter>2027<Enter>", 0, "01052027"},
      {"semi-monthly refuses a day not 1, 15 or 28 to 31",
       'S',
       {},
       "01<Enter>20<Enter>15<Enter>2027<Enter>",
       1,
       "01152027"},
      {"semi-monthly accepts the last day of April",
       'S',
       {},
       "04<Enter>30<Enter>2027<Enter>",
       0,
       "04302027"},
      {"semi-monthly refuses a day after the 15th that is not the last",
       'S',
       {},
       "02<Enter>28<Enter>2028<Enter>29<Enter><Enter>",
       1,
       "02292028"},
      {"weekly takes any day", 'W', {}, "01<Enter>20<Enter>2027<Enter>", 0, "01202027"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    mortgage("001000000", "06000", "02", c.period);
    state.startingDate = c.kept;
    MemoryConsole console(ui::keys(c.script));
    std::optional<dates::FirstPayment> first;
    // Calls the date entry directly, skipping the amortization prompt, so each script begins at
    // the month.
    EXPECT_EQ(enterStartingDate(console, state, kMortgageAmortizationScreens, services, first),
              ui::FormEnd::Done);
    EXPECT_EQ(console.bells(), c.bells);
    // No key is left over, so the date was accepted exactly at the script's last key.
    EXPECT_EQ(console.keysLeft(), 0u);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(dates::toMmddyyyy(first->date), c.firstPayment);
    // What was keyed is kept for the next calculation.
    EXPECT_EQ(state.startingDate.month + state.startingDate.day + state.startingDate.year,
              c.firstPayment);
  }
}

TEST_F(AmortizationOutput, RefusedStartingDaySaysWhyOnTheMessageLine) {
  mortgage("001000000", "06000", "02", 'S');
  MemoryConsole console(ui::keys("01<Enter>20<Enter>"));
  std::optional<dates::FirstPayment> first;
  EXPECT_THROW(enterStartingDate(console, state, kMortgageAmortizationScreens, services, first),
               ui::ScriptExhausted);
  EXPECT_EQ(console.bells(), 1);
  EXPECT_EQ(console.textAt({25, 1}, 78),
            "A semi-monthly schedule starts on the 1st, the 15th or the last day of a month");
}

// Up at the month returns to the prompt, where P replaces D. F2 after keying 03 runs the calendar,
// keeps "03" and puts the cursor back on the month.
TEST_F(AmortizationOutput, UpAtTheMonthGoesBackToThePromptAndF2RestartsTheDate) {
  mortgage("001000000", "06000", "02", 'M');
  MemoryConsole console(ui::keys("D<Enter>02<Up>P<Enter>03<F2>"));
  EXPECT_THROW(run(console), ui::ScriptExhausted);
  EXPECT_EQ(state.amortizationChoice, "P");
  EXPECT_EQ(calendar.runs(), 1);
  EXPECT_EQ(state.startingDate.month, "03");
  EXPECT_EQ(console.cursor(), (ui::CursorPos{17, 61}));  // the month again
}

// ------------------------------------------------------------ continue prompt

TEST_F(AmortizationOutput, ContinuePromptWaitsForOneKeyAtColumn71) {
  // At the continue prompt x, F1, PgDn and Left each ring. F2 runs the calendar, and the answer
  // column stays blank.
  mortgage("001000000", "06000", "02", 'M');
  MemoryConsole console(ui::keys("D<Enter>" + std::string(kFeb15) + "x<F1><PgDn><Left><F2>"));
  EXPECT_THROW(run(console), ui::ScriptExhausted);
  EXPECT_EQ(console.textAt({20, 9}, 49), "Press <Esc>To Cancel or <◄╝>To Continue  ........");
  EXPECT_EQ(console.roleAt({20, 9}), Role::Label);
  EXPECT_EQ(console.textAt({20, 71}, 1), " ");
  EXPECT_EQ(console.cursor(), (ui::CursorPos{19, 70}));
  EXPECT_EQ(console.bells(), 4);  // x, F1, PgDn, and one for both reads of an arrow key
  EXPECT_EQ(calendar.runs(), 1);
}

// E still asks for the date and the continue prompt, then Down there ends the program with Exit.
TEST_F(AmortizationOutput, AnswerEEndsAfterTheDateAndTheConfirmation) {
  mortgage("001000000", "06000", "02", 'M');
  MemoryConsole console(ui::keys("E<Enter>" + std::string(kFeb15) + "<Down>"));
  EXPECT_EQ(run(console), ui::FormEnd::Exit);
  EXPECT_EQ(console.keysLeft(), 0u);
}

// -------------------------------------------------------------- schedule pages

TEST_F(AmortizationOutput, PageHeadingStandsAtItsPositionsWithItsRoles) {
  // One Enter at the continue prompt draws the first page, and the run stops waiting on it.
  mortgage("001000000", "06000", "02", 'M');  // 10,000.00 at 6.000 % over 2 years, monthly
  MemoryConsole console(ui::keys("D<Enter>" + std::string(kFeb15) + "<Enter>"));
  EXPECT_THROW(run(console), ui::ScriptExhausted);

  struct Item {
    Pos at;
    std::string text;
    Role role;
  };
  const std::string payment = decimal::kDollarAmountMask.format(state.payments.calculatedPayment);
  const Item kItems[] = {
      {{1, 1}, "Jan. 31, 2027", Role::Note},
      {{1, 25}, "CANADIAN MORTGAGE CALCULATION", Role::Title},
      {{1, 70}, "Sunday   ", Role::Note},
      {{2, 1}, "Principal:", Role::Label},
      {{2, 12}, "$   10,000.00", Role::Result},
      {{2, 27}, "Rate:", Role::Label},
      {{2, 33}, " 6.000", Role::Result},
      {{2, 41}, "Amortization:", Role::Label},
      {{2, 55}, " 2", Role::Result},
      {{2, 59}, "Payment:", Role::Label},
      {{2, 68}, "MONTHLY     ", Role::Result},
      {{3, 1}, "Rate Factor:", Role::Label},
      {{3, 14}, "0.0049386220", Role::Result},
      {{3, 28}, "Calculated Payment:", Role::Label},
      {{3, 48}, payment, Role::Result},
      {{4, 1}, "Payment", Role::Label},
      {{4, 15}, "Payment", Role::Label},
      {{4, 26}, "Regular", Role::Label},
      {{4, 39}, "Interest", Role::Label},
      {{4, 53}, "Principal", Role::Label},
      {{4, 68}, "Balance", Role::Label},
      {{5, 1}, "Date", Role::Label},
      {{5, 15}, "Number", Role::Label},
      {{5, 26}, "Payment", Role::Label},
      {{5, 39}, "Payment", Role::Label},
      {{5, 53}, "Amount", Role::Label},
      {{5, 68}, "Of Loan", Role::Label},
      {{7, 65}, "   10,000.00", Role::Result},
      {{21, 1}, "Total", Role::Label},
      {{22, 1}, "Cumulative Total", Role::Label},
      {{24, 4}, "<Esc>Exit To MAIN MENU <PgUp>Restart Calculation", Role::Note},
      {{24, 53}, "<F2>Calendar <◄╝>Continue", Role::Note},
  };
  for (const auto& item : kItems) {
    SCOPED_TRACE(item.text);
    // The width is counted in decoded characters, not bytes, because some key-note text holds
    // characters that take more than one byte in UTF-8.
    EXPECT_EQ(console.textAt(item.at, static_cast<int>(ui::decodeUtf8(item.text).size())),
              item.text);
    EXPECT_EQ(console.roleAt(item.at), item.role);
  }
  EXPECT_EQ(payment.find_first_not_of(" $0123456789,."), std::string::npos);
  EXPECT_EQ(console.lineText(6), blanks(80));
  EXPECT_EQ(console.lineText(20), blanks(80));
  EXPECT_EQ(console.lineText(23), blanks(80));
  EXPECT_TRUE(console.cursor().isHidden());
}

TEST_F(AmortizationOutput, PagesOfTwelveRowsCarryTheBalanceOverAndEndOnEnter) {
  mortgage("001000000", "06000", "02", 'M');  // 24 payments
  const std::vector<schedule::ScheduleRow> rows = generatedRows("02152027");
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[0].dateText, "Feb. 15, 2027");
  EXPECT_EQ(rows[1].dateText, "Mar. 15, 2027");

  MemoryConsole console(ui::keys("D<Enter>" + std::string(kFeb15) + "<Enter>"));
  EXPECT_THROW(run(console), ui::ScriptExhausted);
  schedule::ScheduleTotals firstPage;
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(console.textAt({8 + k, 1}, 76), rowText(rows[k]));
    EXPECT_EQ(console.roleAt({8 + k, 23}), Role::Plain);
    firstPage.add(rows[k]);
  }
  const std::string pageTotals = decimal::kAmountMask.format(firstPage.payment) + "  " +
                                 decimal::kAmountMask.format(firstPage.interest) + "  " +
                                 decimal::kAmountMask.format(firstPage.principal) + "  " +
                                 decimal::kAmountMask.format(rows[11].balance);
  // The page total is the page's sums of payment, interest and principal followed by the last
  // row's balance; on the first page the cumulative line is the same.
  EXPECT_EQ(console.textAt({21, 23}, 54), pageTotals);
  EXPECT_EQ(console.textAt({22, 23}, 54), pageTotals);  // one page shown: the same sums
  EXPECT_EQ(console.roleAt({21, 23}), Role::Result);

  MemoryConsole again(ui::keys("D<Enter>" + std::string(kFeb15) + "<Enter><Enter>"));
  EXPECT_THROW(run(again), ui::ScriptExhausted);
  EXPECT_EQ(again.textAt({7, 65}, 12), decimal::kAmountMask.format(rows[11].balance));
  schedule::ScheduleTotals secondPage;
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(12 + k);
    EXPECT_EQ(again.textAt({8 + k, 1}, 76), rowText(rows[12 + k]));
    secondPage.add(rows[12 + k]);
  }
  EXPECT_EQ(again.textAt({21, 23}, 12), decimal::kAmountMask.format(secondPage.payment));
  EXPECT_EQ(again.textAt({21, 37}, 12), decimal::kAmountMask.format(secondPage.interest));
  schedule::ScheduleTotals all = firstPage;
  for (int k = 12; k < 24; ++k) all.add(rows[k]);
  EXPECT_EQ(again.textAt({22, 23}, 12), decimal::kAmountMask.format(all.payment));
  EXPECT_EQ(again.textAt({22, 51}, 12), decimal::kAmountMask.format(all.principal));
  // After both pages the cumulative principal equals the whole principal and the balance is .00.
  EXPECT_EQ(again.textAt({22, 51}, 12), "   10,000.00");  // every cent of the principal
  EXPECT_EQ(again.textAt({22, 65}, 12), "         .00");

  // Enter after the last page ends the display with a new calculation.
  MemoryConsole whole(ui::keys("D<Enter>" + std::string(kFeb15) + "<Enter><Enter><Enter>"));
  // A third Enter, after the last page, ends the display with Restart.
  EXPECT_EQ(run(whole), ui::FormEnd::Restart);
}

TEST_F(AmortizationOutput, ScheduleOfExactlyTwelveRowsEndsAfterItsOnlyPage) {
  mortgage("001000000", "06000", "01", 'M');
  const std::vector<schedule::ScheduleRow> rows = generatedRows("02152027");
  ASSERT_EQ(rows.size(), 12u);
  MemoryConsole console(ui::keys("D<Enter>" + std::string(kFeb15) + "<Enter>"));
  EXPECT_THROW(run(console), ui::ScriptExhausted);
  EXPECT_EQ(console.textAt({19, 1}, 76), rowText(rows[11]));
  EXPECT_EQ(console.textAt({21, 65}, 12), "         .00");
  EXPECT_EQ(console.textAt({21, 23}, 54), console.textAt({22, 23}, 54));

  // The next Enter ends the display rather than showing an empty second page.
  MemoryConsole ending(ui::keys("D<Enter>" + std::string(kFeb15) + "<Enter><Enter>"));
  EXPECT_EQ(run(ending), ui::FormEnd::Restart);
  EXPECT_EQ(ending.keysLeft(), 0u);
}

// At a page wait, Up, Down, F1, F10, ShiftF2, End, x and Left each ring once, eight in all. F2
// runs the calendar and Esc exits, while the page stays on payment 1.
TEST_F(AmortizationOutput, PageWaitRefusesEveryOtherKeyAndRunsTheCalendarOnF2) {
  mortgage("001000000", "06000", "02", 'M');
  MemoryConsole console(ui::keys("D<Enter>" + std::string(kFeb15) +
                                 "<Enter><Up><Down><F1><F10><ShiftF2><End>x<Left><F2><Esc>"));
  EXPECT_EQ(run(console), ui::FormEnd::Exit);
  EXPECT_EQ(console.bells(), 8);
  EXPECT_EQ(calendar.runs(), 1);
  EXPECT_EQ(console.textAt({8, 16}, 4), "   1");  // still the first page
}

// ------------------------------------------------------------------- printing

TEST_F(AmortizationOutput, PrintSetUpOffersEveryPaymentAndABlankHeading) {
  mortgage("001000000", "06000", "02", 'M');
  MemoryConsole console(ui::keys("P<Enter>" + std::string(kFeb15)));
  EXPECT_THROW(run(console), ui::ScriptExhausted);
  EXPECT_EQ(console.textAt({19, 9}, 49), "Number of Payments to Print  ....................");
  EXPECT_EQ(console.textAt({19, 68}, 4), "0024");
  EXPECT_EQ(console.textAt({20, 9}, 31), "Enter Heading to Print  .......");
  EXPECT_EQ(console.textAt({20, 42}, 30), blanks(30));
  EXPECT_EQ(console.cursor(), (ui::CursorPos{18, 67}));
}

// A count of 0, or of 25 (above the 24 payments), rings and restarts the set-up at 0024. F2 runs
// the calendar, drops the 7 keyed and also restarts.
TEST_F(AmortizationOutput, PrintCountOutsideOneToTotalStartsTheSetUpAgain) {
  mortgage("001000000", "06000", "02", 'M');
  struct Case {
    std::string_view keys;
    int bells;
    int calendarRuns;
  };
  const Case kCases[] = {
      {"0<Enter>", 1, 0},
      {"25<Enter>", 1, 0},
      {"7<F2>", 0, 1},  // the calendar, then the set-up from the start
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keys);
    // The calendar is shared by all cases, so only the runs made by this case are counted.
    const int runsBefore = calendar.runs();
    MemoryConsole console(ui::keys("P<Enter>" + std::string(kFeb15) + std::string(c.keys)));
    EXPECT_THROW(run(console), ui::ScriptExhausted);
    EXPECT_EQ(console.bells(), c.bells);
    EXPECT_EQ(calendar.runs() - runsBefore, c.calendarRuns);
    EXPECT_EQ(state.printCount, "0024");
    EXPECT_EQ(console.textAt({19, 68}, 4), "0024");
    EXPECT_EQ(console.cursor(), (ui::CursorPos{18, 67}));
  }
}

// Prints three payments headed MAPLE STREET, answers S, and expects Restart with no bell.
TEST_F(AmortizationOutput, PrintsTheChosenCountWithTheHeadingKeyedAndRestarts) {
  mortgage("001000000", "06000", "02", 'M');
  const std::vector<schedule::ScheduleRow> rows = generatedRows("02152027");
  MemoryConsole console(
      ui::keys("P<Enter>" + std::string(kFeb15) + "3<Enter>MAPLE STREET<Enter>S<Enter>"));
  EXPECT_EQ(run(console), ui::FormEnd::Restart);
  EXPECT_EQ(console.bells(), 0);

  EXPECT_EQ(console.textAt({21, 9}, 41), "Mount and align form and turn PRINTER ON.");
  EXPECT_EQ(console.textAt({22, 9}, 49), "Press (S)tart printing or (C)ancel printing  ....");
  EXPECT_EQ(console.textAt({24, 6}, 40), "Please Wait...Report Is Being Printed...");
  EXPECT_EQ(console.textAt({24, 46}, 28), "Press <F1> To ABORT Printing");
  EXPECT_EQ(console.roleAt({24, 6}), Role::Result);
  EXPECT_EQ(console.roleAt({24, 46}), Role::Result);
  EXPECT_EQ(console.lineText(23), blanks(80));

  // 120 printer lines are the report page plus the closing blank page. Rows start at index 7, so
  // three rows fill 7 to 9 and index 10 is blank.
  ASSERT_EQ(printer.lines.size(), 120u);  // one page and the closing blank page
  EXPECT_FALSE(printer.isOpen);
  // The heading stands at column 25, index 24, padded to 30 characters.
  EXPECT_EQ(printer.lines[0].substr(24, 30), "MAPLE STREET" + blanks(18));
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(printer.lines[static_cast<std::size_t>(7 + k)].substr(0, 76), rowText(rows[k]));
  }
  EXPECT_EQ(printer.lines[10], blanks(79));
  // The footing at index 57 ends with the last printed row's balance at index 64.
  EXPECT_EQ(printer.lines[57].substr(64, 12), decimal::kAmountMask.format(rows[2].balance));
  EXPECT_EQ(state.printOutcome, "Report printed to report.txt");
}

// Accented letters used to be dropped from the heading with the bell.
TEST_F(AmortizationOutput, HeadingTakesAccentedLettersAndPrintsThemAsTyped) {
  // The heading takes accented letters and a dash without a bell. Backspace removes the stray z,
  // and the text is padded to 30 on screen and on paper.
  mortgage("001000000", "06000", "02", 'M');
  MemoryConsole console(ui::keys("P<Enter>" + std::string(kFeb15) +
                                 "3<Enter>Prêt hypothécaire — Québecz<Backspace><Enter>S<Enter>"));
  EXPECT_EQ(run(console), ui::FormEnd::Restart);
  EXPECT_EQ(console.bells(), 0);
  EXPECT_EQ(console.textAt({20, 42}, 30), "Prêt hypothécaire — Québec    ");
  EXPECT_EQ(console.textAt({20, 9}, 31), "Enter Heading to Print  .......");
  ASSERT_EQ(printer.lines.size(), 120u);
  EXPECT_TRUE(printer.lines[0].starts_with("Jan. 31, 2027" + blanks(11) +
                                           "Prêt hypothécaire — Québec    " + blanks(17) + "PAGE"))
      << printer.lines[0];
}

// A blank heading prints the profile's title padded to 30, and a lower-case s starts printing.
TEST_F(AmortizationOutput, BlankHeadingPrintsTheMortgageTitle) {
  mortgage("001000000", "06000", "01", 'M');
  MemoryConsole console(ui::keys("P<Enter>" + std::string(kFeb15) + "<Enter><Enter>s<Enter>"));
  EXPECT_EQ(run(console), ui::FormEnd::Restart);
  ASSERT_FALSE(printer.lines.empty());
  EXPECT_EQ(printer.lines[0].substr(24, 30), "CANADIAN MORTGAGE CALCULATION ");
  EXPECT_EQ(printer.lines[0].substr(71, 8), "PAGE   1");
  EXPECT_EQ(printer.lines.size(), 120u);
}

// x, Down and F1 each ring at start or cancel, so three bells. C cancels without opening the
// printer and leaves no outcome.
TEST_F(AmortizationOutput, StartOrCancelRefusesOtherAnswersAndDown) {
  mortgage("001000000", "06000", "01", 'M');
  MemoryConsole console(
      ui::keys("P<Enter>" + std::string(kFeb15) + "<Enter><Enter>x<Enter><Down><F1>C<Enter>"));
  EXPECT_EQ(run(console), ui::FormEnd::Restart);
  EXPECT_EQ(console.bells(), 3);
  EXPECT_EQ(printer.opens, 0);  // cancelled: nothing printed
  EXPECT_TRUE(state.printOutcome.empty());
}

// Three Ups step back from start-or-cancel to the heading, then to the count, then to the date.
TEST_F(AmortizationOutput, UpStepsBackThroughThePrintQuestions) {
  mortgage("001000000", "06000", "01", 'M');
  // Up at start/cancel: the heading again (lines 21-22 cleared); Up at the
  // heading: the set-up from the start; Up at the count: the date again.
  MemoryConsole console(
      ui::keys("P<Enter>" + std::string(kFeb15) + "5<Enter>OLD<Enter><Up><Up><Up>"));
  EXPECT_THROW(run(console), ui::ScriptExhausted);
  EXPECT_EQ(console.cursor(), (ui::CursorPos{17, 61}));  // the month
  EXPECT_EQ(console.lineText(21), blanks(80));
  EXPECT_EQ(console.lineText(22), blanks(80));
  EXPECT_EQ(console.lineText(19), blanks(80));
  // Restarting the set-up reset the count to 0012 for one year monthly and the heading to blanks,
  // dropping the 5 and OLD keyed.
  EXPECT_EQ(state.printCount, "0012");  // the set-up started again before the date
  EXPECT_EQ(state.reportHeading, blanks(30));
}

// Keys are read one per printed line: x is dropped and F1 stops the report after row 2, so Z is
// never read.
TEST_F(AmortizationOutput, F1WhilePrintingStopsAfterTheLineInProgress) {
  mortgage("001000000", "06000", "02", 'M');
  const std::vector<schedule::ScheduleRow> rows = generatedRows("02152027");
  // Keys typed while the report prints are read one after each line: 'x' after
  // line 1 is dropped, F1 after line 2 stops the report, 'Z' is left for the
  // next screen.
  MemoryConsole console(
      ui::keys("P<Enter>" + std::string(kFeb15) + "<Enter><Enter>S<Enter>x<F1>Z"));
  EXPECT_EQ(run(console), ui::FormEnd::Restart);
  EXPECT_EQ(console.keysLeft(), 1u);
  // Even when stopped, the report still prints its footing and closing page, 120 lines. The
  // cumulative totals cover only the two rows printed.
  ASSERT_EQ(printer.lines.size(), 120u);
  EXPECT_EQ(printer.lines[7].substr(0, 76), rowText(rows[0]));
  EXPECT_EQ(printer.lines[8].substr(0, 76), rowText(rows[1]));
  EXPECT_EQ(printer.lines[9], blanks(79));
  schedule::ScheduleTotals two;
  two.add(rows[0]);
  two.add(rows[1]);
  EXPECT_EQ(printer.lines[57].substr(0, 16), "Cumulative Total");
  EXPECT_EQ(printer.lines[57].substr(22, 12), decimal::kAmountMask.format(two.payment));
  EXPECT_EQ(printer.lines[57].substr(36, 12), decimal::kAmountMask.format(two.interest));
  EXPECT_EQ(printer.lines[57].substr(64, 12), decimal::kAmountMask.format(rows[1].balance));
}

// Esc, Up and PgUp while printing are read and ignored. The whole report prints and the form still
// ends with Restart.
TEST_F(AmortizationOutput, EscOrUpPressedWhilePrintingStillRestarts) {
  mortgage("001000000", "06000", "01", 'M');
  for (std::string_view key : {"<Esc>", "<Up>", "<PgUp>"}) {
    SCOPED_TRACE(key);
    MemoryConsole console(
        ui::keys("P<Enter>" + std::string(kFeb15) + "<Enter><Enter>S<Enter>" + std::string(key)));
    EXPECT_EQ(run(console), ui::FormEnd::Restart);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(printer.lines.size(), 120u);  // the whole report all the same
  }
}

// With a printer command that never read, the screen used to freeze: F1 did nothing
// until the command ended. F1 now stops the report at once and the outcome says so.
TEST_F(AmortizationOutput, F1StopsAReportToATargetThatDoesNotRead) {
  // A printer that never takes its input, reached through a piped command target.
  mortgage("001000000", "06000", "02", 'M');
  schedule::test::SlowPrinter stuck(schedule::test::SlowPrinter::kNever);
  Services stuckServices{.dateRoutine = dateRoutine,
                         .calendar = calendar,
                         .printer = stuck,
                         .printerTarget = "|sleep 30"};
  // 'x' is read and dropped while the report waits; F1 stops it.
  MemoryConsole console(ui::keys("P<Enter>" + std::string(kFeb15) + "<Enter><Enter>S<Enter>x<F1>"));
  // F1 during the waits ends the report at once: one abandon after two waits, still a Restart,
  // with a not-printed outcome.
  EXPECT_EQ(runAmortizationOutput(console, state, kMortgageProfile, stuckServices),
            ui::FormEnd::Restart);
  EXPECT_EQ(console.keysLeft(), 0u);
  EXPECT_EQ(stuck.abandons, 1);
  EXPECT_EQ(stuck.waits, 2);
  EXPECT_EQ(console.textAt({24, 6}, 40), "Please Wait...Report Is Being Printed...");
  EXPECT_EQ(state.printOutcome,
            "Report not printed: the printer was stopped before it took the whole report");
}

// The factory reads the "fail:" prefix and builds a printer whose open fails with the rest as its
// message; the outcome is "Report not printed: " followed by that message.
TEST_F(AmortizationOutput, PrinterThatCannotOpenIsToldOnceOnTheNextScreen) {
  mortgage("001000000", "06000", "01", 'M');
  const std::string path = "/nonexistent/report.txt";
  schedule::test::RecordingPrinters printers;
  const auto broken =
      printers.factory()("fail:cannot open printer \"" + path + "\": No such file or directory");
  Services brokenServices{
      .dateRoutine = dateRoutine, .calendar = calendar, .printer = *broken, .printerTarget = path};
  MemoryConsole console(ui::keys("P<Enter>" + std::string(kFeb15) + "<Enter><Enter>S<Enter>"));
  EXPECT_EQ(runAmortizationOutput(console, state, kMortgageProfile, brokenServices),
            ui::FormEnd::Restart);
  const std::string outcome =
      "Report not printed: cannot open printer \"" + path + "\": No such file or directory";
  EXPECT_EQ(state.printOutcome, outcome);

  // The next calculation keeps the line until its form has been drawn; the
  // whole outcome stands at the foot of the screen, wrapped at a blank, where
  // it used to be cut at column 80 and lose the end of its reason.
  state.startCycle();
  console.clear();
  showPrintOutcome(console, state);
  EXPECT_EQ(console.textAt({24, 1}, 39), "Report not printed: cannot open printer");
  EXPECT_EQ(console.textAt({25, 1}, 12), "or directory");
  EXPECT_EQ(console.roleAt({25, 1}), Role::Note);
  EXPECT_TRUE(state.printOutcome.empty());
  console.clear();
  showPrintOutcome(console, state);  // shown once only
  EXPECT_EQ(console.lineText(25), blanks(80));

  // A terminal of 24 lines has no line 25: the outcome ends on its last line.
  state.printOutcome = outcome;
  MemoryConsole short24({}, 24);
  showPrintOutcome(short24, state);
  EXPECT_EQ(short24.textAt({23, 1}, 39), "Report not printed: cannot open printer");
  EXPECT_EQ(short24.textAt({24, 1}, 12), "or directory");
}

// ------------------------------------------------------- the whole program

// 10,000.00 at 6.000 % over one year, monthly, the suggested payment kept and
// no balance count: twelve payments.
constexpr std::string_view kMortgageToPrompt = "10000<Enter>6<Enter>1<Enter>M<Enter><Enter><Enter>";

// Keys a whole calculation, then displays its single page: one Enter passes the continue prompt
// and the next ends the display. The next calculation's date prompt shows the first date.
TEST_F(AmortizationOutput, WholeProgramDisplaysToTheEndAndOffersTheDateAgain) {
  const std::string display = std::string(kMortgageToPrompt) + "D<Enter>" + std::string(kFeb15);
  MemoryConsole console(
      ui::keys(display + "<Enter><Enter>" + std::string(kMortgageToPrompt) + "D<Enter>"));
  EXPECT_THROW(calculator::run(console, kMortgageProfile, services), ui::ScriptExhausted);
  // The second calculation: its date prompt offers the first one's date.
  EXPECT_EQ(console.textAt({18, 62}, 10), "02/15/2027");
  EXPECT_EQ(console.textAt({3, 9}, 28), "Principal Amount of Mortgage");
  EXPECT_EQ(console.bells(), 0);

  MemoryConsole leaving(ui::keys(display + "<Enter><Enter><Esc>"));
  // Esc at the new blank form ends the program, and the run returns 0.
  EXPECT_EQ(calculator::run(leaving, kMortgageProfile, services), 0);
  EXPECT_EQ(leaving.keysLeft(), 0u);
}

TEST_F(AmortizationOutput, WholeProgramPrintsAndTellsWhereOnTheNextForm) {
  MemoryConsole console(ui::keys(std::string(kMortgageToPrompt) + "P<Enter>" + std::string(kFeb15) +
                                 "<Enter><Enter>S<Enter>"));
  EXPECT_THROW(calculator::run(console, kMortgageProfile, services), ui::ScriptExhausted);
  ASSERT_EQ(printer.lines.size(), 120u);
  // The twelfth row lands at index 18 (7 + 11), and index 19 is blank.
  EXPECT_EQ(printer.lines[18].substr(0, 19), "Jan. 15, 2028    12");  // the last of twelve
  EXPECT_EQ(printer.lines[19], blanks(79));
  EXPECT_EQ(console.textAt({25, 1}, 28), "Report printed to report.txt");
  EXPECT_EQ(console.textAt({1, 25}, 29), "CANADIAN MORTGAGE CALCULATION");  // a blank form
  EXPECT_EQ(console.textAt({3, 62}, 9), blanks(9));
}

}  // namespace
}  // namespace calculator
