/*
 * Draws the comparison grid screen in two stages. formatTexts runs every heading value and grid
 * value through its edit mask into one GridTexts. gridBlock then lays a screen block over those
 * strings: the fixed frame first, then the principals, rates, marks, payments and balances at
 * positions worked out from their column and row numbers. The block's items refer into the
 * GridTexts, so showGridScreen keeps the texts alive through the draw. showGridAndWait adds a
 * hidden cursor and a wait for one key.
 */
#include "comparison/grid_screen.hpp"

#include <array>

#include "decimal/edit_mask.hpp"
#include "ui/screen_block.hpp"
#include "ui/today.hpp"

namespace comparison {
namespace {

using ui::Pos;
using ui::Role;

// buildComparisonGrid starts the columns three dollar steps below the user's principal and the
// rows four rate steps below the user's rate, so column 4 and row 5 hold the user's own principal
// and rate.
constexpr int kOwnColumn = 4;  // the user's principal
constexpr int kOwnRow = 5;     // the user's rate

// Column k (1..7) starts at column 10k; row j (1..9) has its payments on
// line 3 + 2j and its balances on the line below.
constexpr int columnAt(int k) { return 10 * k; }
constexpr int paymentLine(int j) { return 3 + 2 * j; }
constexpr int balanceLine(int j) { return 4 + 2 * j; }

// Every text of the screen, formatted through its mask before the block is
// drawn; the block's items point into it.
struct GridTexts {
  std::string todayText, todaySecond, years, periodWord, balanceCount;
  std::array<std::string, finance::ComparisonGrid::kColumns> principals;
  std::array<std::string, finance::ComparisonGrid::kRows> rates;
  std::array<std::string, finance::ComparisonGrid::kRows> marks;
  std::array<std::array<std::string, finance::ComparisonGrid::kColumns>,
             finance::ComparisonGrid::kRows>
      payments;
  std::array<std::array<std::string, finance::ComparisonGrid::kColumns>,
             finance::ComparisonGrid::kRows>
      balances;
};

using Block = ui::ScreenBlock<GridTexts>;
using Field = ui::Field<GridTexts>;

// The loops count k and j from 1 to match grid.cell(k, j), column first, and store at k - 1 and j
// - 1. The balances reuse the eight-column principal mask, so a balance overflows exactly where a
// principal would.
GridTexts formatTexts(const GridHeading& heading, const finance::ComparisonGrid& grid) {
  GridTexts t;
  t.todayText = heading.todayText;
  t.todaySecond = heading.todaySecond;
  t.years = decimal::kSmallCountMask.format(heading.years);
  t.periodWord = heading.periodWord;
  t.balanceCount = decimal::kCountMask.format(heading.balanceCount);
  for (int k = 1; k <= finance::ComparisonGrid::kColumns; ++k) {
    t.principals[k - 1] = decimal::kGridPrincipalMask.format(grid.columns[k - 1]);
  }
  for (int j = 1; j <= finance::ComparisonGrid::kRows; ++j) {
    const finance::GridRow& row = grid.rows[j - 1];
    t.rates[j - 1] = decimal::kGridRateMask.format(row.rate);
    t.marks[j - 1] = std::string(1, row.mark());
    for (int k = 1; k <= finance::ComparisonGrid::kColumns; ++k) {
      t.payments[j - 1][k - 1] = decimal::kGridPaymentMask.format(grid.cell(k, j).payment);
      t.balances[j - 1][k - 1] = decimal::kGridPrincipalMask.format(grid.cell(k, j).balance);
    }
  }
  return t;
}

// The fixed part of the screen: lines 1, 2 and 24.
Block frame(const GridHeading& heading) {
  // EraseScreen comes first, so nothing of the former screen survives the draw. Each Field names a
  // GridTexts member and takes its text from the texts passed to showScreenBlock; the title and
  // its place come straight from the heading.
  return {
      ui::EraseScreen{},
      Field{.at = {1, 1}, .width = 13, .value = &GridTexts::todayText, .role = Role::Note},
      ui::Text{.at = heading.titleAt, .text = heading.title, .role = Role::Title},
      Field{.at = {1, 70}, .width = 9, .value = &GridTexts::todaySecond, .role = Role::Note},
      ui::Text{.at = {2, 5}, .text = "AMORTIZATION:", .role = Role::Label},
      Field{.at = {2, 19}, .width = 2, .value = &GridTexts::years, .role = Role::Result},
      ui::Text{.at = {2, 24}, .text = "PAYMENT:", .role = Role::Label},
      Field{.at = {2, 33}, .width = 12, .value = &GridTexts::periodWord, .role = Role::Result},
      ui::Text{.at = {2, 48}, .text = "CALCULATED TO", .role = Role::Label},
      Field{.at = {2, 62}, .width = 4, .value = &GridTexts::balanceCount, .role = Role::Result},
      ui::Text{.at = {2, 67}, .text = "PAYMENTS", .role = Role::Label},
      ui::Text{.at = {24, 27}, .text = "Press Any Key To Continue", .role = Role::Note},
  };
}

// The whole screen as one block: the frame, then the grid at its formula
// positions. The texts must outlive the block.
Block gridBlock(const GridHeading& heading, const GridTexts& t) {
  Block block = frame(heading);
  for (int k = 1; k <= finance::ComparisonGrid::kColumns; ++k) {
    const Role role = k == kOwnColumn ? Role::Result : Role::Label;
    block.push_back(ui::Text{.at = {3, columnAt(k)}, .text = t.principals[k - 1], .role = role});
  }
  for (int j = 1; j <= finance::ComparisonGrid::kRows; ++j) {
    const bool ownRow = j == kOwnRow;
    const Role rowRole = ownRow ? Role::Result : Role::Label;
    block.push_back(ui::Text{.at = {paymentLine(j), 1}, .text = t.rates[j - 1], .role = rowRole});
    block.push_back(ui::Text{.at = {paymentLine(j), 7}, .text = t.marks[j - 1], .role = rowRole});
    for (int k = 1; k <= finance::ComparisonGrid::kColumns; ++k) {
      // A cell is the user's own only when both its row and its column are, so the rest of row 5
      // and column 4 keep the grid roles.
      const bool own = ownRow && k == kOwnColumn;
      block.push_back(ui::Text{.at = {paymentLine(j), columnAt(k)},
                               .text = t.payments[j - 1][k - 1],
                               .role = own ? Role::Result : Role::GridValue});
      block.push_back(ui::Text{.at = {balanceLine(j), columnAt(k)},
                               .text = t.balances[j - 1][k - 1],
                               .role = own ? Role::Result : Role::Plain});
    }
  }
  return block;
}

}  // namespace

void showGridScreen(ui::Console& console, const GridHeading& heading,
                    const finance::ComparisonGrid& grid) {
  // The texts are a named local so they outlive the block built from them for the whole
  // showScreenBlock call.
  const GridTexts texts = formatTexts(heading, grid);
  ui::showScreenBlock(console, gridBlock(heading, texts), texts);
}

void showGridAndWait(ui::Console& console, const GridHeading& heading,
                     const finance::ComparisonGrid& grid) {
  showGridScreen(console, heading, grid);
  // The cursor is hidden before the wait, so the grid shows no cursor while it waits.
  console.setCursor(ui::CursorPos::hidden());
  ui::waitForAnyKey(console);
}

}  // namespace comparison
