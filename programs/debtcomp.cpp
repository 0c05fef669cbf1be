/*
 * Runs the loan comparison: any argument selects the command-line comparison, and none selects the
 * full-screen program.
 */
#include "comparison/command_line.hpp"
#include "comparison/profile.hpp"
#include "platform/process_signals.hpp"
#include "programs/comparison_program.hpp"

int main(int argc, char** argv) {
  platform::ignoreFileSizeSignal();
  if (argc > 1) return comparison::runCommandLine(argc, argv, comparison::kLoanProfile);
  return programs::runComparisonProgram("debtcomp", comparison::kLoanProfile);
}
