#include "schedule/print_outcome.hpp"

#include <algorithm>
#include <optional>

#include "text/utf8.hpp"
#include "text/visible_text.hpp"

namespace schedule {
namespace {
constexpr std::size_t kLongestWord = 40;
}  // namespace

std::string printOutcomeLine(std::string_view target, std::string_view failure) {
  std::string line;
  if (!failure.empty()) {
    line = "Report not printed: ";
    line += failure;
  } else if (!target.empty() && target.front() == '|') {
    line = "Report sent to: ";
    line += target.substr(1);
  } else {
    line = "Report printed to ";
    line += target;
  }
  // The target and the printer's message hold paths and commands as configured: escaped
  // here, once, so none of them can act on the terminal.
  line = text::visibleText(line);
  // A path or command longer than half a line loses its middle, never its
  // ends nor the words of the reason, so the message line can wrap the whole
  // outcome at its blanks without cutting the reason off.
  // Escaped text is valid UTF-8, so it always decodes.
  const std::optional<std::u32string> decoded = text::decodeUtf8(line);
  if (!decoded) return line;
  const std::u32string& columns = *decoded;
  std::u32string shown;
  std::size_t at = 0;
  while (at < columns.size()) {
    const std::size_t end = std::min(columns.find(U' ', at), columns.size());
    const std::u32string_view word = std::u32string_view(columns).substr(at, end - at);
    if (word.size() > kLongestWord) {
      const std::size_t keep = (kLongestWord - 3) / 2;
      shown.append(word.substr(0, keep));
      shown.append(U"...");
      shown.append(word.substr(word.size() - keep));
    } else {
      shown.append(word);
    }
    if (end < columns.size()) shown.push_back(U' ');
    at = end + 1;
  }
  return text::encodeUtf8(shown);
}

}  // namespace schedule
