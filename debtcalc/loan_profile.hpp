#pragma once

#include "nestcalc/mortgage_profile.hpp"

namespace debtcalc {

// The loan calculator: the calculator flow with monthly compounding, monthly
// payments only and no suggested payment.
extern const nestcalc::CalculatorProfile kLoanProfile;

}  // namespace debtcalc
