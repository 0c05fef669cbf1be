#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Text a user typed (or a program was given) as it may appear inside a
// message: printable, on one line, and never able to act on the terminal.
// Control characters and escape sequences are shown escaped, bytes that are
// not UTF-8 as \xNN, and a backslash is doubled so the escaped form reads
// back unambiguously. Letters of any language stay as they are; the other
// characters isPrintable refuses (C1 controls, bidirectional
// overrides, line separators) are shown as \uNNNN.
//
// Example: visibleText("1\n2\x1b[2J\xff é") == "1\\n2\\e[2J\\xff é"
std::string visibleText(std::string_view text);

// How many characters of a value a message quotes before cutting it short.
inline constexpr std::size_t kEchoLength = 60;

// A value as a message quotes it: whole when it has at most kEchoLength
// characters, else its first characters and "..." in kEchoLength, so that a
// pasted page of text still gives a short line. A character is a UTF-8
// sequence or a stray byte; a sequence is never cut in half. The result is
// still raw text, for visibleText to escape with the rest of the message.
//
// Example: echoedValue(std::string(100'000, '9')) == std::string(57, '9') + "..."
std::string echoedValue(std::string_view value);

// `text` whole when it has at most `limit` characters, else its first and
// its last characters around "..." in `limit`, so that a message quoting
// something long (a path of many words, what a printer command said) keeps
// what it is about and, at its end, its reason. Counted as echoedValue counts.
//
// Example: keepEnds("abcdefghij", 9) == "abc...hij"
std::string keepEnds(std::string_view text, std::size_t limit);

}  // namespace text
