#pragma once

// The option a person most likely meant by a name the program does not
// know: a slip of the fingers ("--princpal"), a shortened name ("--prin"),
// or the word for the same thing ("--amortization" for --years).

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cli {

// The number of single-character insertions, deletions, substitutions and
// swaps of neighbours that turn `a` into `b`.
// Example: editDistance("princpal", "principal") == 1
std::size_t editDistance(std::string_view a, std::string_view b);

// Of `options` (long names with their dashes, "--years"), the one `typed`
// most likely meant, or nothing when none is near. `typed` is what was given
// ("--Princpal=5", "-years", "--amortisation"); its dashes and anything from
// '=' on are left out, and case does not count. In order: a common word for
// an option ("--amount"), a name within a few edits, a name it alone begins,
// a common word misspelt.
//
// Example: nearestOption("--amortization", {"--principal", "--years"}) == "--years"
std::optional<std::string> nearestOption(std::string_view typed,
                                         std::span<const std::string> options);

}  // namespace cli
