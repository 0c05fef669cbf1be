#pragma once
// Test helpers shared by the two comparison programs' flow tests: a whole
// program run on the in-memory console, a console that logs what was drawn,
// and ways to read the screen as a person does.

#include <chrono>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comparison/comparison_flow.hpp"
#include "comparison/profile.hpp"
#include "dates/day_check.hpp"
#include "ui/calendar_runner.hpp"
#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"

namespace ui {
// Readable failures: "row 19, column 70" rather than the object's bytes.
inline void PrintTo(const CursorPos& at, std::ostream* os) {
  *os << "row " << at.row << ", column " << at.column;
}
}  // namespace ui

namespace comparison::testing {

using namespace std::chrono_literals;
using ui::CursorPos;
using ui::MemoryConsole;
using ui::Pos;
using ui::Role;

// The in-memory console with a log of what was drawn, in order, for the
// steps that a later screen hides (the "Please Wait" line before the grid).
class TracingConsole final : public ui::Console {
 public:
  explicit TracingConsole(MemoryConsole& screen) : screen_(screen) {}
  void clear() override {
    log.push_back("clear");
    screen_.clear();
  }
  void eraseLine(int line, int fromColumn) override { screen_.eraseLine(line, fromColumn); }
  void put(Pos at, std::string_view text, Role role) override {
    std::ostringstream entry;
    entry << "put " << at.line << ',' << at.column << ' ' << static_cast<int>(role) << ' ' << text;
    log.push_back(entry.str());
    screen_.put(at, text, role);
  }
  void setCursor(CursorPos at) override {
    if (at.isHidden()) log.push_back("hide cursor");
    screen_.setCursor(at);
  }
  bool keyWaiting() override { return screen_.keyWaiting(); }
  int lines() const override { return screen_.lines(); }
  void bell() override { screen_.bell(); }
  ui::SavedScreen saveScreen() const override { return screen_.saveScreen(); }
  void restoreScreen(const ui::SavedScreen& saved) override { screen_.restoreScreen(saved); }
  void flush() override {
    log.push_back("flush");
    screen_.flush();
  }

  std::vector<std::string> log;

 protected:
  ui::Key nextKey() override { return screen_.readKey(); }

 private:
  MemoryConsole& screen_;
};

// Sunday, January 31, 2027.
inline std::optional<std::chrono::year_month_day> pinnedToday() {
  return 2027y / std::chrono::January / 31d;
}

// One run of a comparison program on the in-memory console, today pinned
// to Sunday, January 31, 2027.
struct Program {
  explicit Program(std::string_view script) : console(ui::keys(script)) {}

  // The exit status, or nothing when the program was still waiting for a
  // key when the script ran out.
  std::optional<int> run(const ComparisonProfile& profile = kMortgageProfile) {
    try {
      return comparison::run(console, profile, services);
    } catch (const ui::ScriptExhausted&) {
      return std::nullopt;
    }
  }

  dates::DayCheck dateRoutine{pinnedToday};
  ui::RecordingCalendar calendar;
  Services services{.dateRoutine = dateRoutine, .calendar = calendar};
  MemoryConsole console;
};

// The screen with the blanks at the end of each line left off.
inline std::string trimmedSnapshot(const MemoryConsole& console) {
  std::istringstream in(console.snapshot());
  std::string out, line;
  while (std::getline(in, line)) {
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + '\n';
  }
  return out;
}

// Where the cursor waits for an entry at `at` (before anything is typed).
inline CursorPos entryAt(Pos at) { return {at.line - 1, at.column - 1}; }

// A whole screen line: the texts at their columns, blanks elsewhere.
inline std::string lineOf(std::initializer_list<std::pair<int, std::string_view>> parts) {
  std::string line(80, ' ');
  for (const auto& [column, text] : parts) line.replace(column - 1, text.size(), text);
  return line;
}

// Two pieces of a key script as one.
inline std::string cat(std::string_view a, std::string_view b) {
  return std::string(a) + std::string(b);
}

}  // namespace comparison::testing
