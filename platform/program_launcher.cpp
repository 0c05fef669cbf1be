#include "platform/program_launcher.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

extern char** environ;

namespace platform {
namespace {

using menu::ProgramEnd;

// The quit signal that arrived while a program ran, 0 while none has.
volatile std::sig_atomic_t gSignalWhileWaiting = 0;
extern "C" void onSignalWhileWaiting(int sig) { gSignalWhileWaiting = sig; }

constexpr std::array<int, 3> kPassedOn = {SIGTERM, SIGHUP, SIGINT};

// While a program runs, the menu's own quit handlers are set aside for one that
// notes the signal without restarting waitpid (so it can be passed on at once);
// SIGCHLD goes back to its default, since a menu started with it ignored would
// otherwise never see its program's status.
class WaitingSignals {
 public:
  WaitingSignals() {
    gSignalWhileWaiting = 0;
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = onSignalWhileWaiting;
    for (std::size_t i = 0; i < kPassedOn.size(); ++i) sigaction(kPassedOn[i], &sa, &saved_[i]);
    struct sigaction child {};
    sigemptyset(&child.sa_mask);
    child.sa_handler = SIG_DFL;
    sigaction(SIGCHLD, &child, &savedChild_);
  }
  ~WaitingSignals() {
    for (std::size_t i = 0; i < kPassedOn.size(); ++i) sigaction(kPassedOn[i], &saved_[i], nullptr);
    sigaction(SIGCHLD, &savedChild_, nullptr);
    // The menu's own handler sees the signal now and ends the menu at its next key read.
    if (gSignalWhileWaiting != 0) std::raise(gSignalWhileWaiting);
  }
  WaitingSignals(const WaitingSignals&) = delete;
  WaitingSignals& operator=(const WaitingSignals&) = delete;

 private:
  std::array<struct sigaction, kPassedOn.size()> saved_{};
  struct sigaction savedChild_ {};
};

// The environment of a program the menu starts: ours, with the one variable
// that says who started it.
std::vector<std::string> childEnvironment() {
  const std::string prefix = std::string(kFromMenuVariable) + "=";
  std::vector<std::string> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    if (std::strncmp(*e, prefix.c_str(), prefix.size()) != 0) env.emplace_back(*e);
  }
  env.push_back(prefix + "1");
  return env;
}

std::vector<char*> pointersTo(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::optional<std::string> ownDirectory() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !self.has_parent_path()) return std::nullopt;
  return self.parent_path().string();
}

std::optional<ProgramEnd> ChildLauncher::cannotStart(std::string_view program) {
  if (directory_.empty()) {
    return ProgramEnd{.how = ProgramEnd::How::NotFound,
                      .detail = "the menu's own directory (unknown)"};
  }
  const std::string path = directory_ + "/" + std::string(program);
  if (access(path.c_str(), F_OK) != 0) {
    return ProgramEnd{.how = ProgramEnd::How::NotFound, .detail = directory_};
  }
  if (access(path.c_str(), X_OK) != 0) {
    return ProgramEnd{.how = ProgramEnd::How::NotStarted, .detail = std::strerror(errno)};
  }
  return std::nullopt;
}

ProgramEnd ChildLauncher::run(std::string_view program, std::span<const std::string> arguments) {
  const std::string path = directory_ + "/" + std::string(program);
  std::vector<std::string> words{std::string(program)};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<std::string> env = childEnvironment();
  const std::vector<char*> argv = pointersTo(words);
  const std::vector<char*> envp = pointersTo(env);

  // The program starts with no signal blocked and the quit signals at their
  // defaults, whatever the menu had.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : kPassedOn) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  WaitingSignals signals;
  pid_t pid = 0;
  const int failed =
      posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    if (failed == ENOENT) return {.how = ProgramEnd::How::NotFound, .detail = directory_};
    return {.how = ProgramEnd::How::NotStarted, .detail = std::strerror(failed)};
  }

  bool passedOn = false;
  int status = 0;
  for (;;) {
    const pid_t ended = waitpid(pid, &status, 0);
    if (ended == pid) break;
    if (ended < 0 && errno != EINTR) {
      return {.how = ProgramEnd::How::NotStarted, .detail = std::strerror(errno)};
    }
    if (gSignalWhileWaiting != 0 && !passedOn) {
      kill(pid, gSignalWhileWaiting);
      passedOn = true;
    }
  }
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    const char* name = strsignal(sig);
    return {.how = ProgramEnd::How::Signalled, .number = sig, .detail = name ? name : ""};
  }
  return {.how = ProgramEnd::How::Exited, .number = WEXITSTATUS(status)};
}

}  // namespace platform
