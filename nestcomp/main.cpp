/*
 * Any argument selects the command-line comparison; with none, the full-screen program runs.
 */
#include "nestcomp/command_line.hpp"
#include "nestcomp/mortgage_profile.hpp"
#include "nestcomp/screen_program.hpp"

int main(int argc, char** argv) {
  if (argc > 1) return nestcomp::runCommandLine(argc, argv, nestcomp::kMortgageProfile);
  return nestcomp::runScreenProgram("nestcomp", nestcomp::kMortgageProfile);
}
