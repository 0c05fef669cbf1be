#include <iostream>

#include "nestcalc/command_line.hpp"
#include "nestcalc/mortgage_profile.hpp"

int main(int argc, char** argv) {
  if (argc > 1) return nestcalc::runCommandLine(argc, argv, nestcalc::kMortgageProfile);
  // The full-screen program takes this branch once it exists; until then a
  // bare start explains how to use the command line.
  std::cerr
      << "usage: nestcalc --principal AMOUNT --rate PERCENT --years N --period W|B|M|S [--json]\n"
         "       nestcalc --help  for every option\n";
  return 2;
}
