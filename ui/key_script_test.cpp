/*
 * Checks the key script parser: plain and wide characters, table names in any case, editing keys
 * as their raw reads, order in mixed scripts, and the inputs it rejects.
 */
#include "ui/key_script.hpp"

#include <gtest/gtest.h>

namespace ui {
namespace {

// The single Key a named table key expands to: the Enter character with its key number.
Key table(KeyNumber n) { return Key{kEnterChar, n}; }

TEST(KeyScript, PlainCharactersAreThemselves) {
  EXPECT_EQ(keys("10 W."), (std::vector<Key>{Key{'1'}, Key{'0'}, Key{' '}, Key{'W'}, Key{'.'}}));
  EXPECT_TRUE(keys("").empty());
  // "é" is two bytes of UTF-8 and "—" three, yet each must come out as one wide key.
  EXPECT_EQ(keys("Qé—"), (std::vector<Key>{Key{'Q'}, Key{kWideChar, KeyNumber::None, U'é'},
                                           Key{kWideChar, KeyNumber::None, U'—'}}));
}

TEST(KeyScript, NamedTableKeysGiveTheEnterCharacterAndTheirNumber) {
  const struct {
    const char* script;
    KeyNumber number;
  } cases[] = {
      {"<F1>", KeyNumber::F1},           {"<F2>", KeyNumber::F2},
      {"<F9>", KeyNumber::F9},           {"<F10>", KeyNumber::F10},
      {"<ShiftF1>", KeyNumber::ShiftF1}, {"<ShiftF2>", KeyNumber::ShiftF2},
      {"<Esc>", KeyNumber::Esc},         {"<Home>", KeyNumber::Home},
      {"<End>", KeyNumber::End},         {"<PgUp>", KeyNumber::PgUp},
      {"<PgDn>", KeyNumber::PgDn},       {"<Up>", KeyNumber::Up},
      {"<Down>", KeyNumber::Down},       {"<Enter>", KeyNumber::None},
      {"<pgup>", KeyNumber::PgUp},       {"<ESC>", KeyNumber::Esc},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // The "<pgup>" and "<ESC>" cases prove that names match without regard to case.
    EXPECT_EQ(keys(c.script), std::vector<Key>{table(c.number)});
  }
}

TEST(KeyScript, EditingKeysAreNotTableKeys) {
  // '\0' is the first of the two reads of an extended key, and the scan code follows.
  EXPECT_EQ(keys("<Left>"), (std::vector<Key>{Key{'\0'}, Key{kScanLeft}}));
  EXPECT_EQ(keys("<Right>"), (std::vector<Key>{Key{'\0'}, Key{kScanRight}}));
  EXPECT_EQ(keys("<CtrlEnd>"), (std::vector<Key>{Key{'\0'}, Key{kScanCtrlEnd}}));
  EXPECT_EQ(keys("<Delete>"), (std::vector<Key>{Key{'\0'}, Key{kScanDelete}}));
  EXPECT_EQ(keys("<Backspace>"), std::vector<Key>{Key{'\b'}});
  // CtrlU is character 21, written here as '\x15'.
  EXPECT_EQ(keys("<CtrlU>"), std::vector<Key>{Key{'\x15'}});
  EXPECT_EQ(keys("<Lt>"), std::vector<Key>{Key{'<'}});
  // Both spellings of Ctrl go through the letter rule: A gives 1 and z gives 26 ('\x1a').
  EXPECT_EQ(keys("<Ctrl-A><ctrl-z>"), (std::vector<Key>{Key{'\x01'}, Key{'\x1a'}}));
}

TEST(KeyScript, MixesCharactersAndNamesInOrder) {
  // <Enter> is the table key with KeyNumber::None, not a bare carriage return.
  EXPECT_EQ(keys("100<Enter>6<F2><Esc>"),
            (std::vector<Key>{Key{'1'}, Key{'0'}, Key{'0'}, table(KeyNumber::None), Key{'6'},
                              table(KeyNumber::F2), table(KeyNumber::Esc)}));
}

TEST(KeyScript, RejectsUnknownNamesAndUnclosedBrackets) {
  // F11 and Tab are not in the name table, "<>" has an empty name, two scripts lack their '>',
  // Ctrl-1 is not a letter, and Ctrl-AB is too long.
  for (const char* bad : {"<F11>", "<Tab>", "<>", "12<Enter", "<", "<Ctrl-1>", "<Ctrl-AB>"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(keys(bad), KeyScriptError);
  }
}

}  // namespace
}  // namespace ui
