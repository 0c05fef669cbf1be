#include "ui/memory_console.hpp"

namespace ui {

MemoryConsole::MemoryConsole(std::vector<Key> script, int lines)
    : script_(script.begin(), script.end()), lines_(lines) {}

void MemoryConsole::clear() {
  requireOwnTerminal();
  grid_.clear();
}

void MemoryConsole::eraseLine(int line, int fromColumn) {
  requireOwnTerminal();
  grid_.eraseLine(line, fromColumn);
}

void MemoryConsole::put(Pos at, std::string_view text, Role role) {
  requireOwnTerminal();
  grid_.put(at, decodeUtf8(unicode_ ? text : asciiFallback(text)), role);
}

void MemoryConsole::setCursor(CursorPos at) {
  requireOwnTerminal();
  grid_.setCursor(at);
}

void MemoryConsole::flush() {
  flushed_ = grid_.snapshot();
  ++flushes_;
}

Key MemoryConsole::nextKey() {
  requireOwnTerminal();
  if (script_.empty()) throw ScriptExhausted{};
  const Key k = script_.front();
  script_.pop_front();
  ++keysRead_;
  return k;
}

bool MemoryConsole::keyWaiting() {
  requireOwnTerminal();
  return !script_.empty();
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
  handedOver_ = true;
  ++handOvers_;
}

void MemoryConsole::takeBack() {
  if (!handedOver_) throw std::logic_error("takeBack without handOver");
  handedOver_ = false;
}

void MemoryConsole::requireOwnTerminal() const {
  if (handedOver_) throw std::logic_error("the terminal is handed over to another program");
}

void MemoryConsole::addKeys(const std::vector<Key>& more) {
  script_.insert(script_.end(), more.begin(), more.end());
}

std::string MemoryConsole::textAt(Pos at, int width) const { return grid_.textAt(at, width); }

Role MemoryConsole::roleAt(Pos at) const { return grid_.cell(at).role; }

std::string MemoryConsole::lineText(int line) const { return grid_.lineText(line); }

std::string MemoryConsole::snapshot() const { return grid_.snapshot(); }

}  // namespace ui
