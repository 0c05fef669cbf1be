#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/console.hpp"

namespace ui {

// A key script: the keys a user presses, written with the names of the
// key-help lines. Plain characters stand for themselves (the script is
// UTF-8: "é" is the one key of that letter); a name in angle brackets is a
// special key:
//   <Enter> <Esc> <F1>..<F10> <ShiftF1> <ShiftF2> <Home> <End> <PgUp> <PgDn>
//   <Up> <Down>                        keys of the function key table
//   <CtrlEnd> <CtrlU> <Backspace> <Delete> <Left> <Right>
//                                      editing keys inside a field
//   <Lt>                               a literal '<'
//   <Alt-X> <Alt-Enter>                a key held with Alt (see altKey): one
//                                      extended key outside the table
//   <Ctrl-A>..<Ctrl-Z>                 the control character of a letter
// Names are matched without regard to case. The editing keys are not in the
// function key table: <Left>, <Right>, <Delete> and <CtrlEnd> give the two
// reads of an extended key ('\0', then the scan code), <Backspace> the
// character 8, <CtrlU> the character 21.
//   keys("100000<Enter>6<Enter>25<Enter>W<F2><Esc>")
// An unknown name or a '<' without its '>' throws KeyScriptError.
struct KeyScriptError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

std::vector<Key> keys(std::string_view script);

}  // namespace ui
