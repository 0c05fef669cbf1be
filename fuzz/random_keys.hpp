#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

// A key script as one token per key press, in the key-script language
// ("7", "<Enter>", "<Alt-x>", "é"), so that a failing run can be shown as a
// script a person reads and ui::keys() replays.
using KeyTokens = std::vector<std::string>;

// `count` key presses drawn from every key a keyboard sends but a lone Esc
// (which would end the program at once): digits, the point and the comma,
// letters (the prompts' answers most often), Enter, the arrows, PgUp/PgDn,
// Home/End, Backspace/Delete, Ctrl-End, Ctrl-U and other control characters,
// F1 to F10, Shift-F1/F2, Alt keys and characters beyond ASCII. Digits and
// Enter come most often, so forms are filled in and the later screens are
// reached. The same seed gives the same keys.
//   randomKeyTokens(7, 3) == {"4", "<Enter>", "<F2>"}  // for instance
KeyTokens randomKeyTokens(std::uint32_t seed, int count);

// The same keys read from bytes, one key press per byte, for a
// coverage-guided fuzzer that mutates bytes (libFuzzer): every byte is a key.
KeyTokens keyTokensOf(const std::uint8_t* bytes, std::size_t size);

// The tokens joined into one script: keys(scriptOf(tokens)) replays them.
std::string scriptOf(const KeyTokens& tokens);

// Makes a failing script short: drops runs of keys, then single keys, for as
// long as `fails` still says the script fails, and returns what is left.
// `fails` is called at most `budget` times.
KeyTokens shrink(KeyTokens tokens, const std::function<bool(const KeyTokens&)>& fails,
                 int budget = 2000);

}  // namespace fuzz
