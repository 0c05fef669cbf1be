/*
 * Sets up the loan calculator for the shared calculator flow: twelve compoundings a year, no
 * payment-period question, no suggested payment, and the loan and amortization screens.
 */
#include "debtcalc/loan_profile.hpp"

#include "debtcalc/loan_screens.hpp"
#include "nestcalc/schedule_screens.hpp"

namespace debtcalc {

const nestcalc::CalculatorProfile kLoanProfile = {
    .program = "DEBTCALC",
    .title = "CANADIAN LOAN CALCULATION",
    .compoundingPerYear = 12,
    .asksPaymentPeriod = false,
    .offersSuggestedPayment = false,
    .reportHeading = "CANADIAN LOAN CALCULATION     ",
    .screens = &kLoanScreens,
    .amortization = &nestcalc::kLoanAmortizationScreens,
};

}  // namespace debtcalc
