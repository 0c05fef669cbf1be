#define NCURSES_NOMACROS 1
#include "platform/ncurses_console.hpp"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/key_translation.hpp"
#include "platform/quit_signals.hpp"
#include "platform/terminal_type.hpp"

namespace platform {
namespace {

constexpr int kMinLines = 24;
constexpr int kMinColumns = 80;
constexpr int kEscDelayMs = 25;
constexpr std::string_view kEnlarge = "Please enlarge the terminal to at least 80 x 24";
constexpr std::string_view kEnlargeSize = "80 x 24";  // one word when wrapped
constexpr std::string_view kEnlargeLeave = "Esc leaves the program.";
constexpr wchar_t kRedrawChar = 12;  // Ctrl-L

bool gCursesActive = false;

// A crash must not leave the terminal in raw mode: restore it, then let the
// default action (core dump) happen.
extern "C" void onCrashSignal(int sig) {
  if (gCursesActive) endwin();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

constexpr std::array<int, 4> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

// The quit signals are QuitSignals' business (quit_signals.hpp).
struct SavedHandlers {
  std::array<struct sigaction, kCrashSignals.size()> crash{};
};
SavedHandlers gSaved;

void installHandlers() {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = onCrashSignal;
  sa.sa_flags = SA_RESETHAND;
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    sigaction(kCrashSignals[i], &sa, &gSaved.crash[i]);
  }
}

void restoreHandlers() {
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    sigaction(kCrashSignals[i], &gSaved.crash[i], nullptr);
  }
}

// One look per role. The terminal's own colours (its theme, light or dark)
// stay in charge of the text: emphasis is bold, which every theme keeps
// readable, and the one coloured role sets its background with its
// foreground, so no text is ever a fixed colour on an unknown background.
// NO_COLOR: no colour at all, bold and normal only.
std::array<attr_t, 8> gRoleAttrs{};
std::array<short, 8> gRolePairs{};

void setUpLooks() {
  gRolePairs.fill(0);
  gRoleAttrs.fill(A_NORMAL);
  gRoleAttrs[static_cast<std::size_t>(ui::Role::Title)] = A_BOLD;
  gRoleAttrs[static_cast<std::size_t>(ui::Role::Result)] = A_BOLD;
  const char* noColor = std::getenv("NO_COLOR");
  const bool colour = has_colors() && (noColor == nullptr || noColor[0] == '\0');
  if (!colour || start_color() != OK) return;
  // Pair 0 is the terminal's own foreground on its own background where it
  // lets us keep them, else white on black (both set, so still readable).
  if (use_default_colors() != OK) {
    init_pair(1, COLOR_WHITE, COLOR_BLACK);
    gRolePairs.fill(1);
  }
  constexpr short kTitlePair = 2;
  init_pair(kTitlePair, COLOR_YELLOW, COLOR_BLUE);
  gRolePairs[static_cast<std::size_t>(ui::Role::Title)] = kTitlePair;
}

// endwin() without its switch back to the shell's screen. ncurses has no
// call for that, but it sends the switch from the capability string that
// tigetstr hands out; with that string emptied for the one call, endwin sends
// nothing for it. Used when another of our programs draws next (the menu and
// the program it started), so the shell's screen never flashes in between.
void endwinOnThisScreen() {
  char name[] = "rmcup";
  char* leave = tigetstr(name);
  if (leave == nullptr || leave == reinterpret_cast<char*>(-1) || leave[0] == '\0') {
    endwin();
    return;
  }
  const char first = leave[0];
  leave[0] = '\0';
  endwin();
  leave[0] = first;
}

// Whether the menu started this program (it sets CALC_FROM_MENU=1) and
// paints its own screen as soon as the program ends.
bool startedByMenu() {
  const char* value = std::getenv(kFromMenuVariable);
  return value != nullptr && std::strcmp(value, "1") == 0;
}

int findCtrlEndCode() {
  // Ctrl-End is an extended capability of xterm-like terminfo entries; ask
  // the entry rather than assume its bytes.
  char name[] = "kEND5";
  const char* seq = tigetstr(name);
  if (seq == nullptr || seq == reinterpret_cast<char*>(-1)) return 0;
  const int code = key_defined(seq);
  return code > 0 ? code : 0;
}

}  // namespace

std::vector<std::string> enlargeMessage(int columns) {
  // Words, with the size kept as one.
  std::vector<std::string> words;
  const auto addWords = [&](std::string_view text) {
    while (!text.empty()) {
      if (text.substr(0, kEnlargeSize.size()) == kEnlargeSize) {
        words.emplace_back(kEnlargeSize);
        text.remove_prefix(kEnlargeSize.size());
      } else {
        const std::size_t end = std::min(text.find(' '), text.size());
        if (end > 0) words.emplace_back(text.substr(0, end));
        text.remove_prefix(end);
      }
      while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
  };
  std::vector<std::string> lines;
  const auto wrap = [&](std::string_view text) {
    words.clear();
    addWords(text);
    std::string line;
    for (const std::string& word : words) {
      if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > columns) {
        lines.push_back(line);
        line.clear();
      }
      line += line.empty() ? word : " " + word;
    }
    if (!line.empty()) lines.push_back(line);
  };
  wrap(kEnlarge);
  wrap(kEnlargeLeave);
  for (std::string& line : lines) {
    if (columns > 0 && static_cast<int>(line.size()) > columns) {
      line.resize(static_cast<std::size_t>(columns));
    }
  }
  return lines;
}

NcursesConsole::NcursesConsole() {
  if (isatty(STDIN_FILENO) == 0) throw TerminalError("standard input is not a terminal");
  if (isatty(STDOUT_FILENO) == 0) throw TerminalError("standard output is not a terminal");
  std::setlocale(LC_ALL, "");
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const char* term = std::getenv("TERM");
  const std::string termName = term != nullptr ? term : "";
  if (auto refusal = terminalTypeRefusal(STDOUT_FILENO)) throw TerminalError(*refusal);
  // The quit handlers (quitSignals_) are in before ncurses starts, so it
  // leaves SIGINT and SIGTERM to us.
  installHandlers();
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    restoreHandlers();
    throw TerminalError("cannot use the terminal type '" + termName + "'");
  }
  screen_ = screen;
  set_term(screen);
  gCursesActive = true;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  leaveok(stdscr, FALSE);
  setUpLooks();
  ctrlEndCode_ = findCtrlEndCode();
  grid_.setCursor(ui::CursorPos::hidden());
  curs_set(0);
  cursorVisible_ = false;
  checkSize();
}

NcursesConsole::~NcursesConsole() {
  if (startedByMenu()) {
    endwinOnThisScreen();
  } else {
    endwin();
  }
  gCursesActive = false;
  delscreen(static_cast<SCREEN*>(screen_));
  restoreHandlers();
}

void NcursesConsole::clear() {
  grid_.clear();
  if (!tooSmall_) {
    erase();
    showCursor();
  }
}

void NcursesConsole::eraseLine(int line, int fromColumn) {
  grid_.eraseLine(line, fromColumn);
  drawCells(line, fromColumn < 1 ? 1 : fromColumn, ui::Console::kColumns);
}

void NcursesConsole::put(ui::Pos at, std::string_view text, ui::Role role) {
  const std::u32string points = ui::decodeUtf8(unicode_ ? text : ui::asciiFallback(text));
  grid_.put(at, points, role);
  const int last = at.column + static_cast<int>(points.size()) - 1;
  drawCells(at.line, at.column < 1 ? 1 : at.column, last > kColumns ? kColumns : last);
}

void NcursesConsole::drawCells(int line, int fromColumn, int toColumn) {
  if (tooSmall_ || line < 1 || line > LINES || line > kLines) return;
  for (int column = fromColumn; column <= toColumn; ++column) {
    const ui::ScreenCell& cell = grid_.cell({line, column});
    const auto r = static_cast<std::size_t>(cell.role);
    wchar_t text[2] = {static_cast<wchar_t>(cell.ch), L'\0'};
    cchar_t cc;
    setcchar(&cc, text, gRoleAttrs[r], gRolePairs[r], nullptr);
    mvadd_wch(line - 1, column - 1, &cc);
  }
  showCursor();
}

void NcursesConsole::setCursor(ui::CursorPos at) {
  grid_.setCursor(at);
  showCursor();
}

void NcursesConsole::showCursor() {
  const ui::CursorPos at = grid_.cursor();
  const bool visible = !tooSmall_ && !at.isHidden() && at.row >= 0 && at.row < LINES &&
                       at.column >= 0 && at.column < COLS;
  if (visible != cursorVisible_) {
    curs_set(visible ? 1 : 0);
    cursorVisible_ = visible;
  }
  if (visible) move(at.row, at.column);
}

void NcursesConsole::flush() {
  showCursor();
  refresh();
}

void NcursesConsole::bell() {
  beep();
  flush();
}

ui::SavedScreen NcursesConsole::saveScreen() const { return grid_.contents(); }

void NcursesConsole::restoreScreen(const ui::SavedScreen& saved) {
  grid_.setContents(saved);
  redrawAll();
}

void NcursesConsole::handOver() {
  flush();
  endwinOnThisScreen();
}

void NcursesConsole::takeBack() {
  // The first refresh after endwin puts our terminal modes back and repaints
  // every cell (ncurses forgets what it believed was on the screen); the
  // size check then follows a resize made while the other program ran.
  refresh();
  checkSize();
}

void NcursesConsole::redrawAll() {
  if (tooSmall_) return;
  erase();
  for (int line = 1; line <= kLines && line <= LINES; ++line) drawCells(line, 1, kColumns);
  flush();
}

void NcursesConsole::checkSize() {
  const bool small = LINES < kMinLines || COLS < kMinColumns;
  if (small) {
    tooSmall_ = true;
    erase();
    const std::vector<std::string> lines = enlargeMessage(COLS);
    const int count = static_cast<int>(lines.size());
    const int top = LINES > count ? (LINES - count) / 2 : 0;
    for (int i = 0; i < count && top + i < LINES; ++i) {
      const std::string& text = lines[static_cast<std::size_t>(i)];
      const int width = static_cast<int>(text.size());
      mvaddnstr(top + i, COLS > width ? (COLS - width) / 2 : 0, text.c_str(), COLS);
    }
    curs_set(0);
    cursorVisible_ = false;
    refresh();
    return;
  }
  tooSmall_ = false;
  redrawAll();
}

void NcursesConsole::redrawWhole() {
  // ncurses forgets what it believes the terminal shows, so the next refresh
  // repaints every cell from our copy, whatever another program wrote there.
  clearok(curscr, TRUE);
  if (tooSmall_) {
    checkSize();
  } else {
    redrawAll();
  }
}

void NcursesConsole::checkSignals() const {
  if (const int sig = quitSignal()) throw ui::Interrupted(sig);
}

void NcursesConsole::pushTranslated(int result, unsigned int ch) {
  std::vector<ui::Key> keys;
  if (result == KEY_CODE_YES) {
    if (static_cast<int>(ch) == KEY_RESIZE) {
      checkSize();
      return;
    }
    keys = translateKeyCode(static_cast<int>(ch), ctrlEndCode_);
  } else if (ch == 27) {
    // ncurses has already waited the short escape delay: whatever is behind
    // the Esc now came with it, so the two are one key held with Alt.
    nodelay(stdscr, TRUE);
    wint_t next = 0;
    const int r = wget_wch(stdscr, &next);
    AfterEsc after = AfterEsc::nothing();
    if (r == OK) after = AfterEsc::character(static_cast<wchar_t>(next));
    if (r == KEY_CODE_YES) {
      if (static_cast<int>(next) == KEY_RESIZE) {
        checkSize();  // the window changed right after a lone Esc
      } else {
        after = AfterEsc::keyCode(static_cast<int>(next));
      }
    }
    EscapeResult esc = escapeKeys(after);
    if (esc.dropSequence) dropSequence(next == L'[');
    keys = std::move(esc.keys);
  } else if (static_cast<wchar_t>(ch) == kRedrawChar) {
    redrawWhole();
    return;
  } else {
    keys = translateCharacter(static_cast<wchar_t>(ch));
  }
  if (tooSmall_) {
    // Nothing is answered on a screen nobody can read, except Esc, which
    // leaves the program there as it does everywhere.
    for (const ui::Key& k : keys) {
      if (k.number == ui::KeyNumber::Esc) throw LeftWhileTooSmall();
    }
    return;
  }
  pending_.insert(pending_.end(), keys.begin(), keys.end());
}

void NcursesConsole::dropSequence(bool controlSequence) {
  // What is left of the sequence is already in the input: take characters
  // until its final one (a letter or '~' after "ESC [", one character after
  // "ESC O"), without waiting for more.
  nodelay(stdscr, TRUE);
  for (int taken = 0; taken < 32; ++taken) {
    wint_t ch = 0;
    if (wget_wch(stdscr, &ch) != OK) return;
    if (!controlSequence || (ch >= 0x40 && ch <= 0x7E)) return;
  }
}

void NcursesConsole::fetch(bool wait) {
  for (;;) {
    checkSignals();
    flush();
    nodelay(stdscr, TRUE);
    wint_t ch = 0;
    const int r = wget_wch(stdscr, &ch);
    if (r != ERR) {
      pushTranslated(r, static_cast<unsigned int>(ch));
      if (!pending_.empty() || !wait) return;
      continue;
    }
    // Nothing to decode: sleep until the terminal has something (or, when not
    // waiting, only look). A quit or resize signal, even one that came since
    // checkSignals() looked, ends the wait with EINTR.
    pollfd in{STDIN_FILENO, POLLIN, 0};
    const int ready = pollOrSignal({&in, 1}, wait ? -1 : 0);
    if (ready < 0) {
      if (errno == EINTR) continue;  // a quit request or a resize
      throw ui::EndOfInput();
    }
    if (ready == 0) return;
    // A terminal that went away stays readable for ever: poll says POLLHUP
    // (with POLLIN), FIONREAD fails with EIO or finds nothing, read gives 0 or
    // EIO. Polling again would spin, so that is the end of the input, whether
    // or not a hangup signal comes with it.
    if ((in.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw ui::EndOfInput();
    int available = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &available) != 0 || available <= 0) {
      throw ui::EndOfInput();
    }
  }
}

ui::Key NcursesConsole::nextKey() {
  while (pending_.empty()) fetch(true);
  checkSignals();
  const ui::Key k = pending_.front();
  pending_.pop_front();
  return k;
}

int NcursesConsole::lines() const { return std::min(LINES, kLines); }

bool NcursesConsole::keyWaiting() {
  if (pending_.empty()) fetch(false);
  return !pending_.empty();
}

}  // namespace platform
