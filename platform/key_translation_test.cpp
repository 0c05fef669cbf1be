// Tests the key translation functions case by case: every table code, editing keys as two-key
// extended sequences, codes with no meaning, plain characters including Ctrl-C, and each kind of
// input after an Esc. A final sweep over ASCII behind an Esc checks that no Alt combination can
// act as an editing key or type a character.
#define NCURSES_NOMACROS 1
#include "platform/key_translation.hpp"

#include <curses.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

// The same value is passed as ctrlEndCode throughout, so Ctrl-End is hit only where kCtrlEnd is
// also the code.
constexpr int kCtrlEnd = 0x220;  // as key_defined would report it

TEST(KeyTranslation, FunctionKeyTableByNcursesCode) {
  const struct {
    int code;
    ui::KeyNumber number;
  } cases[] = {
      {KEY_F(1), ui::KeyNumber::F1},       {KEY_F(2), ui::KeyNumber::F2},
      {KEY_F(5), ui::KeyNumber::F5},       {KEY_F(10), ui::KeyNumber::F10},
      {KEY_F(13), ui::KeyNumber::ShiftF1}, {KEY_F(14), ui::KeyNumber::ShiftF2},
      {KEY_HOME, ui::KeyNumber::Home},     {KEY_END, ui::KeyNumber::End},
      {KEY_FIND, ui::KeyNumber::Home},     {KEY_SELECT, ui::KeyNumber::End},
      {KEY_PPAGE, ui::KeyNumber::PgUp},    {KEY_NPAGE, ui::KeyNumber::PgDn},
      {KEY_UP, ui::KeyNumber::Up},         {KEY_DOWN, ui::KeyNumber::Down},
      {KEY_ENTER, ui::KeyNumber::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Each code alone must give the Enter character with its table number; KEY_ENTER gives None,
    // which is plain Enter.
    EXPECT_EQ(translateKeyCode(c.code, kCtrlEnd),
              std::vector<ui::Key>{ui::Key(ui::kEnterChar, c.number)});
  }
}

TEST(KeyTranslation, EditingKeysAreExtendedKeysOutsideTheTable) {
  EXPECT_EQ(translateKeyCode(KEY_LEFT, kCtrlEnd),
            (std::vector<ui::Key>{ui::Key{'\0'}, ui::Key{ui::kScanLeft}}));
  EXPECT_EQ(translateKeyCode(KEY_RIGHT, kCtrlEnd),
            (std::vector<ui::Key>{ui::Key{'\0'}, ui::Key{ui::kScanRight}}));
  // A code equal to ctrlEndCode becomes the extended Ctrl-End.
  EXPECT_EQ(translateKeyCode(kCtrlEnd, kCtrlEnd),
            (std::vector<ui::Key>{ui::Key{'\0'}, ui::Key{ui::kScanCtrlEnd}}));
  EXPECT_EQ(translateKeyCode(KEY_BACKSPACE, kCtrlEnd), std::vector<ui::Key>{ui::Key{'\b'}});
  // KEY_DC is one of the extra extended keys, with scan code 83.
  EXPECT_EQ(translateKeyCode(KEY_DC, kCtrlEnd), (std::vector<ui::Key>{ui::Key{'\0'}, ui::Key{83}}));
}

TEST(KeyTranslation, UnknownCodesAndAnUndefinedCtrlEndGiveNothing) {
  EXPECT_TRUE(translateKeyCode(KEY_MOUSE, kCtrlEnd).empty());
  // With ctrlEndCode 0, the code that was Ctrl-End above now matches nothing.
  EXPECT_TRUE(translateKeyCode(kCtrlEnd, 0).empty());  // the terminal has no Ctrl-End
}

TEST(KeyTranslation, CharactersEnterBackspaceAndCtrlC) {
  EXPECT_EQ(translateCharacter(L'7'), std::vector<ui::Key>{ui::Key{'7'}});
  EXPECT_EQ(translateCharacter(L'\r'), std::vector<ui::Key>{ui::Key{'\r'}});
  EXPECT_EQ(translateCharacter(L'\n'), std::vector<ui::Key>{ui::Key{'\r'}});
  // 127 and 8 both give Backspace.
  EXPECT_EQ(translateCharacter(127), std::vector<ui::Key>{ui::Key{'\b'}});
  // A non-ASCII character keeps its code point inside the wide-character key.
  EXPECT_EQ(translateCharacter(L'é'),
            (std::vector<ui::Key>{ui::Key{ui::kWideChar, ui::KeyNumber::None, U'é'}}));
  EXPECT_EQ(translateCharacter(L'—'),
            (std::vector<ui::Key>{ui::Key{ui::kWideChar, ui::KeyNumber::None, U'—'}}));
  // Enter typed as a character carries no table number, the same as KEY_ENTER.
  EXPECT_EQ(translateCharacter(L'\r').front().number, ui::KeyNumber::None);
  // ADD_FAILURE runs only if nothing is thrown; signal 2 is SIGINT.
  try {
    translateCharacter(3);
    ADD_FAILURE() << "Ctrl-C must interrupt";
  } catch (const ui::Interrupted& e) {
    EXPECT_EQ(e.signal, 2);
  }
}

TEST(KeyTranslation, OnlyALoneEscIsEsc) {
  // An Esc with anything behind it used to be taken as Esc, so Alt with a
  // letter ended the program. Now it is one key outside the table.
  using ui::Key;
  using ui::KeyNumber;
  // The first of the two keys every non-table Alt combination produces.
  const Key extended{ui::kExtendedLead};
  // Alt-x and Alt-X expect the same scan code, so letter case does not matter. A second Esc, an
  // accented letter and a decoded key code behind an Esc all give extended keys rather than a lone
  // Esc.
  const struct {
    const char* what;
    AfterEsc next;
    std::vector<Key> keys;
    bool drop;
  } cases[] = {
      {"lone Esc", AfterEsc::nothing(), {Key{'\r', KeyNumber::Esc}}, false},
      {"Alt-1", AfterEsc::character(L'1'), {Key{'\r', KeyNumber::F1}}, false},
      {"Alt-9", AfterEsc::character(L'9'), {Key{'\r', KeyNumber::F9}}, false},
      {"Alt-0", AfterEsc::character(L'0'), {Key{'\r', KeyNumber::F10}}, false},
      {"Alt-x", AfterEsc::character(L'x'), {extended, Key{45}}, false},
      {"Alt-X", AfterEsc::character(L'X'), {extended, Key{45}}, false},
      {"Alt-q", AfterEsc::character(L'q'), {extended, Key{16}}, false},
      {"Alt-Enter", AfterEsc::character(L'\r'), {extended, Key{28}}, false},
      {"Alt-,", AfterEsc::character(L','), {extended, Key{51}}, false},
      {"Alt-Esc", AfterEsc::character(27), {extended, Key{1}}, false},
      {"Alt-e acute", AfterEsc::character(L'é'), {extended, Key{ui::kScanAltOther}}, false},
      {"Alt-Left", AfterEsc::keyCode(KEY_LEFT), {extended, Key{ui::kScanAltOther}}, false},
      // Perhaps the start of a sequence the terminfo entry does not know.
      {"Esc [", AfterEsc::character(L'['), {extended, Key{26}}, true},
      {"Esc O", AfterEsc::character(L'O'), {extended, Key{24}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both the keys and dropSequence are compared; only '[' and 'O' expect the drop.
    const EscapeResult r = escapeKeys(c.next);
    EXPECT_EQ(r.keys, c.keys);
    EXPECT_EQ(r.dropSequence, c.drop);
  }
}

TEST(KeyTranslation, NoAltKeyIsATableKeyOrAnEditingKey) {
  // Every Alt key must reach a field as a key it refuses, never as Left,
  // Right, Ctrl-End, Insert or Delete, nor as a character it would type.
  for (int ch = 1; ch < 128; ++ch) {
    // Digits are skipped because they become F1..F10, which are table keys.
    if (ch >= '0' && ch <= '9') continue;
    SCOPED_TRACE(ch);
    const std::vector<ui::Key> keys =
        escapeKeys(AfterEsc::character(static_cast<wchar_t>(ch))).keys;
    // An ASSERT stops this iteration before keys[1] is read if fewer than two keys came back.
    ASSERT_EQ(keys.size(), 2U);
    EXPECT_EQ(keys[0], ui::Key{ui::kExtendedLead});
    // A number of None means the second key is no table key.
    EXPECT_EQ(keys[1].number, ui::KeyNumber::None);
    // 82 and 83 are the scan codes translateKeyCode gives KEY_IC and KEY_DC.
    for (char editing : {ui::kScanLeft, ui::kScanRight, ui::kScanCtrlEnd, char{82}, char{83}}) {
      EXPECT_NE(keys[1].ch, editing);
    }
  }
}

}  // namespace
}  // namespace platform
