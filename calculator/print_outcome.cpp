/*
 * Builds the outcome line. A printer failure takes precedence, a target starting with '|' is a
 * pipe command shown without the bar, and any other target is named as printed to. The line is
 * then cut to the console width in code points, not bytes.
 */
#include "calculator/print_outcome.hpp"

#include "ui/console.hpp"

namespace calculator {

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
  // Cut by screen columns (code points), never inside a UTF-8 sequence.
  std::u32string columns = ui::decodeUtf8(line);
  // A resize to kColumns code points keeps whole characters, so re-encoding cannot split a
  // multibyte sequence.
  if (columns.size() > static_cast<std::size_t>(ui::Console::kColumns)) {
    columns.resize(static_cast<std::size_t>(ui::Console::kColumns));
    line = ui::encodeUtf8(columns);
  }
  return line;
}

}  // namespace calculator
