#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/nonblocking_output.hpp"
#include "schedule/printer.hpp"

namespace platform {

// A file or a device path, opened for writing when the report starts. Reports are added
// to the end of an existing file, as paper piles up in a printer's tray: printing a second
// schedule never loses the first (every report ends with a blank page, which separates
// them). A device such as /dev/lp0 is not affected by that.
//
// The path is opened without waiting: a FIFO that no program is reading is a failure at
// once ("no program is reading from it"), not a wait for a reader that may never come.
// The descriptor stays non-blocking, so a reader that stops reading is waited for only
// in settle()'s bounded steps.
// Example: FilePrinter printer("/tmp/report.txt");
class FilePrinter : public schedule::Printer {
 public:
  explicit FilePrinter(std::string path);
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  void open() override;
  void writeLine(std::string_view line) override;
  void close() override;
  bool settle(std::chrono::milliseconds wait) override;
  void abandon() override;

 private:
  void writeFailed(int error);
  void closeWhenDone();

  std::string path_;
  NonBlockingOutput out_;
  bool closing_ = false;  // close() was called; the descriptor closes once all is written
};

// A command that receives the report on its standard input, run by /bin/sh -c on the
// command the user configured (e.g. "lp -d office"). The report is only ever data written
// to the pipe, never part of the command.
//
// The command runs in a process group of its own, with its standard output and error
// taken by the program: nothing it prints can break the screen, and the first line of it
// explains a failure ("the printer command `lp -d office` ended with status 1: lp: The
// printer or class does not exist."). How it ended is judged only once it has ended, by
// its exit status first, so the same failure always gives the same line: status 127 from
// the shell is "the printer command `x` was not found", whether or not the report met a
// closed pipe on the way. A command that stops reading is a remembered failure, never a
// SIGPIPE for the program.
//
// abandon() (F1 while the command does not keep up, Ctrl-C, the end of the program) ends
// the whole group: SIGTERM, a short grace, then SIGKILL, and the command is reaped. If
// the program itself is killed, the command gets SIGTERM from the kernel.
// Example: PipePrinter printer("lp");
class PipePrinter : public schedule::Printer {
 public:
  explicit PipePrinter(std::string command);
  ~PipePrinter() override;
  PipePrinter(const PipePrinter&) = delete;
  PipePrinter& operator=(const PipePrinter&) = delete;

  void open() override;
  void writeLine(std::string_view line) override;
  void close() override;
  bool settle(std::chrono::milliseconds wait) override;
  void abandon() override;

 private:
  void inputFailed(int error);
  void closeInput();
  void readOutput();
  bool reaped();
  void finish(int status);
  void release();
  std::string name() const;

  std::string command_;
  int pid_ = -1;             // the command while it runs (and its process group)
  NonBlockingOutput input_;  // the command's standard input
  int outputFd_ = -1;        // the command's standard output and error
  std::string output_;       // the start of what the command printed
  bool closing_ = false;     // close() was called: no more lines
  int writeError_ = 0;       // why the report could not be written to the command
};

// The target for a configured string: "|command" pipes into the command, a name ending
// in ".pdf" (any case) is a PDF file (see PdfPrinter), anything else is a file or device
// path. An empty string or a bare "|" gives a printer that fails on
// open with a message saying so.
// Example: auto printer = makePrinter("|lp");
std::unique_ptr<schedule::Printer> makePrinter(std::string_view target);

}  // namespace platform
