#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "calculator/profile.hpp"
#include "schedule/printer.hpp"

namespace calculator_cli {

// The scriptable face of a calculator: the same calculation as the screens,
// driven by options and printed as aligned text or as one JSON object.
//
// Example:
//   nestcalc --principal 100000.00 --rate 6.000 --years 25 --period W --json
//
// Returns the exit status: 0 on success (also for --help and --version), 2
// for a refused input, with one line on `err` naming the option and the
// accepted range. `printers` opens the target of --report --printer.
int runCommandLine(std::span<const std::string> args, const calculator::CalculatorProfile& profile,
                   std::ostream& out, std::ostream& err, const schedule::PrinterFactory& printers);

// The same for main(): argv[0] is skipped, output goes to stdout and stderr.
int runCommandLine(int argc, char** argv, const calculator::CalculatorProfile& profile,
                   const schedule::PrinterFactory& printers);

}  // namespace calculator_cli
