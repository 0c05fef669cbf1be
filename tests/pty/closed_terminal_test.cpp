// A terminal closed under a running program: each of the four programs runs
// in a pseudo-terminal of its own, draws its form, and then the terminal's
// master side is closed, as when a terminal emulator's window goes away.
// The program must end within the deadline, by a hangup. It used to poll the
// dead terminal for ever at full speed when no hangup signal came.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kDeadline = 10s;  // far above the second the programs need

// How the pseudo-terminal is tied to the program.
enum class Tie {
  Controlling,  // its controlling terminal: closing it sends SIGHUP
  Plain,        // open, but not its controlling terminal: no signal at all
};

struct Running {
  pid_t pid = -1;
  int master = -1;
};

// Starts `program` on a new 80 x 25 pseudo-terminal, in a session of its own.
Running startOnPty(const std::string& program, Tie tie) {
  Running r;
  r.master = posix_openpt(O_RDWR | O_NOCTTY);
  if (r.master < 0 || grantpt(r.master) != 0 || unlockpt(r.master) != 0) return {};
  const std::string slaveName = ptsname(r.master);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ioctl(r.master, TIOCSWINSZ, &size);
  r.pid = fork();
  if (r.pid == 0) {
    setsid();
    const int slave = open(slaveName.c_str(), O_RDWR | (tie == Tie::Plain ? O_NOCTTY : 0));
    if (slave < 0) _exit(120);
    if (tie == Tie::Controlling && ioctl(slave, TIOCSCTTY, 0) != 0) _exit(121);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    if (slave > STDERR_FILENO) close(slave);
    close(r.master);
    // The test's own signal setup must not leak into the program.
    std::signal(SIGHUP, SIG_DFL);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("DAYCHECK_TODAY", "2027-01-31", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return r;
}

// Reads the program's output until `text` has been drawn; false at the deadline.
bool waitForOutput(int master, const std::string& text) {
  std::string seen;
  const auto end = Clock::now() + kDeadline;
  while (Clock::now() < end) {
    pollfd out{master, POLLIN, 0};
    if (poll(&out, 1, 50) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
    if (seen.find(text) != std::string::npos) return true;
  }
  return false;
}

// Waits for the program to end, checking the deadline; -1 if it did not.
int waitForEnd(pid_t pid) {
  const auto end = Clock::now() + kDeadline;
  int status = 0;
  while (Clock::now() < end) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    if (done < 0) return -1;
    std::this_thread::sleep_for(10ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

class ClosedTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(ClosedTerminal, EndsTheProgramByAHangupWithOrWithoutTheSignal) {
  for (Tie tie : {Tie::Plain, Tie::Controlling}) {
    SCOPED_TRACE(tie == Tie::Plain ? "no hangup signal" : "with the hangup signal");
    const Running r = startOnPty(std::string(CALC_PROGRAM_DIR) + "/" + GetParam(), tie);
    ASSERT_GT(r.pid, 0) << "no pseudo-terminal or no fork";
    const bool drawn = waitForOutput(r.master, "CANADIAN");
    close(r.master);
    const int status = waitForEnd(r.pid);
    ASSERT_TRUE(drawn) << "the form never came";
    ASSERT_NE(status, -1) << "still running after the terminal was closed";
    const bool byHangup = WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP;
    EXPECT_TRUE(byHangup) << "status " << status;
  }
}

INSTANTIATE_TEST_SUITE_P(FourPrograms, ClosedTerminal,
                         ::testing::Values("nestcalc", "debtcalc", "nestcomp", "debtcomp"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param);
                         });

}  // namespace
