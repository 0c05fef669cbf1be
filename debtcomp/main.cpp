/*
 * Any argument, even --help, goes to the command line; with none, the full-screen comparison
 * opens.
 */
#include "debtcomp/loan_profile.hpp"
#include "nestcomp/command_line.hpp"
#include "nestcomp/screen_program.hpp"

int main(int argc, char** argv) {
  if (argc > 1) return nestcomp::runCommandLine(argc, argv, debtcomp::kLoanProfile);
  return nestcomp::runScreenProgram("debtcomp", debtcomp::kLoanProfile);
}
