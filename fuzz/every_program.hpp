#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/random_keys.hpp"

namespace fuzz {

// The names of every full-screen program of the suite, each run whole on an
// in-memory console with today pinned, the real month calendar, and the
// report going to memory. A new program is one row of the table behind it.
std::vector<std::string_view> everyProgram();

// Runs `program` on a console of `lines` lines (25, or 24) with `script`,
// followed by lone Escs, and checks what must hold whatever the keys were:
// nothing escapes the program, the Escs end it with status 0, nothing is
// drawn off the screen, and every printed report is whole (pages of 60 lines
// of at most 79 columns). A program the menu starts runs in the same way on a
// console of its own, with keys drawn from `seed`. Returns what went wrong,
// empty when nothing did.
std::string checkRun(std::string_view program, const KeyTokens& script, int lines,
                     std::uint32_t seed);

// Random scripts against `program`: `runs` scripts of `keysPerRun` keys from
// seeds firstSeed, firstSeed + 1, ..., on 80 x 25 and 80 x 24 in turn. The
// first failure is shrunk and described with its seed and a short script to
// replay; empty when every run held. `keysRun` (when given) counts the keys.
std::string fuzzProgram(std::string_view program, std::uint32_t firstSeed, int runs, int keysPerRun,
                        long* keysRun = nullptr);

}  // namespace fuzz
