#include "platform/printer_targets.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/pdf_printer.hpp"
#include "platform/quit_signals.hpp"

namespace platform {

namespace {

using namespace std::chrono_literals;

// How long a command gets to end after SIGTERM before SIGKILL, and how long a killed
// command is waited for before it is left behind rather than waited for without end.
constexpr auto kTerminateGrace = 500ms;
constexpr auto kKillWait = 2s;
// How much of what a command prints is kept to explain a failure.
constexpr std::size_t kOutputKept = 1024;

std::string describeErrno(std::string_view what, std::string_view name, int error) {
  std::string text(what);
  text += " \"";
  text += name;
  text += "\": ";
  text += std::strerror(error);
  return text;
}

std::string lineOf(std::string_view line) {
  std::string bytes(schedule::trimTrailingBlanks(line));
  bytes += '\n';
  return bytes;
}

// The first line a command printed that holds anything, as ": line", or nothing.
std::string firstLineOf(std::string_view output) {
  while (!output.empty()) {
    const std::size_t end = output.find_first_of("\r\n");
    const std::string_view line = output.substr(0, end);
    if (line.find_first_not_of(" \t") != std::string_view::npos) {
      return ": " + std::string(line.substr(line.find_first_not_of(" \t")));
    }
    if (end == std::string_view::npos) break;
    output.remove_prefix(end + 1);
  }
  return "";
}

// Waits at most `limit` for the process to end and reaps it. True once it is gone.
bool reapWithin(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    ::poll(nullptr, 0, 10);
  }
}

// Ends a command that is still running, with everything it started.
void endCommand(pid_t pid) {
  ::kill(-pid, SIGTERM);
  ::kill(pid, SIGTERM);
  if (reapWithin(pid, kTerminateGrace)) {
    ::kill(-pid, SIGKILL);  // what it started and left behind
    return;
  }
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
  reapWithin(pid, kKillWait);
}

// In the child between fork() and exec(): only async-signal-safe calls.
[[noreturn]] void runCommand(const char* command, int input, int output, pid_t parent) {
  // A group of its own, so that ending the command ends whatever it started too.
  ::setpgid(0, 0);
  // If the program is killed, the command must not go on waiting for the report.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) ::_exit(127);
  // The dispositions the program set for itself, not for the command.
  ::signal(SIGPIPE, SIG_DFL);
  ::signal(SIGXFSZ, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // The pipes are close-on-exec; their copies on 0, 1 and 2 are not.
  if (input == STDIN_FILENO) {
    ::fcntl(input, F_SETFD, 0);
  } else {
    ::dup2(input, STDIN_FILENO);
  }
  ::dup2(output, STDOUT_FILENO);
  ::dup2(output, STDERR_FILENO);
  ::execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
  ::_exit(127);
}

// A target that could not be made at all; it says why when the report starts.
class UnusablePrinter : public schedule::Printer {
 public:
  explicit UnusablePrinter(std::string reason) : reason_(std::move(reason)) {}
  void open() override { fail(reason_); }
  void writeLine(std::string_view) override {}
  void close() override {}

 private:
  std::string reason_;
};

}  // namespace

FilePrinter::FilePrinter(std::string path) : path_(std::move(path)) {}

FilePrinter::~FilePrinter() { abandon(); }

void FilePrinter::open() {
  if (out_.isOpen()) abandon();
  clearFailure();
  closing_ = false;
  const int fd = ::open(path_.c_str(),
                        O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int error = errno;
    struct stat info {};
    if (error == ENXIO && ::stat(path_.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) {
      fail("cannot open printer \"" + path_ + "\": no program is reading from it");
    } else {
      fail(describeErrno("cannot open printer", path_, error));
    }
    return;
  }
  out_.attach(fd);
}

void FilePrinter::writeLine(std::string_view line) {
  if (!out_.isOpen() || closing_ || failed()) return;
  if (const int error = out_.write(lineOf(line))) writeFailed(error);
}

void FilePrinter::close() {
  if (!out_.isOpen()) return;
  closing_ = true;
  closeWhenDone();
}

bool FilePrinter::settle(std::chrono::milliseconds wait) {
  if (!out_.isOpen()) return true;
  if (const int error = out_.flush(wait)) writeFailed(error);
  closeWhenDone();
  return out_.empty();
}

void FilePrinter::abandon() {
  if (!out_.isOpen()) return;
  if (!out_.empty()) {
    fail("printing to \"" + path_ + "\" was stopped before it took the whole report");
  }
  out_.close();
}

void FilePrinter::writeFailed(int error) {
  fail(describeErrno("cannot write to printer", path_, error));
  out_.drop();
}

void FilePrinter::closeWhenDone() {
  if (!closing_ || !out_.isOpen() || !out_.empty()) return;
  if (const int error = out_.close()) fail(describeErrno("cannot close printer", path_, error));
}

PipePrinter::PipePrinter(std::string command) : command_(std::move(command)) {}

PipePrinter::~PipePrinter() { abandon(); }

std::string PipePrinter::name() const { return "the printer command `" + command_ + "`"; }

void PipePrinter::open() {
  if (pid_ > 0) abandon();
  clearFailure();
  release();
  closing_ = false;
  writeError_ = 0;
  output_.clear();

  int input[2];
  int output[2];
  if (::pipe2(input, O_CLOEXEC) != 0) {
    fail(name() + " could not be started: " + std::strerror(errno));
    return;
  }
  if (::pipe2(output, O_CLOEXEC) != 0) {
    fail(name() + " could not be started: " + std::strerror(errno));
    ::close(input[0]);
    ::close(input[1]);
    return;
  }
  const char* command = command_.c_str();
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) runCommand(command, input[0], output[1], parent);
  const int forkError = errno;
  ::close(input[0]);
  ::close(output[1]);
  if (pid < 0) {
    ::close(input[1]);
    ::close(output[0]);
    fail(name() + " could not be started: " + std::strerror(forkError));
    return;
  }
  ::setpgid(pid, pid);  // also done by the child: whichever comes first
  pid_ = pid;
  input_.attach(input[1]);
  outputFd_ = output[0];
  ::fcntl(outputFd_, F_SETFL, ::fcntl(outputFd_, F_GETFL) | O_NONBLOCK);
}

void PipePrinter::writeLine(std::string_view line) {
  if (!input_.isOpen() || closing_) return;
  if (const int error = input_.write(lineOf(line))) inputFailed(error);
}

void PipePrinter::close() {
  if (pid_ <= 0) return;
  closing_ = true;
  // End of input for the command once it has everything.
  if (input_.isOpen() && input_.empty()) closeInput();
}

bool PipePrinter::settle(std::chrono::milliseconds wait) {
  if (pid_ <= 0) return true;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    readOutput();
    if (input_.isOpen()) {
      if (const int error = input_.flush(0ms)) inputFailed(error);
      if (closing_ && input_.isOpen() && input_.empty()) closeInput();
    }
    if (!closing_ && input_.empty()) return true;
    if (closing_ && !input_.isOpen() && reaped()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left <= 0ms) return false;
    // Wake for room in the pipe or for output; the command's end closes its output, so
    // that wakes us too. A command that left a process holding its output open is
    // noticed when the step ends. A quit signal ends the wait for the caller to act on.
    pollfd watch[2];
    nfds_t count = 0;
    if (input_.isOpen() && !input_.empty()) watch[count++] = {input_.fd(), POLLOUT, 0};
    if (outputFd_ >= 0) watch[count++] = {outputFd_, POLLIN, 0};
    if (pollOrSignal({watch, count}, static_cast<int>(left.count())) < 0 && quitSignal() != 0) {
      return false;
    }
  }
}

void PipePrinter::abandon() {
  if (pid_ <= 0) return;
  const bool reportLost = !input_.empty();
  input_.close();
  if (reportLost && writeError_ == 0) writeError_ = EPIPE;
  if (reaped()) return;  // it had ended on its own: judged like any ending
  endCommand(pid_);
  release();
  fail(name() + " was stopped before it finished");
}

// The end of the report's input for the command: a close that fails is a failed write.
void PipePrinter::closeInput() {
  const int error = input_.close();
  if (error != 0 && writeError_ == 0) writeError_ = error;
}

void PipePrinter::inputFailed(int error) {
  if (writeError_ == 0) writeError_ = error;
  input_.close();
}

void PipePrinter::readOutput() {
  if (outputFd_ < 0) return;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(outputFd_, buffer, sizeof buffer);
    if (n > 0) {
      const std::size_t room = kOutputKept - std::min(kOutputKept, output_.size());
      output_.append(buffer, std::min(room, static_cast<std::size_t>(n)));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    ::close(outputFd_);  // the end of its output, or an error reading it
    outputFd_ = -1;
    return;
  }
}

bool PipePrinter::reaped() {
  int status = 0;
  pid_t r = 0;
  do {
    r = ::waitpid(pid_, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return false;
  // r < 0: someone else reaped it (SIGCHLD ignored); how it ended cannot be known.
  finish(r == pid_ ? status : 0);
  return true;
}

void PipePrinter::finish(int status) {
  readOutput();
  release();
  const std::string said = firstLineOf(output_);
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    if (code == 127) {
      fail(name() + " was not found");
    } else if (code == 126) {
      fail(name() + " could not be run" + said);
    } else if (code != 0) {
      fail(name() + " ended with status " + std::to_string(code) + said);
    }
  } else if (WIFSIGNALED(status)) {
    fail(name() + " was ended by signal " + std::to_string(WTERMSIG(status)) + said);
  }
  if (writeError_ == EPIPE) {
    fail(name() + " stopped reading before the end of the report");
  } else if (writeError_ != 0) {
    fail(name() + " could not be given the report: " + std::strerror(writeError_));
  }
}

void PipePrinter::release() {
  input_.close();
  if (outputFd_ >= 0) ::close(outputFd_);
  outputFd_ = -1;
  pid_ = -1;
}

std::unique_ptr<schedule::Printer> makePrinter(std::string_view target) {
  if (!target.empty() && target.front() == '|') {
    const std::string_view command = target.substr(1);
    if (command.find_first_not_of(' ') == std::string_view::npos) {
      return std::make_unique<UnusablePrinter>("no printer command given after '|'");
    }
    return std::make_unique<PipePrinter>(std::string(command));
  }
  if (target.empty()) return std::make_unique<UnusablePrinter>("no printer configured");
  if (isPdfTarget(target)) {
    // The document names the program that made it, as it was started ("nestcalc 1.0.0").
    return std::make_unique<PdfPrinter>(
        std::string(target), std::string(program_invocation_short_name) + " " + CALC_VERSION);
  }
  return std::make_unique<FilePrinter>(std::string(target));
}

}  // namespace platform
