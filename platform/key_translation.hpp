#pragma once

#include <cstdint>
#include <vector>

#include "ui/console.hpp"

namespace platform {

// Turning what ncurses reports into the keys of the PC keyboard, by table.
//
// A key code (wget_wch returned KEY_CODE_YES):
//   KEY_F(1)..KEY_F(10) -> F1..F10, KEY_F(13)/KEY_F(14) -> Shift-F1/Shift-F2
//   (xterm and tmux terminfo), Home, End, PgUp, PgDn, Up, Down -> their table
//   keys; KEY_ENTER -> Enter; KEY_BACKSPACE -> the character 8; Left, Right,
//   Ctrl-End and a few other keys -> the two reads of an extended key ('\0',
//   then the PC scan code). Keys with no PC meaning give nothing.
//   translateKeyCode(KEY_F(2), ctrlEnd) == {ui::Key{'\r', KeyNumber::F2}}
std::vector<ui::Key> translateKeyCode(int code, int ctrlEndCode);

// A character (wget_wch returned OK): Enter ('\r' or '\n'), Backspace (8 or
// 127), printable ASCII as itself. Esc is not handled here (see escapeKey).
// Ctrl-C (3) throws Interrupted: in raw mode it is a key, not a signal.
// A character outside ASCII gives the wide-character key (ui::kWideChar with
// the character), which text fields take.
std::vector<ui::Key> translateCharacter(wchar_t ch);

// What arrived right behind an Esc, within the escape delay: nothing (a lone
// Esc), a character, or a key ncurses decoded (Alt with a cursor key).
struct AfterEsc {
  enum class Kind : std::uint8_t { Nothing, Character, KeyCode };
  Kind kind = Kind::Nothing;
  int value = 0;  // the character, or the ncurses key code
  static AfterEsc nothing() { return {}; }
  static AfterEsc character(wchar_t ch) { return {Kind::Character, static_cast<int>(ch)}; }
  static AfterEsc keyCode(int code) { return {Kind::KeyCode, code}; }
};

// The keys an Esc stands for. Only a lone Esc is the Esc table key: an Esc
// with anything behind it is one key held with Alt, so a slip of the Alt key
// never ends the program. Alt-1..Alt-9 and Alt-0 stand for F1..F10, for
// terminal emulators that keep the function keys for themselves; every other
// Alt key is an extended key outside the table (ui::altKey), which the
// screens answer like any such key (the bell at a question).
// An Esc followed by '[' or 'O' may start an escape sequence the terminfo
// entry does not know (a key this keyboard has no use for): `dropSequence`
// asks the caller to drop what is left of it, and it counts as one key
// outside the table.
//   escapeKeys(AfterEsc::nothing()).keys == {Key{'\r', KeyNumber::Esc}}
//   escapeKeys(AfterEsc::character(L'2')).keys == {Key{'\r', KeyNumber::F2}}
//   escapeKeys(AfterEsc::character(L'x')).keys == {Key{'\0'}, Key{45}}
struct EscapeResult {
  std::vector<ui::Key> keys;
  bool dropSequence = false;
};
EscapeResult escapeKeys(AfterEsc next);

}  // namespace platform
