/*
 * Fits text to a column count and blanks whole lines.
 */
#include "ui/screen_block.hpp"

namespace ui {

std::string fitToWidth(std::string_view text, int width) {
  if (width <= 0) return {};
  std::u32string points = decodeUtf8(text);
  // resize cuts or pads with blanks by code point; a width of 0 or less returns the empty string
  // earlier.
  points.resize(static_cast<std::size_t>(width), U' ');
  return encodeUtf8(points);
}

void clearLine(Console& console, int line) {
  console.put({line, 1}, std::string(Console::kColumns, ' '), Role::Blank);
}

}  // namespace ui
