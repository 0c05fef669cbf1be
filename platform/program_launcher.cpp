#include "platform/program_launcher.hpp"

#include <pthread.h>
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

#include "platform/quit_signals.hpp"

extern char** environ;

namespace platform {
namespace {

using ui::ProgramEnd;

constexpr std::array<int, 3> kPassedOn = {SIGTERM, SIGHUP, SIGINT};

extern "C" void onChildEnded(int) {}

// While a program runs, SIGCHLD is held back and let in only by the menu's wait, as
// the quit signals are (quit_signals.hpp), so a program that ends just before the menu
// starts to wait still wakes it. Its handler does nothing but wake the wait; having one
// also undoes an inherited SIG_IGN, under which the program's status would be lost.
class ChildEndWakes {
 public:
  ChildEndWakes() {
    sigset_t child;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    pthread_sigmask(SIG_BLOCK, &child, &savedMask_);
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = onChildEnded;
    sigaction(SIGCHLD, &sa, &savedAction_);
  }
  ~ChildEndWakes() {
    sigaction(SIGCHLD, &savedAction_, nullptr);
    pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
  }
  ChildEndWakes(const ChildEndWakes&) = delete;
  ChildEndWakes& operator=(const ChildEndWakes&) = delete;

 private:
  sigset_t savedMask_{};
  struct sigaction savedAction_ {};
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

  ChildEndWakes wakes;
  pid_t pid = 0;
  const int failed =
      posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    if (failed == ENOENT) return {.how = ProgramEnd::How::NotFound, .detail = directory_};
    return {.how = ProgramEnd::How::NotStarted, .detail = std::strerror(failed)};
  }

  // Waits for the program to end. A quit signal the menu gets meanwhile, or got since
  // it last looked for one, is passed on to the program; the menu's console then
  // ends the menu as soon as it looks for a key.
  int status = 0;
  for (;;) {
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) break;
    if (ended < 0 && errno != EINTR) {
      return {.how = ProgramEnd::How::NotStarted, .detail = std::strerror(errno)};
    }
    if (const int sig = quitSignal()) {
      kill(pid, sig);
      // All that is left is the program's end, which the signal brings.
      pid_t done = 0;
      do {
        done = waitpid(pid, &status, 0);
      } while (done < 0 && errno == EINTR);
      if (done != pid) return {.how = ProgramEnd::How::NotStarted, .detail = std::strerror(errno)};
      break;
    }
    pollOrSignal({}, -1, SIGCHLD);
  }
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    const char* name = strsignal(sig);
    return {.how = ProgramEnd::How::Signalled, .number = sig, .detail = name ? name : ""};
  }
  return {.how = ProgramEnd::How::Exited, .number = WEXITSTATUS(status)};
}

}  // namespace platform
