/*
 * Turns a key script into the Key values a console reads. The script is first decoded from UTF-8,
 * so that each character is one key. Characters other than '<' pass through directly. A name in
 * brackets is tried as <Alt-…>, then as <Ctrl-…>, and then looked up in the fixed table of names.
 */
#include "ui/key_script.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include "text/ascii.hpp"

namespace ui {
namespace {

// A lower-case name and the keys it expands to: one Key for table keys, two reads for extended
// editing keys.
struct NamedKey {
  std::string_view name;
  std::vector<Key> keys;
};

// Built once on first use, as a function-local static. The names are lower case because lookup
// compares them with the lowered script name.
const std::vector<NamedKey>& namedKeys() {
  static const std::vector<NamedKey> kNamed = {
      {"enter", {Key{kEnterChar, KeyNumber::None}}},
      {"esc", {Key{kEnterChar, KeyNumber::Esc}}},
      {"f1", {Key{kEnterChar, KeyNumber::F1}}},
      {"f2", {Key{kEnterChar, KeyNumber::F2}}},
      {"f3", {Key{kEnterChar, KeyNumber::F3}}},
      {"f4", {Key{kEnterChar, KeyNumber::F4}}},
      {"f5", {Key{kEnterChar, KeyNumber::F5}}},
      {"f6", {Key{kEnterChar, KeyNumber::F6}}},
      {"f7", {Key{kEnterChar, KeyNumber::F7}}},
      {"f8", {Key{kEnterChar, KeyNumber::F8}}},
      {"f9", {Key{kEnterChar, KeyNumber::F9}}},
      {"f10", {Key{kEnterChar, KeyNumber::F10}}},
      {"shiftf1", {Key{kEnterChar, KeyNumber::ShiftF1}}},
      {"shiftf2", {Key{kEnterChar, KeyNumber::ShiftF2}}},
      {"home", {Key{kEnterChar, KeyNumber::Home}}},
      {"end", {Key{kEnterChar, KeyNumber::End}}},
      {"pgup", {Key{kEnterChar, KeyNumber::PgUp}}},
      {"pgdn", {Key{kEnterChar, KeyNumber::PgDn}}},
      {"up", {Key{kEnterChar, KeyNumber::Up}}},
      {"down", {Key{kEnterChar, KeyNumber::Down}}},
      {"ctrlend", {Key{kExtendedLead}, Key{kScanCtrlEnd}}},
      {"ctrlu", {Key{kCtrlUChar}}},
      {"backspace", {Key{kBackspaceChar}}},
      {"delete", {Key{kExtendedLead}, Key{kScanDelete}}},
      {"left", {Key{kExtendedLead}, Key{kScanLeft}}},
      {"right", {Key{kExtendedLead}, Key{kScanRight}}},
      {"lt", {Key{'<'}}},
  };
  return kNamed;
}

std::string lower(std::string_view s) { return text::lowerCase(s); }

// <Alt-X> with one character other than a digit (Alt-digits are function
// keys), or <Alt-Enter>.
std::optional<std::array<Key, 2>> altNamed(std::string_view name) {
  // The prefix is compared without case, and the size of at least 5 demands one character after
  // "alt-".
  if (name.size() < 5 || lower(name.substr(0, 4)) != "alt-") return std::nullopt;
  const std::string_view rest = name.substr(4);
  if (lower(rest) == "enter") return altKey(U'\r');
  // Longer names such as "Alt-F4" are refused here and then fail the table lookup in keys(), which
  // throws as an unknown key.
  if (rest.size() != 1 || std::isdigit(static_cast<unsigned char>(rest[0])) != 0) {
    return std::nullopt;
  }
  return altKey(static_cast<unsigned char>(rest[0]));
}

// <Ctrl-X>: the control character of a letter (Ctrl-A is 1, Ctrl-Z 26).
std::optional<Key> ctrlNamed(std::string_view name) {
  // The size must be exactly six: "ctrl-" plus one character. So "<Ctrl-AB>" falls through to the
  // table and throws.
  if (name.size() != 6 || lower(name.substr(0, 5)) != "ctrl-") return std::nullopt;
  const char letter = lower(name.substr(5))[0];
  if (letter < 'a' || letter > 'z') return std::nullopt;
  // The letter was lowered first, so <Ctrl-C> and <ctrl-c> agree: 'c' - 'a' + 1 = 3.
  return Key{static_cast<char>(letter - 'a' + 1)};
}

}  // namespace

std::vector<Key> keys(std::string_view script) {
  std::vector<Key> out;
  const std::u32string chars = decodeUtf8(script);
  std::size_t i = 0;
  while (i < chars.size()) {
    const char32_t c = chars[i];
    // Any code point outside ASCII becomes one kWideChar key that carries the code point.
    if (c >= 0x80) {
      out.push_back(Key{kWideChar, KeyNumber::None, c});
      ++i;
      continue;
    }
    if (c != U'<') {
      // This includes a lone '>', which is an ordinary character.
      out.push_back(Key{static_cast<char>(c), KeyNumber::None});
      ++i;
      continue;
    }
    // The position in the error message counts decoded characters, not bytes.
    const std::size_t close = chars.find(U'>', i + 1);
    if (close == std::u32string::npos) {
      throw KeyScriptError("key script: '<' without '>' at position " + std::to_string(i));
    }
    // "<>" gives an empty name, which matches no table entry and so throws as unknown.
    const std::string name = encodeUtf8(chars.substr(i + 1, close - i - 1));
    const std::string wanted = lower(name);
    // altNamed gets the name as written and lowers it itself.
    if (const auto alt = altNamed(name)) {
      out.insert(out.end(), alt->begin(), alt->end());
      i = close + 1;
      continue;
    }
    if (const auto ctrl = ctrlNamed(name)) {
      out.push_back(*ctrl);
      i = close + 1;
      continue;
    }
    const auto& named = namedKeys();
    const auto found = std::find_if(named.begin(), named.end(),
                                    [&](const NamedKey& k) { return k.name == wanted; });
    if (found == named.end()) {
      throw KeyScriptError("key script: unknown key <" + name + ">");
    }
    // Appends every key of the entry, e.g. the lead and the scan code of <Left>.
    out.insert(out.end(), found->keys.begin(), found->keys.end());
    i = close + 1;
  }
  return out;
}

}  // namespace ui
