/*
 * Checks that the usual table gives each key its shared intent, and that every derived table
 * differs from it only where its definition says, partly at compile time with static_assert and
 * partly at run time.
 */
#include "ui/key_intents.hpp"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(KeyIntents, UsualTableGivesEachKeyItsSharedMeaning) {
  const struct {
    KeyNumber key;
    Intent intent;
  } cases[] = {
      {KeyNumber::None, Intent::Accept},    {KeyNumber::Down, Intent::Accept},
      {KeyNumber::Up, Intent::Back},        {KeyNumber::PgUp, Intent::Restart},
      {KeyNumber::Esc, Intent::Exit},       {KeyNumber::F2, Intent::Calendar},
      {KeyNumber::F1, Intent::Refuse},      {KeyNumber::F3, Intent::Refuse},
      {KeyNumber::F10, Intent::Refuse},     {KeyNumber::ShiftF1, Intent::Refuse},
      {KeyNumber::ShiftF2, Intent::Refuse}, {KeyNumber::Home, Intent::Refuse},
      {KeyNumber::End, Intent::Refuse},     {KeyNumber::PgDn, Intent::Refuse},
  };
  for (const auto& c : cases) {
    // The key's number is traced so that a failing expectation names the key that broke.
    SCOPED_TRACE(static_cast<int>(c.key));
    EXPECT_EQ(intentOf(kUsualIntents, c.key), c.intent);
  }
}

TEST(KeyIntents, VariationsChangeOnlyTheKeysTheyName) {
  // static_assert works here only because with and acceptingBellKeys build the tables as constant
  // expressions.
  static_assert(intentOf(kDownRefusedIntents, KeyNumber::Down) == Intent::Refuse);
  static_assert(intentOf(kBellKeysAcceptedIntents, KeyNumber::PgDn) == Intent::Accept);
  // Walks every index of the table, so a key added to KeyNumber is checked without editing the
  // test.
  for (int k = 0; k < kKeyNumberCount; ++k) {
    SCOPED_TRACE(k);
    const auto key = static_cast<KeyNumber>(k);
    // Down is the one key kDownRefusedIntents changes, so it is left to the static_assert above.
    if (key != KeyNumber::Down) {
      EXPECT_EQ(intentOf(kDownRefusedIntents, key), intentOf(kUsualIntents, key));
    }
    const Intent usual = intentOf(kUsualIntents, key);
    // Expected rule: Refuse turns into Accept and every other intent stays as in kUsualIntents.
    EXPECT_EQ(intentOf(kBellKeysAcceptedIntents, key),
              usual == Intent::Refuse ? Intent::Accept : usual);
  }
  constexpr KeyIntents custom = with(kUsualIntents, {KeyNumber::F1, KeyNumber::Home}, Intent::Exit);
  EXPECT_EQ(intentOf(custom, KeyNumber::F1), Intent::Exit);
  EXPECT_EQ(intentOf(custom, KeyNumber::Home), Intent::Exit);
  // End is not named in the list, so it keeps the Refuse it has in kUsualIntents.
  EXPECT_EQ(intentOf(custom, KeyNumber::End), Intent::Refuse);
}

}  // namespace
}  // namespace ui
