/*
 * Gives the mortgage comparison as data: the NESTCOMP name, semi-annual compounding, a
 * payment-period question and the mortgage screens.
 */
#include "comparison/comparison_screens.hpp"
#include "comparison/profile.hpp"

namespace comparison {

const ComparisonProfile kMortgageProfile = {
    .program = "NESTCOMP",
    .title = kMortgageComparisonTitle,
    .compounding = finance::Compounding::SemiAnnual,
    .asksPaymentPeriod = true,
    .screens = &kMortgageScreens,
};

}  // namespace comparison
