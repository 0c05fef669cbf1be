/*
 * Sets the mortgage comparison's profile: compounding twice a year, the payment period asked, and
 * its comparison screens.
 */
#include "nestcomp/mortgage_profile.hpp"

#include "nestcomp/comparison_screens.hpp"

namespace nestcomp {

const ComparisonProfile kMortgageProfile = {
    .program = "NESTCOMP",
    .title = "CANADIAN MORTGAGE PAYMENT COMPARISON",
    .compoundingPerYear = 2,
    .asksPaymentPeriod = true,
    .screens = &kMortgageScreens,
};

}  // namespace nestcomp
