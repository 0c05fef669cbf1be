/*
 * Checks the three wordings of the outcome line: a file target, a '|' pipe target shown without
 * the bar, and a failure message.
 */
#include "calculator/print_outcome.hpp"

#include <gtest/gtest.h>

#include <string>

namespace calculator {
namespace {

TEST(PrintOutcome, OutcomeLineSaysWhereTheReportWentInOneScreenLine) {
  struct Case {
    std::string_view target;
    std::string_view failure;
    std::string_view line;
  };
  const Case kCases[] = {
      {"amortization-report.txt", "", "Report printed to amortization-report.txt"},
      {"|lp -d office", "", "Report sent to: lp -d office"},
      {"/dev/lp0", "cannot open printer \"/dev/lp0\": Permission denied",
       "Report not printed: cannot open printer \"/dev/lp0\": Permission denied"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(printOutcomeLine(c.target, c.failure), c.line);
  }
  // "Report printed to " plus the 209-character path is far over 80 columns. Being ASCII, the line
  // is cut to exactly 80 bytes and keeps its start.
  const std::string longPath = "/tmp/" + std::string(200, 'r') + ".txt";
  const std::string line = printOutcomeLine(longPath, "");
  EXPECT_EQ(line.size(), 80u);
  EXPECT_EQ(line.substr(0, 23), "Report printed to /tmp/");
}

}  // namespace
}  // namespace calculator
