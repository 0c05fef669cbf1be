/*
 * Tests the choice of printer target, the PATH search and the argument check with table-driven
 * cases, and SCOPED_TRACE names the failing case. The PathSearch fixture builds a scratch
 * directory for each test and removes it afterwards. The environment test changes CALC_PRINTER and
 * PATH for the whole process and restores them at its end.
 */
#include "platform/printer_choice.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(PrinterChoice, OptionBeatsEnvironmentBeatsDefault) {
  struct Case {
    const char* name;
    std::optional<std::string_view> option;
    const char* environment;
    bool spooler;
    std::string_view expected;
  };
  // Each precedence level has a case, and so does the rule that an empty option or an empty
  // variable counts as absent.
  const Case kCases[] = {
      {"nothing set, spooler installed", std::nullopt, nullptr, true, "|lp"},
      {"nothing set, no spooler", std::nullopt, nullptr, false, "amortization-report.txt"},
      {"environment only", std::nullopt, "/dev/usb/lp0", true, "/dev/usb/lp0"},
      {"environment command", std::nullopt, "|lpr -P office", false, "|lpr -P office"},
      {"option beats environment", "/tmp/out.txt", "|lp", true, "/tmp/out.txt"},
      {"empty option counts as not given", "", "/tmp/env.txt", true, "/tmp/env.txt"},
      {"empty environment counts as unset", std::nullopt, "", false, "amortization-report.txt"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(choosePrinterTarget(c.option, c.environment, c.spooler), c.expected);
  }
}

// A scratch directory with one executable and one plain file named like programs.
class PathSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pid in the name keeps test processes running at once from sharing one scratch directory.
    dir_ = fs::temp_directory_path() / ("printer_choice_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "bin");
    fs::create_directories(dir_ / "lpdir" / "lp");  // a directory called lp
    std::ofstream(dir_ / "bin" / "lp") << "#!/bin/sh\n";
    // lp is executable by its owner, while notexec gets read and write but no execute bit, so only
    // lp can pass access(X_OK).
    fs::permissions(dir_ / "bin" / "lp", fs::perms::owner_all);
    std::ofstream(dir_ / "bin" / "notexec") << "data\n";
    fs::permissions(dir_ / "bin" / "notexec", fs::perms::owner_read | fs::perms::owner_write);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(PathSearch, FindsOnlyExecutableRegularFiles) {
  const std::string bin = (dir_ / "bin").string();
  const std::string lpdir = (dir_ / "lpdir").string();
  struct Case {
    const char* name;
    std::string program;
    std::string path;
    bool found;
  };
  // "bin/lp" exists under dir_, but the slash alone makes it unsearchable; "/nonexistent:" checks
  // that a missing directory does not stop the search.
  const Case kCases[] = {
      {"found in the only directory", "lp", bin, true},
      {"found in a later directory", "lp", "/nonexistent:" + bin, true},
      {"a directory of that name is not a program", "lp", lpdir, false},
      {"a file without execute permission", "notexec", bin, false},
      {"absent", "lpr", bin, false},
      {"empty path", "lp", "", false},
      {"a name with a slash is never searched", "bin/lp", dir_.string(), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(executableOnPath(c.program, c.path.c_str()), c.found);
  }
  EXPECT_FALSE(executableOnPath("lp", nullptr));
}

TEST_F(PathSearch, EmptyPathEntryDoesNotMeanTheCurrentDirectory) {
  const fs::path before = fs::current_path();
  // Inside bin, an lp sits in the current directory, so an empty entry (leading and trailing in
  // ":/nonexistent:") would find it if it meant "."; the old directory comes back before TearDown
  // removes dir_.
  fs::current_path(dir_ / "bin");
  const bool found = executableOnPath("lp", ":/nonexistent:");
  fs::current_path(before);
  EXPECT_FALSE(found);
}

TEST(PrinterChoice, EnvironmentVariableAndPathDecideTheRealTarget) {
  const char* oldPrinter = std::getenv(kPrinterVariable);
  const std::optional<std::string> savedPrinter =
      oldPrinter ? std::optional<std::string>(oldPrinter) : std::nullopt;
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";

  ::setenv(kPrinterVariable, "|cat >/dev/null", 1);
  EXPECT_EQ(printerTargetFromEnvironment(), "|cat >/dev/null");
  EXPECT_EQ(printerTargetFromEnvironment("/tmp/x.txt"), "/tmp/x.txt");

  ::unsetenv(kPrinterVariable);
  ::setenv("PATH", "/nonexistent", 1);
  // With CALC_PRINTER unset and PATH naming only a missing directory, no lp is found, so the
  // report file is the default.
  EXPECT_EQ(printerTargetFromEnvironment(), "amortization-report.txt");

  ::setenv("PATH", savedPath.c_str(), 1);
  // The variable is put back only if it was set before; otherwise the unsetenv above already left
  // it unset.
  if (savedPrinter) ::setenv(kPrinterVariable, savedPrinter->c_str(), 1);
}

TEST(PrinterChoice, OnlyAPrinterOptionKeepsTheFullScreenProgram) {
  struct Case {
    std::vector<const char*> args;
    bool screen;
    std::optional<std::string> printer;
  };
  // Only the two-argument form checks looksLikeOption, so "--printer=--json" is expected to open
  // the screens. Any list of three arguments after the program name goes to the command line.
  const Case kCases[] = {
      {{"nestcalc"}, true, std::nullopt},
      {{"nestcalc", "--printer", "|lp -d office"}, true, "|lp -d office"},
      {{"nestcalc", "--printer=/tmp/r.txt"}, true, "/tmp/r.txt"},
      {{"nestcalc", "--printer"}, false, std::nullopt},
      {{"nestcalc", "--printers=x"}, false, std::nullopt},
      {{"nestcalc", "--principal", "1000"}, false, std::nullopt},
      {{"nestcalc", "--printer", "x", "--json"}, false, std::nullopt},
      // Help wins: it used to open the screens with a printer named "--help".
      {{"nestcalc", "--printer", "--help"}, false, std::nullopt},
      {{"nestcalc", "--printer", "-h"}, false, std::nullopt},
      // An option is no target: it used to print to a file named "--json".
      {{"nestcalc", "--printer", "--json"}, false, std::nullopt},
      {{"nestcalc", "--printer=--json"}, true, "--json"},
      {{"nestcalc", "--printer", "-"}, true, "-"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "no arguments");
    // The printer starts out holding a value, to show that each call clears it, even when it
    // returns false.
    std::optional<std::string> printer = "left over";
    EXPECT_EQ(wantsScreenProgram(static_cast<int>(c.args.size()), c.args.data(), printer),
              c.screen);
    EXPECT_EQ(printer, c.printer);
  }
}

}  // namespace
}  // namespace platform
