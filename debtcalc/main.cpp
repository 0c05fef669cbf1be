#include "debtcalc/loan_profile.hpp"
#include "nestcalc/command_line.hpp"
#include "nestcalc/screen_program.hpp"

int main(int argc, char** argv) {
  if (argc > 1) return nestcalc::runCommandLine(argc, argv, debtcalc::kLoanProfile);
  return nestcalc::runScreenProgram("debtcalc", debtcalc::kLoanProfile);
}
