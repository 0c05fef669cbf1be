#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// The UTF-8 sequence at the start of some bytes: the one place that reads
// UTF-8, so that every caller agrees on where a character ends. Callers
// differ only in what they make of a bad byte (refuse the text, show
// U+FFFD, escape it as \xNN), never in what counts as one.
struct Utf8Sequence {
  char32_t code = 0;        // what its bits spell; meaningful when length > 0
  std::size_t length = 0;   // its bytes: a lead byte and its continuation bytes, or 0
                            // when the first byte is no lead, or the sequence is cut short
  bool wellFormed = false;  // false also for a whole sequence that is an overlong
                            // form, a surrogate or beyond U+10FFFF
};

//   firstSequence("\xc3\xa9t\xc3\xa9") == {U'é', 2, true}
//   firstSequence("\xc0\xaf") == {U'/', 2, false}    (overlong)
//   firstSequence("\xc3") == {0, 0, false}           (cut short)
//   firstSequence("\x80") == {0, 0, false}           (a stray continuation byte)
Utf8Sequence firstSequence(std::string_view bytes);

// The characters of UTF-8 text, or nothing when the bytes are not UTF-8: a
// stray continuation byte, a sequence cut short, an overlong form, a
// surrogate or a code point beyond U+10FFFF.
//   decodeUtf8("Qu\xc3\xa9" "bec") == U"Québec"
//   decodeUtf8("Qu\xe9" "bec") == std::nullopt   (Latin-1, not UTF-8)
std::optional<std::u32string> decodeUtf8(std::string_view bytes);

// The UTF-8 bytes of characters.
std::string encodeUtf8(std::u32string_view characters);

// Whether a character is shown as itself rather than acted on by a terminal
// or a printer: not a control character (C0, DEL, C1), not a mark or
// override that reorders text, not a line or paragraph separator. Letters of
// every language, digits, blanks and punctuation are printable.
//   isPrintable(U'é') && isPrintable(U'—') && !isPrintable(U'\x1b')
bool isPrintable(char32_t c);

// The characters of `bytes` when it is UTF-8 made only of printable
// characters, else nothing.
//   printableText("Prêt hypothécaire") -> U"Prêt hypothécaire"
//   printableText("abc\x1b[2J") -> std::nullopt
std::optional<std::u32string> printableText(std::string_view bytes);

}  // namespace text
