/*
 * Builds the amortization output screens of both calculators as data, and draws the parts of a
 * schedule page that change from page to page. makeAmortizationScreens assembles the output
 * prompt, the continue prompt and the page heading from one layout; only the title, its column and
 * the starting-date prompt vary. The two namespace constants are built from it when the program
 * starts. The heading's figures are read from CalculatorState by the small show functions each
 * time the block is drawn. The per-page functions put balances, rows and totals at the printed
 * report's own columns, so the screen and the print line up.
 */
#include "calculator/schedule_screens.hpp"

#include <array>

#include "calculator/profile.hpp"
#include "decimal/edit_mask.hpp"
#include "schedule/report.hpp"

namespace calculator {
namespace {

using ui::EraseLine;
using ui::EraseScreen;
using ui::Role;
using ui::Text;
using Field = ui::Field<CalculatorState>;

// Clearing a line writes 80 blanks in the blank role, as every screen does.
const std::string kBlankLine(ui::Console::kColumns, ' ');

// A Text of the full 80 columns from column 1; kBlankLine is defined above it in this file, so it
// is already built when the screen constants below use it.
Text blankLine(int line) { return Text{{line, 1}, kBlankLine, Role::Blank}; }

// Each show function turns the held state into one field's text when the block is drawn. The
// principal and the rate are held as keyed digits, so they are converted to decimals here and then
// edited through their masks.
std::string principalShown(const CalculatorState& s) {
  return decimal::kDollarAmountMask.format(decimal::Money::fromDigits(s.principal));
}
std::string rateShown(const CalculatorState& s) {
  return decimal::kRateMask.format(decimal::Rate::fromDigits(s.rate));
}
std::string yearsShown(const CalculatorState& s) {
  return decimal::kYearsMask.format(s.terms().years);
}
std::string periodWordShown(const CalculatorState& s) { return std::string(s.payments.periodWord); }
std::string rateFactorShown(const CalculatorState& s) {
  return decimal::kRateFactorMask.format(s.payments.periodRateFactor);
}
std::string calculatedPaymentShown(const CalculatorState& s) {
  return decimal::kDollarAmountMask.format(s.payments.calculatedPayment);
}

// The schedule's columns are the printed report's own.
using schedule::kAmountColumns;
using schedule::kHeadingColumns;
using schedule::kHeadingLower;
using schedule::kHeadingUpper;
using schedule::kNumberColumn;

// Puts the caption at column 1 in the label role, then the four totals in the result role. The
// array order (payment, interest, principal, balance) must match the order of kAmountColumns, or a
// total lands under the wrong heading.
void showTotalsLine(ui::Console& console, int line, std::string_view caption,
                    const schedule::ScheduleTotals& totals) {
  console.put({line, 1}, caption, Role::Label);
  const std::array<decimal::Working, 4> amounts = {totals.payment, totals.interest,
                                                   totals.principal, totals.balance};
  for (std::size_t k = 0; k < amounts.size(); ++k) {
    console.put({line, kAmountColumns[k]}, decimal::kAmountMask.format(amounts[k]), Role::Result);
  }
}

}  // namespace

AmortizationScreens makeAmortizationScreens(std::string_view title, int titleColumn,
                                            std::string_view startingDatePrompt) {
  AmortizationScreens s;
  s.outputPrompt = {
      blankLine(18),
      blankLine(19),
      blankLine(20),
      blankLine(21),
      blankLine(22),
      Text{{17, 9}, "(P)rint or (D)isplay Amortization  ..............", Role::Label},
      Field{.at = kOutputChoiceAt, .width = 1, .value = &CalculatorState::amortizationChoice},
  };
  s.startingDatePrompt = startingDatePrompt;
  // A single blank at kContinueAt clears the spot where the cursor waits; no field is read there.
  s.continuePrompt = {
      Text{{20, 9}, "Press <Esc>To Cancel or <◄╝>To Continue  ........", Role::Label},
      Text{kContinueAt, " ", Role::Plain},
  };
  s.pageHeading = {
      EraseScreen{},
      Field{.at = {1, 1}, .width = 13, .value = &CalculatorState::todayText, .role = Role::Note},
      Text{{1, titleColumn}, title, Role::Title},
      Field{.at = {1, 70}, .width = 9, .value = &CalculatorState::todaySecond, .role = Role::Note},
  };
  // The figures are given in the order of schedule::kTermsLine: principal, rate, years, period
  // word.
  addTermsLine(s.pageHeading, {principalShown, rateShown, yearsShown, periodWordShown});
  s.pageHeading.insert(
      s.pageHeading.end(),
      {
          Text{{3, 1}, "Rate Factor:", Role::Label},
          Field{.at = {3, 14}, .width = 12, .role = Role::Result, .show = rateFactorShown},
          Text{{3, 28}, "Calculated Payment:", Role::Label},
          Field{.at = {3, 48}, .width = 13, .role = Role::Result, .show = calculatedPaymentShown},
      });
  // The column headings take two lines, 4 and 5. Both loops are bounded by kHeadingColumns, so
  // kHeadingUpper and kHeadingLower need at least as many entries.
  for (std::size_t k = 0; k < kHeadingColumns.size(); ++k) {
    s.pageHeading.push_back(Text{{4, kHeadingColumns[k]}, kHeadingUpper[k], Role::Label});
  }
  for (std::size_t k = 0; k < kHeadingColumns.size(); ++k) {
    s.pageHeading.push_back(Text{{5, kHeadingColumns[k]}, kHeadingLower[k], Role::Label});
  }
  return s;
}

// The loan title is four columns shorter and stands two columns further
// right, so both titles are centred over the same middle.
const AmortizationScreens kMortgageAmortizationScreens = makeAmortizationScreens(
    kMortgageTitle, 25, "Mortgage Starting Date (MM/DD/YYYY) .............");
const AmortizationScreens kLoanAmortizationScreens =
    makeAmortizationScreens(kLoanTitle, 27, "Loan Starting Date (MM/DD/YYYY)  ................");

// Goes under the fourth amount column, the balance column.
void showOpeningBalance(ui::Console& console, const decimal::Working& balance) {
  console.put({kOpeningBalanceLine, kAmountColumns[3]}, decimal::kAmountMask.format(balance),
              Role::Result);
}

// Rows use the plain role, while the totals lines use the result role. The date text is fitted to
// 13 columns so it cannot run into the number column.
void showScheduleRow(ui::Console& console, int line, const schedule::ScheduleRow& row) {
  console.put({line, 1}, ui::fitToWidth(row.dateText, 13), Role::Plain);
  console.put({line, kNumberColumn}, decimal::kCountMask.format(row.number), Role::Plain);
  const std::array<decimal::Working, 4> amounts = {row.payment, row.interest, row.principal,
                                                   row.balance};
  for (std::size_t k = 0; k < amounts.size(); ++k) {
    console.put({line, kAmountColumns[k]}, decimal::kAmountMask.format(amounts[k]), Role::Plain);
  }
}

// The three lines are erased from column 1 before writing. Otherwise shorter figures or a shorter
// caption on a later page would leave characters of the previous page showing.
void showPageTotals(ui::Console& console, const schedule::ScheduleTotals& page,
                    const schedule::ScheduleTotals& cumulative) {
  console.eraseLine(kPageTotalLine, 1);
  console.eraseLine(kCumulativeLine, 1);
  console.eraseLine(kPageKeyLine, 1);
  showTotalsLine(console, kPageTotalLine, "Total", page);
  showTotalsLine(console, kCumulativeLine, "Cumulative Total", cumulative);
  console.put({kPageKeyLine, 4}, "<Esc>Exit To MAIN MENU <PgUp>Restart Calculation", Role::Note);
  console.put({kPageKeyLine, 53}, "<F2>Calendar <◄╝>Continue", Role::Note);
}

}  // namespace calculator
