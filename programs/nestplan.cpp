#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/standard_output.hpp"
#include "planner/command_line.hpp"
#include "platform/printer_choice.hpp"
#include "platform/process_signals.hpp"
#include "programs/planner_program.hpp"

int main(int argc, char** argv) {
  platform::ignoreFileSizeSignal();
  // No arguments, or only --printer TARGET: the planner, its report to TARGET.
  std::optional<std::string> printer;
  if (platform::wantsScreenProgram(argc, argv, printer)) {
    return programs::runPlannerProgram(printer);
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Help and version are written, and checked, before the terminal is ever taken.
  std::ostringstream text;
  planner::PlannerStart start;
  if (const auto status = planner::parseCommandLine(args, text, std::cerr, start)) {
    return cli::runWithStandardOutput("nestplan", [&](std::ostream& out) {
      out << text.str();
      return *status;
    });
  }
  return programs::runPlannerProgram(start.printer, start.answers);
}
