#define NCURSES_NOMACROS 1
#include "platform/key_translation.hpp"

#include <curses.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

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
    EXPECT_EQ(translateKeyCode(c.code, kCtrlEnd),
              std::vector<ui::Key>{ui::Key(ui::kEnterChar, c.number)});
  }
}

TEST(KeyTranslation, EditingKeysAreExtendedKeysOutsideTheTable) {
  EXPECT_EQ(translateKeyCode(KEY_LEFT, kCtrlEnd),
            (std::vector<ui::Key>{ui::Key{'\0'}, ui::Key{ui::kScanLeft}}));
  EXPECT_EQ(translateKeyCode(KEY_RIGHT, kCtrlEnd),
            (std::vector<ui::Key>{ui::Key{'\0'}, ui::Key{ui::kScanRight}}));
  EXPECT_EQ(translateKeyCode(kCtrlEnd, kCtrlEnd),
            (std::vector<ui::Key>{ui::Key{'\0'}, ui::Key{ui::kScanCtrlEnd}}));
  EXPECT_EQ(translateKeyCode(KEY_BACKSPACE, kCtrlEnd), std::vector<ui::Key>{ui::Key{'\b'}});
  EXPECT_EQ(translateKeyCode(KEY_DC, kCtrlEnd), (std::vector<ui::Key>{ui::Key{'\0'}, ui::Key{83}}));
}

TEST(KeyTranslation, UnknownCodesAndAnUndefinedCtrlEndGiveNothing) {
  EXPECT_TRUE(translateKeyCode(KEY_MOUSE, kCtrlEnd).empty());
  EXPECT_TRUE(translateKeyCode(kCtrlEnd, 0).empty());  // the terminal has no Ctrl-End
}

TEST(KeyTranslation, CharactersEnterBackspaceAndCtrlC) {
  EXPECT_EQ(translateCharacter(L'7'), std::vector<ui::Key>{ui::Key{'7'}});
  EXPECT_EQ(translateCharacter(L'\r'), std::vector<ui::Key>{ui::Key{'\r'}});
  EXPECT_EQ(translateCharacter(L'\n'), std::vector<ui::Key>{ui::Key{'\r'}});
  EXPECT_EQ(translateCharacter(127), std::vector<ui::Key>{ui::Key{'\b'}});
  EXPECT_EQ(translateCharacter(L'é'), std::vector<ui::Key>{ui::Key{kForeignChar}});
  EXPECT_EQ(translateCharacter(L'\r').front().number, ui::KeyNumber::None);
  try {
    translateCharacter(3);
    ADD_FAILURE() << "Ctrl-C must interrupt";
  } catch (const ui::Interrupted& e) {
    EXPECT_EQ(e.signal, 2);
  }
}

TEST(KeyTranslation, AltDigitsStandForTheFunctionKeysAndALoneEscIsEsc) {
  EXPECT_EQ(escapeKey(L'1').key, ui::Key(ui::kEnterChar, ui::KeyNumber::F1));
  EXPECT_EQ(escapeKey(L'9').key, ui::Key(ui::kEnterChar, ui::KeyNumber::F9));
  EXPECT_EQ(escapeKey(L'0').key, ui::Key(ui::kEnterChar, ui::KeyNumber::F10));
  EXPECT_TRUE(escapeKey(L'2').consumed);
  const EscapeResult lone = escapeKey(std::nullopt);
  EXPECT_EQ(lone.key, ui::Key(ui::kEnterChar, ui::KeyNumber::Esc));
  const EscapeResult followed = escapeKey(L'x');
  EXPECT_EQ(followed.key.number, ui::KeyNumber::Esc);
  EXPECT_FALSE(followed.consumed);  // the x is still a key of its own
}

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
}  // namespace platform
