// A coverage-guided key fuzzer (libFuzzer, built with clang by scripts/fuzz.sh):
// the first byte chooses the program and the screen's lines, every other byte
// is one key press. A run that breaks what must always hold aborts with the
// fault and the key script, which key_fuzz --keys replays.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/every_program.hpp"
#include "fuzz/random_keys.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const auto programs = fuzz::everyProgram();
  const std::string_view program = programs[(data[0] & 0x7F) % programs.size()];
  const int lines = (data[0] & 0x80) != 0 ? 24 : 25;
  const fuzz::KeyTokens script = fuzz::keyTokensOf(data + 1, size - 1);
  const std::string fault = fuzz::checkRun(program, script, lines, 1);
  if (!fault.empty()) {
    std::fprintf(stderr, "%.*s, 80 x %d: %s\nkeys: %s\n", static_cast<int>(program.size()),
                 program.data(), lines, fault.c_str(), fuzz::scriptOf(script).c_str());
    std::abort();
  }
  return 0;
}
