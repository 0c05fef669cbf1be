/*
 * Gives the shared comparison flow its loan settings: monthly compounding, no period question, the
 * loan screens.
 */
#include "debtcomp/loan_profile.hpp"

#include "nestcomp/comparison_screens.hpp"

namespace debtcomp {

const nestcomp::ComparisonProfile kLoanProfile = {
    .program = "DEBTCOMP",
    .title = "CANADIAN LOAN PAYMENT COMPARISON",
    .compoundingPerYear = 12,
    .asksPaymentPeriod = false,
    .screens = &nestcomp::kLoanScreens,
};

}  // namespace debtcomp
