/*
 * Gives the loan comparison as data: the DEBTCOMP name, monthly compounding, no payment-period
 * question and the loan screens.
 */
#include "comparison/comparison_screens.hpp"
#include "comparison/profile.hpp"

namespace comparison {

const comparison::ComparisonProfile kLoanProfile = {
    .program = "DEBTCOMP",
    .title = kLoanComparisonTitle,
    .compounding = finance::Compounding::Monthly,
    .asksPaymentPeriod = false,
    .screens = &comparison::kLoanScreens,
};

}  // namespace comparison
