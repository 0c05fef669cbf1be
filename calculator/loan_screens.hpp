#pragma once

#include "calculator/calculator_screens.hpp"

namespace calculator {

// The loan calculator's screens: no payment period question, so the payment lines and
// the balance question sit two and one lines higher, and the payment entry starts blank.
extern const calculator::CalculatorScreens kLoanScreens;

}  // namespace calculator
