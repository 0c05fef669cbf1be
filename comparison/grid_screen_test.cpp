/*
 * Tests the grid screen on the in-memory console. They cover a full snapshot of a small computed
 * grid, the role at each labelled place, every edit mask at the edges of its field, the loan
 * title's place together with the erasing of the former screen, and the single-key wait. The grids
 * come either from buildComparisonGrid, with terms that push some columns and rows out of use, or
 * are filled by hand so that each mask meets its widest values and zero.
 */
#include "comparison/grid_screen.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"

namespace comparison {
namespace {

using ui::MemoryConsole;
using ui::Role;

decimal::Rate percent(std::string_view text) {
  // Dereferences the parse, so it takes only texts that parse, then cuts the working value down to
  // a Rate.
  return decimal::Rate::cut(*decimal::Working::parse(text));
}

// The screen with the blanks at the end of each line left off, so a
// snapshot reads like the screen.
std::string trimmedSnapshot(const MemoryConsole& console) {
  std::istringstream in(console.snapshot());
  std::string out, line;
  while (std::getline(in, line)) {
    // On an all-blank line find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
    // line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + '\n';
  }
  return out;
}

GridHeading mortgageHeading(int years, std::string periodWord, int n) {
  return {.title = "CANADIAN MORTGAGE PAYMENT COMPARISON",
          .titleAt = {1, 22},
          .todayText = "Jan. 31, 2027",
          .todaySecond = "Sunday   ",
          .years = years,
          .periodWord = std::move(periodWord),
          .balanceCount = n};
}

// P = 1000 and D = 500 leave columns 1 and 2 without a mortgage; R = 6.000
// and I = 0.500 leave rows 1 and 2 (4.000 and 4.500) out of use.
finance::ComparisonGrid smallGrid() {
  // Columns run upward from 1000 - 3 × 500 = -500: the -500 and 0 columns both show blank, then
  // 500 to 2500. Rows run from 6.000 - 4 × 0.500 = 4.000 up to 8.000, and 4.000 and 4.500 fall
  // below the 5.000 floor.
  return finance::buildComparisonGrid({.principal = 1000,
                                       .rate = percent("6.000"),
                                       .years = 25,
                                       .period = finance::PaymentPeriod::Monthly,
                                       .balanceCount = 12,
                                       .dollarStep = 500,
                                       .rateStep = percent("0.500"),
                                       .compounding = finance::Compounding::SemiAnnual});
}

TEST(GridScreen, ShowsColumnsAndRowsNotInUseAsBlankWithTheirBalances) {
  MemoryConsole console;
  // Rows 1 and 2 keep a zero rate, so their payment line is blank, yet their balance line repeats
  // each column's principal: with no interest and no payment, the balance loop never lowers it.
  // The user's cell at 6.000 % and 1000 gives 6.40 a month and 981 left after 12 payments.
  showGridScreen(console, mortgageHeading(25, "Monthly     ", 12), smallGrid());
  // Payments and balances worked out by hand from the payment and balance
  // rules, one row per rate.
  EXPECT_EQ(trimmedSnapshot(console),
            R"(Jan. 31, 2027        CANADIAN MORTGAGE PAYMENT COMPARISON            Sunday
    AMORTIZATION: 25   PAYMENT: Monthly        CALCULATED TO   12 PAYMENTS
                                  500      1000      1500      2000      2500


                                  500      1000      1500      2000      2500

                                  500      1000      1500      2000      2500
 5.000%                          2.91      5.82      8.72     11.63     14.54
                                  489       979      1468      1958      2448
 5.500%                          3.05      6.10      9.16     12.21     15.26
                                  490       980      1470      1961      2451
 6.000%                          3.20      6.40      9.60     12.80     16.00
                                  490       981      1472      1963      2454
 6.500%                          3.35      6.70     10.05     13.40     16.75
                                  491       983      1474      1966      2458
 7.000%                          3.50      7.00     10.51     14.01     17.51
                                  492       984      1476      1968      2461
 7.500%                          3.66      7.32     10.97     14.63     18.29
                                  492       985      1478      1971      2463
 8.000%                          3.82      7.63     11.45     15.26     19.08
                                  493       986      1479      1973      2466

                          Press Any Key To Continue

)");
}

TEST(GridScreen, MarksTheUsersColumnRowAndCellInTheResultRole) {
  MemoryConsole console;
  showGridScreen(console, mortgageHeading(25, "Monthly     ", 12), smallGrid());
  struct Case {
    ui::Pos at;
    Role role;
    std::string_view what;
  };
  const Case kCases[] = {
      {{1, 1}, Role::Note, "today's date"},
      {{1, 22}, Role::Title, "title"},
      {{1, 70}, Role::Note, "today's second text"},
      {{2, 5}, Role::Label, "AMORTIZATION:"},
      {{2, 19}, Role::Result, "years"},
      {{2, 24}, Role::Label, "PAYMENT:"},
      {{2, 33}, Role::Result, "period word"},
      {{2, 48}, Role::Label, "CALCULATED TO"},
      {{2, 62}, Role::Result, "N"},
      {{2, 67}, Role::Label, "PAYMENTS"},
      {{3, 30}, Role::Label, "column 3 principal"},
      {{3, 40}, Role::Result, "own column principal"},
      {{3, 50}, Role::Label, "column 5 principal"},
      {{11, 1}, Role::Label, "row 4 rate"},
      {{11, 7}, Role::Label, "row 4 mark"},
      {{13, 1}, Role::Result, "own row rate"},
      {{13, 7}, Role::Result, "own row mark"},
      {{13, 30}, Role::GridValue, "own row, column 3 payment"},
      {{13, 40}, Role::Result, "own payment"},
      {{14, 40}, Role::Result, "own balance"},
      {{14, 50}, Role::Plain, "own row, column 5 balance"},
      {{11, 40}, Role::GridValue, "own column, row 4 payment"},
      {{12, 40}, Role::Plain, "own column, row 4 balance"},
      {{21, 70}, Role::GridValue, "corner payment"},
      {{22, 70}, Role::Plain, "corner balance"},
      {{24, 27}, Role::Note, "Press Any Key"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(console.roleAt(c.at), c.role);
  }
}

// A grid made by hand, so each mask meets the values at its edges.
finance::ComparisonGrid handMadeGrid() {
  // Value-initialization leaves every payment and balance not set below at zero, which shows
  // blank.
  finance::ComparisonGrid grid{};
  for (int k = 0; k < finance::ComparisonGrid::kColumns; ++k) {
    grid.columns[k] = finance::Dollars::fromScaled(100 * (k + 1));
  }
  grid.columns[6] = finance::Dollars::fromScaled(10'299'996);  // the widest a column can get
  for (int j = 0; j < finance::ComparisonGrid::kRows; ++j) {
    // Rows 1 to 8 run from 5.000 to 5.875 in steps of 0.125, and row 9 is then set to 30.000 to
    // fill all seven places of the rate mask.
    grid.rows[j] = {.rate = decimal::Rate::fromScaled(5000 + 125 * j), .inUse = true};
  }
  grid.rows[8] = {.rate = decimal::Rate::fromScaled(30000), .inUse = true};
  // Row 1 gives the payment mask a lone cents value, a four-digit value, the widest value that
  // fits, the first that does not, and zero.
  grid.cells[0][0].payment = decimal::WidePayment::fromScaled(5);         // 0.05
  grid.cells[0][1].payment = decimal::WidePayment::fromScaled(123456);    // 1234.56
  grid.cells[0][2].payment = decimal::WidePayment::fromScaled(9999999);   // 99999.99
  grid.cells[0][3].payment = decimal::WidePayment::fromScaled(10000000);  // 100000.00
  grid.cells[0][4].payment = decimal::WidePayment::fromScaled(0);
  // The balances meet their eight-column mask with seven digits, with eight digits that fill it,
  // and with nine that overflow to stars.
  grid.cells[0][0].balance = finance::GridBalance::fromScaled(9'999'999);
  grid.cells[0][1].balance = finance::GridBalance::fromScaled(10'000'000);
  grid.cells[0][2].balance = finance::GridBalance::fromScaled(100'000'000);
  return grid;
}

TEST(GridScreen, ShowsEachValueThroughItsMaskWithStarsWhenItDoesNotFit) {
  MemoryConsole console;
  // N = 0 makes the count field blank, so the text from "CALCULATED TO" runs through six blanks to
  // "PAYMENTS".
  showGridScreen(console, mortgageHeading(5, "Semi-Monthly", 0), handMadeGrid());
  struct Case {
    ui::Pos at;
    int width;
    std::string_view text;
  };
  const Case kCases[] = {
      {{2, 19}, 2, " 5"},
      {{2, 33}, 12, "Semi-Monthly"},
      {{2, 48}, 27, "CALCULATED TO      PAYMENTS"},  // N = 0 is blank
      {{3, 10}, 8, "     100"},
      {{3, 70}, 8, "10299996"},  // eight digits still fill their eight columns
      {{5, 1}, 7, " 5.000%"},
      {{7, 1}, 7, " 5.125%"},
      {{21, 1}, 7, "30.000%"},
      {{5, 10}, 8, "     .05"},
      {{5, 20}, 8, " 1234.56"},
      {{5, 30}, 8, "99999.99"},
      {{5, 40}, 8, "********"},  // 100,000.00
      {{5, 50}, 8, "        "},  // exactly 0
      {{6, 10}, 8, " 9999999"},
      {{6, 20}, 8, "10000000"},
      {{6, 30}, 8, "********"},  // 100,000,000
      {{6, 40}, 8, "        "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(console.textAt(c.at, c.width), c.text);
  }
}

TEST(GridScreen, DrawsTheLoanTitleWhereItsHeadingSaysAndLeavesNothingOfTheFormerScreen) {
  MemoryConsole console;
  console.put({23, 1}, "<Esc>Exit To MAIN MENU", Role::Note);
  GridHeading heading = mortgageHeading(5, "Monthly     ", 12);
  heading.title = "CANADIAN LOAN PAYMENT COMPARISON";
  heading.titleAt = {1, 24};
  showGridScreen(console, heading, smallGrid());
  // Columns 14 to 57 hold ten blanks after the 13-character date, then the 32-character title from
  // column 24, then two blanks.
  EXPECT_EQ(console.textAt({1, 14}, 44), "          CANADIAN LOAN PAYMENT COMPARISON  ");
  EXPECT_EQ(console.lineText(23), std::string(80, ' '));
}

TEST(GridScreen, AnyKeyOnlyLeavesTheGridWithTheCursorHidden) {
  struct Case {
    std::string_view script;
    std::size_t left;  // keys of the script still unread afterwards
  };
  // Each script holds one key more than the wait may read, so one key left over shows that the
  // wait took exactly one.
  const Case kCases[] = {
      {"<Esc>x", 1},
      {"D<Esc>", 1},
      {"<F2>x", 1},
      {"<Left>x", 1},  // an extended key outside the table: both of its reads
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.script));
    MemoryConsole console(ui::keys(c.script));
    showGridAndWait(console, mortgageHeading(25, "Monthly     ", 12), smallGrid());
    EXPECT_EQ(console.keysLeft(), c.left);
    EXPECT_TRUE(console.cursor().isHidden());
    EXPECT_EQ(console.textAt({24, 27}, 25), "Press Any Key To Continue");
  }
}

}  // namespace
}  // namespace comparison
