// Random keys against every full-screen program: examples catch what someone
// thought of, a seeded generator the rest. An entry of more whole digits than
// a field holds, then Up, used to end all four programs; no example had it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "fuzz/every_program.hpp"
#include "fuzz/random_keys.hpp"
#include "ui/key_script.hpp"

namespace fuzz {
namespace {

// Seeds and keys per program in the normal test run; FUZZ_RUNS raises the
// number of runs (scripts/fuzz.sh runs far more through key_fuzz).
int runsPerProgram() {
  const char* runs = std::getenv("FUZZ_RUNS");
  return runs != nullptr ? std::max(1, std::atoi(runs)) : 300;
}
constexpr int kKeysPerRun = 1000;

class EveryProgram : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EveryProgram, SurvivesRandomKeysAndEndsOnEsc) {
  const std::string fault = fuzzProgram(GetParam(), 1, runsPerProgram(), kKeysPerRun);
  EXPECT_EQ(fault, "");
}

// The overlong rate and the leaving keys that used to end every program.
TEST_P(EveryProgram, SurvivesAnOverlongEntryLeftByEveryLeavingKey) {
  for (const char* script : {"525<Up>", "123<PgUp>", "525<F2>", "100000<Enter>525<Up>",
                             "100000<Enter>525<F2><Esc>", "12345678<Up>", "1<Enter>123<Down>"}) {
    SCOPED_TRACE(script);
    const KeyTokens tokens{script};  // one token holding the whole script
    EXPECT_EQ(checkRun(GetParam(), tokens, 25, 1), "");
    EXPECT_EQ(checkRun(GetParam(), tokens, 24, 1), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, EveryProgram, ::testing::ValuesIn(everyProgram()),
                         [](const auto& param) { return std::string(param.param); });

TEST(RandomKeys, TheSameSeedGivesTheSameScriptAndEveryTokenIsAKey) {
  const KeyTokens a = randomKeyTokens(42, 5000);
  EXPECT_EQ(a, randomKeyTokens(42, 5000));
  EXPECT_NE(a, randomKeyTokens(43, 5000));
  EXPECT_NO_THROW(ui::keys(scriptOf(a)));
  for (const char* k : {"<Enter>", "<F2>", "<Alt-x>", "<Ctrl-A>", "é", "."}) {
    EXPECT_NE(std::find(a.begin(), a.end(), k), a.end()) << k;
  }
  EXPECT_EQ(std::find(a.begin(), a.end(), "<Esc>"), a.end());
}

TEST(Shrink, KeepsOnlyTheKeysTheFailureNeeds) {
  KeyTokens script = randomKeyTokens(5, 1000);
  script.insert(script.begin() + 300, "<F9>");
  script.insert(script.begin() + 700, "<F10>");
  const auto fails = [](const KeyTokens& s) {
    const auto f9 = std::find(s.begin(), s.end(), "<F9>");
    return f9 != s.end() && std::find(f9, s.end(), "<F10>") != s.end();
  };
  EXPECT_EQ(shrink(script, fails), (KeyTokens{"<F9>", "<F10>"}));
}

}  // namespace
}  // namespace fuzz
