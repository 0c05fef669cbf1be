#include "comparison/command_line.hpp"
#include "comparison/profile.hpp"
#include "platform/comparison_program.hpp"
#include "platform/process_signals.hpp"

int main(int argc, char** argv) {
  platform::ignoreFileSizeSignal();
  if (argc > 1) return comparison::runCommandLine(argc, argv, comparison::kLoanProfile);
  return platform::runComparisonProgram("debtcomp", comparison::kLoanProfile);
}
