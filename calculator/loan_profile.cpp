/*
 * Sets up the loan calculator's profile: monthly compounding, no payment period question and no
 * suggested payment, with the loan title, report heading, input screens and amortization screens.
 */
#include "calculator/loan_screens.hpp"
#include "calculator/profile.hpp"
#include "calculator/schedule_screens.hpp"
#include "schedule/report.hpp"

namespace calculator {

const calculator::CalculatorProfile kLoanProfile = {
    .program = "DEBTCALC",
    .title = kLoanTitle,
    .compounding = finance::Compounding::Monthly,
    .asksPaymentPeriod = false,
    .offersSuggestedPayment = false,
    .reportHeading = schedule::kLoanReportHeading,
    .screens = &kLoanScreens,
    .amortization = &calculator::kLoanAmortizationScreens,
};

}  // namespace calculator
