/*
 * Checks editDistance and nearestOption against tables of typed text and expected answers. The
 * distance cases require a swap of two neighbouring letters to cost one edit, as in pirncipal
 * against principal, alongside insertions, deletions and changes. The nearest-option cases pair
 * each typed word with one of two option lists. Each expects either the intended option or
 * nothing, covering typos, case, a single dash, an attached value, prefixes, other words for an
 * option and a very long input.
 */
#include "cli/nearest_option.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace cli {
namespace {

TEST(EditDistance, CountsInsertionsDeletionsChangesAndSwaps) {
  EXPECT_EQ(editDistance("", ""), 0u);
  EXPECT_EQ(editDistance("years", "years"), 0u);
  EXPECT_EQ(editDistance("", "rate"), 4u);
  EXPECT_EQ(editDistance("princpal", "principal"), 1u);   // one left out
  // A swap of neighbouring letters counts as one edit; as a deletion plus an insertion it would
  // cost 2.
  EXPECT_EQ(editDistance("pirncipal", "principal"), 1u);  // two swapped
  EXPECT_EQ(editDistance("yeers", "years"), 1u);
  // kitten to sitting: change k to s, change e to i, then insert g, which makes 3 edits.
  EXPECT_EQ(editDistance("kitten", "sitting"), 3u);
}

TEST(NearestOption, FindsWhatAPersonMostLikelyMeant) {
  const std::vector<std::string> calculator = {
      "--principal",     "--rate", "--years", "--period", "--payment",
      "--balance-after", "--json", "--count", "--start",  "--extra",
      "--yearly-lump",   "--lump", "--renew", "--help",   "--version"};
  const std::vector<std::string> comparison = {"--principal",   "--rate",      "--years",
                                               "--dollar-step", "--rate-step", "--json"};
  struct Case {
    std::string typed;
    // A pointer, so that one Case table can refer to either option list without copying it.
    const std::vector<std::string>* options;
    std::optional<std::string> nearest;
  };
  const Case kCases[] = {
      {"--princpal", &calculator, "--principal"},
      {"--Principal", &calculator, "--principal"},
      {"-years", &calculator, "--years"},
      {"--year=25", &calculator, "--years"},
      {"--amortization", &calculator, "--years"},
      {"--amortisation", &calculator, "--years"},
      {"--amount", &calculator, "--principal"},  // a word, not --count two edits away
      {"--interest", &calculator, "--rate"},
      {"--frequency", &calculator, "--period"},
      {"--lump-sum", &calculator, "--lump"},
      {"--prin", &calculator, "--principal"},
      {"--bal", &calculator, "--balance-after"},
      {"--dollar", &comparison, "--dollar-step"},
      {"--step", &comparison, std::nullopt},        // begins nothing, two steps end with it
      {"--prepayment", &comparison, std::nullopt},  // no --extra in a comparison
      {"--colour", &calculator, std::nullopt},
      {"--", &calculator, std::nullopt},
      {"--x", &calculator, std::nullopt},
      {"--" + std::string(100'000, 'p'), &calculator, std::nullopt},
  };
  for (const Case& c : kCases) {
    // Only the first 40 characters go into the trace, so a failure of the 100,000-character case
    // stays readable.
    SCOPED_TRACE(c.typed.substr(0, 40));
    EXPECT_EQ(nearestOption(c.typed, *c.options), c.nearest);
  }
}

}  // namespace
}  // namespace cli
