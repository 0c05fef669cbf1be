/*
 * Sets up the mortgage calculator's profile: semi-annual compounding, a payment period question,
 * an offered suggested payment and a note shown for rates below 5 %, along with its report
 * heading, screens and amortization screens.
 */
#include "calculator/calculator_screens.hpp"
#include "calculator/profile.hpp"
#include "calculator/schedule_screens.hpp"
#include "schedule/report.hpp"

namespace calculator {

const CalculatorProfile kMortgageProfile = {
    .program = "NESTCALC",
    .title = kMortgageTitle,
    .compounding = finance::Compounding::SemiAnnual,
    .asksPaymentPeriod = true,
    .offersSuggestedPayment = true,
    .lowRateNote = "below 5 %: the mortgage planner, menu item 5",
    .reportHeading = schedule::kMortgageReportHeading,
    .screens = &kMortgageScreens,
    .amortization = &kMortgageAmortizationScreens,
};

}  // namespace calculator
