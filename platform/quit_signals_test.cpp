#include "platform/quit_signals.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>

#include "platform/printer_targets.hpp"
#include "platform/program_launcher.hpp"

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kLongWait = 30s;  // what a wait lasts when it misses the signal
constexpr auto kDeadline = 10s;  // far above the moment a wait needs to end
constexpr int kLongWaitMs = static_cast<int>(std::chrono::milliseconds(kLongWait).count());

std::string tempPath(std::string_view name) {
  return testing::TempDir() + "quit_signals_" + std::to_string(::getpid()) + "_" +
         std::string(name);
}

// A pipe nothing is ever written to: waiting to read from it lasts until the timeout.
struct SilentPipe {
  SilentPipe() { EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0); }
  ~SilentPipe() {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  int fds[2] = {-1, -1};
};

bool blocked(int sig) {
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  return sigismember(&mask, sig) == 1;
}

// The signal comes after the program last looked for one and before it waits: raised
// while held back, it is pending when `wait` starts. The wait must end at once.
template <class Wait>
void expectEndsAtOnce(int sig, Wait&& wait) {
  QuitSignals quit;
  std::raise(sig);
  EXPECT_EQ(quitSignal(), 0) << "the signal was taken before the wait";
  const auto start = Clock::now();
  wait();
  EXPECT_LT(Clock::now() - start, kDeadline) << "the wait missed the signal";
  EXPECT_EQ(quitSignal(), sig);
}

// A signal between the last look and the wait used to be lost until the next key.
TEST(QuitSignals, OneThatCameJustBeforeTheWaitEndsItAtOnce) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sigabbrev_np(sig));
    SilentPipe pipe;
    pollfd in{pipe.fds[0], POLLIN, 0};
    expectEndsAtOnce(sig, [&] {
      const int result = pollOrSignal({&in, 1}, kLongWaitMs);
      const int error = errno;
      EXPECT_EQ(result, -1);
      EXPECT_EQ(error, EINTR);
    });
  }
}

TEST(QuitSignals, OnceOneHasComeNoWaitWaits) {
  SilentPipe pipe;
  pollfd in{pipe.fds[0], POLLIN, 0};
  QuitSignals quit;
  std::raise(SIGTERM);
  EXPECT_EQ(pollOrSignal({&in, 1}, kLongWaitMs), -1);
  // The program only ends now: a printer's wait on the way out returns at once too.
  const auto start = Clock::now();
  EXPECT_EQ(pollOrSignal({&in, 1}, kLongWaitMs), -1);
  EXPECT_EQ(pollOrSignal({}, kLongWaitMs), -1);
  EXPECT_LT(Clock::now() - start, kDeadline);
  EXPECT_EQ(quitSignal(), SIGTERM);
}

extern "C" void onTestResize(int) {}

// ncurses notes a resize in its own handler; the wait must let it in too, or a
// resize just before the wait would show only after the next key.
TEST(QuitSignals, AResizeEndsTheWaitButIsNoQuit) {
  struct sigaction resize {};
  sigemptyset(&resize.sa_mask);
  resize.sa_handler = onTestResize;
  struct sigaction saved {};
  sigaction(SIGWINCH, &resize, &saved);
  {
    SilentPipe pipe;
    pollfd in{pipe.fds[0], POLLIN, 0};
    QuitSignals quit;
    EXPECT_TRUE(blocked(SIGWINCH));
    std::raise(SIGWINCH);
    const auto start = Clock::now();
    EXPECT_EQ(pollOrSignal({&in, 1}, kLongWaitMs), -1);
    EXPECT_LT(Clock::now() - start, kDeadline);
    EXPECT_EQ(quitSignal(), 0);
  }
  sigaction(SIGWINCH, &saved, nullptr);
}

TEST(QuitSignals, GivesTheSignalsBackAsTheyWere) {
  // As under nohup: an ignored hangup stays ignored, for us and for what we start.
  struct sigaction savedHangup {};
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGHUP, &ignore, &savedHangup);
  {
    QuitSignals quit;
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGWINCH}) {
      SCOPED_TRACE(sigabbrev_np(sig));
      EXPECT_TRUE(blocked(sig)) << "not held back outside a wait";
    }
  }
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGWINCH}) {
    SCOPED_TRACE(sigabbrev_np(sig));
    EXPECT_FALSE(blocked(sig));
  }
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
  sigaction(SIGHUP, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  EXPECT_EQ(quitSignal(), 0);
  sigaction(SIGHUP, &savedHangup, nullptr);
}

// A printer command sent SIGTERM between its fork and its exec used to take it with the
// copy of our handler, and ran on until it was killed half a second later.
TEST(QuitSignals, AProcessForkedMeanwhileTakesTheSignalsAsItWould) {
  QuitSignals quit;
  const pid_t child = ::fork();
  if (child == 0) {
    std::raise(SIGTERM);  // held back, as in the parent, until the child lets it in
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
  EXPECT_EQ(quitSignal(), 0);
}

// Far more than a pipe or a FIFO holds, so a reader that does not read leaves most
// of it waiting.
void writeManyLines(schedule::Printer& printer) {
  const std::string line(79, 'x');
  for (int i = 0; i < 4000; ++i) printer.writeLine(line);
}

TEST(PipePrinter, StopsWaitingForACommandThatDoesNotReadAtAQuitSignal) {
  PipePrinter command("exec sleep 30");
  command.open();
  writeManyLines(command);
  expectEndsAtOnce(SIGTERM, [&] { EXPECT_FALSE(command.settle(kLongWait)); });
  command.abandon();
}

TEST(FilePrinter, StopsWaitingForAReaderThatDoesNotReadAtAQuitSignal) {
  const std::string path = tempPath("fifo");
  ::unlink(path.c_str());
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);  // open, never read
  ASSERT_GE(reader, 0);
  FilePrinter fifo(path);
  fifo.open();
  writeManyLines(fifo);
  fifo.close();
  expectEndsAtOnce(SIGTERM, [&] { EXPECT_FALSE(fifo.settle(kLongWait)); });
  fifo.abandon();
  ::close(reader);
  ::unlink(path.c_str());
}

// The menu passes the signal on to the program it waits for, and both end. One that
// came just before the menu's wait used to leave it waiting for the program's own end.
TEST(ChildLauncher, PassesOnAQuitSignalThatCameJustBeforeItsWait) {
  const std::string dir = tempPath("programs");
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  const std::string program = dir + "/sleeper";
  std::ofstream(program) << "#!/bin/sh\nexec sleep 30\n";
  ASSERT_EQ(::chmod(program.c_str(), 0700), 0);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sigabbrev_np(sig));
    ChildLauncher launcher(dir);
    ui::ProgramEnd end;
    expectEndsAtOnce(sig, [&] { end = launcher.run("sleeper", {}); });
    EXPECT_EQ(end.how, ui::ProgramEnd::How::Signalled);
    EXPECT_EQ(end.number, sig);
  }
  ::unlink(program.c_str());
  ::rmdir(dir.c_str());
}

}  // namespace
}  // namespace platform
