/*
 * Runs the loan calculator. It is full-screen when wantsScreenProgram accepts the arguments;
 * otherwise the command-line calculator runs with the same loan profile and printer factory.
 */
#include "calculator/profile.hpp"
#include "calculator_cli/command_line.hpp"
#include "platform/printer_targets.hpp"
#include "platform/process_signals.hpp"
#include "programs/calculator_program.hpp"

int main(int argc, char** argv) {
  platform::ignoreFileSizeSignal();
  // No arguments, or only --printer TARGET: the full-screen program.
  std::optional<std::string> printer;
  // On this path `printer` holds the --printer target when one was given.
  if (platform::wantsScreenProgram(argc, argv, printer)) {
    return programs::runCalculatorProgram("debtcalc", calculator::kLoanProfile, printer);
  }
  return calculator_cli::runCommandLine(argc, argv, calculator::kLoanProfile,
                                        platform::makePrinter);
}
