#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/quit_signals.hpp"
#include "ui/console.hpp"
#include "ui/screen_grid.hpp"

namespace platform {

// Esc on the request to enlarge a terminal that is too small: the person
// leaves the program, as Esc does at a question (status 0).
struct LeftWhileTooSmall : std::runtime_error {
  LeftWhileTooSmall() : std::runtime_error("left while the terminal was too small") {}
};

// The request to enlarge a terminal that is too small, wrapped at word
// boundaries into lines of at most `columns` characters. It always names the
// size it asks for whole ("80 x 24" is never split) and says how to leave.
//   enlargeMessage(20) == {"Please enlarge the", "terminal to at least", "80 x 24", ...}
std::vector<std::string> enlargeMessage(int columns);

// The terminal cannot be used (standard input or output is not a terminal,
// the terminal type is unknown). main prints the message after the console is
// gone and ends with status 2.
struct TerminalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Set to "1" in the environment of the programs the menu starts. Such a
// program leaves the terminal on its alternate screen when it ends, so the
// shell's screen never shows before the menu paints itself again.
inline constexpr const char* kFromMenuVariable = "CALC_FROM_MENU";

// The console on a real terminal, through ncursesw.
//
// Instead of drawing into several ncurses windows, we keep our own copy of
// the 80 x 25 screen (characters and roles) and draw only to stdscr: a resize
// or the end of the calendar then redraws everything from the copy. A
// terminal smaller than 80 x 24 shows a request to enlarge it and drops keys
// until it is large enough (line 25 is drawn only when there is one).
//
// Keys are translated by table (see key_translation.hpp). Ctrl-C, SIGINT,
// SIGTERM and SIGHUP surface as Interrupted from readKey and keyWaiting; a
// terminal that went away (with or without a hangup signal) as
// ui::EndOfInput. The destructor restores the terminal; crash signals restore
// it too before the default action runs.
//
//   NcursesConsole console;          // may throw TerminalError
//   console.put({1, 25}, "TITLE", Role::Title);
//   ui::Key k = console.readKey();
class NcursesConsole final : public ui::Console {
 public:
  NcursesConsole();
  ~NcursesConsole() override;
  NcursesConsole(const NcursesConsole&) = delete;
  NcursesConsole& operator=(const NcursesConsole&) = delete;

  void clear() override;
  void eraseLine(int line, int fromColumn) override;
  void put(ui::Pos at, std::string_view text, ui::Role role) override;
  void setCursor(ui::CursorPos at) override;
  bool keyWaiting() override;
  void bell() override;
  ui::SavedScreen saveScreen() const override;
  void restoreScreen(const ui::SavedScreen& saved) override;
  // The terminal goes back to the shell's modes but stays on the alternate
  // screen, for the next program to draw there; taking it back paints the
  // whole screen again from our copy, at the terminal's size by then.
  void handOver() override;
  void takeBack() override;
  void flush() override;
  // True in a UTF-8 locale; otherwise the screens are drawn in ASCII.
  bool unicode() const override { return unicode_; }
  // The screen lines the terminal shows, at most 25.
  int lines() const override;

 protected:
  ui::Key nextKey() override;

 private:
  // Reads what the terminal has into pending_; blocks when `wait` is true
  // and nothing is there yet.
  void fetch(bool wait);
  void pushTranslated(int result, unsigned int ch);
  void dropSequence(bool controlSequence);
  void checkSignals() const;
  void checkSize();
  void redrawAll();
  void drawCells(int line, int fromColumn, int toColumn);
  void showCursor();
  void redrawWhole();

  // First of the members, so the quit signals are caught before anything else
  // is set up and only let go once the terminal is restored.
  QuitSignals quitSignals_;
  ui::ScreenGrid grid_;
  std::deque<ui::Key> pending_;
  void* screen_ = nullptr;  // the ncurses SCREEN
  int ctrlEndCode_ = 0;
  bool tooSmall_ = false;
  bool unicode_ = true;
  bool cursorVisible_ = true;
};

}  // namespace platform
