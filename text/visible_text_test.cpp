#include "text/visible_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

TEST(VisibleText, EscapesWhatCouldActOnTheTerminalAndKeepsLetters) {
  struct Case {
    std::string text, shown;
  };
  const Case kCases[] = {
      {"", ""},
      {"100000.00", "100000.00"},
      {"Prêt hypothécaire — Québec", "Prêt hypothécaire — Québec"},
      {"日本語 😀", "日本語 😀"},
      {"abc\x1b[2J\x1b]0;x\a", "abc\\e[2J\\e]0;x\\a"},
      {"01/01/2027\n", "01/01/2027\\n"},
      {"1\r\t\b\f\v2", "1\\r\\t\\b\\f\\v2"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x01\x1f\x7f", "\\x01\\x1f\\x7f"},
      {"C:\\new", "C:\\\\new"},  // a typed backslash stays distinct from an escape
      {"\xff", "\\xff"},
      {"caf\xe9", "caf\\xe9"},                       // Latin-1, not UTF-8
      {"\xc3", "\\xc3"},                             // a sequence cut short
      {"\xc3(", "\\xc3("},                           // a lead byte without its continuation
      {"\x80x", "\\x80x"},                           // a stray continuation byte
      {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong '/'
      {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},           // overlong in three bytes
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // beyond U+10FFFF
      {"\xc2\x9b"
       "2J",
       "\\u009b2J"},            // the C1 control sequence introducer
      {"\xc2\x85", "\\u0085"},  // the C1 next line
      {"a\xe2\x80\xae"
       "b",
       "a\\u202eb"},  // a right-to-left override
      {"a\xe2\x80\xa8"
       "b",
       "a\\u2028b"},             // a line separator
      {"\xc2\xa0", "\xc2\xa0"},  // a no-break space is printable
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(visibleText(c.text), c.shown);
  }
}

// Whatever the bytes, the result is printable ASCII or well-formed UTF-8 on one line.
TEST(VisibleText, EveryByteValueComesOutOnOnePrintableLine) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string shown = visibleText(all);
  for (const char c : shown) {
    const auto u = static_cast<unsigned char>(c);
    EXPECT_TRUE(u >= 0x20 && u != 0x7f && u < 0x80) << int(u);
  }
  EXPECT_EQ(shown.substr(0, 12), "\\x00\\x01\\x02");
}

// A 100,000-byte value used to be echoed whole, making a 100,103-byte message.
TEST(EchoedValue, KeepsAtMostSixtyCharactersAndNeverCutsALetter) {
  struct Case {
    std::string value, echoed;
  };
  const std::string e = "\xc3\xa9";  // é, two bytes
  const auto times = [](const std::string& text, int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += text;
    return out;
  };
  const Case kCases[] = {
      {"", ""},
      {"31.5", "31.5"},
      {std::string(60, '9'), std::string(60, '9')},
      {std::string(61, '9'), std::string(57, '9') + "..."},
      {std::string(100'000, '9'), std::string(57, '9') + "..."},
      {times(e, 60), times(e, 60)},
      {times(e, 61), times(e, 57) + "..."},
      {std::string(56, 'a') + times(e, 5), std::string(56, 'a') + e + "..."},
      {times("\xff", 70), times("\xff", 57) + "..."},  // stray bytes count one each
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value.substr(0, 8) + " of " + std::to_string(c.value.size()) + " bytes");
    EXPECT_EQ(echoedValue(c.value), c.echoed);
  }
}

TEST(KeepEnds, CutsALongTextInTheMiddleAtCharacters) {
  EXPECT_EQ(keepEnds("abcdefghi", 9), "abcdefghi");
  EXPECT_EQ(keepEnds("abcdefghij", 9), "abc...hij");
  const std::string six = "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";  // é, two bytes each
  EXPECT_EQ(keepEnds(six, 6), six);
  EXPECT_EQ(keepEnds(six, 5), "\xc3\xa9...\xc3\xa9");
  EXPECT_EQ(keepEnds(six, 4), "...\xc3\xa9");
}

}  // namespace
}  // namespace text
