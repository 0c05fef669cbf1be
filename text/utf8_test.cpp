#include "text/utf8.hpp"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(DecodeUtf8, TakesUtf8AndRefusesEverythingElse) {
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
      EXPECT_EQ(encodeUtf8(*c.characters), c.bytes);
    }
  }
}

TEST(IsPrintable, LettersOfAnyLanguageButNoControls) {
  for (const char32_t c : {U'a', U' ', U'~', U'é', U'ß', U'—', U'€', U'ж', U'中', U'\u00A0'}) {
    EXPECT_TRUE(isPrintable(c)) << static_cast<unsigned>(c);
  }
  for (const char32_t c : {U'\0', U'\t', U'\n', U'\x1b', U'\x7f', U'\u0085', U'\u009b', U'\u2028',
                           U'\u2029', U'\u202e', U'\u200f', U'\u2066'}) {
    EXPECT_FALSE(isPrintable(c)) << static_cast<unsigned>(c);
  }
}

TEST(PrintableText, NeedsUtf8AndPrintableCharactersOnly) {
  EXPECT_EQ(printableText("Prêt hypothécaire — Québec"), U"Prêt hypothécaire — Québec");
  EXPECT_EQ(printableText("abc\x1b[2J"), std::nullopt);
  EXPECT_EQ(printableText("01/01/2027\n"), std::nullopt);
  EXPECT_EQ(printableText("\xc2\x9b"
                          "2J"),
            std::nullopt);  // C1 control sequence introducer
  EXPECT_EQ(printableText("Qu\xe9"
                          "bec"),
            std::nullopt);
}

}  // namespace
}  // namespace text
