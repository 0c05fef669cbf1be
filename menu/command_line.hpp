#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "menu/menu_flow.hpp"

namespace menu {

// The menu's command line: --printer TARGET (where the calculators' printed
// reports go; passed on to them), --help and --version. Fills `options` and
// returns nothing when the menu should open; otherwise the exit status to end
// with: 0 after --help or --version (printed on `out`), 2 after a refusal
// (one line on `err`).
//   MenuOptions options;
//   if (const auto status = parseCommandLine(args, options, std::cout, std::cerr)) return *status;
std::optional<int> parseCommandLine(std::span<const std::string> args, MenuOptions& options,
                                    std::ostream& out, std::ostream& err);

}  // namespace menu
