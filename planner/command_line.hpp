#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "planner/planner_state.hpp"

namespace planner {

// What the command line opens the planner with.
struct PlannerStart {
  PlannerState answers;                // filled in to open at the result, else blank
  std::optional<std::string> printer;  // --printer TARGET
};

// The planner's command line: --help, --version, or a plan's answers with the
// options and messages of the mortgage calculator's (the terms --principal,
// --rate, --years and --period, then --payment, --extra, --lump,
// --yearly-lump and --renew), and --printer. Returns nothing when the planner
// should open: blank without a plan, else with `start.answers` filled in to
// open at the result.
// Otherwise returns the exit status to end with: 0 after --help or --version
// (printed on `out`), 2 after a refusal (one line on `err`): a term missing
// (every plan needs the four), a value out of range, a payment that never
// repays, a lump sum past the last payment, more entries than the planner's
// lists hold.
//   PlannerStart start;
//   if (const auto status = parseCommandLine(args, std::cout, std::cerr, start)) return *status;
std::optional<int> parseCommandLine(std::span<const std::string> args, std::ostream& out,
                                    std::ostream& err, PlannerStart& start);

}  // namespace planner
