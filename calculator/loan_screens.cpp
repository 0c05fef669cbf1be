#include "calculator/loan_screens.hpp"

#include "calculator/profile.hpp"

namespace calculator {

// The loan form has no period question, so its lines stand higher.
constexpr int kLoanPaymentLines = 9;
constexpr int kLoanBalanceLine = 13;

namespace {

using Go = CalculatorGo;
using Step = CalculatorStep;

// The loan's questions: the terms are complete with the years.
constexpr CalculatorRow kLoanForm[] = {
    kPrincipalRow,
    kRateRow,
    kYearsRow,
    kCalculationRow,
    {.id = Step::Payment,
     .at = paymentEntryAt(kLoanPaymentLines),
     .format = kPointedAmountEntry,
     .entry = entry<&CalculatorState::paymentEntry>,
     .keys = &ui::kDownRefusedIntents,
     .check = paymentRefusal,
     .accept = settlePayment,
     .upErases = {9, 11},
     .up = Go::to(Step::Years)},
    // Up at the balance count: the calculation is redone and the payment entered anew.
    {.id = Step::BalanceCount,
     .at = balanceCountAt(kLoanBalanceLine),
     .format = kCountEntry,
     .entry = entry<&CalculatorState::balanceCount>,
     .keys = &ui::kDownRefusedIntents,
     .arrive = askBalanceAgain,
     .check = balanceCountRefusal,
     .accept = showBalance,
     .upErases = {13, 15},
     .up = Go::to(Step::Calculation)},
    kOutputRow,
};

}  // namespace

const calculator::CalculatorScreens kLoanScreens = {
    .inputForm = calculator::inputFormFor(
        {.titleColumn = 27,
         .title = calculator::kLoanTitle,
         .principalLabel = "Principal Amount of Loan  .......................",
         .rateLabel = "Annual Interest Rate (5% -30%)  .................",
         .asksPeriod = false}),
    // The entry sentence ends "... press ENTER to use Calculated Payments".
    .paymentLines =
        calculator::paymentLinesAt(kLoanPaymentLines, kPointedAmountEntry, "Calculated Payments"),
    .balanceQuestion = calculator::balanceQuestionAt(kLoanBalanceLine),
    .balanceAnswer = calculator::balanceAnswerAt(kLoanBalanceLine),
    .beforeBalanceBlanks = {13, 17},
    .form = kLoanForm,
};

}  // namespace calculator
