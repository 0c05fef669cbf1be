#include "nestcalc/command_line.hpp"
#include "nestcalc/mortgage_profile.hpp"
#include "nestcalc/screen_program.hpp"

int main(int argc, char** argv) {
  if (argc > 1) return nestcalc::runCommandLine(argc, argv, nestcalc::kMortgageProfile);
  return nestcalc::runScreenProgram("nestcalc", nestcalc::kMortgageProfile);
}
