/*
 * Checks the menu's parseCommandLine through one helper that captures its status, options and both
 * streams. Accepted arguments open the menu with the right printer and print nothing, --help and
 * --version print on out and end with 0, and anything else ends with 2 and one error line.
 */
#include "menu/command_line.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace menu {
namespace {

struct Parsed {
  std::optional<int> status;
  MenuOptions options;
  std::string out, err;
};

Parsed parse(std::vector<std::string> args) {
  Parsed p;
  // The case with no arguments expects nullopt, which proves the printer is reset rather than
  // left.
  p.options.printer = "left over";  // a parse sets every option
  std::ostringstream out, err;
  p.status = parseCommandLine(args, p.options, out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(MenuCommandLine, TakesAPrinterTargetOrNothing) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> printer;
  };
  const Case cases[] = {
      {{}, std::nullopt},
      {{"--printer", "report.txt"}, "report.txt"},
      {{"--printer=|lp -d office"}, "|lp -d office"},
      {{"--printer", ""}, ""},  // the calculators say why an empty target cannot print
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args[0]);
    const Parsed p = parse(c.args);
    EXPECT_FALSE(p.status.has_value());
    EXPECT_EQ(p.options.printer, c.printer);
    EXPECT_EQ(p.out + p.err, "");
  }
}

TEST(MenuCommandLine, HelpAndVersionEndWithStatusZero) {
  const Parsed help = parse({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--printer TARGET"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("debtcomp and nestplan"), std::string::npos) << help.out;
  EXPECT_TRUE(help.out.starts_with("Usage:\n  calcmenu [--printer TARGET]\n")) << help.out;
  for (const auto section :
       {"\nEnvironment:\n  CALC_PRINTER", "\nExit status:\n  0 ", "\nExamples:\n  calcmenu\n"}) {
    EXPECT_NE(help.out.find(section), std::string::npos) << section;
  }
  // --help after --printer still gives the same help, so it is not taken as the printer's target.
  EXPECT_EQ(parse({"--printer", "--help"}).out, help.out);
  const Parsed version = parse({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("CALCMENU ") + CALC_VERSION + "\n");
}

TEST(MenuCommandLine, RefusesAnythingElseInOneLineWithStatusTwo) {
  const std::vector<std::vector<std::string>> refused = {
      {"--principal", "1000"}, {"--printer"}, {"nestcalc"}, {"--printer", "a", "--printer", "b"}};
  for (const auto& args : refused) {
    SCOPED_TRACE(args[0]);
    const Parsed p = parse(args);
    EXPECT_EQ(p.status, 2);
    EXPECT_TRUE(p.err.starts_with("calcmenu: ")) << p.err;
    // Exactly one newline, so the refusal is a single line.
    EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
    EXPECT_EQ(p.out, "");
  }
}

}  // namespace
}  // namespace menu
