#pragma once

// Output whose every write is checked, including the final flush and close,
// so that a full disk or a closed pipe is never reported as success.

#include <cstdio>
#include <functional>
#include <iosfwd>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

namespace cli {

// A stream buffer over a C stream that remembers why the first write
// failed, in the system's words ("No space left on device"). After a
// failure it takes nothing more, so the stream goes bad and the rest of a
// long output costs nothing.
//
// Text is gathered in a block of kBlockSize bytes and written to the
// stream's descriptor a block at a time, so a long output (a schedule of
// thousands of rows) costs a few large writes instead of one call per piece;
// a failure then shows at the block's write, or at the latest at finish().
// A descriptor the parent left non-blocking (a pipe shared with a program
// that set O_NONBLOCK) is waited for until it has room, as a blocking one
// would be, never taken for a failure with "Resource temporarily unavailable".
//
// Example:
//   CheckedOutput buffer(stdout);
//   std::ostream out(&buffer);
//   out << "figures\n";
//   if (!buffer.finish()) std::cerr << "cannot write standard output: " << buffer.failure();
class CheckedOutput : public std::streambuf {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  explicit CheckedOutput(std::FILE* file);
  CheckedOutput(const CheckedOutput&) = delete;
  CheckedOutput& operator=(const CheckedOutput&) = delete;
  // Hands over what is still gathered, but leaves the file open.
  ~CheckedOutput() override;

  // Flushes and closes the file. True when every write, the flush and the
  // close succeeded. A stream that was already closed when nothing was
  // written to it is no failure: nothing was lost.
  bool finish();

  // Why the first write failed; empty while none did.
  const std::string& failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void fail(int error);
  // Hands `count` bytes to the descriptor, waiting for room when it is
  // non-blocking and full; false (and the failure kept) when it did not take
  // them all.
  bool hand(const char* text, std::size_t count);
  // Hands the gathered block to the file and starts an empty one.
  bool handBlock();

  std::FILE* file_;
  std::unique_ptr<char[]> block_;  // kBlockSize bytes: the put area
  bool wrote_ = false;             // anything was given to be written
  std::string failure_;            // the first failure, in the system's words
};

// "cannot write standard output: <why>": the one message for a failed write
// to standard output, whatever was being written.
std::string standardOutputFailure(std::string_view why);

// Why writing to `out` failed: the system's words when its buffer is a
// CheckedOutput that saw the failure, else "write error".
std::string whyWriteFailed(const std::ostream& out);

// Runs a command-line program writing to standard output through a
// CheckedOutput, then flushes and closes standard output. A write that
// failed, in the run or at the end, turns a status of 0 into 1 with one line
// on standard error: "nestcalc: cannot write standard output: No space left
// on device". A run that already failed has said why itself, and keeps its
// status. The four programs' command lines all end here.
//
// Example:
//   return cli::runWithStandardOutput("nestcomp", [&](std::ostream& out) {
//     return runCommandLine(args, profile, out, std::cerr);
//   });
int runWithStandardOutput(std::string_view program,
                          const std::function<int(std::ostream& out)>& run);

}  // namespace cli
