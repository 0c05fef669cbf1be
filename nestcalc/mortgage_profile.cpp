#include "nestcalc/mortgage_profile.hpp"

namespace nestcalc {

const CalculatorProfile kMortgageProfile = {
    .program = "NESTCALC",
    .title = "CANADIAN MORTGAGE CALCULATION",
    .compoundingPerYear = 2,
    .asksPaymentPeriod = true,
    .offersSuggestedPayment = true,
    .reportHeading = "CANADIAN MORTGAGE CALCULATION ",
};

}  // namespace nestcalc
