#include "calculator/calculator_screens.hpp"
#include "calculator/profile.hpp"
#include "calculator/schedule_screens.hpp"

namespace calculator {

const CalculatorProfile kMortgageProfile = {
    .program = "NESTCALC",
    .title = "CANADIAN MORTGAGE CALCULATION",
    .compounding = finance::Compounding::SemiAnnual,
    .asksPaymentPeriod = true,
    .offersSuggestedPayment = true,
    .reportHeading = "CANADIAN MORTGAGE CALCULATION ",
    .screens = &kMortgageScreens,
    .amortization = &kMortgageAmortizationScreens,
};

}  // namespace calculator
