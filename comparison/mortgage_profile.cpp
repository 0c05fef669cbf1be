#include "comparison/comparison_screens.hpp"
#include "comparison/profile.hpp"

namespace comparison {

const ComparisonProfile kMortgageProfile = {
    .program = "NESTCOMP",
    .title = "CANADIAN MORTGAGE PAYMENT COMPARISON",
    .compoundingPerYear = 2,
    .asksPaymentPeriod = true,
    .screens = &kMortgageScreens,
};

}  // namespace comparison
