// The message line: where a message stands, how it fits, and what comes back
// when it goes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/console.hpp"
#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"

namespace ui {
namespace {

const std::string kNote = "<Up/Down>Correct Entries <PgUp>Restart Calculation";

TEST(WrapMessage, BreaksAtBlanksAndShortensOnlyWhatCannotFit) {
  struct Case {
    std::string text;
    int width;
    int maxLines;
    std::vector<std::string> lines;
  };
  // "one two three four" at width 9: "three four" needs 10 columns, so the last allowed line keeps
  // "three" and adds "...". With one line, "one two..." would need 10 columns, so the result is
  // "one...". A word wider than the line is broken at the width, and empty text gives no lines.
  const Case kCases[] = {
      {"At most 1,300 payments", 80, 2, {"At most 1,300 payments"}},
      {"exactly ten", 11, 2, {"exactly ten"}},
      {"one two three", 9, 2, {"one two", "three"}},
      {"one two three four", 9, 2, {"one two", "three..."}},
      {"one two three four", 9, 1, {"one..."}},
      {"one two three four five six", 9, 2, {"one two", "three..."}},
      {"abcdefghijkl mn", 5, 3, {"abcde", "fghij", "kl mn"}},
      {"", 80, 2, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
    EXPECT_EQ(wrapMessage(c.text, c.width, c.maxLines), c.lines);
  }
}

TEST(WrapMessage, CountsColumnsNotBytes) {
  // 10 accented letters are 20 bytes but 10 columns: they fit a line of 10.
  EXPECT_EQ(wrapMessage("éééééééééé", 10, 1), std::vector<std::string>{"éééééééééé"});
}

TEST(MessageLine, StandsOnLineTwentyFiveUntilTheNextKey) {
  MemoryConsole console(keys("x"));
  console.put({24, 1}, kNote, Role::Note);
  console.setCursor({4, 65});
  console.showMessage("5.000 % to 30.000 %");
  EXPECT_EQ(console.textAt({25, 1}, 20), "5.000 % to 30.000 % ");
  EXPECT_EQ(console.textAt({24, 1}, 50), kNote);
  EXPECT_EQ(console.cursor(), (CursorPos{4, 65}));  // the entry keeps its cursor
  EXPECT_EQ(console.readKey(), Key{'x'});
  EXPECT_EQ(console.lineText(25), std::string(80, ' '));
  EXPECT_EQ(console.cursor(), (CursorPos{4, 65}));
}

TEST(MessageLine, OnTwentyFourLinesCoversTheNoteUntilTheNextKeyThenPutsItBack) {
  MemoryConsole console(keys("xy"), 24);
  console.put({24, 1}, kNote, Role::Note);
  console.showMessage("At most 1,300 payments");
  EXPECT_EQ(console.lineText(24), "At most 1,300 payments" + std::string(58, ' '));
  console.readKey();
  EXPECT_EQ(console.textAt({24, 1}, 50), kNote);
  EXPECT_EQ(console.roleAt({24, 1}), Role::Note);
  // A second message after the note came back covers it again, once.
  console.showMessage("1 to 99 years");
  // The second message replaces the first; after the one key, the note comes back rather than the
  // first message.
  console.showMessage("5.000 % to 30.000 %");
  EXPECT_EQ(console.textAt({24, 1}, 20), "5.000 % to 30.000 % ");
  console.readKey();
  EXPECT_EQ(console.textAt({24, 1}, 50), kNote);
}

TEST(MessageLine, AMessageWiderThanTheScreenTakesTheLineAboveAndGivesItBack) {
  MemoryConsole console(keys("x"));
  console.put({24, 1}, kNote, Role::Note);
  const std::string text =
      "Report not printed: cannot open printer \"/var/spool/a-rather-long-name/report.txt\": "
      "Permission denied";
  console.showMessage(text);
  EXPECT_EQ(console.lineText(24), "Report not printed: cannot open printer" + std::string(41, ' '));
  EXPECT_EQ(console.lineText(25).substr(0, 61),
            "\"/var/spool/a-rather-long-name/report.txt\": Permission denied");
  console.readKey();
  EXPECT_EQ(console.textAt({24, 1}, 50), kNote);
  EXPECT_EQ(console.lineText(25), std::string(80, ' '));
}

}  // namespace
}  // namespace ui
