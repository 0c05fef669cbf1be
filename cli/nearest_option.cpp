#include "cli/nearest_option.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "text/ascii.hpp"

namespace cli {

namespace {

// Words people use for what an option of these programs holds. A word is
// offered only when the program has that option.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kWordsForOptions{{
    {"amortization", "--years"},
    {"amount", "--principal"},
    {"loan", "--principal"},
    {"mortgage", "--principal"},
    {"interest", "--rate"},
    {"frequency", "--period"},
    {"prepayment", "--extra"},
    {"lump-sum", "--lump"},
    {"renewal", "--renew"},
    {"date", "--start"},
}};

// How many edits still read as a slip for a name of this length: one in a
// short name, about a third of a long one.
std::size_t slipsAllowed(std::size_t length) { return std::max<std::size_t>(1, length / 3); }

std::string_view withoutDashes(std::string_view name) {
  while (name.starts_with('-')) name.remove_prefix(1);
  return name;
}

}  // namespace

std::size_t editDistance(std::string_view a, std::string_view b) {
  // Three rows of the classic table are enough for a swap of neighbours.
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

std::optional<std::string> nearestOption(std::string_view typed,
                                         std::span<const std::string> options) {
  const std::string word =
      text::lowerCase(withoutDashes(typed.substr(0, std::min(typed.find('='), typed.size()))));
  // No option name is long: a pasted text of megabytes is no slip of the
  // fingers, and comparing it letter by letter would take its square in time.
  constexpr std::size_t kLongestName = 64;
  if (word.empty() || word.size() > kLongestName) return std::nullopt;

  // The word table answers first when the word is exactly one of its
  // words: "--amount" means --principal, not --count two edits away.
  const auto wordFor = [&](std::size_t edits) -> const std::string* {
    for (const auto& [name, option] : kWordsForOptions) {
      if (editDistance(word, name) > edits) continue;
      const auto known = std::find(options.begin(), options.end(), option);
      if (known != options.end()) return &*known;
    }
    return nullptr;
  };
  if (const std::string* option = wordFor(0)) return *option;

  const std::string* nearest = nullptr;
  std::size_t fewest = slipsAllowed(word.size()) + 1;
  for (const std::string& option : options) {
    const std::size_t edits = editDistance(word, withoutDashes(option));
    if (edits < fewest) {
      fewest = edits;
      nearest = &option;
    }
  }
  if (nearest != nullptr) return *nearest;

  // A name begun: "--prin" is --principal, but "--re" could be two options.
  if (word.size() >= 2) {
    const auto begins = [&](const std::string& option) {
      return withoutDashes(option).starts_with(word);
    };
    const auto first = std::find_if(options.begin(), options.end(), begins);
    if (first != options.end() && std::find_if(first + 1, options.end(), begins) == options.end()) {
      return *first;
    }
  }

  // A word misspelt: "--amortisation".
  if (const std::string* option = wordFor(slipsAllowed(word.size()) / 2)) return *option;
  return std::nullopt;
}

}  // namespace cli
