/*
 * Lays out the loan calculator's input form and payment lines as erase, text and field items drawn
 * from CalculatorState, and gives the screen position and format of each value the flow reads.
 * Each field's show function formats its state value with the FieldFormat of the matching entry
 * further down. The back entries name the flow step resumed on going back from the payment entry
 * and the balance-count entry.
 */
#include "debtcalc/loan_screens.hpp"

#include <string>

#include "core/edit_mask.hpp"

namespace debtcalc {
namespace {

using core::EraseScreen;
using core::FieldFormat;
using core::Role;
using core::Text;
using nestcalc::CalculatorState;
using nestcalc::FlowStep;
using Field = core::Field<CalculatorState>;

// The form's field widths follow these formats: 9 columns for the principal, 5 for the rate, 2 for
// the years.
constexpr FieldFormat kAmountEntry = FieldFormat::digits(7, 2);
// The loan's payment field is one column wider: the amount is shown with its point.
constexpr FieldFormat kPaymentEntry = FieldFormat::digits(7, 2, FieldFormat::Display::WithPoint);
constexpr FieldFormat kRateEntry = FieldFormat::digits(2, 3);
constexpr FieldFormat kYearsEntry = FieldFormat::digits(2, 0);
constexpr FieldFormat kCountEntry = FieldFormat::digits(4, 0);

}  // namespace

// Each input field must sit where its entry below does: the principal at 3,62, the rate at 5,66,
// the years at 7,70 and the payment at 10,62. The period entry is placed at 0,0, matching a
// profile whose asksPaymentPeriod is false.
const nestcalc::CalculatorScreens kLoanScreens = {
    .inputForm =
        {
            EraseScreen{},
            Field{.at = {1, 1},
                  .width = 13,
                  .value = &CalculatorState::todayText,
                  .role = Role::Note},
            Text{{1, 27}, "CANADIAN LOAN CALCULATION", Role::Title},
            Field{.at = {1, 70},
                  .width = 9,
                  .value = &CalculatorState::todaySecond,
                  .role = Role::Note},
            Text{{3, 9}, "Principal Amount of Loan  .......................", Role::Label},
            Field{.at = {3, 62},
                  .width = 9,
                  .role = Role::Plain,
                  .show =
                      [](const CalculatorState& s) {
                        // Uses kAmountEntry, the same format as the principal entry, so the value
                        // reads the same while it is keyed and when it is redrawn.
                        return core::showField(kAmountEntry, s.principal);
                      }},
            Text{{5, 9}, "Annual Interest Rate (5% -30%)  .................", Role::Label},
            Field{.at = {5, 66},
                  .width = 5,
                  .role = Role::Plain,
                  .show =
                      [](const CalculatorState& s) { return core::showField(kRateEntry, s.rate); }},
            Text{{7, 9}, "Amortization Period in Years  ...................", Role::Label},
            Field{
                .at = {7, 70},
                .width = 2,
                .role = Role::Plain,
                .show =
                    [](const CalculatorState& s) { return core::showField(kYearsEntry, s.years); }},
            Text{{23, 1}, "<Esc>Exit To MAIN MENU <CtrlEnd>Erase Entry", Role::Note},
            Text{{23, 45}, "<F2>Calendar", Role::Note},
            Text{{24, 1}, "<↓↑>Correct Entries <PgUp>Restart Calculation", Role::Note},
        },
    .paymentLines =
        {
            Text{{9, 9}, "Calculated Payments  ............................", Role::Label},
            Field{.at = {9, 60},
                  .width = 12,
                  .role = Role::Result,
                  .show =
                      [](const CalculatorState& s) {
                        // The calculated payment is a result shown through the shared amount mask
                        // in 12 columns, not through an entry format.
                        return core::kAmountMask.format(s.payments.calculatedPayment);
                      }},
            Text{{10, 9}, "Enter your payment or press ENTER to use  .......", Role::Label},
            Field{.at = {10, 62},
                  .width = 10,
                  .role = Role::Plain,
                  .show =
                      [](const CalculatorState& s) {
                        // Uses kPaymentEntry, so the keyed payment appears with its point, unlike
                        // the principal.
                        return core::showField(kPaymentEntry, s.paymentEntry);
                      }},
            Text{{11, 31}, "Calculated Payments", Role::Label},
        },
    .balanceQuestion = nestcalc::balanceQuestionAt(13),
    .balanceAnswer = nestcalc::balanceAnswerAt(13),
    .principal = {{3, 62}, kAmountEntry},
    .rate = {{5, 66}, kRateEntry},
    .years = {{7, 70}, kYearsEntry},
    .period = {{0, 0}, FieldFormat::text(1)},
    .payment = {{10, 62}, kPaymentEntry},
    .balanceCount = {{13, 68}, kCountEntry},
    .periodEntryBlanks = {},
    .beforeBalanceBlanks = {13, 17},
    .backFromPayment = {{9, 11}, FlowStep::Years},
    // The calculation is redone and the payment entered anew.
    .backFromBalanceCount = {{13, 15}, FlowStep::Calculation},
};

}  // namespace debtcalc
