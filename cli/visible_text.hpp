#pragma once

#include <string>
#include <string_view>

namespace cli {

// Text a user typed (or a program was given) as it may appear inside a
// message: printable, on one line, and never able to act on the terminal.
// Control characters and escape sequences are shown escaped, bytes that are
// not UTF-8 as \xNN, and a backslash is doubled so the escaped form reads
// back unambiguously. Letters of any language stay as they are; the other
// characters text::isPrintable refuses (C1 controls, bidirectional
// overrides, line separators) are shown as \uNNNN.
//
// Example: visibleText("1\n2\x1b[2J\xff é") == "1\\n2\\e[2J\\xff é"
std::string visibleText(std::string_view text);

}  // namespace cli
