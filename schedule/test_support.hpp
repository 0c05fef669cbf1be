#pragma once

// Small helpers shared by the schedule tests: amounts written as people write them.

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "decimal/edit_mask.hpp"
#include "decimal/fixed_decimal.hpp"
#include "schedule/printer.hpp"

namespace schedule::test {

// "1000.00" -> the digit text of a value with the given count of fraction digits,
// zero-padded to width: digitText("1000.00", 9) == "000100000".
inline std::string digitText(std::string_view text, std::size_t width) {
  std::string digits;
  for (char c : text) {
    if (c != '.') digits += c;
  }
  return std::string(width - digits.size(), '0') + digits;
}

inline decimal::Money money(std::string_view text) {
  return decimal::Money::fromDigits(digitText(text, decimal::Money::kWidth));
}

inline decimal::RateFactor rateFactor(std::string_view text) {
  return decimal::RateFactor::fromDigits(digitText(text, decimal::RateFactor::kWidth));
}

// An amount as the report shows it, without the leading blanks: "1,104.50", ".00".
inline std::string amount(const decimal::Working& value) {
  const std::string text = decimal::kAmountMask.format(value);
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// A count right-aligned in four columns: count(49) == "  49".
inline std::string count(int n) {
  std::string text = std::to_string(n);
  return std::string(text.size() < 4 ? 4 - text.size() : 0, ' ') + text;
}

// Printer targets for tests: each target name keeps the lines written to it; a
// target starting with "fail:" cannot be opened and says so with the rest of its name.
// Example:
//   RecordingPrinters printers;
//   runCommandLine(args, profile, out, err, printers.factory());
//   EXPECT_EQ(printers.lines("report.txt").size(), 120u);
class RecordingPrinters {
 public:
  PrinterFactory factory() {
    return [this](std::string_view target) -> std::unique_ptr<Printer> {
      return std::make_unique<Recording>(written_[std::string(target)], target);
    };
  }
  const std::vector<std::string>& lines(const std::string& target) { return written_[target]; }

 private:
  class Recording : public Printer {
   public:
    Recording(std::vector<std::string>& lines, std::string_view target)
        : lines_(lines), target_(target) {}
    void open() override {
      if (target_.starts_with("fail:")) fail(target_.substr(5));
    }
    void writeLine(std::string_view line) override {
      if (!failed()) lines_.emplace_back(line);
    }
    void close() override {}

   private:
    std::vector<std::string>& lines_;
    std::string target_;
  };
  std::map<std::string, std::vector<std::string>> written_;
};

// A target that does not keep up: each line is taken only after `waitsPerLine` calls of
// settle() that say "not yet", or never with kNever (a command that never reads).
// abandon() is counted and is a failure, as with a real target. It throws after a
// million waits, so a loop that never gives up fails its test instead of hanging it.
// Example: SlowPrinter stuck(SlowPrinter::kNever);
class SlowPrinter : public MemoryPrinter {
 public:
  static constexpr int kNever = -1;
  explicit SlowPrinter(int waitsPerLine) : waitsPerLine_(waitsPerLine) {}

  void writeLine(std::string_view line) override {
    MemoryPrinter::writeLine(line);
    owed_ = waitsPerLine_;
  }
  bool settle(std::chrono::milliseconds) override {
    if (owed_ == 0 || abandons > 0) return true;
    if (++waits > 1'000'000) throw std::runtime_error("waited for the printer without end");
    if (owed_ > 0) --owed_;
    return false;
  }
  void abandon() override {
    ++abandons;
    fail("the printer was stopped before it took the whole report");
    close();
  }

  int waits = 0;     // settle() calls that said "not yet"
  int abandons = 0;  // abandon() calls

 private:
  int waitsPerLine_;
  int owed_ = 0;
};

}  // namespace schedule::test
