#include "calculator/loan_screens.hpp"

#include "calculator/profile.hpp"

namespace calculator {
namespace {

using calculator::FlowStep;
using ui::FieldFormat;

constexpr FieldFormat kAmountEntry = FieldFormat::digits(7, 2);
// The loan's payment field is one column wider: the amount is shown with its point.
constexpr FieldFormat kPaymentEntry = FieldFormat::digits(7, 2, FieldFormat::Display::WithPoint);
constexpr FieldFormat kRateEntry = FieldFormat::digits(2, 3);
constexpr FieldFormat kYearsEntry = FieldFormat::digits(2, 0);
constexpr FieldFormat kCountEntry = FieldFormat::digits(4, 0);

}  // namespace

// The loan form has no period question, so its lines stand higher.
constexpr int kLoanPaymentLines = 9;
constexpr int kLoanBalanceLine = 13;

const calculator::CalculatorScreens kLoanScreens = {
    .inputForm = calculator::inputFormFor(
        {.titleColumn = 27,
         .title = calculator::kLoanTitle,
         .principalLabel = "Principal Amount of Loan  .......................",
         .rateLabel = "Annual Interest Rate (5% -30%)  .................",
         .asksPeriod = false}),
    // The entry sentence ends "... press ENTER to use Calculated Payments".
    .paymentLines =
        calculator::paymentLinesAt(kLoanPaymentLines, kPaymentEntry, "Calculated Payments"),
    .balanceQuestion = calculator::balanceQuestionAt(kLoanBalanceLine),
    .balanceAnswer = calculator::balanceAnswerAt(kLoanBalanceLine),
    .principal = {calculator::kFormPrincipalAt, kAmountEntry},
    .rate = {calculator::kFormRateAt, kRateEntry},
    .years = {calculator::kFormYearsAt, kYearsEntry},
    .period = {{0, 0}, FieldFormat::text(1)},
    .payment = {calculator::paymentEntryAt(kLoanPaymentLines), kPaymentEntry},
    .balanceCount = {calculator::balanceCountAt(kLoanBalanceLine), kCountEntry},
    .periodEntryBlanks = {},
    .beforeBalanceBlanks = {13, 17},
    .backFromPayment = {{9, 11}, FlowStep::Years},
    // The calculation is redone and the payment entered anew.
    .backFromBalanceCount = {{13, 15}, FlowStep::Calculation},
};

}  // namespace calculator
