/*
 * Holds a screen as one flat row-major vector of kLines by kColumns cells, addressed by 1-based
 * line and column. Writes are clipped: put and eraseLine drop whatever falls off the screen. Reads
 * go through onScreen, so an off-screen position reads a default cell. contents_ also carries the
 * cursor, so setContents restores text, roles and cursor together.
 */
#include "ui/screen_grid.hpp"

namespace ui {

ScreenGrid::ScreenGrid() {
  contents_.cells.assign(static_cast<std::size_t>(kLines * kColumns), ScreenCell{});
}

void ScreenGrid::clear() {
  for (ScreenCell& c : contents_.cells) c = ScreenCell{};
}

void ScreenGrid::eraseLine(int line, int fromColumn) {
  if (line < 1 || line > kLines) return;
  // A column below 1 is raised to 1, so eraseLine(4, 0) blanks the whole line.
  for (int column = fromColumn < 1 ? 1 : fromColumn; column <= kColumns; ++column) {
    contents_.cells[index({line, column})] = ScreenCell{};
  }
}

void ScreenGrid::put(Pos at, std::u32string_view text, Role role) {
  if (at.line < 1 || at.line > kLines) return;
  int column = at.column;
  for (char32_t ch : text) {
    if (column > kColumns) break;
    // Columns left of 1 are skipped but still advance, so put({1, -1}, U"abc", r) writes only 'c',
    // at column 1.
    if (column >= 1) contents_.cells[index({at.line, column})] = ScreenCell{ch, role};
    ++column;
  }
}

const ScreenCell& ScreenGrid::cell(Pos at) const {
  // A default cell that every off-screen position shares, so cell can return a reference without
  // writing into the grid.
  static const ScreenCell kOffScreen{};
  return onScreen(at) ? contents_.cells[index(at)] : kOffScreen;
}

std::string ScreenGrid::textAt(Pos at, int width) const {
  std::u32string text;
  for (int i = 0; i < width; ++i) {
    const Pos p{at.line, at.column + i};
    // Reading stops at the screen edge, so textAt({1, 79}, 5) returns 2 characters, not 5.
    if (!onScreen(p)) break;
    text.push_back(cell(p).ch);
  }
  return encodeUtf8(text);
}

std::string ScreenGrid::lineText(int line) const { return textAt({line, 1}, kColumns); }

std::string ScreenGrid::snapshot() const {
  std::string out;
  for (int line = 1; line <= kLines; ++line) {
    if (line > 1) out.push_back('\n');
    out += lineText(line);
  }
  return out;
}

void ScreenGrid::setContents(const SavedScreen& saved) {
  // A copy of another size (never made by this program) is ignored rather
  // than read out of bounds.
  if (saved.cells.size() != contents_.cells.size()) return;
  contents_ = saved;
}

}  // namespace ui
