// A terminal closed under a running program: each program runs
// in a pseudo-terminal of its own, draws its form, and then the terminal's
// master side is closed, as when a terminal emulator's window goes away.
// The program must end within the deadline, by a hangup. It used to poll the
// dead terminal for ever at full speed when no hangup signal came.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <string>

#include "tests/pty/pty_program.hpp"

namespace {

using namespace std::chrono_literals;
using pty_test::PtyProgram;
using pty_test::Tie;

constexpr auto kDeadline = 10s;  // far above the second the programs need

class ClosedTerminal : public ::testing::TestWithParam<pty_test::Program> {};

TEST_P(ClosedTerminal, EndsTheProgramByAHangupWithOrWithoutTheSignal) {
  for (Tie tie : {Tie::Plain, Tie::Controlling}) {
    SCOPED_TRACE(tie == Tie::Plain ? "no hangup signal" : "with the hangup signal");
    PtyProgram program(std::string(GetParam().name), {}, tie);
    ASSERT_TRUE(program.started()) << "no pseudo-terminal or no fork";
    const bool drawn = program.waitForText(GetParam().firstScreen, 0, kDeadline);
    program.closeTerminal();
    const auto status = program.waitForEnd(kDeadline);
    ASSERT_TRUE(drawn) << "the form never came";
    ASSERT_TRUE(status.has_value()) << "still running after the terminal was closed";
    const bool byHangup = WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP;
    EXPECT_TRUE(byHangup) << "status " << *status;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ClosedTerminal, ::testing::ValuesIn(pty_test::kPrograms),
                         [](const ::testing::TestParamInfo<pty_test::Program>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
