/*
 * Parses the menu's arguments. When parsing yields an exit status, the buffered help or version
 * text goes to standard output and the program ends with that status; otherwise the full-screen
 * menu runs.
 */
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/standard_output.hpp"
#include "menu/command_line.hpp"
#include "platform/process_signals.hpp"
#include "programs/menu_program.hpp"

int main(int argc, char** argv) {
  platform::ignoreFileSizeSignal();
  const std::vector<std::string> args(argv + 1, argv + argc);
  menu::MenuOptions options;
  // Help and version are written, and checked, before the terminal is ever taken.
  std::ostringstream text;
  // A status here means the terminal is never opened.
  if (const auto status = menu::parseCommandLine(args, options, text, std::cerr)) {
    return cli::runWithStandardOutput("calcmenu", [&](std::ostream& out) {
      out << text.str();
      return *status;
    });
  }
  return programs::runMenuProgram(options);
}
