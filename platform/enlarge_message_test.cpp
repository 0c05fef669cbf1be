/*
 * Checks that enlargeMessage wraps its request to the given width, keeps the size "80 x 24" whole
 * on one line even when the sentence before it must break, and keeps the Esc hint on lines of its
 * own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ncurses_console.hpp"

namespace platform {
namespace {

// At 40 or 45 columns the request used to be cut before the size it asks for.
TEST(EnlargeMessage, WrapsToTheWidthAndAlwaysNamesTheSize) {
  using Lines = std::vector<std::string>;
  const struct {
    int columns;
    Lines lines;
  } cases[] = {
      {79, {"Please enlarge the terminal to at least 80 x 24", "Esc leaves the program."}},
      {45, {"Please enlarge the terminal to at least", "80 x 24", "Esc leaves the program."}},
      {40, {"Please enlarge the terminal to at least", "80 x 24", "Esc leaves the program."}},
      {20, {"Please enlarge the", "terminal to at least", "80 x 24", "Esc leaves the", "program."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    const Lines lines = enlargeMessage(c.columns);
    EXPECT_EQ(lines, c.lines);
    // The width bound is checked line by line, apart from the exact match, so the failure output
    // shows which line overran.
    for (const std::string& line : lines) EXPECT_LE(static_cast<int>(line.size()), c.columns);
  }
}

}  // namespace
}  // namespace platform
