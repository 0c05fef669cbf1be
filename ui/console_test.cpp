/*
 * Checks the console's text and key basics. UTF-8 is decoded to one char32_t per screen column and
 * encoded back. CursorPos::hidden() sits at row and column 255. KeyNumber values keep fixed
 * numbers. Bad or cut bytes and sequences that are whole but not well formed still take one column
 * each.
 */
#include "ui/console.hpp"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(Utf8, DecodesOneCodePointPerScreenColumn) {
  EXPECT_EQ(decodeUtf8("◄╝"), U"◄╝");
  EXPECT_EQ(decodeUtf8("<↓↑>"), U"<↓↑>");
  EXPECT_EQ(decodeUtf8("a"), U"a");
  EXPECT_EQ(decodeUtf8("\xF0\x9F\x98\x80"), U"\U0001F600");
}

TEST(Utf8, BadBytesBecomeOneReplacementEachWithoutEatingTheNextText) {
  EXPECT_EQ(decodeUtf8("\xFF"
                       "A"),
            U"\uFFFDA");
  // The lead byte 0xE2 starts a three-byte sequence but only one more byte follows before 'A', so
  // each byte becomes its own U+FFFD and the A is kept.
  EXPECT_EQ(decodeUtf8("\xE2\x96"
                       "A"),
            U"\uFFFD\uFFFD"
            "A");  // cut sequence
  EXPECT_EQ(decodeUtf8("\xE2"), U"\uFFFD");
}

// The screen is not where text is checked: a whole sequence takes one column
// even when it spells no character.
TEST(Utf8, AWholeSequenceTakesOneColumnEvenWhenNotWellFormed) {
  // 0xC0 carries no payload bits and 0xAF carries 0x2F, so the overlong pair decodes
  // arithmetically to '/'.
  EXPECT_EQ(decodeUtf8("\xC0\xAF"
                       "A"),
            U"/A");  // overlong
  EXPECT_EQ(decodeUtf8("\xED\xA0\x80"
                       "A"),
            (std::u32string{char32_t{0xD800}, U'A'}));  // a surrogate
  EXPECT_EQ(decodeUtf8("\xF4\x90\x80\x80"
                       "A"),
            (std::u32string{char32_t{0x110000}, U'A'}));  // beyond U+10FFFF
}

TEST(Utf8, EncodesBackToTheSameBytes) {
  for (const char* s : {"", "abc", "◄╝", "Prin=", "\xF0\x9F\x98\x80", "é"}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(encodeUtf8(decodeUtf8(s)), s);
  }
}

TEST(CursorPos, HiddenIsTwoHundredFiftyFive) {
  static_assert(CursorPos::hidden().row == 255 && CursorPos::hidden().column == 255);
  EXPECT_TRUE(CursorPos::hidden().isHidden());
  // Only a position with both coordinates at 255 is hidden; row 255 alone is not.
  EXPECT_FALSE((CursorPos{255, 0}.isHidden()));
}

TEST(KeyNumber, NumbersFollowTheTableOrder) {
  static_assert(static_cast<int>(KeyNumber::F1) == 1 && static_cast<int>(KeyNumber::F10) == 10);
  static_assert(static_cast<int>(KeyNumber::ShiftF2) == 12 &&
                static_cast<int>(KeyNumber::Esc) == 13);
  static_assert(static_cast<int>(KeyNumber::PgUp) == 16 && static_cast<int>(KeyNumber::Down) == 19);
  EXPECT_EQ(kKeyNumberCount, 20);
}

}  // namespace
}  // namespace ui
