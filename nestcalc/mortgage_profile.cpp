/*
 * Sets the mortgage calculator's profile: compounding twice a year, the payment period asked, a
 * suggested payment offered, and its calculation and amortization screens.
 */
#include "nestcalc/mortgage_profile.hpp"

#include "nestcalc/calculator_screens.hpp"
#include "nestcalc/schedule_screens.hpp"

namespace nestcalc {

const CalculatorProfile kMortgageProfile = {
    .program = "NESTCALC",
    .title = "CANADIAN MORTGAGE CALCULATION",
    .compoundingPerYear = 2,
    .asksPaymentPeriod = true,
    .offersSuggestedPayment = true,
    .reportHeading = "CANADIAN MORTGAGE CALCULATION ",
    .screens = &kMortgageScreens,
    .amortization = &kMortgageAmortizationScreens,
};

}  // namespace nestcalc
