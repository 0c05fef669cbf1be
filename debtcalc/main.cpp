#include "debtcalc/loan_profile.hpp"
#include "nestcalc/command_line.hpp"
#include "nestcalc/screen_program.hpp"

int main(int argc, char** argv) {
  // No arguments, or only --printer TARGET: the full-screen program.
  std::optional<std::string> printer;
  if (nestcalc::wantsScreenProgram(argc, argv, printer)) {
    return nestcalc::runScreenProgram("debtcalc", debtcalc::kLoanProfile, printer);
  }
  return nestcalc::runCommandLine(argc, argv, debtcalc::kLoanProfile);
}
