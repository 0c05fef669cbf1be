#pragma once

#include <poll.h>

#include <span>

namespace platform {

// The signals that ask a program on the terminal to quit (interrupt, terminate,
// hangup), caught for as long as a QuitSignals lives, and the one way to wait that
// cannot miss them.
//
// A handler that only sets a flag, checked before a blocking wait, loses the signal
// that comes between the check and the wait: the flag is set, but the wait sleeps on
// until the next key. So while a QuitSignals lives, the quit signals and the resize
// signal are held back everywhere except inside pollOrSignal(), which lets them in
// atomically as its wait starts (ppoll): one that came at any moment before is
// delivered then and ends the wait at once. Held back elsewhere, they also never
// interrupt a system call the program did not expect to be interrupted.
//
// One lives at a time, owned by the console. Example:
//   QuitSignals quit;
//   pollfd in{STDIN_FILENO, POLLIN, 0};
//   if (pollOrSignal({&in, 1}, -1) < 0 && quitSignal() != 0) {
//     throw ui::Interrupted(quitSignal());
//   }
class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;
};

// The quit signal that has arrived while a QuitSignals lives, 0 while none has (and
// always 0 when none lives).
int quitSignal();

// poll() that no signal slips past: waits at most `timeoutMs` (-1: without end) for
// `fds`, taking the quit and resize signals while it waits. `alsoWake` is a signal
// the caller holds back itself and wants the wait to take too (0: none).
//
// Returns what poll() returns. -1 with errno EINTR when a signal ended the wait, and
// at once, without waiting, once a quit signal has arrived: after that the program only
// ends, and no wait should keep it. With no QuitSignals alive it is poll().
int pollOrSignal(std::span<pollfd> fds, int timeoutMs, int alsoWake = 0);

}  // namespace platform
