#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/console.hpp"
#include "ui/screen_grid.hpp"

namespace ui {

// Thrown by MemoryConsole::readKey when the scripted keys have all been read,
// so a test whose flow waits for more input ends instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script ran out") {}
};

// The in-memory console every screen test draws on: a grid of characters
// with their roles, the cursor, a count of bells and a queue of scripted keys.
//   MemoryConsole console(keys("100000<Enter><Esc>"));
//   EXPECT_THROW(run(console), ScriptExhausted);
//   EXPECT_EQ(console.textAt({3, 62}, 9), "010000000");
class MemoryConsole final : public Console {
 public:
  // `lines` is 25, or 24 to be a terminal of 24 lines (see Console::lines).
  explicit MemoryConsole(std::vector<Key> script = {}, int lines = kLines);

  void clear() override;
  void eraseLine(int line, int fromColumn) override;
  void put(Pos at, std::string_view text, Role role) override;
  void setCursor(CursorPos at) override;
  bool keyWaiting() override;
  void bell() override;
  SavedScreen saveScreen() const override;
  void restoreScreen(const SavedScreen& saved) override;
  // Drawing or reading a key while the terminal is handed over is a fault of
  // the flow: it throws std::logic_error, as would a second handOver.
  void handOver() override;
  void takeBack() override;
  // Keeps what the screen shows at this moment: flushedScreen() reads it.
  void flush() override;
  bool unicode() const override { return unicode_; }

  // Simulates a terminal without the characters outside ASCII (a locale
  // that is not UTF-8): every text is drawn through asciiFallback.
  void setUnicode(bool shown) { unicode_ = shown; }
  // The screen as it was at the last flush (blank before any), and how many
  // flushes there were: what had reached a terminal by then.
  const std::string& flushedScreen() const { return flushed_; }
  int flushes() const { return flushes_; }
  int lines() const override { return lines_; }

  // Appends keys to the script, e.g. between two steps of a test.
  void addKeys(const std::vector<Key>& more);
  // Appends keys a person types only once the program waits for one:
  // keyWaiting() does not see them, so a report being printed (which reads
  // and drops what is typed meanwhile) leaves them to the next question.
  void addKeysTypedLater(const std::vector<Key>& more);

  // What a person reads at `at`, `width` columns, as UTF-8.
  std::string textAt(Pos at, int width) const;
  Role roleAt(Pos at) const;
  std::string lineText(int line) const;
  // The 25 lines joined by '\n'.
  std::string snapshot() const;
  int bells() const { return bells_; }
  CursorPos cursor() const { return grid_.cursor(); }
  // Keys of the script not yet read.
  std::size_t keysLeft() const { return script_.size(); }
  // Keys read so far.
  int keysRead() const { return keysRead_; }
  // Drawing that fell outside the 80 x 25 screen the flows draw on (a text
  // running past column 80, a line below 25, a cursor put off the screen but
  // not hidden): none on a correct screen. On a terminal of 24 lines the
  // console itself leaves line 25 out. The first such draw is described.
  int offScreenDraws() const { return offScreenDraws_; }
  const std::string& firstOffScreenDraw() const { return firstOffScreenDraw_; }
  // Whether the terminal is lent to another program now, and how often it was.
  bool handedOver() const { return handedOver_; }
  int handOvers() const { return handOvers_; }

 private:
  ScreenGrid grid_;
  std::deque<Key> script_;
  std::size_t typedLater_ = 0;  // keys at the end of the script keyWaiting() does not see
  int bells_ = 0;
  int keysRead_ = 0;
  bool handedOver_ = false;
  int handOvers_ = 0;
  bool unicode_ = true;
  std::string flushed_;
  int flushes_ = 0;

  void requireOwnTerminal() const;
  void noteOffScreen(std::string what);
  int lines_ = kLines;
  int offScreenDraws_ = 0;
  std::string firstOffScreenDraw_;

 protected:
  Key nextKey() override;
};

}  // namespace ui
