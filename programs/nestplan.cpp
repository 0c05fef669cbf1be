#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/standard_output.hpp"
#include "planner/command_line.hpp"
#include "platform/process_signals.hpp"
#include "programs/planner_program.hpp"

int main(int argc, char** argv) {
  platform::ignoreFileSizeSignal();
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Help and version are written, and checked, before the terminal is ever taken.
  std::ostringstream text;
  planner::PlannerState answers;
  if (const auto status = planner::parseCommandLine(args, text, std::cerr, answers)) {
    return cli::runWithStandardOutput("nestplan", [&](std::ostream& out) {
      out << text.str();
      return *status;
    });
  }
  return programs::runPlannerProgram(answers);
}
