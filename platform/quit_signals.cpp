#include "platform/quit_signals.hpp"

#include <pthread.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>

namespace platform {
namespace {

constexpr std::array<int, 3> kQuitSignals = {SIGINT, SIGTERM, SIGHUP};

// The signal that asked us to quit, 0 while none has. Set by the handler, which runs
// only inside a wait, where the signals are let in.
volatile std::sig_atomic_t gQuitSignal = 0;

extern "C" void onQuitSignal(int sig) { gQuitSignal = sig; }

struct Watching {
  bool active = false;
  sigset_t before{};  // the thread's signal mask before
  sigset_t during{};  // the mask inside a wait: the one before, with our signals let in
  std::array<struct sigaction, kQuitSignals.size()> handlers{};  // the handlers before
};
Watching gWatching;

// The quit signals and the resize signal, whose handler (ncurses') also only notes it.
sigset_t heldBack() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kQuitSignals) sigaddset(&set, sig);
  sigaddset(&set, SIGWINCH);
  return set;
}

// In a child forked while we watch (a printer command before its exec): the signals go
// back to what they were before we caught them, so one sent to the child before its
// exec takes its usual action instead of only setting the copy of our flag.
extern "C" void afterForkInChild() {
  if (!gWatching.active) return;
  for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
    sigaction(kQuitSignals[i], &gWatching.handlers[i], nullptr);
  }
  gWatching.active = false;
}

}  // namespace

QuitSignals::QuitSignals() {
  static const bool forkHandled = pthread_atfork(nullptr, nullptr, afterForkInChild) == 0;
  (void)forkHandled;
  gQuitSignal = 0;
  // Held back before the handlers go in, so none runs outside a wait.
  const sigset_t held = heldBack();
  pthread_sigmask(SIG_BLOCK, &held, &gWatching.before);
  gWatching.during = gWatching.before;
  for (int sig : kQuitSignals) sigdelset(&gWatching.during, sig);
  sigdelset(&gWatching.during, SIGWINCH);
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  sa.sa_handler = onQuitSignal;
  for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
    sigaction(kQuitSignals[i], &sa, &gWatching.handlers[i]);
  }
  gWatching.active = true;
}

QuitSignals::~QuitSignals() {
  gWatching.active = false;
  // The handlers go back first: a quit signal that came after the last wait and is
  // still held back then takes its usual action when let in, so the program ends as
  // its sender asked rather than with the status it was about to end with.
  for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
    sigaction(kQuitSignals[i], &gWatching.handlers[i], nullptr);
  }
  pthread_sigmask(SIG_SETMASK, &gWatching.before, nullptr);
}

int quitSignal() { return gWatching.active ? static_cast<int>(gQuitSignal) : 0; }

int pollOrSignal(std::span<pollfd> fds, int timeoutMs, int alsoWake) {
  if (quitSignal() != 0) {
    errno = EINTR;
    return -1;
  }
  sigset_t during;
  if (gWatching.active) {
    during = gWatching.during;
  } else {
    pthread_sigmask(SIG_SETMASK, nullptr, &during);
  }
  if (alsoWake != 0) sigdelset(&during, alsoWake);
  timespec timeout{};
  if (timeoutMs > 0) {
    timeout.tv_sec = timeoutMs / 1000;
    timeout.tv_nsec = static_cast<long>(timeoutMs % 1000) * 1'000'000L;
  }
  return ::ppoll(fds.data(), fds.size(), timeoutMs < 0 ? nullptr : &timeout, &during);
}

}  // namespace platform
