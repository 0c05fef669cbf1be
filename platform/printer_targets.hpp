#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "schedule/printer.hpp"

namespace platform {

// A file or a device path, opened for writing when the report starts. Reports are added
// to the end of an existing file, as paper piles up in a printer's tray: printing a second
// schedule never loses the first (every report ends with a blank page, which separates
// them). A device such as /dev/lp0 is not affected by that.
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

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};

// A command that receives the report on its standard input, run by /bin/sh -c on the
// command the user configured (e.g. "lp -d office"). The report is only ever data written
// to the pipe, never part of the command. While the pipe is open SIGPIPE is ignored, so a
// command that quits early is a remembered failure, not the end of the program.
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

 private:
  std::string command_;
  std::FILE* pipe_ = nullptr;
  void (*previousSigpipe_)(int) = nullptr;
};

// The target for a configured string: "|command" pipes into the command, a name ending
// in ".pdf" (any case) is a PDF file (see PdfPrinter), anything else is a file or device
// path. An empty string or a bare "|" gives a printer that fails on
// open with a message saying so.
// Example: auto printer = makePrinter("|lp");
std::unique_ptr<schedule::Printer> makePrinter(std::string_view target);

}  // namespace platform
