/*
 * Refuses an answer with the bell and its reason, and clears each line of a range.
 */
#include "ui/form.hpp"

namespace ui {

void refuseAnswer(Console& console, const std::string& reason) {
  console.bell();
  console.showMessage(reason);
}

void clearLines(Console& console, LineRange lines) {
  for (int line = lines.first; line <= lines.last; ++line) clearLine(console, line);
}

}  // namespace ui
