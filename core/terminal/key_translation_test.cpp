// Tests for turning terminal input into Key sequences: ncurses key codes, wide characters, and the
// character that follows an Esc. translateKeyCode maps each code to zero, one or two Keys.
// translateCharacter returns one Key, or throws Interrupted for Ctrl-C. escapeKey reports the key,
// whether the following character was used up, and whether it began an unknown sequence.
// NCURSES_NOMACROS is defined before any header, so curses.h, which is included afterwards, leaves
// out its function-like macros.
#define NCURSES_NOMACROS 1
#include "core/terminal/key_translation.hpp"

#include <curses.h>
#include <gtest/gtest.h>

namespace core::terminal {
namespace {

// Every translateKeyCode call passes this as the terminal's Ctrl-End code. The test for a terminal
// without Ctrl-End passes 0 instead.
constexpr int kCtrlEnd = 0x220;  // as key_defined would report it

// Each code in the table gives exactly one Key: kEnterChar with a key number. KEY_FIND and
// KEY_SELECT also give Home and End, KEY_F(13) and KEY_F(14) give the shifted F1 and F2, and
// KEY_ENTER gives KeyNumber::None.
TEST(KeyTranslation, FunctionKeyTableByNcursesCode) {
  const struct {
    int code;
    KeyNumber number;
  } cases[] = {
      {KEY_F(1), KeyNumber::F1},       {KEY_F(2), KeyNumber::F2},
      {KEY_F(5), KeyNumber::F5},       {KEY_F(10), KeyNumber::F10},
      {KEY_F(13), KeyNumber::ShiftF1}, {KEY_F(14), KeyNumber::ShiftF2},
      {KEY_HOME, KeyNumber::Home},     {KEY_END, KeyNumber::End},
      {KEY_FIND, KeyNumber::Home},     {KEY_SELECT, KeyNumber::End},
      {KEY_PPAGE, KeyNumber::PgUp},    {KEY_NPAGE, KeyNumber::PgDn},
      {KEY_UP, KeyNumber::Up},         {KEY_DOWN, KeyNumber::Down},
      {KEY_ENTER, KeyNumber::None},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE puts the code into any failure message, so the failing row can be found.
    SCOPED_TRACE(c.code);
    EXPECT_EQ(translateKeyCode(c.code, kCtrlEnd), std::vector<Key>{Key(kEnterChar, c.number)});
  }
}

// Keys outside the table come out as two Keys, a NUL and then a scan value. Backspace is the
// exception: it comes out as a single '\b'.
TEST(KeyTranslation, EditingKeysAreExtendedKeysOutsideTheTable) {
  EXPECT_EQ(translateKeyCode(KEY_LEFT, kCtrlEnd), (std::vector<Key>{Key{'\0'}, Key{kScanLeft}}));
  EXPECT_EQ(translateKeyCode(KEY_RIGHT, kCtrlEnd), (std::vector<Key>{Key{'\0'}, Key{kScanRight}}));
  // Ctrl-End is recognised only because the code equals the second argument.
  EXPECT_EQ(translateKeyCode(kCtrlEnd, kCtrlEnd), (std::vector<Key>{Key{'\0'}, Key{kScanCtrlEnd}}));
  EXPECT_EQ(translateKeyCode(KEY_BACKSPACE, kCtrlEnd), std::vector<Key>{Key{'\b'}});
  EXPECT_EQ(translateKeyCode(KEY_DC, kCtrlEnd), (std::vector<Key>{Key{'\0'}, Key{83}}));
}

TEST(KeyTranslation, UnknownCodesAndAnUndefinedCtrlEndGiveNothing) {
  // A code with no translation gives an empty vector, so the caller receives no key at all.
  EXPECT_TRUE(translateKeyCode(KEY_MOUSE, kCtrlEnd).empty());
  EXPECT_TRUE(translateKeyCode(kCtrlEnd, 0).empty());  // the terminal has no Ctrl-End
}

// '\n' is turned into '\r', 127 into '\b', and a non-ASCII character such as é into kForeignChar.
// Character 3 throws Interrupted instead of returning a key.
TEST(KeyTranslation, CharactersEnterBackspaceAndCtrlC) {
  EXPECT_EQ(translateCharacter(L'7'), std::vector<Key>{Key{'7'}});
  EXPECT_EQ(translateCharacter(L'\r'), std::vector<Key>{Key{'\r'}});
  EXPECT_EQ(translateCharacter(L'\n'), std::vector<Key>{Key{'\r'}});
  EXPECT_EQ(translateCharacter(127), std::vector<Key>{Key{'\b'}});
  EXPECT_EQ(translateCharacter(L'é'), std::vector<Key>{Key{kForeignChar}});
  // Enter typed as a character carries KeyNumber::None, not a table key number.
  EXPECT_EQ(translateCharacter(L'\r').front().number, KeyNumber::None);
  try {
    translateCharacter(3);
    // Reached only if no exception is thrown. An exception of another type escapes the catch and
    // also fails the test.
    ADD_FAILURE() << "Ctrl-C must interrupt";
  } catch (const Interrupted& e) {
    EXPECT_EQ(e.signal, 2);
  }
}

// Esc followed by 1 to 9 gives F1 to F9, and followed by 0 gives F10; the digit is used up. Esc
// with nothing after it, or followed by another character, gives Esc.
TEST(KeyTranslation, AltDigitsStandForTheFunctionKeysAndALoneEscIsEsc) {
  EXPECT_EQ(escapeKey(L'1').key, Key(kEnterChar, KeyNumber::F1));
  EXPECT_EQ(escapeKey(L'9').key, Key(kEnterChar, KeyNumber::F9));
  EXPECT_EQ(escapeKey(L'0').key, Key(kEnterChar, KeyNumber::F10));
  EXPECT_TRUE(escapeKey(L'2').consumed);
  const EscapeResult lone = escapeKey(std::nullopt);
  EXPECT_EQ(lone.key, Key(kEnterChar, KeyNumber::Esc));
  const EscapeResult followed = escapeKey(L'x');
  EXPECT_EQ(followed.key.number, KeyNumber::Esc);
  EXPECT_FALSE(followed.consumed);  // the x is still a key of its own
}

// '[' and 'O' start a sequence this code does not know. It is marked unknownSequence and the
// character is used up.
TEST(KeyTranslation, AnUnknownEscapeSequenceIsNotAnEsc) {
  // An unknown key must not end the program the way Esc does.
  for (wchar_t next : {L'[', L'O'}) {
    SCOPED_TRACE(static_cast<int>(next));
    const EscapeResult r = escapeKey(next);
    EXPECT_TRUE(r.unknownSequence);
    EXPECT_TRUE(r.consumed);
  }
  EXPECT_FALSE(escapeKey(std::nullopt).unknownSequence);
}

}  // namespace
}  // namespace core::terminal
