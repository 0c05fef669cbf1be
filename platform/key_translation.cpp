// Maps what ncurses reports into keys of the PC keyboard, without keeping any state between calls.
// translateKeyCode searches the table keys first, then Backspace, then the terminal's own Ctrl-End
// code, then the extended keys. translateCharacter handles plain characters, and escapeKeys
// decides what an Esc and whatever followed it stand for. A table key arrives as the Enter
// character carrying a KeyNumber. An extended key arrives as two keys: the lead, then a PC scan
// code.
#define NCURSES_NOMACROS 1
#include "platform/key_translation.hpp"

#include <curses.h>

#include <array>
#include <csignal>

namespace platform {
namespace {

// Several codes may share one number: KEY_HOME and KEY_FIND both give Home. KEY_ENTER maps to
// None, so it arrives as plain Enter.
struct TableKey {
  int code;
  ui::KeyNumber number;
};

// The function key table as ncurses names its keys. KEY_FIND and KEY_SELECT
// are what some terminals (the Linux console, PuTTY) send for Home and End.
const std::array<TableKey, 21> kTableKeys = {{
    {KEY_F(1), ui::KeyNumber::F1},       {KEY_F(2), ui::KeyNumber::F2},
    {KEY_F(3), ui::KeyNumber::F3},       {KEY_F(4), ui::KeyNumber::F4},
    {KEY_F(5), ui::KeyNumber::F5},       {KEY_F(6), ui::KeyNumber::F6},
    {KEY_F(7), ui::KeyNumber::F7},       {KEY_F(8), ui::KeyNumber::F8},
    {KEY_F(9), ui::KeyNumber::F9},       {KEY_F(10), ui::KeyNumber::F10},
    {KEY_F(13), ui::KeyNumber::ShiftF1}, {KEY_F(14), ui::KeyNumber::ShiftF2},
    {KEY_HOME, ui::KeyNumber::Home},     {KEY_FIND, ui::KeyNumber::Home},
    {KEY_END, ui::KeyNumber::End},       {KEY_SELECT, ui::KeyNumber::End},
    {KEY_PPAGE, ui::KeyNumber::PgUp},    {KEY_NPAGE, ui::KeyNumber::PgDn},
    {KEY_UP, ui::KeyNumber::Up},         {KEY_DOWN, ui::KeyNumber::Down},
    {KEY_ENTER, ui::KeyNumber::None},
}};

// The scan code that follows kExtendedLead for this ncurses code.
struct ExtendedKey {
  int code;
  char scan;
};

// Keys outside the table that still have a PC scan code.
const std::array<ExtendedKey, 6> kExtendedKeys = {{
    {KEY_LEFT, ui::kScanLeft},
    {KEY_RIGHT, ui::kScanRight},
    {KEY_IC, 82},
    {KEY_DC, 83},
    {KEY_F(11), static_cast<char>(133)},
    {KEY_F(12), static_cast<char>(134)},
}};

}  // namespace

// Linear search; the first matching entry wins, so table keys shadow everything below.
std::vector<ui::Key> translateKeyCode(int code, int ctrlEndCode) {
  for (const TableKey& t : kTableKeys) {
    if (t.code == code) return {ui::Key{ui::kEnterChar, t.number}};
  }
  if (code == KEY_BACKSPACE) return {ui::Key{ui::kBackspaceChar}};
  // ctrlEndCode is known only at run time; zero or less means the terminal has none, and then no
  // code matches here.
  if (ctrlEndCode > 0 && code == ctrlEndCode)
    return {ui::Key{ui::kExtendedLead}, ui::Key{ui::kScanCtrlEnd}};
  for (const ExtendedKey& e : kExtendedKeys) {
    if (e.code == code) return {ui::Key{ui::kExtendedLead}, ui::Key{e.scan}};
  }
  // An empty vector means the key has no PC meaning and the caller gets nothing.
  return {};
}

std::vector<ui::Key> translateCharacter(wchar_t ch) {
  // Raw mode delivers Ctrl-C as the character 3, so it is turned into the same Interrupted
  // exception a SIGINT would give.
  if (ch == 3) throw ui::Interrupted(SIGINT);
  if (ch == L'\r' || ch == L'\n') return {ui::Key{ui::kEnterChar}};
  if (ch == 8 || ch == 127) return {ui::Key{ui::kBackspaceChar}};
  // Other ASCII, including Esc (27) and other control characters, passes through as a single char.
  if (ch >= 0 && ch < 128) return {ui::Key{static_cast<char>(ch)}};
  return {ui::Key{ui::kWideChar, ui::KeyNumber::None, static_cast<char32_t>(ch)}};
}

EscapeResult escapeKeys(AfterEsc next) {
  // Copies the keys ui::altKey gives for ch into a vector.
  const auto alt = [](char32_t ch) {
    const auto k = ui::altKey(ch);
    return std::vector<ui::Key>(k.begin(), k.end());
  };
  switch (next.kind) {
    case AfterEsc::Kind::Nothing:
      return {{ui::Key{ui::kEnterChar, ui::KeyNumber::Esc}}};
    case AfterEsc::Kind::KeyCode:
      // Every decoded key code behind an Esc gives the same key, kScanAltOther, whichever key it
      // was.
      return {{ui::Key{ui::kExtendedLead}, ui::Key{ui::kScanAltOther}}};
    case AfterEsc::Kind::Character:
      break;
  }
  const int ch = next.value;
  if (ch >= L'0' && ch <= L'9') {
    // '0' becomes 10 and '3' stays 3; the cast depends on F1..F10 having the values 1..10 in
    // KeyNumber, which the tests confirm.
    const int n = ch == L'0' ? 10 : ch - L'0';
    return {{ui::Key{ui::kEnterChar, static_cast<ui::KeyNumber>(n)}}};
  }
  // '[' or 'O' may open an unknown escape sequence, so dropSequence asks the caller to discard its
  // remainder.
  if (ch == L'[' || ch == L'O') return {alt(static_cast<char32_t>(ch)), true};
  return {alt(static_cast<char32_t>(ch))};
}

}  // namespace platform
