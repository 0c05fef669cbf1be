#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "ui/console.hpp"

namespace ui {

// Screen blocks: a screen, or part of one, as a list of items at fixed 1-based
// lines and columns, drawn in order and always whole. Program fields name a
// member of the program's state (or a function of the state), so a block is a
// const table that reads like the layout it draws.
//
//   const ScreenBlock<CalculatorState> kInputScreen = {
//       EraseScreen{},
//       Field<CalculatorState>{.at = {1, 1}, .width = 13,
//                              .value = &CalculatorState::todayText, .role = Role::Note},
//       Text{.at = {1, 25}, .text = "CANADIAN MORTGAGE CALCULATION", .role = Role::Title},
//   };
//   showScreenBlock(console, kInputScreen, state);

// The whole screen blank.
struct EraseScreen {};

// `line` blank from `column` to column 80.
struct EraseLine {
  int line;
  int column = 1;
};

// A literal text; every code point takes one column.
struct Text {
  Pos at;
  std::string_view text;
  Role role;
};

// The current content of a program field, exactly `width` columns: cut when
// longer, padded with blanks when shorter. Give either `value` (a member of
// the state) or `show` (a function of the state, e.g. an amount through its
// edit mask).
template <class State>
struct Field {
  Pos at;
  int width;
  std::string State::*value = nullptr;
  Role role = Role::Plain;
  std::string (*show)(const State&) = nullptr;
};

template <class State>
using ScreenItem = std::variant<EraseScreen, EraseLine, Text, Field<State>>;

template <class State>
using ScreenBlock = std::vector<ScreenItem<State>>;

// `text` cut or padded with blanks to exactly `width` columns (code points).
std::string fitToWidth(std::string_view text, int width);

// Draws one text; used for messages.
inline void showText(Console& console, Pos at, std::string_view text, Role role) {
  console.put(at, text, role);
}

// 80 blanks in the blank role at column 1 of `line`.
void clearLine(Console& console, int line);

// Draws every item of the block in order with the current field contents.
template <class State>
void showScreenBlock(Console& console, const ScreenBlock<State>& block, const State& state) {
  for (const auto& item : block) {
    std::visit(
        [&](const auto& it) {
          using T = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<T, EraseScreen>) {
            console.clear();
          } else if constexpr (std::is_same_v<T, EraseLine>) {
            console.eraseLine(it.line, it.column);
          } else if constexpr (std::is_same_v<T, Text>) {
            console.put(it.at, it.text, it.role);
          } else {
            const std::string content = it.show != nullptr    ? it.show(state)
                                        : it.value != nullptr ? state.*(it.value)
                                                              : std::string();
            console.put(it.at, fitToWidth(content, it.width), it.role);
          }
        },
        item);
  }
}

}  // namespace ui
