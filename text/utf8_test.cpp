/*
 * Tests the UTF-8 reader and what is built on it. Each test walks a table or list of cases and
 * passes each row's name to SCOPED_TRACE, so that a failure names its case. The tables pin where
 * firstSequence ends a sequence and whether it is well formed, check that decodeUtf8 refuses bytes
 * that are not UTF-8 and that accepted text survives a round trip through encodeUtf8, and list
 * characters that isPrintable and printableText keep or refuse.
 */
#include "text/utf8.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace text {
namespace {

// Every caller steps through text by this one reading, so its edges are
// pinned here: where a sequence ends, and which whole sequences are no
// character.
TEST(FirstSequence, ReadsOneSequenceAndSaysWhetherItIsWellFormed) {
  // The "nul" row gives its bytes an explicit length of 2, since a plain literal would stop at the
  // NUL. The "cut short" rows end a sequence early, whether at the end, at ASCII or at a new lead
  // byte, and all expect length 0.
  const struct {
    const char* name;
    std::string_view bytes;
    Utf8Sequence sequence;
  } cases[] = {
      {"ascii", "a\xc3\xa9", {U'a', 1, true}},
      {"nul", std::string_view("\0x", 2), {U'\0', 1, true}},
      {"two bytes", "\xc3\xa9!", {U'é', 2, true}},
      {"smallest two-byte", "\xc2\x80", {0x80, 2, true}},
      {"three bytes", "\xe2\x80\x94", {U'—', 3, true}},
      {"largest below the surrogates", "\xed\x9f\xbf", {0xD7FF, 3, true}},
      {"smallest above the surrogates", "\xee\x80\x80", {0xE000, 3, true}},
      {"four bytes", "\xf0\x9f\x8f\xa0", {0x1F3E0, 4, true}},
      {"largest code point", "\xf4\x8f\xbf\xbf", {0x10FFFF, 4, true}},
      // Whole sequences that are no character: their length and bits are still read.
      {"overlong slash", "\xc0\xaf", {U'/', 2, false}},
      {"overlong nul", "\xc0\x80", {0, 2, false}},
      {"overlong escape", "\xc0\x9b", {0x1B, 2, false}},
      {"overlong with lead 0xc1", "\xc1\xbf", {0x7F, 2, false}},
      {"overlong in three bytes", "\xe0\x80\xaf", {U'/', 3, false}},
      {"overlong in four bytes", "\xf0\x8f\xbf\xbf", {0xFFFF, 4, false}},
      {"first surrogate", "\xed\xa0\x80", {0xD800, 3, false}},
      {"last surrogate", "\xed\xbf\xbf", {0xDFFF, 3, false}},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", {0x110000, 4, false}},
      {"lead 0xf7", "\xf7\xbf\xbf\xbf", {0x1FFFFF, 4, false}},
      // No sequence at all.
      {"empty", "", {0, 0, false}},
      {"stray continuation byte",
       "\x80"
       "a",
       {0, 0, false}},
      {"lead 0xf8", "\xf8\x88\x80\x80\x80", {0, 0, false}},
      {"lead 0xff", "\xff", {0, 0, false}},
      {"cut short at the end", "\xc3", {0, 0, false}},
      {"cut short in three bytes", "\xe2\x80", {0, 0, false}},
      {"cut short in four bytes", "\xf0\x9f\x8f", {0, 0, false}},
      {"cut short by ascii",
       "\xe2\x80"
       "a",
       {0, 0, false}},
      {"cut short by a new lead", "\xc3\xc3\xa9", {0, 0, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Utf8Sequence read = firstSequence(c.bytes);
    EXPECT_EQ(read.length, c.sequence.length);
    EXPECT_EQ(read.wellFormed, c.sequence.wellFormed);
    // The header says code means something only when length > 0, so a row with no sequence checks
    // only the length and the flag.
    if (c.sequence.length > 0) {
      // Compared as std::uint32_t so that a mismatch prints as a number.
      EXPECT_EQ(std::uint32_t{read.code}, std::uint32_t{c.sequence.code});
    }
  }
}

TEST(DecodeUtf8, TakesUtf8AndRefusesEverythingElse) {
  // An empty optional is expected for bytes that are not UTF-8.
  const struct {
    const char* name;
    std::string_view bytes;
    std::optional<std::u32string> characters;
  } cases[] = {
      {"ascii", "Smith 2027", U"Smith 2027"},
      {"two-byte letters", "Québec", U"Québec"},
      {"three-byte dash", "a — b", U"a — b"},
      {"four-byte character", "\xf0\x9f\x8f\xa0", U"\U0001F3E0"},
      {"empty", "", U""},
      {"latin-1 byte",
       "Qu\xe9"
       "bec",
       std::nullopt},
      {"stray continuation byte", "\x80", std::nullopt},
      {"cut short", "Qu\xc3", std::nullopt},
      {"cut short in three bytes", "\xe2\x80", std::nullopt},
      {"overlong slash", "\xc0\xaf", std::nullopt},
      {"overlong in three bytes", "\xe0\x80\xaf", std::nullopt},
      {"surrogate", "\xed\xa0\x80", std::nullopt},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", std::nullopt},
      {"invalid lead byte", "\xff", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeUtf8(c.bytes), c.characters);
    if (c.characters) {
      // Every row whose bytes decode must encode back to exactly the same bytes, because overlong
      // and other refused forms never decode.
      EXPECT_EQ(encodeUtf8(*c.characters), c.bytes);
    }
  }
}

TEST(IsPrintable, LettersOfAnyLanguageButNoControls) {
  // U+00A0, the no-break space, is printable even though it lies just above the C1 range.
  for (const char32_t c : {U'a', U' ', U'~', U'é', U'ß', U'—', U'€', U'ж', U'中', U'\u00A0'}) {
    EXPECT_TRUE(isPrintable(c)) << static_cast<unsigned>(c);
  }
  // Covers C0, DEL, C1 (U+0085, U+009B), the line and paragraph separators, an override, a
  // direction mark and an isolate.
  for (const char32_t c : {U'\0', U'\t', U'\n', U'\x1b', U'\x7f', U'\u0085', U'\u009b', U'\u2028',
                           U'\u2029', U'\u202e', U'\u200f', U'\u2066'}) {
    EXPECT_FALSE(isPrintable(c)) << static_cast<unsigned>(c);
  }
}

TEST(PrintableText, NeedsUtf8AndPrintableCharactersOnly) {
  EXPECT_EQ(printableText("Prêt hypothécaire — Québec"), U"Prêt hypothécaire — Québec");
  EXPECT_EQ(printableText("abc\x1b[2J"), std::nullopt);
  EXPECT_EQ(printableText("01/01/2027\n"), std::nullopt);
  // The two bytes are well-formed UTF-8, so the text is refused only because the character is a
  // control.
  EXPECT_EQ(printableText("\xc2\x9b"
                          "2J"),
            std::nullopt);  // C1 control sequence introducer
  // A Latin-1 byte fails decoding before any character is checked.
  EXPECT_EQ(printableText("Qu\xe9"
                          "bec"),
            std::nullopt);
}

}  // namespace
}  // namespace text
