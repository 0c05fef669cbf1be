#include "debtcalc/loan_profile.hpp"

namespace debtcalc {

const nestcalc::CalculatorProfile kLoanProfile = {
    .program = "DEBTCALC",
    .title = "CANADIAN LOAN CALCULATION",
    .compoundingPerYear = 12,
    .asksPaymentPeriod = false,
    .offersSuggestedPayment = false,
    .reportHeading = "CANADIAN LOAN CALCULATION     ",
};

}  // namespace debtcalc
