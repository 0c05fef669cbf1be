#pragma once

#include <string>
#include <string_view>

#include "finance/comparison_grid.hpp"
#include "ui/console.hpp"

namespace comparison {

// What the grid screen shows besides the grid: the program's title and
// today's texts on line 1, the terms of the comparison on line 2.
//
// Example:
//   GridHeading heading{.title = "CANADIAN MORTGAGE PAYMENT COMPARISON", .titleAt = {1, 22},
//                       .todayText = "Jan. 31, 2027", .todaySecond = "Sunday   ",
//                       .years = 25, .periodWord = "Monthly", .balanceCount = 60};
struct GridHeading {
  std::string_view title;   // line 1, in the title role
  ui::Pos titleAt;          // {1, 22} for the mortgage, {1, 24} for the loan
  std::string todayText;    // 13 characters, line 1 column 1
  std::string todaySecond;  // 9 characters, line 1 column 70
  int years = 0;            // after "AMORTIZATION:"
  std::string periodWord;   // after "PAYMENT:", padded to 12
  int balanceCount = 0;     // N, after "CALCULATED TO"; blank when 0
};

// Draws the whole grid screen: seven column principals across line 3 from
// column 10 in steps of 10, nine rows of a payment line (lines 5, 7, ... 21)
// and a balance line (6, 8, ... 22), and "Press Any Key To Continue" on
// line 24. The user's column 4, row 5 and their crossing stand out in the
// result role; the other payments are grid values, the other balances
// plain. Zero shows blank, a value too wide for its field as '*'.
//
// Example: showGridScreen(console, heading, buildComparisonGrid(inputs));
void showGridScreen(ui::Console& console, const GridHeading& heading,
                    const finance::ComparisonGrid& grid);

// Draws the grid screen, hides the cursor and waits for one key, which is
// not used: whatever it is, Esc included, it only leaves the grid.
void showGridAndWait(ui::Console& console, const GridHeading& heading,
                     const finance::ComparisonGrid& grid);

}  // namespace comparison
