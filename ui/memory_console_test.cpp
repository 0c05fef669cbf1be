/*
 * Tests MemoryConsole, an in-memory console of 25 lines by 80 columns. Each cell holds a character
 * and a role, and the console also keeps a cursor, a bell count, a script of keys, saved screens
 * and a hand-over state. Each test builds a fresh console, acts only through console calls, and
 * checks the resulting text, roles, counts or snapshot.
 */
#include "ui/memory_console.hpp"

#include <gtest/gtest.h>

#include "ui/key_script.hpp"

namespace ui {
namespace {

TEST(MemoryConsole, StartsBlankWithTheCursorHidden) {
  MemoryConsole console;
  EXPECT_EQ(console.lineText(1), std::string(80, ' '));
  EXPECT_EQ(console.roleAt({25, 80}), Role::Blank);
  EXPECT_TRUE(console.cursor().isHidden());
  EXPECT_EQ(console.bells(), 0);
}

TEST(MemoryConsole, PutsTextWithItsRoleOneColumnPerCodePoint) {
  MemoryConsole console;
  console.put({24, 1}, "<↓↑>Correct", Role::Note);
  // The 11 counts columns, not bytes: 4 for "<↓↑>" and 7 for "Correct", where the UTF-8 bytes
  // would number 15.
  EXPECT_EQ(console.textAt({24, 1}, 11), "<↓↑>Correct");
  EXPECT_EQ(console.textAt({24, 5}, 7), "Correct");  // the arrows took one column each
  EXPECT_EQ(console.roleAt({24, 3}), Role::Note);
  // Column 12 is the first one after the 11 columns written, so the Note role stops before it.
  EXPECT_EQ(console.roleAt({24, 12}), Role::Blank);
}

TEST(MemoryConsole, CutsTextAtColumnEightyAndIgnoresLinesOffTheScreen) {
  MemoryConsole console;
  // Columns 78, 79 and 80 take A, B and C; D and E would fall past column 80 and are dropped.
  console.put({2, 78}, "ABCDE", Role::Plain);
  console.put({26, 1}, "X", Role::Plain);
  console.put({0, 1}, "X", Role::Plain);
  EXPECT_EQ(console.textAt({2, 78}, 3), "ABC");
  EXPECT_EQ(console.textAt({3, 1}, 2), "  ");  // nothing wrapped
  const std::string snap = console.snapshot();
  // 25 lines of 80 columns plus 24 newlines gives 2024 characters, which is 25 * 81 - 1.
  EXPECT_EQ(snap.size(), 25u * 81u - 1u);  // 25 lines of 80, joined by '\n'
  EXPECT_EQ(snap.substr(81, 80), std::string(77, ' ') + "ABC");
}

TEST(MemoryConsole, EraseLineBlanksFromTheColumnToTheEnd) {
  MemoryConsole console;
  console.put({5, 1}, "0123456789", Role::Label);
  // Erasing from column 4 keeps columns 1 to 3 ("012") together with their Label role.
  console.eraseLine(5, 4);
  EXPECT_EQ(console.textAt({5, 1}, 10), "012       ");
  EXPECT_EQ(console.roleAt({5, 3}), Role::Label);
  EXPECT_EQ(console.roleAt({5, 4}), Role::Blank);
  console.clear();
  EXPECT_EQ(console.textAt({5, 1}, 3), "   ");
}

TEST(MemoryConsole, ReadsTheScriptInOrderThenThrowsInsteadOfWaiting) {
  MemoryConsole console(keys("7<F2>"));
  EXPECT_TRUE(console.keyWaiting());
  EXPECT_EQ(console.readKey(), Key{'7'});
  EXPECT_EQ(console.readKey(), (Key{'\r', KeyNumber::F2}));
  EXPECT_FALSE(console.keyWaiting());
  // An empty script throws ScriptExhausted instead of blocking, which lets a test stop a loop that
  // would otherwise wait for keys.
  EXPECT_THROW(console.readKey(), ScriptExhausted);
  console.addKeys(keys("<Esc>"));
  EXPECT_EQ(console.readKey().number, KeyNumber::Esc);
  // The count is 3: the read that threw is not counted.
  EXPECT_EQ(console.keysRead(), 3);
}

TEST(MemoryConsole, CountsBellsAndKeepsTheCursor) {
  MemoryConsole console;
  console.bell();
  console.bell();
  console.setCursor({19, 70});
  EXPECT_EQ(console.bells(), 2);
  EXPECT_EQ(console.cursor(), (CursorPos{19, 70}));
}

TEST(MemoryConsole, RestoresASavedScreenCellForCellWithRolesAndCursor) {
  MemoryConsole console;
  console.put({1, 25}, "TITLE", Role::Title);
  console.setCursor({2, 61});
  // The save holds characters, roles and cursor, so everything changed before the restore must
  // come back exactly, including column 20 returning to Blank.
  const SavedScreen saved = console.saveScreen();
  const std::string before = console.snapshot();
  console.clear();
  console.put({1, 20}, "╔═══╗", Role::Result);
  console.setCursor(CursorPos::hidden());
  console.restoreScreen(saved);
  EXPECT_EQ(console.snapshot(), before);
  EXPECT_EQ(console.roleAt({1, 25}), Role::Title);
  EXPECT_EQ(console.roleAt({1, 20}), Role::Blank);
  EXPECT_EQ(console.cursor(), (CursorPos{2, 61}));
  EXPECT_EQ(console.saveScreen(), saved);
}

TEST(MemoryConsole, RefusesDrawingAndKeysWhileTheTerminalIsHandedOver) {
  MemoryConsole console(keys("x"));
  console.put({1, 1}, "MENU", Role::Title);
  // While handed over, drawing, reading, the bell and a second hand-over all throw. After
  // takeBack, the unread key and the drawn text are still there.
  console.handOver();
  EXPECT_TRUE(console.handedOver());
  EXPECT_THROW(console.put({2, 1}, "X", Role::Plain), std::logic_error);
  EXPECT_THROW(console.readKey(), std::logic_error);
  EXPECT_THROW(console.bell(), std::logic_error);
  EXPECT_THROW(console.handOver(), std::logic_error);
  console.takeBack();
  EXPECT_FALSE(console.handedOver());
  EXPECT_THROW(console.takeBack(), std::logic_error);
  EXPECT_EQ(console.readKey(), (Key{'x'}));
  EXPECT_EQ(console.textAt({1, 1}, 4), "MENU");
  // Only the one successful hand-over is counted, not the refused second one.
  EXPECT_EQ(console.handOvers(), 1);
}

}  // namespace
}  // namespace ui
