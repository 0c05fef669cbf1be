#pragma once

#include "nestcomp/mortgage_profile.hpp"

namespace debtcomp {

// The loan comparison: the comparison flow with monthly compounding and
// monthly payments only.
extern const nestcomp::ComparisonProfile kLoanProfile;

}  // namespace debtcomp
