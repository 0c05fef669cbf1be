/*
 * Turns keys held with Alt into the two-key extended form, converts between UTF-8 and
 * one-code-point-per-column text, rewrites screen text for ASCII-only terminals, and breaks
 * messages into lines. The message line uses three Console steps that share covered_. showMessage
 * records each line it will cover and draws the wrapped text at the bottom. readKey waits for
 * nextKey, then calls clearMessage, which redraws the recorded lines and empties covered_, so a
 * message stays until a key is read.
 */
#include "ui/console.hpp"

#include <algorithm>
#include <iterator>

#include "text/utf8.hpp"

namespace ui {

std::array<Key, 2> altKey(char32_t ch) {
  // Scan codes of the PC keyboard's letter rows, A to Z.
  static constexpr std::array<char, 26> kLetters = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                    36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                    31, 20, 22, 47, 17, 45, 21, 44};
  struct Other {
    char32_t ch;
    char scan;
  };
  static constexpr std::array<Other, 17> kOthers = {{
      {U'\x1b', 1},
      {U'\b', 14},
      {U'\x7f', 14},
      {U'\r', 28},
      {U'\n', 28},
      {U'-', static_cast<char>(130)},
      {U'=', static_cast<char>(131)},
      {U'[', 26},
      {U']', 27},
      {U';', 39},
      {U'\'', 40},
      {U'`', 41},
      {U'\\', 43},
      {U',', 51},
      {U'.', 52},
      {U'/', 53},
      {U'\t', static_cast<char>(165)},
  }};
  // A character found in neither table, such as a digit or an accented letter, keeps
  // kScanAltOther. Case is folded by indexing kLetters from either 'a' or 'A'.
  char scan = kScanAltOther;
  if (ch >= U'a' && ch <= U'z') {
    scan = kLetters[ch - U'a'];
  } else if (ch >= U'A' && ch <= U'Z') {
    scan = kLetters[ch - U'A'];
  } else {
    for (const Other& o : kOthers) {
      if (o.ch == ch) scan = o.scan;
    }
  }
  return {Key{kExtendedLead}, Key{scan}};
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  while (!text.empty()) {
    // A whole sequence is one column even when it spells no character (an
    // overlong form, a surrogate): the screen shows what it was given.
    const text::Utf8Sequence sequence = text::firstSequence(text);
    if (sequence.length == 0) {
      // Skip only the lead byte so the following text keeps its columns.
      out.push_back(U'\uFFFD');
      text.remove_prefix(1);
    } else {
      out.push_back(sequence.code);
      text.remove_prefix(sequence.length);
    }
  }
  return out;
}

std::string asciiFallback(std::string_view text) {
  struct Stand {
    std::u32string_view glyphs;
    std::string_view ascii;
  };
  // Longest first: the key-help signs as words, then single characters.
  static constexpr Stand kStands[] = {
      {U"◄╝", "Enter"}, {U"↑↓", "Up/Dn"}, {U"↓↑", "Down/Up"}, {U"←→", "Lt/Rt"},
      {U"┌", "+"},      {U"┐", "+"},      {U"└", "+"},        {U"┘", "+"},
      {U"─", "-"},      {U"│", "|"},      {U"←", "<"},        {U"→", ">"},
      {U"↑", "^"},      {U"↓", "v"},      {U"◄", "<"},        {U"╝", "+"},
  };
  const std::u32string points = decodeUtf8(text);
  const std::u32string_view rest(points);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < rest.size()) {
    if (rest[i] < 0x80) {
      out.push_back(static_cast<char>(rest[i++]));
      continue;
    }
    // The first entry whose glyphs match at i wins, which is why the pairs come before their
    // single characters: at "↓↑" the pair gives "Down/Up", not "v" then "^". Near the end, substr
    // yields fewer points and simply compares unequal.
    const auto stand = std::find_if(std::begin(kStands), std::end(kStands), [&](const Stand& s) {
      return rest.substr(i, s.glyphs.size()) == s.glyphs;
    });
    if (stand == std::end(kStands)) {
      // One '?' per code point keeps one column per character; points that decodeUtf8 made U+FFFD
      // end here too.
      out.push_back('?');
      ++i;
    } else {
      out += stand->ascii;
      i += stand->glyphs.size();
    }
  }
  return out;
}

// Writing UTF-8 has one home; the screen only forwards to it.
std::string encodeUtf8(std::u32string_view text) { return text::encodeUtf8(text); }

std::vector<std::string> wrapMessage(std::string_view text, int width, int maxLines) {
  const std::u32string all = decodeUtf8(text);
  const auto w = static_cast<std::size_t>(width);
  std::vector<std::string> out;
  std::size_t at = 0;
  // With width 10, two lines and "aaa bbb ccc ddd eee", the first pass cuts at the blank at 7,
  // giving "aaa bbb". The second pass is last, with room 7, cuts at 7 and gives "ccc ddd...".
  while (at < all.size() && static_cast<int>(out.size()) < maxLines) {
    while (at < all.size() && all[at] == U' ') ++at;
    std::u32string_view rest = std::u32string_view(all).substr(at);
    const bool last = static_cast<int>(out.size()) + 1 == maxLines;
    if (rest.size() <= w) {
      out.push_back(encodeUtf8(rest));
      at = all.size();
      break;
    }
    if (last) {
      // Room for "..." after the last whole word that fits.
      const std::size_t room = w > 3 ? w - 3 : 0;
      std::size_t cut = rest.substr(0, room + 1).rfind(U' ');
      if (cut == std::u32string_view::npos || cut == 0) cut = room;
      std::u32string shown(rest.substr(0, cut));
      while (!shown.empty() && shown.back() == U' ') shown.pop_back();
      out.push_back(encodeUtf8(shown) + "...");
      at = all.size();
      break;
    }
    // Searching w+1 points lets a blank just past the width count, so a word ending exactly at
    // column w stays on the line; with no usable blank, the word is cut at w.
    std::size_t cut = rest.substr(0, w + 1).rfind(U' ');
    if (cut == std::u32string_view::npos || cut == 0) cut = w;
    std::u32string line(rest.substr(0, cut));
    while (!line.empty() && line.back() == U' ') line.pop_back();
    out.push_back(encodeUtf8(line));
    at += cut;
  }
  return out;
}

Key Console::readKey() {
  const Key key = nextKey();
  // The message is cleared only after a key arrives, so it stays visible during the wait; if
  // nextKey throws, it is left on screen.
  clearMessage();
  return key;
}

void Console::showMessage(std::string_view text) {
  // Clearing first puts any earlier message's lines back, so covered_ and the saved screen hold
  // only what lies under this one.
  clearMessage();
  const int bottom = std::min(lines(), kLines);
  const std::vector<std::string> shown = wrapMessage(text, kColumns, 2);
  const SavedScreen before = saveScreen();
  const int first = bottom - static_cast<int>(shown.size()) + 1;
  for (int k = 0; k < static_cast<int>(shown.size()); ++k) {
    const int line = first + k;
    const auto from = before.cells.begin() + (line - 1) * kColumns;
    covered_.push_back({line, std::vector<ScreenCell>(from, from + kColumns)});
    eraseLine(line, 1);
    put({line, 1}, shown[static_cast<std::size_t>(k)], Role::Note);
  }
  setCursor(before.cursor);
}

void Console::clearMessage() {
  if (covered_.empty()) return;
  const CursorPos cursor = saveScreen().cursor;
  for (const CoveredLine& covered : covered_) {
    eraseLine(covered.line, 1);
    // Put the line back in runs of one role, as it was drawn.
    for (int column = 0; column < kColumns;) {
      const Role role = covered.cells[static_cast<std::size_t>(column)].role;
      std::u32string run;
      int end = column;
      while (end < kColumns && covered.cells[static_cast<std::size_t>(end)].role == role) {
        run.push_back(covered.cells[static_cast<std::size_t>(end)].ch);
        ++end;
      }
      put({covered.line, column + 1}, encodeUtf8(run), role);
      column = end;
    }
  }
  covered_.clear();
  setCursor(cursor);
}

}  // namespace ui
