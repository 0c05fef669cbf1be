#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

namespace planner {

// The planner's command line: --help and --version only; any other argument
// is refused, since the plan is asked on the screen. Returns nothing when the
// planner should open; otherwise the exit status to end with: 0 after --help
// or --version (printed on `out`), 2 after a refusal (one line on `err`).
//   if (const auto status = parseCommandLine(args, std::cout, std::cerr)) return *status;
std::optional<int> parseCommandLine(std::span<const std::string> args, std::ostream& out,
                                    std::ostream& err);

}  // namespace planner
