#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace schedule {

// Where the printed report goes. A target that fails (cannot open, a write error, a
// command that ends badly) never stops or changes the report: the failure is remembered
// and the program may tell the user afterwards. The first failure is the one kept, and
// writes after a failure are dropped.
//
// Example:
//   MemoryPrinter printer;
//   printer.open();
//   printer.writeLine("Cumulative Total");
//   printer.close();
//   if (printer.failed()) std::cerr << printer.message();
class Printer {
 public:
  virtual ~Printer() = default;
  virtual void open() = 0;
  // One whole print line; how it becomes bytes (terminator, trailing blanks) is the
  // target's business.
  virtual void writeLine(std::string_view line) = 0;
  virtual void close() = 0;

  bool failed() const { return failed_; }
  const std::string& message() const { return message_; }

 protected:
  void fail(std::string message) {
    if (failed_) return;
    failed_ = true;
    message_ = std::move(message);
  }
  void clearFailure() {
    failed_ = false;
    message_.clear();
  }

 private:
  bool failed_ = false;
  std::string message_;
};

// Keeps every line exactly as written, for tests and for measuring.
// Example: after printSchedule(...), printer.lines.size() % 60 == 0.
class MemoryPrinter : public Printer {
 public:
  void open() override {
    lines.clear();
    isOpen = true;
    ++opens;
  }
  void writeLine(std::string_view line) override { lines.emplace_back(line); }
  void close() override { isOpen = false; }

  std::vector<std::string> lines;  // every line written since the last open()
  bool isOpen = false;             // between open() and close()
  int opens = 0;                   // how many times open() was called
};

// Every real target writes a print line with its trailing blanks removed and ends it with
// '\n': a printer or a pager shows the same page, and a file of the report stays small
// and diff-friendly. Blank lines stay as empty lines, so pages keep their 60 lines.
inline std::string_view trimTrailingBlanks(std::string_view line) {
  const auto end = line.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

// Opens the printer of a target name ("report.txt", "|lp -d office"). The programs pass
// the operating system's targets; tests pass in-memory ones, so the report logic never
// touches a file itself.
using PrinterFactory = std::function<std::unique_ptr<Printer>(std::string_view target)>;

}  // namespace schedule
