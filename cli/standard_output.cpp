/*
 * Gathers stream output in a fixed block and writes it straight to the C stream's descriptor, and
 * runs a program's output through that buffer. Writes arrive through xsputn and overflow, which
 * pass a full block through handBlock to hand, the write loop; sync and finish pass on whatever
 * remains. The first failure is stored in failure_ by fail, and every later call then reports
 * failure at once. finish closes the file and clears file_, so it must come last; after it the
 * destructor writes nothing.
 */
#include "cli/standard_output.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <ostream>

#include "cli/command_options.hpp"

namespace cli {

CheckedOutput::CheckedOutput(std::FILE* file)
    : file_(file), block_(std::make_unique_for_overwrite<char[]>(kBlockSize)) {
  // Whatever the C stream holds goes first; from here on everything passes
  // through this block to the descriptor.
  if (file_ != nullptr) std::fflush(file_);
  // The whole block is the put area, so pieces are copied into it until it is full.
  setp(block_.get(), block_.get() + kBlockSize);
}

CheckedOutput::~CheckedOutput() {
  // Only while the file is open: after finish() file_ is null, so nothing is written twice.
  if (file_ != nullptr) handBlock();
}

void CheckedOutput::fail(int error) {
  if (!failure_.empty()) return;
  failure_ = error != 0 ? std::strerror(error) : "the output failed";
  // Nothing more is gathered: every later write reaches overflow() or
  // xsputn() and is refused, so the stream goes bad.
  setp(nullptr, nullptr);
}

bool CheckedOutput::hand(const char* text, std::size_t count) {
  if (!failure_.empty()) return false;
  if (file_ == nullptr) return count == 0;
  const int fd = ::fileno(file_);
  while (count > 0) {
    const ssize_t n = ::write(fd, text, count);
    if (n > 0) {
      text += n;
      count -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd room{fd, POLLOUT, 0};
      // A timeout of -1 waits without limit for room; an interrupted wait simply retries the
      // write.
      if (::poll(&room, 1, -1) < 0 && errno != EINTR) {
        fail(errno);
        return false;
      }
      continue;
    }
    // A write of 0 bytes for a nonzero count sets no errno, so EIO is kept as the reason.
    fail(n < 0 ? errno : EIO);
    return false;
  }
  return true;
}

bool CheckedOutput::handBlock() {
  if (!failure_.empty()) return false;
  const auto gathered = static_cast<std::size_t>(pptr() - pbase());
  // The block is reset before writing; if the write fails, fail() then empties the put area
  // instead.
  setp(block_.get(), block_.get() + kBlockSize);
  return hand(block_.get(), gathered);
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
  if (!failure_.empty() || !handBlock()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  wrote_ = true;
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize CheckedOutput::xsputn(const char* text, std::streamsize count) {
  if (!failure_.empty() || count <= 0) return 0;
  wrote_ = true;
  const auto n = static_cast<std::size_t>(count);
  // Example: with 10 bytes of room, a 20-byte piece first hands on the block, then is copied into
  // the fresh one.
  if (n > static_cast<std::size_t>(epptr() - pptr())) {
    if (!handBlock()) return 0;
    // A piece as large as a block goes to the file as it is.
    if (n >= kBlockSize) return hand(text, n) ? count : 0;
  }
  std::memcpy(pptr(), text, n);
  pbump(static_cast<int>(n));
  return count;
}

int CheckedOutput::sync() { return handBlock() ? 0 : -1; }

bool CheckedOutput::finish() {
  if (file_ == nullptr) return failure_.empty();
  sync();
  // errno is cleared so that a failing fclose is judged by its own error, which is read at once.
  errno = 0;
  const bool closed = std::fclose(file_) == 0;
  const int error = errno;
  file_ = nullptr;
  if (!closed && (wrote_ || error != EBADF)) fail(error);
  return failure_.empty();
}

std::string standardOutputFailure(std::string_view why) {
  return "cannot write standard output: " + std::string(why);
}

std::string whyWriteFailed(const std::ostream& out) {
  const auto* checked = dynamic_cast<const CheckedOutput*>(out.rdbuf());
  return checked != nullptr && !checked->failure().empty() ? checked->failure() : "write error";
}

int runWithStandardOutput(std::string_view program,
                          const std::function<int(std::ostream& out)>& run) {
  CheckedOutput buffer(stdout);
  std::ostream out(&buffer);
  const int status = run(out);
  // finish runs whatever the status, so standard output is always flushed and closed.
  if (!buffer.finish() && status == 0) {
    std::cerr << messageLine(program, standardOutputFailure(buffer.failure()));
    return 1;
  }
  return status;
}

}  // namespace cli
