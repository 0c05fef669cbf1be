// Screens on a terminal that shows only ASCII (a locale that is not UTF-8).
// The arrows and the calendar's box used to come out blank there:
// "<  >Correct Entries".
#include <gtest/gtest.h>

#include <chrono>

#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"
#include "ui/month_calendar.hpp"

namespace ui {
namespace {

using namespace std::chrono;

TEST(AsciiFallback, EveryCharacterOutsideAsciiHasAStandIn) {
  const struct {
    const char* text;
    const char* ascii;
  } cases[] = {
      {"<↓↑>Correct Entries <PgUp>Restart Calculation",
       "<Down/Up>Correct Entries <PgUp>Restart Calculation"},
      {"Press <Esc>To Cancel or <◄╝>To Continue", "Press <Esc>To Cancel or <Enter>To Continue"},
      {"<F2>Calendar <◄╝>Continue", "<F2>Calendar <Enter>Continue"},
      {"┌──┐", "+--+"},
      {"│ x │", "| x |"},
      {"└──┘", "+--+"},
      {" ↑↓ Year", " Up/Dn Year"},
      {" PgUp PgDn ←→ Month", " PgUp PgDn Lt/Rt Month"},
      {"plain text", "plain text"},
      {"Montréal", "Montr?al"},  // one column still holds one character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(asciiFallback(c.text), c.ascii);
  }
}

// Both consoles get the same UTF-8 text through put, and only the one set to ASCII rewrites it.
// The checked widths differ by five because "<↓↑>" takes 4 columns and "<Down/Up>" takes 9, so 19
// becomes 24.
TEST(AsciiFallback, TheConsoleChoosesForEveryText) {
  MemoryConsole unicode;
  MemoryConsole ascii;
  ascii.setUnicode(false);
  EXPECT_TRUE(unicode.unicode());
  EXPECT_FALSE(ascii.unicode());
  for (MemoryConsole* console : {&unicode, &ascii}) {
    console->put({24, 1}, "<↓↑>Correct Entries", Role::Note);
  }
  EXPECT_EQ(unicode.textAt({24, 1}, 19), "<↓↑>Correct Entries");
  EXPECT_EQ(ascii.textAt({24, 1}, 24), "<Down/Up>Correct Entries");
}

// Every row checked is 24 columns, the box's width, so the translated help lines still end at the
// right bar even though their words are longer than the arrows.
TEST(AsciiFallback, TheCalendarKeepsItsBoxAndItsHelpInside) {
  MemoryConsole console(keys("<Esc>"));
  console.setUnicode(false);
  MonthCalendar calendar(2027y / January / 31d);
  calendar.draw(console, 2027y / January);
  const int top = MonthCalendar::kTop, left = MonthCalendar::kLeft;
  EXPECT_EQ(console.textAt({top, left}, 24), "+----------------------+");
  EXPECT_EQ(console.textAt({top + 1, left}, 24), "|     January 2027     |");
  EXPECT_EQ(console.textAt({top + 9, left}, 24), "| PgUp PgDn Lt/Rt Month|");
  EXPECT_EQ(console.textAt({top + 10, left}, 24), "| Up/Dn Year Home Today|");
  EXPECT_EQ(console.textAt({top + 12, left}, 24), "+----------------------+");
}

// flushedScreen holds the screen as it stood at the flush; text put afterwards is absent from it,
// and one flush is counted.
TEST(MemoryConsole, FlushKeepsWhatATerminalWouldShowThen) {
  MemoryConsole console;
  console.put({22, 20}, "Please Wait...", Role::Result);
  console.flush();
  console.put({1, 1}, "later", Role::Plain);
  EXPECT_EQ(console.flushes(), 1);
  const std::string shown = console.flushedScreen();
  EXPECT_NE(shown.find("Please Wait..."), std::string::npos);
  EXPECT_EQ(shown.find("later"), std::string::npos);
}

}  // namespace
}  // namespace ui
