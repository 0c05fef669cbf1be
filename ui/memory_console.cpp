/*
 * Implements the scripted console used by tests. Drawing is checked against the 80 x 25 bounds and
 * then passed to a ScreenGrid, and misses are counted rather than thrown. Keys are taken from a
 * deque whose typed-later tail keyWaiting ignores. Each drawing and key call first checks that the
 * terminal is not handed over.
 */
#include "ui/memory_console.hpp"

#include <algorithm>

namespace ui {

MemoryConsole::MemoryConsole(std::vector<Key> script, int lines)
    : script_(script.begin(), script.end()), lines_(lines) {}

void MemoryConsole::clear() {
  requireOwnTerminal();
  grid_.clear();
}

void MemoryConsole::eraseLine(int line, int fromColumn) {
  requireOwnTerminal();
  // A draw out of range is only noted, and the grid is still called with it.
  if (line < 1 || line > kLines || fromColumn < 1 || fromColumn > kColumns) {
    noteOffScreen("eraseLine(" + std::to_string(line) + ", " + std::to_string(fromColumn) + ")");
  }
  grid_.eraseLine(line, fromColumn);
}

void MemoryConsole::put(Pos at, std::string_view text, Role role) {
  requireOwnTerminal();
  const std::u32string shown = decodeUtf8(unicode_ ? text : asciiFallback(text));
  // Width is counted in code points. At column 75, six characters end at 80 and fit, while seven
  // end at 81 and are noted.
  const int last = at.column + static_cast<int>(shown.size()) - 1;
  if (at.line < 1 || at.line > kLines || at.column < 1 || last > kColumns) {
    noteOffScreen("put({" + std::to_string(at.line) + ", " + std::to_string(at.column) + "}, \"" +
                  std::string(text) + "\")");
  }
  grid_.put(at, shown, role);
}

void MemoryConsole::setCursor(CursorPos at) {
  requireOwnTerminal();
  // Cursor rows and columns start at 0, unlike Pos, which starts at 1. A hidden cursor is never
  // off-screen.
  if (!at.isHidden() &&
      (at.row < 0 || at.row >= kLines || at.column < 0 || at.column >= kColumns)) {
    noteOffScreen("setCursor(" + std::to_string(at.row) + ", " + std::to_string(at.column) + ")");
  }
  grid_.setCursor(at);
}

void MemoryConsole::noteOffScreen(std::string what) {
  // Every miss is counted, but only the first one is described.
  if (offScreenDraws_++ == 0) firstOffScreenDraw_ = std::move(what);
}

void MemoryConsole::flush() {
  flushed_ = grid_.snapshot();
  ++flushes_;
}

Key MemoryConsole::nextKey() {
  requireOwnTerminal();
  // Running out throws instead of blocking, so a flow that waits for input ends the test.
  if (script_.empty()) throw ScriptExhausted{};
  const Key k = script_.front();
  script_.pop_front();
  // Once reading reaches the typed-later tail, the tail shrinks with the script. With 2 keys and 1
  // typed later, after one read the remaining key is still hidden.
  typedLater_ = std::min(typedLater_, script_.size());
  ++keysRead_;
  return k;
}

bool MemoryConsole::keyWaiting() {
  requireOwnTerminal();
  return script_.size() > typedLater_;
}

void MemoryConsole::bell() {
  requireOwnTerminal();
  ++bells_;
}

SavedScreen MemoryConsole::saveScreen() const { return grid_.contents(); }

void MemoryConsole::restoreScreen(const SavedScreen& saved) {
  requireOwnTerminal();
  grid_.setContents(saved);
}

void MemoryConsole::handOver() {
  requireOwnTerminal();
  // A second handOver throws in requireOwnTerminal before this flag is set.
  handedOver_ = true;
  ++handOvers_;
}

void MemoryConsole::takeBack() {
  // This deliberately skips requireOwnTerminal, since it must run while the terminal is lent.
  if (!handedOver_) throw std::logic_error("takeBack without handOver");
  handedOver_ = false;
}

void MemoryConsole::requireOwnTerminal() const {
  if (handedOver_) throw std::logic_error("the terminal is handed over to another program");
}

void MemoryConsole::addKeys(const std::vector<Key>& more) {
  script_.insert(script_.end(), more.begin(), more.end());
}

void MemoryConsole::addKeysTypedLater(const std::vector<Key>& more) {
  addKeys(more);
  typedLater_ += more.size();
}

std::string MemoryConsole::textAt(Pos at, int width) const { return grid_.textAt(at, width); }

Role MemoryConsole::roleAt(Pos at) const { return grid_.cell(at).role; }

std::string MemoryConsole::lineText(int line) const { return grid_.lineText(line); }

std::string MemoryConsole::snapshot() const { return grid_.snapshot(); }

}  // namespace ui
