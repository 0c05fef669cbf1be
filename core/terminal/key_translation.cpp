// Turns curses input into the PC-style Key sequences the programs read. Function, Home/End, paging
// and Up/Down keys become the Enter character with a KeyNumber. Left, Right, Insert, Delete, F11,
// F12 and a caller-given Ctrl-End code become an extended lead key followed by a scan code. Typed
// characters become ASCII keys, Enter or Backspace, or a foreign-character marker. escapeKey
// decides what follows an Esc.
#define NCURSES_NOMACROS 1
#include "core/terminal/key_translation.hpp"

#include <curses.h>

#include <array>
#include <csignal>

namespace core::terminal {
namespace {

// Pairs a curses key code with the KeyNumber it produces.
struct TableKey {
  int code;
  KeyNumber number;
};

// The function key table as ncurses names its keys. KEY_FIND and KEY_SELECT
// are what some terminals (the Linux console, PuTTY) send for Home and End.
const std::array<TableKey, 21> kTableKeys = {{
    {KEY_F(1), KeyNumber::F1},    {KEY_F(2), KeyNumber::F2},       {KEY_F(3), KeyNumber::F3},
    {KEY_F(4), KeyNumber::F4},    {KEY_F(5), KeyNumber::F5},       {KEY_F(6), KeyNumber::F6},
    {KEY_F(7), KeyNumber::F7},    {KEY_F(8), KeyNumber::F8},       {KEY_F(9), KeyNumber::F9},
    {KEY_F(10), KeyNumber::F10},  {KEY_F(13), KeyNumber::ShiftF1}, {KEY_F(14), KeyNumber::ShiftF2},
    {KEY_HOME, KeyNumber::Home},  {KEY_FIND, KeyNumber::Home},     {KEY_END, KeyNumber::End},
    {KEY_SELECT, KeyNumber::End}, {KEY_PPAGE, KeyNumber::PgUp},    {KEY_NPAGE, KeyNumber::PgDn},
    {KEY_UP, KeyNumber::Up},      {KEY_DOWN, KeyNumber::Down},     {KEY_ENTER, KeyNumber::None},
}};

// Pairs a curses key code with the scan code sent after the extended lead.
struct ExtendedKey {
  int code;
  char scan;
};

// Keys outside the table that still have a PC scan code.
const std::array<ExtendedKey, 6> kExtendedKeys = {{
    {KEY_LEFT, kScanLeft},
    {KEY_RIGHT, kScanRight},
    {KEY_IC, 82},
    {KEY_DC, 83},
    {KEY_F(11), static_cast<char>(133)},
    {KEY_F(12), static_cast<char>(134)},
}};

}  // namespace

// The table is searched before the extended keys. A code found nowhere gives an empty vector.
std::vector<Key> translateKeyCode(int code, int ctrlEndCode) {
  for (const TableKey& t : kTableKeys) {
    if (t.code == code) return {Key{kEnterChar, t.number}};
  }
  if (code == KEY_BACKSPACE) return {Key{kBackspaceChar}};
  // The Ctrl-End code comes from the caller; zero or a negative value turns it off.
  if (ctrlEndCode > 0 && code == ctrlEndCode) return {Key{kExtendedLead}, Key{kScanCtrlEnd}};
  for (const ExtendedKey& e : kExtendedKeys) {
    if (e.code == code) return {Key{kExtendedLead}, Key{e.scan}};
  }
  return {};
}

std::vector<Key> translateCharacter(wchar_t ch) {
  // Character code 3 becomes an Interrupted exception carrying SIGINT instead of a key.
  if (ch == 3) throw Interrupted(SIGINT);
  if (ch == L'\r' || ch == L'\n') return {Key{kEnterChar}};
  if (ch == 8 || ch == 127) return {Key{kBackspaceChar}};
  // Any other character below 128 passes through as it is; anything else becomes kForeignChar.
  if (ch >= 0 && ch < 128) return {Key{static_cast<char>(ch)}};
  return {Key{kForeignChar}};
}

EscapeResult escapeKey(std::optional<wchar_t> next) {
  // A digit after Esc gives a numbered key, with '0' counting as 10: Esc then '3' gives KeyNumber
  // 3. The true flag reports that the digit was used.
  if (next && *next >= L'0' && *next <= L'9') {
    const int n = *next == L'0' ? 10 : static_cast<int>(*next - L'0');
    return {Key{kEnterChar, static_cast<KeyNumber>(n)}, true};
  }
  // '[' or 'O' gives an empty key with both flags set.
  if (next && (*next == L'[' || *next == L'O')) return {Key{}, true, true};
  // Otherwise the key is a plain Esc, and the false flag leaves the next character unused.
  return {Key{kEnterChar, KeyNumber::Esc}, false};
}

}  // namespace core::terminal
