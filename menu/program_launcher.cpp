/*
 * Builds the menu's one message line from a ProgramEnd, naming the program and how it ended; an
 * exit status of 0 gives an empty string, so a clean end leaves nothing to show.
 */
#include "menu/program_launcher.hpp"

namespace menu {

std::string describeEnd(std::string_view program, const ui::ProgramEnd& end) {
  std::string text(program);
  switch (end.how) {
    case ui::ProgramEnd::How::Exited:
      if (end.number == 0) return {};
      return text + " ended with exit status " + std::to_string(end.number);
    case ui::ProgramEnd::How::Signalled:
      text += " ended by signal " + std::to_string(end.number);
      if (!end.detail.empty()) text += " (" + end.detail + ")";
      return text;
    case ui::ProgramEnd::How::NotFound:
      return text + " not found in " + end.detail;
    case ui::ProgramEnd::How::NotStarted:
      return text + " could not be started: " + end.detail;
  }
  // A how outside the four listed cases falls through to the bare program name.
  return text;
}

}  // namespace menu
