#include "tests/cli/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

namespace argument_fuzz {

namespace {

using Clock = std::chrono::steady_clock;

// A descriptor that becomes readable when the child ends, so one poll() waits
// for both its end and its messages; -1 where the kernel has none, and the
// wait then looks every few milliseconds instead.
int processDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

int millisecondsUntil(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

void readInto(int fd, std::string& text, bool& open) {
  std::array<char, 16 * 1024> buffer{};
  const ssize_t n = ::read(fd, buffer.data(), buffer.size());
  if (n > 0) {
    // Past the limit the rest is read and dropped, so the child never blocks.
    const auto room = kErrorBytesKept - std::min(text.size(), kErrorBytesKept);
    text.append(buffer.data(), std::min(static_cast<std::size_t>(n), room));
  } else if (n == 0 || errno != EINTR) {
    open = false;
  }
}

void recordEnd(int status, Outcome& outcome) {
  if (WIFSIGNALED(status)) {
    outcome.signalled = true;
    outcome.status = WTERMSIG(status);
  } else {
    outcome.status = WEXITSTATUS(status);
  }
}

}  // namespace

Outcome runProgram(const std::string& path, const std::vector<std::string>& args,
                   const std::string& directory, const std::vector<std::string>& environment,
                   std::chrono::milliseconds deadline) {
  // Everything the child needs is made before fork(): after it, only calls
  // that are safe in a child of a threaded process.
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);

  Outcome outcome;
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    outcome.status = -1;
    outcome.err = "the fuzzer could not make a pipe";
    return outcome;
  }
  const Clock::time_point end = Clock::now() + deadline;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    const int none = ::open("/dev/null", O_RDWR);
    if (none < 0 || ::chdir(directory.c_str()) != 0) ::_exit(125);
    ::dup2(none, STDIN_FILENO);
    ::dup2(none, STDOUT_FILENO);
    ::dup2(pipeEnds[1], STDERR_FILENO);
    // Dispositions the fuzzer's own process may have changed.
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    ::sigprocmask(SIG_SETMASK, &unblocked, nullptr);
    ::execve(path.c_str(), argv.data(), envp.data());
    ::_exit(126);
  }
  ::close(pipeEnds[1]);
  if (pid < 0) {
    ::close(pipeEnds[0]);
    outcome.status = -1;
    outcome.err = "the fuzzer could not start a process";
    return outcome;
  }

  const int pidfd = processDescriptor(pid);
  bool errOpen = true;
  bool ended = false;
  int status = 0;
  while ((errOpen || !ended) && Clock::now() < end) {
    std::array<pollfd, 2> watched{};
    nfds_t count = 0;
    if (errOpen) watched[count++] = {pipeEnds[0], POLLIN, 0};
    if (!ended && pidfd >= 0) watched[count++] = {pidfd, POLLIN, 0};
    const int wait =
        !ended && pidfd < 0 ? std::min(5, millisecondsUntil(end)) : millisecondsUntil(end);
    if (::poll(watched.data(), count, wait) < 0 && errno != EINTR) break;
    for (nfds_t k = 0; k < count; ++k) {
      if (watched[k].fd == pipeEnds[0] && watched[k].revents != 0) {
        readInto(pipeEnds[0], outcome.err, errOpen);
      }
    }
    if (!ended && ::waitpid(pid, &status, WNOHANG) == pid) ended = true;
  }
  if (!ended) {
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    outcome.timedOut = true;
  } else {
    recordEnd(status, outcome);
    // A process the program started still holds standard error open: it is
    // in the program's process group, which is ended with it.
    if (errOpen) {
      outcome.straggler = true;
      ::kill(-pid, SIGKILL);
    }
  }
  if (pidfd >= 0) ::close(pidfd);
  ::close(pipeEnds[0]);
  return outcome;
}

}  // namespace argument_fuzz
