#include "schedule/print_outcome.hpp"

#include <gtest/gtest.h>

#include <string>

namespace schedule {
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
      // A target and a message as configured, escaped here once.
      {"x\x1b[2J.txt", "", "Report printed to x\\e[2J.txt"},
      {"|lp\n-d", "", "Report sent to: lp\\n-d"},
      {"x\x1b[2J.txt", "cannot open printer \"x\x1b[2J.txt\": Permission denied",
       "Report not printed: cannot open printer \"x\\e[2J.txt\": Permission denied"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(printOutcomeLine(c.target, c.failure), c.line);
  }
  // A long path used to be cut at column 80, taking the reason with it.
  const std::string longPath = "/tmp/" + std::string(200, 'r') + ".txt";
  // A word over 40 columns keeps 18 at each end around "...".
  EXPECT_EQ(printOutcomeLine(longPath, ""), "Report printed to /tmp/" + std::string(13, 'r') +
                                                "..." + std::string(14, 'r') + ".txt");
  EXPECT_EQ(printOutcomeLine(longPath,
                             "cannot open printer \"" + longPath + "\": No such file or directory"),
            "Report not printed: cannot open printer \"/tmp/" + std::string(12, 'r') + "..." +
                std::string(12, 'r') + ".txt\": No such file or directory");
}

}  // namespace
}  // namespace schedule
