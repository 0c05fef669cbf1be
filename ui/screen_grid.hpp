#pragma once

#include <string>
#include <string_view>

#include "ui/console.hpp"

namespace ui {

// The 80 x 25 cells of a screen with their roles: what a person would read.
// Both consoles keep one; the terminal console redraws from it after a resize
// and after the calendar.
//   ScreenGrid grid;
//   grid.put({1, 25}, U"TITLE", Role::Title);
//   grid.lineText(1);   // 24 blanks, "TITLE", then blanks to column 80
class ScreenGrid {
 public:
  static constexpr int kLines = Console::kLines, kColumns = Console::kColumns;

  ScreenGrid();

  void clear();
  // Blanks `line` from `fromColumn` to column 80, in the blank role.
  void eraseLine(int line, int fromColumn);
  // Writes one code point per column from `at`; whatever falls outside the
  // screen is cut off. A position off the screen writes nothing.
  void put(Pos at, std::u32string_view text, Role role);

  const ScreenCell& cell(Pos at) const;
  // `width` columns from `at` as UTF-8; columns past 80 are left out.
  std::string textAt(Pos at, int width) const;
  std::string lineText(int line) const;
  // The 25 lines joined by '\n'.
  std::string snapshot() const;

  const SavedScreen& contents() const { return contents_; }
  void setContents(const SavedScreen& saved);
  CursorPos cursor() const { return contents_.cursor; }
  void setCursor(CursorPos at) { contents_.cursor = at; }

  static bool onScreen(Pos at) {
    return at.line >= 1 && at.line <= kLines && at.column >= 1 && at.column <= kColumns;
  }

 private:
  static std::size_t index(Pos at) {
    return static_cast<std::size_t>((at.line - 1) * kColumns + (at.column - 1));
  }
  SavedScreen contents_;
};

}  // namespace ui
