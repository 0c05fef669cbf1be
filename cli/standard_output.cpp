#include "cli/standard_output.hpp"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <ostream>

#include "cli/command_options.hpp"

namespace cli {

void CheckedOutput::fail() {
  if (!failure_.empty()) return;
  const int error = errno;
  failure_ = error != 0 ? std::strerror(error) : "the output failed";
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize CheckedOutput::xsputn(const char* text, std::streamsize count) {
  if (!failure_.empty() || count <= 0) return 0;
  wrote_ = true;
  errno = 0;
  const std::size_t written = std::fwrite(text, 1, static_cast<std::size_t>(count), file_);
  if (written != static_cast<std::size_t>(count)) fail();
  return static_cast<std::streamsize>(written);
}

int CheckedOutput::sync() {
  if (!failure_.empty()) return -1;
  errno = 0;
  if (std::fflush(file_) != 0) {
    fail();
    return -1;
  }
  return 0;
}

bool CheckedOutput::finish() {
  if (file_ == nullptr) return failure_.empty();
  sync();
  errno = 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!closed && (wrote_ || errno != EBADF)) fail();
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
