#include <iostream>
#include <string>
#include <vector>

#include "menu/command_line.hpp"
#include "platform/menu_program.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  menu::MenuOptions options;
  if (const auto status = menu::parseCommandLine(args, options, std::cout, std::cerr)) {
    return *status;
  }
  return platform::runMenuProgram(options);
}
