/*
 * Runs the mortgage calculator. It is full-screen when wantsScreenProgram accepts the arguments;
 * otherwise the command-line calculator runs with the mortgage profile.
 */
#include "calculator/command_line.hpp"
#include "calculator/profile.hpp"
#include "platform/calculator_program.hpp"
#include "platform/printer_targets.hpp"
#include "platform/process_signals.hpp"

int main(int argc, char** argv) {
  // This comes before either path, so both run with the signal ignored.
  platform::ignoreFileSizeSignal();
  // No arguments, or only --printer TARGET: the full-screen program.
  std::optional<std::string> printer;
  if (platform::wantsScreenProgram(argc, argv, printer)) {
    return platform::runCalculatorProgram("nestcalc", calculator::kMortgageProfile, printer);
  }
  return calculator::runCommandLine(argc, argv, calculator::kMortgageProfile,
                                    platform::makePrinter);
}
