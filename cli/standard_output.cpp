#include "cli/standard_output.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <ostream>

#include "cli/command_options.hpp"

namespace cli {

namespace {

// A buffer as large as a pipe holds: few writes, and the wait for a slow reader is
// one pipe at a time.
constexpr std::size_t kBufferSize = 65536;

}  // namespace

CheckedOutput::CheckedOutput(std::FILE* file) : file_(file) {
  // Whatever the C stream holds goes first; from here on everything passes through us.
  if (file_ != nullptr) std::fflush(file_);
  buffer_.reserve(kBufferSize);
}

void CheckedOutput::fail(int error) {
  if (!failure_.empty()) return;
  failure_ = error != 0 ? std::strerror(error) : "the output failed";
}

// Hands `size` bytes to the descriptor, waiting for room when it is non-blocking
// and full. False after a failure.
bool CheckedOutput::writeOut(const char* data, std::size_t size) {
  const int fd = ::fileno(file_);
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd room{fd, POLLOUT, 0};
      if (::poll(&room, 1, -1) < 0 && errno != EINTR) {
        fail(errno);
        return false;
      }
      continue;
    }
    fail(n < 0 ? errno : EIO);
    return false;
  }
  return true;
}

bool CheckedOutput::flushBuffer() {
  const bool written = writeOut(buffer_.data(), buffer_.size());
  buffer_.clear();
  return written;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize CheckedOutput::xsputn(const char* text, std::streamsize count) {
  if (!failure_.empty() || count <= 0 || file_ == nullptr) return 0;
  wrote_ = true;
  const auto size = static_cast<std::size_t>(count);
  if (buffer_.size() + size <= kBufferSize) {
    buffer_.append(text, size);
    return count;
  }
  // What does not fit goes out at once, after what was kept.
  if (!flushBuffer() || !writeOut(text, size)) return 0;
  return count;
}

CheckedOutput::~CheckedOutput() {
  // A run that never reached finish() (an exception on its way out) still gets what it
  // wrote; the C stream is closed at exit as usual.
  if (file_ != nullptr) sync();
}

int CheckedOutput::sync() {
  if (!failure_.empty()) return -1;
  if (file_ == nullptr) return 0;
  return flushBuffer() ? 0 : -1;
}

bool CheckedOutput::finish() {
  if (file_ == nullptr) return failure_.empty();
  sync();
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
  if (!buffer.finish() && status == 0) {
    std::cerr << messageLine(program, standardOutputFailure(buffer.failure()));
    return 1;
  }
  return status;
}

}  // namespace cli
