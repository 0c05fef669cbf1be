#include "planner/command_line.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace planner {
namespace {

struct Outcome {
  std::optional<int> status;
  std::string out;
  std::string err;
};

Outcome parse(std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  const auto status = parseCommandLine(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(PlannerCommandLine, NoArgumentsOpensTheScreen) {
  const Outcome o = parse({});
  EXPECT_FALSE(o.status);
  EXPECT_EQ(o.out + o.err, "");
}

TEST(PlannerCommandLine, HelpAndVersionAreWrittenAndEndWithZero) {
  const Outcome help = parse({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("nestplan --help | --version"), std::string::npos);
  EXPECT_NE(help.out.find("nestplan [--printer TARGET]"), std::string::npos);
  EXPECT_NE(help.out.find("CALC_PRINTER"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const Outcome version = parse({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("NESTPLAN", 0), 0u) << version.out;
}

TEST(PlannerCommandLine, AnyOtherArgumentIsRefusedOnOneLine) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--principal", "600000"}, {"600000"}, {"--report"}, {"-x"}}) {
    SCOPED_TRACE(args.front());
    const Outcome o = parse(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    ASSERT_FALSE(o.err.empty());
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    EXPECT_EQ(o.err.rfind("nestplan: ", 0), 0u) << o.err;
  }
  // --printer is the planner's one option with a value: a stray value is told where
  // values go, and a --printer without its target says so.
  EXPECT_EQ(parse({"600000"}).err,
            "nestplan: The following argument was not expected: 600000; a value goes after the "
            "name of its option. Try 'nestplan --help'.\n");
  EXPECT_EQ(parse({"--printer"}).err, "nestplan: --printer: 1 required TARGET missing\n");
}

}  // namespace
}  // namespace planner
