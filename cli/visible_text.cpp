#include "cli/visible_text.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "text/utf8.hpp"

namespace cli {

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

// The length of the well-formed UTF-8 sequence at the start of `text` and
// its code point, or 0 when the first byte does not start one (a stray
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF, or a
// sequence cut short).
std::size_t decode(std::string_view text, std::uint32_t& code) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    code = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    code = lead & 0x0f;
    if (lead == 0xe0) low = 0xa0;   // overlong below U+0800
    if (lead == 0xed) high = 0x9f;  // surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xf0) low = 0x90;   // overlong below U+10000
    if (lead == 0xf4) high = 0x8f;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char next = byte(k);
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xbf)) return 0;
    code = (code << 6) | (next & 0x3f);
  }
  return length;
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
    std::uint32_t code = 0;
    const std::size_t length = decode(text.substr(at), code);
    if (length == 0) {
      appendByte(out, c);
      ++at;
    } else {
      // What a terminal would act on (0x9b starts a control sequence on some).
      if (!text::isPrintable(code)) {
        appendCodePoint(out, code);
      } else {
        out += text.substr(at, length);
      }
      at += length;
    }
  }
  return out;
}

std::string keepEnds(std::string_view text, std::size_t limit) {
  std::vector<std::size_t> starts;  // where each character starts
  for (std::size_t at = 0; at < text.size();) {
    starts.push_back(at);
    std::uint32_t code = 0;
    at += std::max<std::size_t>(1, decode(text.substr(at), code));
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
    std::uint32_t code = 0;
    at += std::max<std::size_t>(1, decode(value.substr(at), code));
  }
  return std::string(value);
}

}  // namespace cli
