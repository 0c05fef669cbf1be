#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// A descriptor that is written without ever blocking: what it cannot take at once is
// kept, in order, and handed over by a later write() or flush(). The printer targets
// use it so that a reader that does not keep up (a printer command that never reads, a
// FIFO whose reader stopped) costs memory for one report at most, never a frozen screen.
//
// SIGPIPE is held back around each write, so a reader that quit is the error EPIPE
// here, never the end of the program; the process's own SIGPIPE handling (standard
// output of the command line) is left as it is.
//
// Example:
//   NonBlockingOutput out;
//   out.attach(fd);                       // takes the descriptor, sets O_NONBLOCK
//   if (int e = out.write("line\n")) ...  // e is an errno; what was kept is dropped
//   while (!out.empty()) out.flush(50ms); // wait for room in short steps
//   out.close();
class NonBlockingOutput {
 public:
  NonBlockingOutput() = default;
  ~NonBlockingOutput();
  NonBlockingOutput(const NonBlockingOutput&) = delete;
  NonBlockingOutput& operator=(const NonBlockingOutput&) = delete;

  // Takes ownership of `fd` (closing any descriptor held before) and makes it
  // non-blocking.
  void attach(int fd);
  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // Nothing is kept: everything written has been handed to the descriptor.
  bool empty() const { return sent_ == kept_.size(); }

  // Adds `bytes` after what is kept and writes as much as the descriptor takes now.
  // Returns 0, or the errno of a write that failed; what was kept is then dropped.
  int write(std::string_view bytes);
  // Waits at most `wait` for the descriptor to have room, then writes what it takes.
  // Same result as write(). Waits the whole step when a device says it has room but
  // takes nothing, so a caller that loops never spins.
  int flush(std::chrono::milliseconds wait);
  // Forgets what is kept.
  void drop();
  // Drops what is kept and closes the descriptor. Returns 0 or the errno of close().
  int close();

 private:
  int push();

  int fd_ = -1;
  std::string kept_;      // bytes not yet written, from sent_ on
  std::size_t sent_ = 0;  // bytes at the front of kept_ already written
};

}  // namespace platform
