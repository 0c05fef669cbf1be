#pragma once

#include <chrono>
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
// No call ever blocks. A target that is slow or does not read at all (a printer command
// that never reads its input, a FIFO whose reader stopped) must not freeze the screen,
// so a target keeps what it cannot hand over at once, and the caller waits for it in
// short, bounded steps with settle(), free to look at the keyboard in between (F1 stops
// a report, Ctrl-C quits). abandon() gives up at once: what is kept is dropped and a
// command still running is ended. The in-memory targets take everything at once, so for
// them settle() is always true.
//
// Example:
//   MemoryPrinter printer;
//   printer.open();
//   printer.writeLine("Cumulative Total");
//   printer.close();
//   while (!printer.settle(50ms)) {
//     if (stopRequested()) printer.abandon();
//   }
//   if (printer.failed()) std::cerr << printer.message();
class Printer {
 public:
  virtual ~Printer() = default;
  virtual void open() = 0;
  // One whole print line; how it becomes bytes (terminator, trailing blanks) is the
  // target's business.
  virtual void writeLine(std::string_view line) = 0;
  // No more lines. What the target still has to take, and the end of a command, are
  // waited for by settle().
  virtual void close() = 0;
  // Waits at most `wait` for the target to take the lines kept so far and, after
  // close(), to be done (a command to end). True when there is nothing left to wait
  // for; after close() the failure, if any, is then known.
  virtual bool settle(std::chrono::milliseconds wait) {
    (void)wait;
    return true;
  }
  // Gives up on the report at once: nothing more is written and a command still
  // running is ended. A target that had not taken the whole report is a failure.
  virtual void abandon() { close(); }

  bool failed() const { return failed_; }
  // One line naming the target as it was configured, unescaped: whatever shows it
  // (the message line, a line on standard error) escapes it, once.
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
