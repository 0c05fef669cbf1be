/*
 * Tests readToday and waitForAnyKey against a MemoryConsole that holds scripted keys.
 * FixedDateRoutine records the block text it receives. It always writes the same two texts and the
 * status it was given. Status '0' counts as success here, while '1' and '9' make readToday fail.
 * MemoryConsole throws ScriptExhausted when it is asked for a key it lacks, which shows that a
 * wait really read a key.
 */
#include "ui/today.hpp"

#include <gtest/gtest.h>

#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"

namespace ui {
namespace {

// Answers function "6" with fixed texts, or fails with the given status.
class FixedDateRoutine final : public dates::DateRoutine {
 public:
  explicit FixedDateRoutine(char status) : status_(status) {}
  // The texts are written even with a failing status, so the failure tests show that readToday
  // returns nothing regardless.
  void call(dates::DateBlock& block) override {
    seen = std::string(block.text());
    block.setStatus(status_);
    block.setDateText("Jan. 31, 2027");
    block.setSecondText("Sunday   ");
  }
  std::string seen;

 private:
  char status_;
};

TEST(ReadToday, ReturnsBothTextsWhenTheRoutineSucceeds) {
  MemoryConsole console;
  FixedDateRoutine routine('0');
  const auto today = readToday(console, routine);
  ASSERT_TRUE(today.has_value());
  EXPECT_EQ(today->dateText, "Jan. 31, 2027");
  EXPECT_EQ(today->secondText, "Sunday   ");
  EXPECT_EQ(routine.seen, "6" + std::string(102, '0'));   // function 6 on 103 zeros
  EXPECT_EQ(console.lineText(12), std::string(80, ' '));  // nothing shown
}

TEST(ReadToday, FailureShowsTheMessageHidesTheCursorAndWaitsForAKey) {
  MemoryConsole console(keys("x"));
  console.put({3, 9}, "OLD SCREEN", Role::Label);
  FixedDateRoutine routine('1');
  EXPECT_FALSE(readToday(console, routine).has_value());
  EXPECT_EQ(console.lineText(3), std::string(80, ' '));
  EXPECT_EQ(console.textAt({12, 15}, 22), "Error In DATE Routine.");
  EXPECT_EQ(console.textAt({12, 38}, 26), "Press Any Key To Continue.");
  EXPECT_EQ(console.roleAt({12, 15}), Role::Note);
  EXPECT_EQ(console.roleAt({12, 63}), Role::Note);
  // Columns 1 to 14 and column 37 stay blank, because the two messages are separate puts with a
  // gap between them.
  EXPECT_EQ(console.textAt({12, 1}, 14), std::string(14, ' '));
  EXPECT_EQ(console.textAt({12, 37}, 1), " ");
  EXPECT_TRUE(console.cursor().isHidden());
  // "x" is not an extended key, so the wait makes exactly one read.
  EXPECT_EQ(console.keysRead(), 1);
}

TEST(ReadToday, FailureWaitsForAKeyBeforeReturning) {
  MemoryConsole console;  // no key: the wait must ask for one
  FixedDateRoutine routine('9');
  EXPECT_THROW(readToday(console, routine), ScriptExhausted);
}

TEST(WaitForAnyKey, TakesAnExtendedKeyWhole) {
  MemoryConsole console(keys("<Left>P"));
  waitForAnyKey(console);
  // <Left> is consumed with both of its reads, so the next key is P.
  EXPECT_EQ(console.readKey(), Key{'P'});  // the scan code was not left over
  // A key from the function key table also leaves P as the next key.
  MemoryConsole tableKey(keys("<F2>P"));
  waitForAnyKey(tableKey);
  EXPECT_EQ(tableKey.readKey(), Key{'P'});
}

}  // namespace
}  // namespace ui
