#include "ui/screen_block.hpp"

#include <gtest/gtest.h>

#include "ui/memory_console.hpp"

namespace ui {
namespace {

struct FormState {
  std::string today = "Jan. 31, 2027";
  std::string principal = "010000000";
  std::string longName = "ABCDEFGHIJ";
};

// A computed field: for the default state it yields the 9-digit principal plus "!", 10 characters,
// which the 12-wide field pads with two blanks.
std::string shout(const FormState& s) { return s.principal + "!"; }

// EraseScreen is the first item, so text left on the console before the block is gone by the time
// the other items are drawn.
const ScreenBlock<FormState> kForm = {
    EraseScreen{},
    Field<FormState>{.at = {1, 1}, .width = 13, .value = &FormState::today, .role = Role::Note},
    Text{.at = {1, 25}, .text = "CANADIAN MORTGAGE CALCULATION", .role = Role::Title},
    Text{.at = {3, 9}, .text = "Principal  ....", .role = Role::Label},
    Field<FormState>{.at = {3, 62}, .width = 9, .value = &FormState::principal},
    Text{.at = {24, 1}, .text = "<↓↑>Correct Entries", .role = Role::Note},
};

const ScreenBlock<FormState> kLineThree = {
    EraseLine{.line = 3},
    Text{.at = {3, 9}, .text = "Balance", .role = Role::Label},
};

TEST(ScreenBlock, DrawsTextsAndFieldsAtTheirPositionsWithTheirRoles) {
  MemoryConsole console;
  showScreenBlock(console, kForm, FormState{});
  EXPECT_EQ(console.textAt({1, 1}, 13), "Jan. 31, 2027");
  EXPECT_EQ(console.roleAt({1, 1}), Role::Note);
  EXPECT_EQ(console.textAt({1, 25}, 29), "CANADIAN MORTGAGE CALCULATION");
  // Column 53 is the last title cell: 25 + 29 - 1.
  EXPECT_EQ(console.roleAt({1, 53}), Role::Title);
  EXPECT_EQ(console.textAt({3, 62}, 9), "010000000");
  // A field declared without a role reads back as Plain.
  EXPECT_EQ(console.roleAt({3, 62}), Role::Plain);
  EXPECT_EQ(console.textAt({24, 1}, 19), "<↓↑>Correct Entries");
}

TEST(ScreenBlock, EraseScreenLeavesNothingOfThePreviousScreen) {
  MemoryConsole console;
  console.put({20, 1}, "LEFT OVER", Role::Result);
  showScreenBlock(console, kForm, FormState{});
  EXPECT_EQ(console.lineText(20), std::string(80, ' '));
  EXPECT_EQ(console.roleAt({20, 1}), Role::Blank);
}

TEST(ScreenBlock, EraseLineClearsOnlyThatLine) {
  MemoryConsole console;
  showScreenBlock(console, kForm, FormState{});
  showScreenBlock(console, kLineThree, FormState{});
  // 8 blanks, "Balance" from column 9, then 65 blanks to reach 80; the principal field that kForm
  // put at column 62 is erased with the rest of the line.
  EXPECT_EQ(console.lineText(3), std::string(8, ' ') + "Balance" + std::string(65, ' '));
  EXPECT_EQ(console.textAt({1, 1}, 13), "Jan. 31, 2027");  // the rest stays
  EXPECT_EQ(console.textAt({24, 1}, 4), "<↓↑>");
}

TEST(ScreenBlock, EraseLineCanStartAtAColumn) {
  MemoryConsole console;
  console.put({4, 1}, "KEEP THIS", Role::Label);
  const ScreenBlock<FormState> block = {EraseLine{.line = 4, .column = 6}};
  showScreenBlock(console, block, FormState{});
  // "KEEP THIS" has its space at column 5 and "THIS" at 6 to 9, so erasing from column 6 keeps
  // "KEEP " and blanks the rest.
  EXPECT_EQ(console.textAt({4, 1}, 10), "KEEP      ");
}

TEST(ScreenBlock, FieldsAreExactlyTheirWidthAndMayBeComputed) {
  MemoryConsole console;
  console.put({5, 1}, "XXXXXXXXXXXXXXX", Role::Plain);
  const ScreenBlock<FormState> block = {
      Field<FormState>{.at = {5, 1}, .width = 4, .value = &FormState::longName},
      Field<FormState>{.at = {5, 6}, .width = 12, .role = Role::Result, .show = &shout},
  };
  showScreenBlock(console, block, FormState{});
  // The 10-letter name is cut to 4 columns, column 5 keeps the old X, and the second field covers
  // columns 6 to 17: 10 characters plus 2 blanks of padding. Column 18 was never written.
  EXPECT_EQ(console.textAt({5, 1}, 18), "ABCDX010000000!   ");
  // Column 17 is padding, and it still carries the field's role.
  EXPECT_EQ(console.roleAt({5, 17}), Role::Result);
}

TEST(ScreenBlock, ClearLineWritesEightyBlanksInTheBlankRole) {
  MemoryConsole console;
  console.put({14, 1}, std::string(80, '#'), Role::Result);
  clearLine(console, 14);
  EXPECT_EQ(console.lineText(14), std::string(80, ' '));
  EXPECT_EQ(console.roleAt({14, 80}), Role::Blank);
  showText(console, {12, 38}, "Press Any Key To Continue.", Role::Note);
  EXPECT_EQ(console.textAt({12, 38}, 26), "Press Any Key To Continue.");
}

TEST(FitToWidth, PadsOrCutsByCodePoints) {
  EXPECT_EQ(fitToWidth("ab", 4), "ab  ");
  // Width counts code points, so each of the two symbols, several UTF-8 bytes long, takes one
  // column.
  EXPECT_EQ(fitToWidth("◄╝xyz", 3), "◄╝x");
  EXPECT_EQ(fitToWidth("abc", 0), "");
}

}  // namespace
}  // namespace ui
