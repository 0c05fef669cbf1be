#include "calculator/loan_screens.hpp"
#include "calculator/profile.hpp"
#include "calculator/schedule_screens.hpp"

namespace calculator {

const calculator::CalculatorProfile kLoanProfile = {
    .program = "DEBTCALC",
    .title = "CANADIAN LOAN CALCULATION",
    .compounding = finance::Compounding::Monthly,
    .asksPaymentPeriod = false,
    .offersSuggestedPayment = false,
    .reportHeading = "CANADIAN LOAN CALCULATION     ",
    .screens = &kLoanScreens,
    .amortization = &calculator::kLoanAmortizationScreens,
};

}  // namespace calculator
