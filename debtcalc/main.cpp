#include <iostream>

#include "debtcalc/loan_profile.hpp"
#include "nestcalc/command_line.hpp"

int main(int argc, char** argv) {
  if (argc > 1) return nestcalc::runCommandLine(argc, argv, debtcalc::kLoanProfile);
  // The full-screen program takes this branch once it exists; until then a
  // bare start explains how to use the command line.
  std::cerr << "usage: debtcalc --principal AMOUNT --rate PERCENT --years N [--json]\n"
               "       debtcalc --help  for every option\n";
  return 2;
}
