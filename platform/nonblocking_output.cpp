#include "platform/nonblocking_output.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/quit_signals.hpp"

namespace platform {

namespace {

// write() with SIGPIPE held back: a reader that quit is EPIPE, not the end of the
// program. The signal the write raised is taken back before it is unblocked, unless
// one was already pending for another reason.
ssize_t writeWithoutSigpipe(int fd, const char* data, std::size_t size) {
  sigset_t pipeOnly;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
  sigset_t pending;
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;

  ssize_t n = 0;
  do {
    n = ::write(fd, data, size);
  } while (n < 0 && errno == EINTR);
  const int error = errno;

  if (n < 0 && error == EPIPE && !alreadyPending) {
    const timespec noWait{};
    while (sigtimedwait(&pipeOnly, nullptr, &noWait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return n;
}

int milliseconds(std::chrono::milliseconds wait) {
  return wait.count() < 0 ? 0 : static_cast<int>(wait.count());
}

}  // namespace

NonBlockingOutput::~NonBlockingOutput() { close(); }

void NonBlockingOutput::attach(int fd) {
  close();
  fd_ = fd;
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
}

int NonBlockingOutput::write(std::string_view bytes) {
  if (fd_ < 0) return EBADF;
  kept_.append(bytes);
  return push();
}

int NonBlockingOutput::flush(std::chrono::milliseconds wait) {
  if (fd_ < 0 || empty()) return 0;
  // A quit signal ends the wait, so the caller can act on it at once.
  pollfd room{fd_, POLLOUT, 0};
  const int ready = pollOrSignal({&room, 1}, milliseconds(wait));
  const std::size_t before = sent_;
  const int error = push();
  if (error == 0 && ready > 0 && sent_ == before && !empty()) {
    // Room was reported but nothing was taken: a device that cannot tell when it has
    // room. Wait out the step instead of asking again at once.
    pollOrSignal({}, milliseconds(wait));
  }
  return error;
}

void NonBlockingOutput::drop() {
  kept_.clear();
  sent_ = 0;
}

int NonBlockingOutput::close() {
  drop();
  if (fd_ < 0) return 0;
  const int result = ::close(fd_);
  fd_ = -1;
  // EINTR from close() still releases the descriptor on Linux; nothing was lost.
  return result == 0 || errno == EINTR ? 0 : errno;
}

int NonBlockingOutput::push() {
  while (sent_ < kept_.size()) {
    const ssize_t n = writeWithoutSigpipe(fd_, kept_.data() + sent_, kept_.size() - sent_);
    if (n > 0) {
      sent_ += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    const int error = n < 0 ? errno : EIO;
    drop();
    return error;
  }
  if (empty()) {
    drop();
  } else if (sent_ >= 65536) {
    kept_.erase(0, sent_);  // keep the buffer from growing with what is already written
    sent_ = 0;
  }
  return 0;
}

}  // namespace platform
