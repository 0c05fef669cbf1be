/*
 * Builds the mortgage calculator's screens as data: blocks of text and fields, each field
 * formatting part of CalculatorState, plus the table of questions the form runs. The block
 * builders take a line number, so the balance and payment blocks keep the same columns wherever a
 * calculator places them. Entry positions come from the header's shared constants, so a block
 * draws a field at the same place its question row asks for it. kMortgageScreens gathers the
 * blocks, the blanked line range and the question table into one CalculatorScreens.
 */
#include "calculator/calculator_screens.hpp"

#include <string>

#include "calculator/profile.hpp"
#include "decimal/edit_mask.hpp"

namespace calculator {
namespace {

using ui::EraseLine;
using ui::EraseScreen;
using ui::FieldFormat;
using ui::Role;
using ui::Text;
using Field = ui::Field<CalculatorState>;

// A field of '*' as wide as a mask, shown in place of a figure that has no value, so the column
// keeps its width.
std::string stars(int width) { return std::string(static_cast<std::size_t>(width), '*'); }

// Field::show is a plain function, so the two looks of the payment entry are two functions.
std::string showPaymentEntry(const CalculatorState& s) {
  // Field::show takes a plain function, so each entry format needs its own named function and
  // cannot capture the format in a lambda.
  return ui::showField(kAmountEntry, s.paymentEntry);
}
std::string showPointedPaymentEntry(const CalculatorState& s) {
  return ui::showField(kPointedAmountEntry, s.paymentEntry);
}

}  // namespace

// The count shown is N, or the payoff count when the debt is repaid sooner.
std::string shownCount(const CalculatorState& state) {
  // Unlike the figures below, the count is not optional, so it is always formatted and never
  // starred.
  return decimal::kCountMask.format(state.balanceSummary.count);
}
std::string shownYears(const CalculatorState& state) {
  const auto& years = state.balanceSummary.years;
  // With no payoff the years are empty and the field shows stars of kSmallCountMask's width
  // instead of a number.
  return years ? decimal::kSmallCountMask.format(*years) : stars(decimal::kSmallCountMask.width());
}
std::string shownMonths(const CalculatorState& state) {
  const auto& months = state.balanceSummary.months;
  return months ? decimal::kSmallCountMask.format(*months)
                : stars(decimal::kSmallCountMask.width());
}
std::string shownTotalPaid(const CalculatorState& state) {
  const auto& total = state.balanceSummary.totalPaid;
  // Total paid is empty when the payment never repays the debt; the stars then fill the whole
  // amount width.
  return total ? decimal::kAmountMask.format(*total) : stars(decimal::kAmountMask.width());
}
std::string shownTotalInterest(const CalculatorState& state) {
  const auto& total = state.balanceSummary.totalInterest;
  return total ? decimal::kAmountMask.format(*total) : stars(decimal::kAmountMask.width());
}

// The question first erases its own line, so anything left there from an earlier answer is gone
// before the label and the count entry are drawn.
CalculatorBlock balanceQuestionAt(int line) {
  return {
      EraseLine{.line = line},
      Text{{line, 9}, "Calculate Balance after how many payments?  .....", Role::Label},
      Field{
          .at = balanceCountAt(line),
          .width = 4,
          .role = Role::Plain,
          .show =
              [](const CalculatorState& s) { return ui::showField(kCountEntry, s.balanceCount); }},
  };
}

// The answer uses three lines: the balance on `line`, the principal and interest split with years
// and months on `line` + 1, and the totals on `line` + 2. Only `line` itself is erased here, so
// the answer overwrites the question it answers.
CalculatorBlock balanceAnswerAt(int line) {
  const int prin = line + 1;
  const int total = line + 2;
  return {
      EraseLine{.line = line},
      Text{{line, 9}, "Balance after", Role::Label},
      Field{.at = {line, 23}, .width = 4, .role = Role::Result, .show = shownCount},
      Text{{line, 28}, "payments  ....................", Role::Label},
      Field{.at = {line, 60},
            .width = 12,
            .role = Role::Result,
            .show =
                [](const CalculatorState& s) {
                  // The balance and the principal and interest paid are always formatted; only the
                  // payoff figures can show stars.
                  return decimal::kAmountMask.format(s.balanceSummary.balance);
                }},
      Text{{prin, 9}, "[", Role::Label},
      Text{{prin, 10}, "Prin=", Role::SummaryLabel},
      Field{.at = {prin, 15},
            .width = 12,
            .role = Role::Result,
            .show =
                [](const CalculatorState& s) {
                  return decimal::kAmountMask.format(s.balanceSummary.principalPaid);
                }},
      Text{{prin, 28}, "Int=", Role::SummaryLabel},
      Field{.at = {prin, 32},
            .width = 12,
            .role = Role::Result,
            .show =
                [](const CalculatorState& s) {
                  return decimal::kAmountMask.format(s.balanceSummary.interestPaid);
                }},
      Text{{prin, 45}, "Yr=", Role::SummaryLabel},
      Field{.at = {prin, 48}, .width = 2, .role = Role::Result, .show = shownYears},
      Text{{prin, 51}, "Mon=", Role::SummaryLabel},
      Field{.at = {prin, 55}, .width = 2, .role = Role::Result, .show = shownMonths},
      Text{{prin, 57}, "]", Role::Label},
      Text{{total, 9}, "[", Role::Label},
      Text{{total, 10}, "Total Paid=", Role::SummaryLabel},
      Field{.at = {total, 21}, .width = 12, .role = Role::Result, .show = shownTotalPaid},
      Text{{total, 35}, "Total Int=", Role::SummaryLabel},
      Field{.at = {total, 45}, .width = 12, .role = Role::Result, .show = shownTotalInterest},
      Text{{total, 57}, "]", Role::Label},
  };
}

// The form starts by erasing the whole screen. Today's two texts are drawn straight from their
// state members, and each entry is drawn through showField with the same format its question row
// uses.
CalculatorBlock inputFormFor(const FormTexts& texts) {
  CalculatorBlock form = {
      EraseScreen{},
      Field{.at = {1, 1}, .width = 13, .value = &CalculatorState::todayText, .role = Role::Note},
      Text{{1, texts.titleColumn}, texts.title, Role::Title},
      Field{.at = {1, 70}, .width = 9, .value = &CalculatorState::todaySecond, .role = Role::Note},
      Text{{3, 9}, texts.principalLabel, Role::Label},
      Field{.at = kFormPrincipalAt,
            .width = 9,
            .role = Role::Plain,
            .show =
                [](const CalculatorState& s) { return ui::showField(kAmountEntry, s.principal); }},
      Text{{5, 9}, texts.rateLabel, Role::Label},
      Field{.at = kFormRateAt,
            .width = 5,
            .role = Role::Plain,
            .show = [](const CalculatorState& s) { return ui::showField(kRateEntry, s.rate); }},
      Text{{7, 9}, "Amortization Period in Years  ...................", Role::Label},
      Field{.at = kFormYearsAt,
            .width = 2,
            .role = Role::Plain,
            .show = [](const CalculatorState& s) { return ui::showField(kYearsEntry, s.years); }},
  };
  if (texts.asksPeriod) {
    form.push_back(Text{{9, 9}, "Payment Period - (W)eekly     (M)onthly  ........", Role::Label});
    form.push_back(Field{
        .at = kFormPeriodAt, .width = 1, .value = &CalculatorState::period, .role = Role::Plain});
    form.push_back(Text{{10, 26}, "(B)i-weekly  (S)emi-monthly", Role::Label});
  }
  // The key help is added after the optional period lines, so both calculators end their form the
  // same way.
  form.push_back(Text{{23, 1}, "<Esc>Exit To MAIN MENU <CtrlEnd>Erase Entry", Role::Note});
  form.push_back(Text{{23, 45}, "<F2>Calendar", Role::Note});
  form.push_back(Text{{24, 1}, "<↓↑>Correct Entries <PgUp>Restart Calculation", Role::Note});
  return form;
}

CalculatorBlock paymentLinesAt(int line, const ui::FieldFormat& paymentEntry,
                               std::string_view closingText) {
  // The payment entry's look is chosen once, here. A WithPoint format picks the pointed show
  // function, and the field width also comes from the format, so the pointed entry is one column
  // wider.
  const bool withPoint = paymentEntry.display == FieldFormat::Display::WithPoint;
  return {
      Text{{line, 9}, "Calculated Payments  ............................", Role::Label},
      Field{.at = {line, 60},
            .width = 12,
            .role = Role::Result,
            .show =
                [](const CalculatorState& s) {
                  // The calculated payment stays on screen whatever the user enters below it.
                  return decimal::kAmountMask.format(s.payments.calculatedPayment);
                }},
      Text{{line + 1, 9}, "Enter your payment or press ENTER to use  .......", Role::Label},
      Field{.at = paymentEntryAt(line),
            .width = paymentEntry.width(),
            .role = Role::Plain,
            .show = withPoint ? showPointedPaymentEntry : showPaymentEntry},
      Text{{line + 2, 31}, closingText, Role::Label},
  };
}

// The mortgage form's payment lines and balance question start on these lines.
constexpr int kMortgagePaymentLines = 11;
// With the payment lines at 11, "Calculated Payments" stands on 11, the entry at
// paymentEntryAt(11) = {12, 62} and the closing text on 13, so the balance question follows on 14.
// The period row's clears {11, 14} and beforeBalanceBlanks {14, 17} write these numbers as
// literals and do not follow a change to the constants.
constexpr int kMortgageBalanceLine = 14;

namespace {

using Go = CalculatorGo;
using Step = CalculatorStep;

// The mortgage's questions. Up from the payment or the balance count goes back
// to the period letter, which blanks the payment lines each time it is asked;
// accepting the letter again recalculates.
constexpr CalculatorRow kMortgageForm[] = {
    kPrincipalRow,
    kRateRow,
    kYearsRow,
    {.id = Step::Period,
     .at = kFormPeriodAt,
     .format = kPeriodEntry,
     .entry = entry<&CalculatorState::period>,
     .clears = {11, 14},
     .check = periodRefusal,
     .accept = takePeriod},
    kCalculationRow,
    {.id = Step::Payment,
     .at = paymentEntryAt(kMortgagePaymentLines),
     .format = kAmountEntry,
     .entry = entry<&CalculatorState::paymentEntry>,
     .keys = &ui::kDownRefusedIntents,
     .check = paymentRefusal,
     .accept = settlePayment,
     .up = Go::to(Step::Period)},
    {.id = Step::BalanceCount,
     .at = balanceCountAt(kMortgageBalanceLine),
     .format = kCountEntry,
     .entry = entry<&CalculatorState::balanceCount>,
     .keys = &ui::kDownRefusedIntents,
     .arrive = askBalanceAgain,
     .check = balanceCountRefusal,
     .accept = showBalance,
     .up = Go::to(Step::Period)},
    kOutputRow,
};

}  // namespace

const CalculatorScreens kMortgageScreens = {
    .inputForm =
        inputFormFor({.titleColumn = 25,
                      .title = kMortgageTitle,
                      .principalLabel = "Principal Amount of Mortgage  ...................",
                      .rateLabel = "Annual Interest Rate (5% - 30%)  ................",
                      .asksPeriod = true}),
    .paymentLines = paymentLinesAt(kMortgagePaymentLines, kAmountEntry, "Suggested Payments"),
    .balanceQuestion = balanceQuestionAt(kMortgageBalanceLine),
    .balanceAnswer = balanceAnswerAt(kMortgageBalanceLine),
    .beforeBalanceBlanks = {14, 17},
    .form = kMortgageForm,
};

}  // namespace calculator
