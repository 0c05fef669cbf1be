#pragma once

#include <string_view>

#include "finance/payment.hpp"

namespace calculator {

// Each calculator's title: the top line of its screens and the heading of its
// text output. Written once here; the screens and the profiles use it.
inline constexpr std::string_view kMortgageTitle = "CANADIAN MORTGAGE CALCULATION";
inline constexpr std::string_view kLoanTitle = "CANADIAN LOAN CALCULATION";

struct CalculatorScreens;    // the full-screen layout, in calculator_screens.hpp
struct AmortizationScreens;  // the schedule prompts and pages, in schedule_screens.hpp

// What differs between the mortgage and the loan calculator. Both programs
// run the same flow and the same command line; everything that makes one of
// them the loan calculator is data here, so adding a difference means adding
// a field, never copying a function.
//
// Example: if (profile.asksPaymentPeriod) { /* --period is an option */ }
struct CalculatorProfile {
  std::string_view program;          // "NESTCALC": --version, JSON and messages
  std::string_view title;            // the screen title, also heads the text output
  finance::Compounding compounding;  // semi-annual for a mortgage, monthly for a loan
  bool asksPaymentPeriod;            // false: always monthly, no --period option
  bool offersSuggestedPayment;       // the payment entry starts at the suggested payment
  // Added to the refusal of a rate below the screen's lowest, where another
  // program takes such a rate; empty: the range alone.
  std::string_view lowRateNote = {};
  std::string_view reportHeading;                     // the default 30-character report heading
  const CalculatorScreens* screens = nullptr;         // the form, its lines and its texts
  const AmortizationScreens* amortization = nullptr;  // starting date, schedule pages, printing
};

// The mortgage calculator: semi-annual compounding, four payment periods and
// an accelerated suggested payment.
extern const CalculatorProfile kMortgageProfile;

// The loan calculator: the calculator flow with monthly compounding, monthly
// payments only and no suggested payment.
extern const CalculatorProfile kLoanProfile;

}  // namespace calculator
