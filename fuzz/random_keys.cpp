/*
 * Turns one weighted table of key tokens into key scripts: randomKeyTokens draws a kind by weight
 * and then one of its tokens evenly, keyTokensOf maps bytes onto the same table flattened,
 * scriptOf joins tokens for replay, and shrink cuts a failing script down. The table is built on
 * first use and shared by both generators.
 */
#include "fuzz/random_keys.hpp"

#include <array>
#include <random>
#include <string_view>

namespace fuzz {
namespace {

// One kind of key and how often it comes, out of the sum of all weights.
struct KeyKind {
  // The weights sum to 83, so digits come 30 times in 83 and Enter 14 in 83; a kind's tokens share
  // its weight, so "<Home>" comes 2 times in 249.
  int weight;
  std::vector<std::string_view> tokens;  // one is drawn, all alike
};

const std::vector<KeyKind>& keyKinds() {
  static const std::vector<KeyKind> kKinds = {
      {30, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {4, {"."}},
      {1, {","}},
      {14, {"<Enter>"}},
      {4, {"<Down>"}},
      {3, {"<Up>"}},
      {1, {"<PgUp>"}},
      {2, {"<PgDn>", "<Home>", "<End>"}},
      {4,
       {"<F1>", "<F2>", "<F3>", "<F4>", "<F5>", "<F6>", "<F7>", "<F8>", "<F9>", "<F10>",
        "<ShiftF1>", "<ShiftF2>"}},
      {6, {"<Left>", "<Right>", "<Backspace>", "<Delete>", "<CtrlEnd>", "<CtrlU>"}},
      // The answers of the prompts and the period letters, in both cases.
      {8, {"W", "B", "M", "S", "P", "D", "C", "E", "Y", "N", "R",
           "w", "b", "m", "s", "p", "d", "c", "e", "y", "n", "r"}},
      {3, {" ", "a", "k", "Z", "-", "+", "%", "$", "#", "/", "<Lt>", ">", "~", "\\", "'", "\""}},
      {1, {"<Ctrl-A>", "<Ctrl-C>", "<Ctrl-I>", "<Ctrl-J>", "<Ctrl-L>", "<Ctrl-Z>"}},
      {1, {"<Alt-x>", "<Alt-Enter>", "<Alt-.>", "<Alt-w>", "<Alt-,>"}},
      {1, {"é", "ß", "—", "€", "中", "😀"}},
  };
  return kKinds;
}

}  // namespace

KeyTokens randomKeyTokens(std::uint32_t seed, int count) {
  const auto& kinds = keyKinds();
  std::vector<int> weights;
  for (const KeyKind& kind : kinds) weights.push_back(kind.weight);
  // Seeded from `seed` alone, so the script depends only on seed and count.
  std::mt19937 random(seed);
  std::discrete_distribution<std::size_t> pickKind(weights.begin(), weights.end());
  KeyTokens out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const KeyKind& kind = kinds[pickKind(random)];
    std::uniform_int_distribution<std::size_t> pick(0, kind.tokens.size() - 1);
    out.emplace_back(kind.tokens[pick(random)]);
  }
  return out;
}

// The flattened table has 92 tokens and each byte picks byte % 92: bytes 0, 92 and 184 all give
// "0", the first 72 tokens are reached by three byte values and the last 20 by two.
KeyTokens keyTokensOf(const std::uint8_t* bytes, std::size_t size) {
  static const std::vector<std::string_view> kEveryToken = [] {
    std::vector<std::string_view> all;
    for (const KeyKind& kind : keyKinds())
      all.insert(all.end(), kind.tokens.begin(), kind.tokens.end());
    return all;
  }();
  KeyTokens out;
  out.reserve(size);
  for (std::size_t i = 0; i < size; ++i)
    out.emplace_back(kEveryToken[bytes[i] % kEveryToken.size()]);
  return out;
}

std::string scriptOf(const KeyTokens& tokens) {
  std::string out;
  for (const auto& token : tokens) out += token;
  return out;
}

// Each candidate costs one unit of budget. A removal that still fails is kept and `at` stays put,
// so the keys that slid into place are tried next; otherwise `at` moves past the run. For 1000
// keys the run lengths are 500, 250, 125, 62, 31, 15, 7, 3 and 1, the last pass trying each key
// alone. Keys are only removed, never reordered.
KeyTokens shrink(KeyTokens tokens, const std::function<bool(const KeyTokens&)>& fails, int budget) {
  // Runs of keys first, halving their length down to one key: a thousand-key
  // script usually fails for a handful of its keys.
  for (std::size_t run = tokens.size() / 2; run >= 1 && budget > 0; run /= 2) {
    std::size_t at = 0;
    while (at < tokens.size() && budget > 0) {
      KeyTokens without = tokens;
      const auto from = without.begin() + static_cast<std::ptrdiff_t>(at);
      without.erase(from, from + static_cast<std::ptrdiff_t>(std::min(run, tokens.size() - at)));
      --budget;
      if (fails(without)) {
        tokens = std::move(without);
      } else {
        at += run;
      }
    }
  }
  return tokens;
}

}  // namespace fuzz
