// term.h defines macros named like ordinary words (lines, columns): it is
// kept to this file.
#define NCURSES_NOMACROS 1
#include "platform/terminal_type.hpp"

#include <curses.h>
#include <term.h>

#include <cstdlib>

namespace platform {

std::optional<std::string> terminalTypeRefusal(int fd) {
  const char* term = std::getenv("TERM");
  const std::string name = term != nullptr ? term : "";
  int found = 0;
  if (setupterm(nullptr, fd, &found) != OK) {
    return "cannot use the terminal type '" + name + "'";
  }
  char cup[] = "cup";
  char hc[] = "hc";
  const char* move = tigetstr(cup);
  const bool canMove = move != nullptr && move != reinterpret_cast<char*>(-1);
  const bool hardcopy = tigetflag(hc) > 0;
  del_curterm(cur_term);
  if (!canMove || hardcopy)
    return "cannot use the terminal type '" + name + "': it cannot move the cursor";
  return std::nullopt;
}

}  // namespace platform
