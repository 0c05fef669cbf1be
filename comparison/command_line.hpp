#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "comparison/profile.hpp"

namespace comparison {

// The scriptable face of a comparison program: the grid of seven principals
// by nine rates as a text table or as one JSON object.
//
// Example:
//   nestcomp --principal 100000 --rate 10.000 --years 25 --period M
//            --balance-after 60 --dollar-step 5000 --rate-step 0.250 --json
//
// Returns the exit status: 0 on success (also for --help and --version), 2
// for a refused input, with one line on `err` naming the option and the
// accepted range.
int runCommandLine(std::span<const std::string> args, const ComparisonProfile& profile,
                   std::ostream& out, std::ostream& err);

// The same for main(): argv[0] is skipped, output goes to stdout and stderr.
int runCommandLine(int argc, char** argv, const ComparisonProfile& profile);

}  // namespace comparison
