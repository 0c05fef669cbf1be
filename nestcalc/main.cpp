#include "nestcalc/command_line.hpp"
#include "nestcalc/mortgage_profile.hpp"
#include "nestcalc/screen_program.hpp"

int main(int argc, char** argv) {
  // No arguments, or only --printer TARGET: the full-screen program.
  std::optional<std::string> printer;
  if (nestcalc::wantsScreenProgram(argc, argv, printer)) {
    return nestcalc::runScreenProgram("nestcalc", nestcalc::kMortgageProfile, printer);
  }
  return nestcalc::runCommandLine(argc, argv, nestcalc::kMortgageProfile);
}
