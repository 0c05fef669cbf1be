#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "nestcalc/mortgage_profile.hpp"

namespace nestcalc {

// The scriptable face of a calculator: the same calculation as the screens,
// driven by options and printed as aligned text or as one JSON object.
//
// Example:
//   nestcalc --principal 100000.00 --rate 6.000 --years 25 --period W --json
//
// Returns the exit status: 0 on success (also for --help and --version), 2
// for a refused input, with one line on `err` naming the option and the
// accepted range.
int runCommandLine(std::span<const std::string> args, const CalculatorProfile& profile,
                   std::ostream& out, std::ostream& err);

// The same for main(): argv[0] is skipped, output goes to stdout and stderr.
int runCommandLine(int argc, char** argv, const CalculatorProfile& profile);

}  // namespace nestcalc
