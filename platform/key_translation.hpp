#pragma once

#include <optional>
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
// A character outside ASCII gives kForeignChar, which no field takes.
std::vector<ui::Key> translateCharacter(wchar_t ch);
inline constexpr char kForeignChar = static_cast<char>(0xFF);

// The key for an Esc, given the character that arrived right behind it (if
// any): Alt-1..Alt-9, Alt-0 (Esc then a digit at once) stand for F1..F10,
// for terminal emulators that keep the function keys for themselves; otherwise
// the Esc table key. `consumed` says whether the following character was used.
// An Esc followed at once by '[' or 'O' starts an escape sequence the
// terminfo entry does not know (a key this keyboard has no use for): it is
// dropped whole rather than read as Esc, which would end the program.
struct EscapeResult {
  ui::Key key;
  bool consumed;
  bool unknownSequence = false;
};
EscapeResult escapeKey(std::optional<wchar_t> next);

}  // namespace platform
