#include "comparison/command_line.hpp"
#include "comparison/profile.hpp"
#include "platform/comparison_program.hpp"

int main(int argc, char** argv) {
  if (argc > 1) return comparison::runCommandLine(argc, argv, comparison::kLoanProfile);
  return platform::runComparisonProgram("debtcomp", comparison::kLoanProfile);
}
