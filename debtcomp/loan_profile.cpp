#include "debtcomp/loan_profile.hpp"

namespace debtcomp {

const nestcomp::ComparisonProfile kLoanProfile = {
    .program = "DEBTCOMP",
    .title = "CANADIAN LOAN PAYMENT COMPARISON",
    .compoundingPerYear = 12,
    .asksPaymentPeriod = false,
};

}  // namespace debtcomp
