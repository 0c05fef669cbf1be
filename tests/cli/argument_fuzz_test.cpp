/*
 * These tests check the fuzzer's two halves: fault's verdicts on hand-built outcomes, shrink's
 * results and its bound, generate's determinism and reach over 5000 seeds, and harmless on known
 * good and bad printer targets. The helpers ended and marked build outcomes without starting
 * anything, and only the last test starts processes, running runProgram against /bin/sh scripts.
 */
#include "tests/cli/argument_fuzz.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/child_process.hpp"

namespace argument_fuzz {
namespace {

using namespace std::chrono_literals;

// A run that ended by itself, with this status and standard error.
Outcome ended(int status, std::string err = {}) {
  Outcome outcome;
  outcome.status = status;
  outcome.err = std::move(err);
  return outcome;
}

// A run that ended with one of the outcome's marks set.
Outcome marked(bool Outcome::*mark, int status = 0) {
  // The mark is a pointer to a bool member, so one helper sets timedOut, signalled or straggler;
  // marked(&Outcome::signalled, 11) gives a signalled outcome with status 11.
  Outcome outcome = ended(status);
  outcome.*mark = true;
  return outcome;
}

TEST(ArgumentFuzz, ARunMustEndByItselfWithStatusAndOneShortPrintableLine) {
  struct Case {
    Outcome outcome;
    std::string kind;  // empty: the run is sound
  };
  // A status-1 line with a two-byte UTF-8 letter is sound, while 70 and 127 are "status", any text
  // with status 0 is "noise", and status 2 with nothing is "silent".
  const Case kCases[] = {
      {ended(0), ""},
      {ended(2, "nestcalc: --rate: '31' is not accepted: a rate\n"), ""},
      {ended(1,
             "nestcalc: Report not printed: Qu\xc3\xa9"
             "bec\n"),
       ""},
      {marked(&Outcome::timedOut), "timeout"},
      {marked(&Outcome::signalled, 11), "signal"},
      {marked(&Outcome::straggler), "straggler"},
      {ended(70, "nestcalc: internal error\n"), "status"},
      {ended(127, "x\n"), "status"},
      {ended(0, "warning\n"), "noise"},
      {ended(2), "silent"},
      {ended(2, "nestcalc: one\nnestcalc: two\n"), "lines"},
      {ended(2, "nestcalc: no line end"), "unterminated"},
      {ended(2, "nestcalc: '\xff'\n"), "utf8"},
      {ended(2, "nestcalc: '\x1b[2J'\n"), "control"},
      {ended(2, "nestcalc: '\xc2\x9b'\n"), "control"},  // C1, in well-formed UTF-8
      {ended(2, "nestcalc: '" + std::string(100'000, '9') + "'\n"), "long"},
  };
  for (const auto& c : kCases) {
    // The trace names a failing row by its first 40 bytes and status, since the last row holds
    // 100000 bytes.
    SCOPED_TRACE(c.outcome.err.substr(0, 40) + " status " + std::to_string(c.outcome.status));
    const auto found = fault(c.outcome);
    EXPECT_EQ(found ? std::string(faultKind(*found)) : "", c.kind) << found.value_or("");
  }
  // The full screen, asked for without a terminal, must say so.
  EXPECT_EQ(fault(ended(2, "nestcalc: standard input is not a terminal\n"), true), std::nullopt);
  // With screen set, both status 0 and an unrelated error line are "screen" faults: the run must
  // say that there is no terminal.
  for (const Outcome& wrong : {ended(0), ended(2, "nestcalc: --rate is required\n")}) {
    const auto found = fault(wrong, true);
    EXPECT_EQ(found ? std::string(faultKind(*found)) : "", "screen");
  }
}

TEST(ArgumentFuzz, ShrinkingKeepsOnlyWhatTheFaultNeeds) {
  const auto both = [](const std::vector<std::string>& args) {
    return std::count(args.begin(), args.end(), "a") > 0 &&
           std::count(args.begin(), args.end(), "b") > 0;
  };
  // Of seven arguments only "a" and "b" are needed, and they must come back alone and in their
  // order.
  EXPECT_EQ(shrink({"x", "a", "y", "z", "w", "b", "v"}, both),
            (std::vector<std::string>{"a", "b"}));

  // A long argument is halved while the fault stays.
  const auto startsAbc = [](const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a.rfind("abc", 0) == 0; });
  };
  // The 100003-byte argument is halved while it still starts with "abc", ending at 16 bytes at
  // most, and "q" and "r" are dropped.
  const auto shrunk = shrink({"q", "abc" + std::string(100'000, 'z'), "r"}, startsAbc);
  ASSERT_EQ(shrunk.size(), 1u);
  EXPECT_EQ(shrunk[0].substr(0, 3), "abc");
  EXPECT_LE(shrunk[0].size(), 16u);

  // The number of tries is bounded, whatever the list.
  int tries = 0;
  // A predicate that never says yes is the worst case, since no drop is ever kept; 1000 arguments
  // tried one by one would exceed 300 without the bound.
  shrink(std::vector<std::string>(1'000, "a"), [&](const std::vector<std::string>&) {
    ++tries;
    return false;
  });
  EXPECT_LE(tries, 300);
}

TEST(ArgumentFuzz, EverySeedGivesOneHarmlessCaseAndTheSeedsReachEveryProgram) {
  std::set<std::string> programs;
  int screens = 0, huge = 0, hostileBytes = 0;
  // Each seed is generated twice to show the same seed gives the same case, and every case must
  // pass harmless.
  for (std::uint64_t seed = 0; seed < 5'000; ++seed) {
    const Case c = generate(seed);
    SCOPED_TRACE(shellWords(c.program, c.args).substr(0, 200));
    const Case again = generate(seed);
    ASSERT_EQ(c.program, again.program);
    ASSERT_EQ(c.args, again.args);
    ASSERT_TRUE(harmless(c));
    programs.insert(c.program);
    if (c.screen) ++screens;
    std::size_t bytes = 0;
    for (const std::string& arg : c.args) {
      // The added 1 is the terminating NUL each argument takes in the child's argv.
      bytes += arg.size() + 1;
      if (arg.size() >= 1'000) ++huge;
      if (std::any_of(arg.begin(), arg.end(), [](char ch) { return ch == '\x1b' || ch == '\xff'; }))
        ++hostileBytes;
    }
    EXPECT_LE(bytes, 1'000'000u);  // always within the system's limit on a command line
  }
  EXPECT_EQ(programs.size(), programNames().size());
  EXPECT_GT(screens, 0);
  EXPECT_GT(huge, 0);
  EXPECT_GT(hostileBytes, 0);
}

TEST(ArgumentFuzz, APrinterTargetThatCouldActOutsideTheRunIsNeverRun) {
  for (const std::string& target : harmlessPrinterTargets()) {
    EXPECT_TRUE(harmless({"nestcalc", {"--printer", target}})) << target;
  }
  const std::vector<std::string> kHarmful = {"|rm -rf x", "|cat > x", "/etc/passwd",
                                             "../report.txt", "a/../../b"};
  for (const std::string& target : kHarmful) {
    EXPECT_FALSE(harmless({"nestcalc", {"--printer", target}})) << target;
    // Both forms are checked, since harmless must judge an argument however CLI11 splits the
    // option from its value.
    EXPECT_FALSE(harmless({"nestcalc", {"--printer=" + target}})) << target;
  }
}

// The runner must see each way a program can go wrong, or the fuzzer could
// never fail.
TEST(ArgumentFuzz, TheRunnerSeesHowAProgramEnded) {
  // canonical resolves symbolic links, so the path matches what pwd prints in the child.
  const std::string directory =
      std::filesystem::canonical(std::filesystem::temp_directory_path()).string();
  const std::vector<std::string> environment = {"PATH=/usr/bin:/bin"};
  const auto sh = [&](const std::string& script, std::chrono::milliseconds deadline = 10s) {
    return runProgram("/bin/sh", {"-c", script}, directory, environment, deadline);
  };

  const Outcome told = sh("echo told >&2; exit 2");
  EXPECT_EQ(told.status, 2);
  EXPECT_EQ(told.err, "told\n");
  EXPECT_FALSE(told.timedOut || told.signalled || told.straggler);

  // Where it ran, and that it had no terminal at all.
  EXPECT_EQ(sh("pwd >&2; test -t 0 || test -t 1 || echo none >&2;"
               "(: </dev/tty) 2>/dev/null || echo no-controlling-terminal >&2")
                .err,
            directory + "\nnone\nno-controlling-terminal\n");

  const Outcome crashed = sh("kill -SEGV $$");
  EXPECT_TRUE(crashed.signalled);
  // status holds the signal's number, 11 for the shell's own SIGSEGV.
  EXPECT_EQ(crashed.status, 11);

  const auto start = std::chrono::steady_clock::now();
  const Outcome hung = sh("sleep 30", 300ms);
  EXPECT_TRUE(hung.timedOut);
  // With a 300 ms deadline the run must return long before sleep's 30 seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);

  // The background sleep keeps the standard error pipe open after the shell exits, so the run is a
  // straggler that keeps the shell's status 0.
  const Outcome left = sh("sleep 30 & exit 0", 300ms);
  EXPECT_TRUE(left.straggler);
  EXPECT_EQ(left.status, 0);
}

}  // namespace
}  // namespace argument_fuzz
