#pragma once

#include "nestcalc/calculator_screens.hpp"

namespace debtcalc {

// The loan calculator's screens: no payment period question, so the payment lines and
// the balance question sit two and one lines higher, and the payment entry starts blank.
extern const nestcalc::CalculatorScreens kLoanScreens;

}  // namespace debtcalc
