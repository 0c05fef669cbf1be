#include "platform/printer_targets.hpp"

#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/pdf_printer.hpp"

namespace platform {

namespace {

std::string describeErrno(std::string_view what, std::string_view name, int error) {
  std::string text(what);
  text += " \"";
  text += name;
  text += "\": ";
  text += std::strerror(error);
  return text;
}

bool putLine(std::FILE* out, std::string_view line) {
  const std::string_view text = schedule::trimTrailingBlanks(line);
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
    return false;
  }
  return std::fputc('\n', out) != EOF;
}

// A target that could not be made at all; it says why when the report starts.
class UnusablePrinter : public schedule::Printer {
 public:
  explicit UnusablePrinter(std::string reason) : reason_(std::move(reason)) {}
  void open() override { fail(reason_); }
  void writeLine(std::string_view) override {}
  void close() override {}

 private:
  std::string reason_;
};

}  // namespace

FilePrinter::FilePrinter(std::string path) : path_(std::move(path)) {}

FilePrinter::~FilePrinter() {
  if (file_ != nullptr) std::fclose(file_);
}

void FilePrinter::open() {
  clearFailure();
  if (file_ != nullptr) close();
  file_ = std::fopen(path_.c_str(), "a");
  if (file_ == nullptr) fail(describeErrno("cannot open printer", path_, errno));
}

void FilePrinter::writeLine(std::string_view line) {
  if (file_ == nullptr || failed()) return;
  if (!putLine(file_, line)) fail(describeErrno("cannot write to printer", path_, errno));
}

void FilePrinter::close() {
  if (file_ == nullptr) return;
  const bool flushed = std::fflush(file_) == 0;
  const int flushError = errno;
  const bool closed = std::fclose(file_) == 0;
  const int closeError = errno;
  file_ = nullptr;
  if (!flushed) {
    fail(describeErrno("cannot write to printer", path_, flushError));
  } else if (!closed) {
    fail(describeErrno("cannot close printer", path_, closeError));
  }
}

PipePrinter::PipePrinter(std::string command) : command_(std::move(command)) {}

PipePrinter::~PipePrinter() { close(); }

void PipePrinter::open() {
  clearFailure();
  if (pipe_ != nullptr) close();
  previousSigpipe_ = std::signal(SIGPIPE, SIG_IGN);
  pipe_ = ::popen(command_.c_str(), "w");
  if (pipe_ == nullptr) {
    fail(describeErrno("cannot start printer command", command_, errno));
    std::signal(SIGPIPE, previousSigpipe_);
  }
}

void PipePrinter::writeLine(std::string_view line) {
  if (pipe_ == nullptr || failed()) return;
  if (!putLine(pipe_, line))
    fail(describeErrno("cannot write to printer command", command_, errno));
}

void PipePrinter::close() {
  if (pipe_ == nullptr) return;
  const bool flushed = std::fflush(pipe_) == 0;
  const int flushError = errno;
  const int status = ::pclose(pipe_);
  pipe_ = nullptr;
  std::signal(SIGPIPE, previousSigpipe_);
  if (!flushed) fail(describeErrno("cannot write to printer command", command_, flushError));
  if (status == -1) {
    fail(describeErrno("cannot finish printer command", command_, errno));
  } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    fail("printer command \"" + command_ + "\" ended with status " +
         std::to_string(WEXITSTATUS(status)));
  } else if (WIFSIGNALED(status)) {
    fail("printer command \"" + command_ + "\" was ended by signal " +
         std::to_string(WTERMSIG(status)));
  }
}

std::unique_ptr<schedule::Printer> makePrinter(std::string_view target) {
  if (!target.empty() && target.front() == '|') {
    const std::string_view command = target.substr(1);
    if (command.find_first_not_of(' ') == std::string_view::npos) {
      return std::make_unique<UnusablePrinter>("no printer command given after '|'");
    }
    return std::make_unique<PipePrinter>(std::string(command));
  }
  if (target.empty()) return std::make_unique<UnusablePrinter>("no printer configured");
  if (isPdfTarget(target)) {
    // The document names the program that made it, as it was started ("nestcalc 1.0.0").
    return std::make_unique<PdfPrinter>(
        std::string(target), std::string(program_invocation_short_name) + " " + CALC_VERSION);
  }
  return std::make_unique<FilePrinter>(std::string(target));
}

}  // namespace platform
