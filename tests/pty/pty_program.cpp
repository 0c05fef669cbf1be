/*
 * Starts one built program on a pseudo-terminal and lets a test drive it. The constructor opens
 * the master side, forks, and wires the child's standard streams to the slave side. readSome is
 * the only reader of the master; waitForText and waitForEnd loop over it, appending to output_
 * until a text shows or a deadline passes. closeTerminal sets master_ to -1, after which reading
 * stops and waitForEnd only sleeps between reaps. The free functions read /proc/<pid>/stat to find
 * a process's children and its state.
 */
#include "tests/pty/pty_program.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pty_test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

int millisecondsLeft(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
  // A past deadline gives 0 rather than a negative count, because poll treats a negative timeout
  // as waiting for ever.
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// The state letter and parent of a process from /proc, or nothing when it is gone.
struct ProcessStat {
  char state = '?';
  pid_t parent = 0;
};
// Fails when the stat file cannot be read, as for a process that is gone.
std::optional<ProcessStat> statOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  // The name in parentheses may hold blanks and parentheses; what follows its last ')'
  // does not.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream rest(line.substr(close + 1));
  ProcessStat stat;
  // The state letter is the first field after the name and the parent's pid the second.
  rest >> stat.state >> stat.parent;
  return stat;
}

}  // namespace

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

PtyProgram::PtyProgram(const std::string& name, const std::vector<std::string>& arguments,
                       Tie tie) {
  // O_CLOEXEC keeps the master out of the exec'd program, so closeTerminal closes its last
  // descriptor; O_NOCTTY keeps the pty from becoming the test's own controlling terminal.
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  // On failure the constructor returns with pid_ still -1, so started() is false.
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
  const std::string slaveName = ptsname(master_);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ioctl(master_, TIOCSWINSZ, &size);
  // Taken before the fork, so the child cannot have changed the modes yet.
  initialModes_ = modes();
  const std::string path = std::string(CALC_PROGRAM_DIR) + "/" + name;
  std::vector<std::string> words{path};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must stay alive until execv.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // A new session leaves the child without a controlling terminal, so that under
    // Tie::Controlling the slave can become one.
    setsid();
    const int slave = open(slaveName.c_str(), O_RDWR | (tie == Tie::Plain ? O_NOCTTY : 0));
    // 120 for no slave and 121 for no controlling terminal let a wait status tell these failures
    // apart from 127, a failed execv.
    if (slave < 0) _exit(120);
    if (tie == Tie::Controlling && ioctl(slave, TIOCSCTTY, 0) != 0) _exit(121);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    if (slave > STDERR_FILENO) close(slave);
    // The test's own signal setup must not leak into the program.
    for (int sig : {SIGHUP, SIGINT, SIGTERM, SIGCHLD, SIGPIPE}) std::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    // An empty mask, so that signals the test runner blocks still reach the program.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("DAYCHECK_TODAY", "2027-01-31", 1);
    unsetenv("CALC_PRINTER");
    unsetenv("CALC_FROM_MENU");
    execv(path.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the atexit handlers and stdio buffers the child
    // copied from the test.
    _exit(127);
  }
}

PtyProgram::~PtyProgram() {
  // ended_ is set once waitForEnd has reaped the child; otherwise it is killed and reaped here.
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (master_ >= 0) close(master_);
}

bool PtyProgram::readSome(std::chrono::milliseconds wait) {
  if (master_ < 0) return false;
  pollfd out{master_, POLLIN, 0};
  // A timeout or a poll error counts as still open with nothing to read yet.
  if (poll(&out, 1, static_cast<int>(wait.count())) <= 0) return true;
  char buffer[4096];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  // A read of 0, or an error other than EINTR or EAGAIN, ends reading.
  if (n <= 0) return false;  // EIO: nobody holds the terminal's other side any more
  output_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool PtyProgram::waitForText(std::string_view text, std::size_t from,
                             std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  for (;;) {
    // Starting at `from` ignores text from earlier screens; the whole tail is searched again on
    // each pass.
    if (output_.find(text, from) != std::string::npos) return true;
    if (Clock::now() >= end) return false;
    if (!readSome(std::chrono::milliseconds(millisecondsLeft(end)))) return false;
  }
}

void PtyProgram::send(std::string_view keys) {
  while (!keys.empty()) {
    // A write may take only part of the keys; the loop sends the rest, and gives up on an error.
    const ssize_t n = write(master_, keys.data(), keys.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    keys.remove_prefix(static_cast<std::size_t>(n));
  }
}

termios PtyProgram::modes() const {
  // On Linux the master side reports the modes of the program's side.
  termios modes{};
  // When tcgetattr fails, as after closeTerminal, the modes come back all zero.
  tcgetattr(master_, &modes);
  return modes;
}

void PtyProgram::closeTerminal() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

std::optional<int> PtyProgram::waitForEnd(std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  // Becomes false once readSome says the terminal has nothing more to give.
  bool terminalOpen = master_ >= 0;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      ended_ = true;
      // What it wrote last, when it ended.
      if (terminalOpen) {
        // Reads without waiting while each read still adds bytes, for at most a second, so the
        // program's last output is in output_.
        const auto drainEnd = Clock::now() + 1s;
        std::size_t before = 0;
        do {
          before = output_.size();
        } while (readSome(0ms) && output_.size() > before && Clock::now() < drainEnd);
      }
      return status;
    }
    // A waitpid error is treated like the deadline: the child is killed below.
    if (done < 0 || Clock::now() >= end) break;
    // Reading keeps the program from ever blocking on a full terminal.
    const auto step = std::chrono::milliseconds(std::min(10, millisecondsLeft(end)));
    if (terminalOpen) terminalOpen = readSome(step);
    // With no descriptor, poll only sleeps the step of at most 10 ms, so the loop does not spin.
    if (!terminalOpen) poll(nullptr, 0, static_cast<int>(step.count()));
  }
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Keeps the destructor from killing and reaping the child a second time.
  ended_ = true;
  return std::nullopt;
}

std::vector<pid_t> childrenOf(pid_t pid) {
  std::vector<pid_t> children;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return children;
  while (const dirent* entry = readdir(proc)) {
    char* end = nullptr;
    const long number = std::strtol(entry->d_name, &end, 10);
    // Skips entries whose names are not all digits, which are no processes.
    if (end == entry->d_name || *end != '\0') continue;
    const auto stat = statOf(static_cast<pid_t>(number));
    // Only direct children: a child's own children have another parent.
    if (stat && stat->parent == pid) children.push_back(static_cast<pid_t>(number));
  }
  closedir(proc);
  return children;
}

bool waitUntilAsleep(pid_t pid, std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  for (;;) {
    const auto stat = statOf(pid);
    // A process that is gone or a zombie will never sleep.
    if (!stat || stat->state == 'Z') return false;
    if (stat->state == 'S') return true;
    if (Clock::now() >= end) return false;
    poll(nullptr, 0, 1);
  }
}

bool waitUntilGone(pid_t pid, std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  for (;;) {
    const auto stat = statOf(pid);
    if (!stat || stat->state == 'Z') return true;
    if (Clock::now() >= end) return false;
    poll(nullptr, 0, 10);
  }
}

}  // namespace pty_test
