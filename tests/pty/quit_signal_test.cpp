// A quit signal sent the moment a program has drawn a screen and is about to wait:
// each program runs on a pseudo-terminal of its own and gets SIGTERM, SIGINT or SIGHUP
// the moment its first screen has arrived, the moment its redraw after a key has
// arrived, and in the waits that are not for a key (the menu waiting for a program it
// started, a report waiting for a printer command that does not read). Every run must
// end within the deadline with the signal's status (130 for SIGINT), the terminal's
// modes as they were, the shell's screen back and nothing it started left running.
// Such a signal used to be lost at times: the program looked for one, then waited for a
// key, and a signal between the two only set a flag the wait never saw.
//
// CALC_QUIT_SIGNAL_RUNS sets how many runs each signal gets at each moment (5 by
// default); a few hundred show that no run is ever lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/pty/pty_program.hpp"

namespace {

using namespace std::chrono_literals;
using pty_test::PtyProgram;

constexpr auto kScreenDeadline = 10s;  // a screen on a loaded machine
constexpr auto kEndDeadline = 5s;      // far above the moment a program needs to end
constexpr int kDefaultRuns = 5;
constexpr std::string_view kCtrlL = "\x0c";                  // paint the whole screen again
constexpr std::string_view kLeaveAlternate = "\x1b[?1049l";  // xterm: the shell's screen back

// Keys typed, then the text whose arrival ends the step (and, with `untilAsleep`, the
// program then asleep in a wait). The end of the last step is the moment the signal is
// sent.
struct Step {
  std::string keys;
  std::string_view text;
  bool untilAsleep = false;
};

struct Moment {
  std::string name;  // a test name: letters, digits and '_'
  std::string program;
  std::vector<std::string> arguments;
  std::vector<Step> steps;
};

std::vector<Moment> moments() {
  std::vector<Moment> all;
  for (const pty_test::Program& p : pty_test::kPrograms) {
    const std::string name(p.name);
    all.push_back({name + "_FirstScreen", name, {}, {{"", p.firstScreen}}});
    all.push_back({name + "_RedrawAfterAKey",
                   name,
                   {},
                   {{"", p.firstScreen}, {std::string(kCtrlL), p.firstScreen}}});
  }
  // The menu waits for the program it started; the signal must reach both.
  all.push_back(
      {"calcmenu_WhileAProgramRuns",
       "calcmenu",
       {},
       {{"", "CANADIAN MORTGAGE AND LOAN CALCULATORS"}, {"1", "CANADIAN MORTGAGE CALCULATION"}}});
  // A report of 1,300 weekly payments, far more than a pipe holds, to a command that
  // never reads: as it starts, and once the program waits for the pipe to take more.
  const std::vector<Step> toPrinting = {{"", "CANADIAN MORTGAGE CALCULATION"},
                                        {"100000\r6\r25\rW\r\r\r", "(D)isplay"},
                                        {"P\r01\r06\r2027\r", "Print"},
                                        {"\r\r", "(S)tart"},
                                        {"S\r", "Printed..."}};
  const std::vector<std::string> printer = {"--printer", "|exec sleep 30"};
  all.push_back({"nestcalc_AsAReportStarts", "nestcalc", printer, toPrinting});
  all.push_back({"nestcalc_WhileAReportWaitsForThePrinter", "nestcalc", printer, toPrinting});
  all.back().steps.back().untilAsleep = true;
  return all;
}

void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

int runsPerSignal() {
  const char* text = std::getenv("CALC_QUIT_SIGNAL_RUNS");
  const int runs = text != nullptr ? std::atoi(text) : 0;
  return runs > 0 ? runs : kDefaultRuns;
}

bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// One run: how long the program took to end after the signal, or nothing when it was
// still running at the deadline.
std::optional<std::chrono::milliseconds> runOnce(const Moment& moment, int sig) {
  PtyProgram program(moment.program, moment.arguments);
  EXPECT_TRUE(program.started()) << "no pseudo-terminal or no fork";
  if (!program.started()) return 0ms;
  for (const Step& step : moment.steps) {
    const std::size_t from = program.output().size();
    program.send(step.keys);
    if (!program.waitForText(step.text, from, kScreenDeadline)) {
      ADD_FAILURE() << "\"" << step.text << "\" never came";
      return 0ms;
    }
    if (step.untilAsleep && !pty_test::waitUntilAsleep(program.pid(), kScreenDeadline)) {
      ADD_FAILURE() << "never asleep after \"" << step.text << "\"";
      return 0ms;
    }
  }
  // The program has the terminal in its own modes now, so that restoring them means
  // something.
  EXPECT_EQ(program.modes().c_lflag & ICANON, 0u) << "the terminal is not in the program's modes";
  const std::vector<pid_t> started = pty_test::childrenOf(program.pid());
  const std::size_t signalled = program.output().size();
  const auto sent = std::chrono::steady_clock::now();
  kill(program.pid(), sig);

  const auto status = program.waitForEnd(kEndDeadline);
  if (!status) {
    ADD_FAILURE() << "still running " << kEndDeadline.count() << " s after the signal";
    return std::nullopt;
  }
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - sent);
  if (sig == SIGINT) {
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 130) << "status " << *status;
  } else {
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == sig) << "status " << *status;
  }
  EXPECT_TRUE(sameModes(program.modes(), program.initialModes())) << "terminal modes not restored";
  EXPECT_NE(program.output().find(kLeaveAlternate, signalled), std::string::npos)
      << "the shell's screen did not come back";
  for (const pid_t child : started) {
    EXPECT_TRUE(pty_test::waitUntilGone(child, kEndDeadline)) << "process " << child << " stayed";
  }
  return took;
}

class QuitSignal : public ::testing::TestWithParam<Moment> {};

TEST_P(QuitSignal, EndsTheProgramAtOnceWithItsStatusAndTheTerminalRestored) {
  const Moment& moment = GetParam();
  const int runs = runsPerSignal();
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(testing::Message() << moment.name << ", " << sigabbrev_np(sig));
    int lost = 0;
    auto slowest = 0ms;
    for (int run = 1; run <= runs; ++run) {
      SCOPED_TRACE(testing::Message() << "run " << run);
      if (const auto took = runOnce(moment, sig)) {
        slowest = std::max(slowest, *took);
      } else {
        ++lost;
      }
    }
    // For the record only: the deadline is the test, never the time taken.
    std::cout << moment.name << " SIG" << sigabbrev_np(sig) << ": " << runs << " runs, " << lost
              << " lost, the slowest ended " << slowest.count() << " ms after the signal\n";
    EXPECT_EQ(lost, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, QuitSignal, ::testing::ValuesIn(moments()),
                         [](const ::testing::TestParamInfo<Moment>& param) {
                           return param.param.name;
                         });

}  // namespace
