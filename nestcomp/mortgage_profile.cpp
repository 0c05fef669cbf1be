#include "nestcomp/mortgage_profile.hpp"

namespace nestcomp {

const ComparisonProfile kMortgageProfile = {
    .program = "NESTCOMP",
    .title = "CANADIAN MORTGAGE PAYMENT COMPARISON",
    .compoundingPerYear = 2,
    .asksPaymentPeriod = true,
};

}  // namespace nestcomp
