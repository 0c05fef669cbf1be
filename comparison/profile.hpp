#pragma once

#include <string_view>

#include "finance/payment.hpp"

namespace comparison {

// Each comparison program's title: the top line of its screens and the heading
// of its text output. Written once here; the screens and the profiles use it.
inline constexpr std::string_view kMortgageComparisonTitle = "CANADIAN MORTGAGE PAYMENT COMPARISON";
inline constexpr std::string_view kLoanComparisonTitle = "CANADIAN LOAN PAYMENT COMPARISON";

struct ComparisonScreens;

// What differs between the mortgage and the loan comparison. Both programs
// run the same flow, grid and command line; the loan program's differences
// are data here.
//
// Example: finance::paymentOfOne(..., profile.compounding);
struct ComparisonProfile {
  std::string_view program;          // "NESTCOMP": --version, JSON and messages
  std::string_view title;            // the screen title, also heads the text output
  finance::Compounding compounding;  // semi-annual for a mortgage, monthly for a loan
  bool asksPaymentPeriod;            // false: always monthly, no --period option
  // The full-screen program's input screen, question places and grid title
  // position (comparison_screens.hpp).
  const ComparisonScreens* screens = nullptr;
};

// The mortgage comparison: semi-annual compounding and four payment periods.
extern const ComparisonProfile kMortgageProfile;

// The loan comparison: the comparison flow with monthly compounding and
// monthly payments only.
extern const ComparisonProfile kLoanProfile;

}  // namespace comparison
