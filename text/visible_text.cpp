#include "text/visible_text.hpp"

#include <cstdint>
#include <vector>

#include "text/utf8.hpp"

namespace text {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// What stands for the characters a shortened text leaves out.
constexpr std::string_view kEllipsis = "...";

void appendByte(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xf];
}

void appendCodePoint(std::string& out, std::uint32_t code) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xf];
}

// The escape of an ASCII control character, or nothing for a printable one.
std::string_view namedEscape(unsigned char c) {
  switch (c) {
    case '\x1b':
      return "\\e";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    case '\a':
      return "\\a";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\v':
      return "\\v";
    case '\\':
      return "\\\\";
    default:
      return {};
  }
}

// The bytes of the character at the start of `text`: a well-formed sequence,
// else the one byte that is shown or counted on its own.
std::size_t characterLength(std::string_view text) {
  const Utf8Sequence sequence = firstSequence(text);
  return sequence.wellFormed ? sequence.length : 1;
}

}  // namespace

std::string visibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
      if (const auto escape = namedEscape(c); !escape.empty()) {
        out += escape;
      } else if (c < 0x20 || c == 0x7f) {
        appendByte(out, c);
      } else {
        out += static_cast<char>(c);
      }
      ++at;
      continue;
    }
    const Utf8Sequence sequence = firstSequence(text.substr(at));
    if (!sequence.wellFormed) {
      appendByte(out, c);
      ++at;
    } else {
      // What a terminal would act on (0x9b starts a control sequence on some).
      if (!isPrintable(sequence.code)) {
        appendCodePoint(out, sequence.code);
      } else {
        out += text.substr(at, sequence.length);
      }
      at += sequence.length;
    }
  }
  return out;
}

std::string keepEnds(std::string_view text, std::size_t limit) {
  std::vector<std::size_t> starts;  // where each character starts
  for (std::size_t at = 0; at < text.size();) {
    starts.push_back(at);
    at += characterLength(text.substr(at));
  }
  if (starts.size() <= limit || limit < kEllipsis.size()) return std::string(text);
  const std::size_t head = (limit - kEllipsis.size()) / 2;
  const std::size_t tail = limit - kEllipsis.size() - head;
  return std::string(text.substr(0, starts[head]))
      .append(kEllipsis)
      .append(text.substr(starts[starts.size() - tail]));
}

std::string echoedValue(std::string_view value) {
  // Stepping by characters, so that a letter of several bytes is never cut in half.
  std::size_t at = 0;
  std::size_t characters = 0;
  std::size_t keep = 0;  // bytes of the characters shown before "..."
  while (at < value.size()) {
    if (characters == kEchoLength - kEllipsis.size()) keep = at;
    if (++characters > kEchoLength) return std::string(value.substr(0, keep)).append(kEllipsis);
    at += characterLength(value.substr(at));
  }
  return std::string(value);
}

}  // namespace text
