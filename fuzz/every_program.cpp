/*
 * Runs each full-screen program of the suite on an in-memory console against a key script followed
 * by closing Escs, and turns what must hold into a fault string. A table of named runners wraps
 * each program with a Harness holding a pinned date routine and calendar and a printer that checks
 * reports as they close. runChecked drives one run and checks exceptions, exit status, off-screen
 * draws, report shape and faults of programs the menu started. The menu reaches the table again
 * through InProcessLauncher, which nests runChecked one level down. fuzzProgram loops seeds
 * through checkRun and shrinks the first failing script.
 */
#include "fuzz/every_program.hpp"

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "calculator/calculator_flow.hpp"
#include "calculator/profile.hpp"
#include "comparison/comparison_flow.hpp"
#include "comparison/profile.hpp"
#include "dates/day_check.hpp"
#include "menu/menu_flow.hpp"
#include "planner/command_line.hpp"
#include "planner/planner_flow.hpp"
#include "schedule/printer.hpp"
#include "text/utf8.hpp"
#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"
#include "ui/month_calendar.hpp"

namespace fuzz {
namespace {

using namespace std::chrono_literals;

// Every harness's date routine and month calendar get this day, so the same keys draw the same
// screens whatever the real clock says.
constexpr std::chrono::year_month_day kToday = 2027y / std::chrono::January / 31d;
// Enough lone Escs to close the calendar, leave a program started from the
// menu, and leave the menu.
constexpr int kClosingEscs = 8;
// A report's line count must be a multiple of this: 120 lines pass, 121 fail.
constexpr int kReportPageLines = 60;
constexpr int kReportColumns = 79;
// Keys a program started from the menu gets of its own, for the first few
// programs of a run; later ones get only the Escs, so a menu run that starts
// programs often stays as quick as the others.
constexpr int kKeysOfAStartedProgram = 200;
// Counted per launcher, so per menu run: the first three programs started get 200 random keys
// each, the fourth and later only the closing Escs.
constexpr std::uint32_t kStartedProgramsWithKeys = 3;

// A report printer that keeps every report, not only the last one, and
// checks each as it is closed.
class CheckingPrinter final : public schedule::MemoryPrinter {
 public:
  // Once a fault is set, later reports are not checked, so the first fault found stays. Width
  // counts decoded code points, so "é" takes one column; a line of 80 code points fails, as does a
  // line that does not decode. A line fault found after a page fault replaces its message.
  void close() override {
    MemoryPrinter::close();
    if (!fault.empty()) return;
    if (lines.size() % kReportPageLines != 0) {
      fault = "a report of " + std::to_string(lines.size()) + " lines, not whole pages";
    }
    for (const std::string& line : lines) {
      const auto chars = text::decodeUtf8(line);
      if (!chars || chars->size() > kReportColumns) {
        fault = "a report line not UTF-8 or wider than 79 columns: \"" + line + "\"";
        break;
      }
    }
  }
  std::string fault;
};

struct Harness;
using Runner = int (*)(ui::Console&, Harness&);

// What one program needs around it, all in memory.
struct Harness {
  explicit Harness(std::uint32_t seedOfStartedPrograms) : nextSeed(seedOfStartedPrograms) {}
  // Always answers kToday and never an empty optional, so every program sees the same day.
  dates::DayCheck dateRoutine{[] { return std::optional(kToday); }};
  ui::MonthCalendar calendar{kToday};
  CheckingPrinter printer;
  // Seed of the next program the menu starts; each start takes it and adds one.
  std::uint32_t nextSeed;
  std::string fault;  // of a program the menu started
};

int runCalculator(ui::Console& console, Harness& h, const calculator::CalculatorProfile& p) {
  calculator::Services services{.dateRoutine = h.dateRoutine,
                                .calendar = h.calendar,
                                .printer = h.printer,
                                .printerTarget = "memory"};
  return calculator::run(console, p, services);
}

int runComparison(ui::Console& console, Harness& h, const comparison::ComparisonProfile& p) {
  comparison::Services services{.dateRoutine = h.dateRoutine, .calendar = h.calendar};
  return comparison::run(console, p, services);
}

int runPlanner(ui::Console& console, Harness& h, const planner::PlannerState& answers) {
  planner::Services services{.dateRoutine = h.dateRoutine,
                             .calendar = h.calendar,
                             .printer = h.printer,
                             .printerTarget = "memory"};
  return planner::run(console, services, answers);
}

int runMenu(ui::Console& console, Harness& h);

struct Row {
  std::string_view name;
  Runner run;
};

// The one table everyProgram, checkRun and the launcher search by name; the launcher reports
// NotFound for any menu program whose name is not a row here.
constexpr Row kPrograms[] = {
    {"nestcalc",
     [](ui::Console& c, Harness& h) { return runCalculator(c, h, calculator::kMortgageProfile); }},
    {"debtcalc",
     [](ui::Console& c, Harness& h) { return runCalculator(c, h, calculator::kLoanProfile); }},
    {"nestcomp",
     [](ui::Console& c, Harness& h) { return runComparison(c, h, comparison::kMortgageProfile); }},
    {"debtcomp",
     [](ui::Console& c, Harness& h) { return runComparison(c, h, comparison::kLoanProfile); }},
    {"nestplan", [](ui::Console& c, Harness& h) { return runPlanner(c, h, {}); }},
    // The planner opened at a plan's result by its command line: every key
    // from there, Up into the filled-in questions included.
    {"nestplan_answered",
     [](ui::Console& c, Harness& h) {
       const std::vector<std::string> args = {"--principal", "600000",  "--rate",        "4.39",
                                              "--years",     "25",      "--period",      "B",
                                              "--lump",      "26:5000", "--yearly-lump", "10000",
                                              "--renew",     "5:5.25",  "--renew",       "10:4.75"};
       planner::PlannerStart start;
       std::ostringstream out, err;
       // A value from parseCommandLine means it ended the parse instead of filling start; the
       // logic_error is caught by runChecked and reported as an escaped exception, so a change to
       // the planner's options shows up as a fault of this row.
       if (planner::parseCommandLine(args, out, err, start)) {
         throw std::logic_error("the planner's command line refused: " + err.str());
       }
       return runPlanner(c, h, start.answers);
     }},
    {"calcmenu", runMenu},
};

// Linear search of the table; nullptr for an unknown name.
const Row* findProgram(std::string_view name) {
  for (const Row& row : kPrograms) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// Runs one program to its end and says what went wrong, empty when nothing.
std::string runChecked(const Row& program, const KeyTokens& script, int lines, std::uint32_t seed,
                       int depth);

// The menu's programs run in the same process, each on a console of its own
// with random keys, and are checked like the menu itself.
class InProcessLauncher final : public ui::ProgramLauncher {
 public:
  explicit InProcessLauncher(Harness& harness) : harness_(harness) {}
  std::optional<ui::ProgramEnd> cannotStart(std::string_view program) override {
    if (findProgram(program) != nullptr) return std::nullopt;
    return ui::ProgramEnd{.how = ui::ProgramEnd::How::NotFound, .detail = std::string(program)};
  }
  // Runs the started program synchronously on a fresh 25-line console at depth 1, ignoring the
  // arguments the menu passes. Only the first fault among the programs of one menu run is kept in
  // the harness, and any fault comes back as exit number 1 so the menu has an ending to describe.
  ui::ProgramEnd run(std::string_view program, std::span<const std::string>) override {
    const std::uint32_t seed = harness_.nextSeed++;
    const int keys = started_++ < kStartedProgramsWithKeys ? kKeysOfAStartedProgram : 0;
    const std::string fault =
        runChecked(*findProgram(program), randomKeyTokens(seed, keys), 25, seed, 1);
    if (!fault.empty() && harness_.fault.empty()) {
      harness_.fault = std::string(program) + " started from the menu (seed " +
                       std::to_string(seed) + "): " + fault;
    }
    return {.how = ui::ProgramEnd::How::Exited, .number = fault.empty() ? 0 : 1};
  }

 private:
  Harness& harness_;
  std::uint32_t started_ = 0;
};

int runMenu(ui::Console& console, Harness& h) {
  InProcessLauncher launcher(h);
  menu::Services services{
      .dateRoutine = h.dateRoutine, .calendar = h.calendar, .launcher = launcher};
  return menu::run(console, {}, services);
}

std::string runChecked(const Row& program, const KeyTokens& script, int lines, std::uint32_t seed,
                       int depth) {
  // The script's keys come first and the queued Escs only after them; a program still reading
  // after both ends in ScriptExhausted, caught below.
  ui::MemoryConsole console(ui::keys(scriptOf(script)), lines);
  console.addKeysTypedLater(
      std::vector<ui::Key>(kClosingEscs, ui::Key{ui::kEnterChar, ui::KeyNumber::Esc}));
  // Derives the started programs' seeds from the run's seed and depth: with seed 3 at depth 0 the
  // first program the menu starts gets seed 23757, and its own harness starts from 23757 × 7919 +
  // 1, wrapping modulo 2^32.
  Harness harness(seed * 7919U + static_cast<std::uint32_t>(depth));
  int status = -1;
  // The first matching handler wins, so ScriptExhausted is listed first to keep its own message
  // apart from other exceptions.
  try {
    status = program.run(console, harness);
  } catch (const ui::ScriptExhausted&) {
    return "the program was still running after " + std::to_string(kClosingEscs) + " lone Escs";
  } catch (const std::exception& e) {
    return std::string("an exception escaped: ") + e.what();
  } catch (...) {
    return "an exception of unknown type escaped";
  }
  // Checks run in this order and only the first failing one is reported; a fault of a program the
  // menu started comes last, after the menu's own checks.
  if (status != 0) return "the Escs ended it with status " + std::to_string(status);
  if (console.offScreenDraws() > 0) {
    return std::to_string(console.offScreenDraws()) +
           " draws off the screen, the first: " + console.firstOffScreenDraw();
  }
  if (!harness.printer.fault.empty()) return harness.printer.fault;
  return harness.fault;
}

}  // namespace

std::vector<std::string_view> everyProgram() {
  std::vector<std::string_view> names;
  for (const Row& row : kPrograms) names.push_back(row.name);
  return names;
}

std::string checkRun(std::string_view program, const KeyTokens& script, int lines,
                     std::uint32_t seed) {
  const Row* row = findProgram(program);
  if (row == nullptr) return "no program " + std::string(program);
  return runChecked(*row, script, lines, seed, 0);
}

std::string fuzzProgram(std::string_view program, std::uint32_t firstSeed, int runs, int keysPerRun,
                        long* keysRun) {
  for (int i = 0; i < runs; ++i) {
    const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(i);
    // Even seeds use 25 lines, odd ones 24: from firstSeed 4 the runs go 25, 24, 25 and so on.
    const int lines = seed % 2 == 0 ? 25 : 24;
    const KeyTokens script = randomKeyTokens(seed, keysPerRun);
    // Added before the run, so a failing run's keys are counted too.
    if (keysRun != nullptr) *keysRun += keysPerRun;
    const std::string fault = checkRun(program, script, lines, seed);
    if (fault.empty()) continue;
    // Each candidate is replayed with the same seed and line count, so programs the menu starts
    // draw the same keys every time.
    const KeyTokens shortest = shrink(
        script, [&](const KeyTokens& s) { return !checkRun(program, s, lines, seed).empty(); });
    std::ostringstream report;
    report << program << ", seed " << seed << ", 80 x " << lines << ": " << fault
           << "\n  shrunk to " << shortest.size() << " keys: " << scriptOf(shortest)
           << " then lone Escs\n  which gives: " << checkRun(program, shortest, lines, seed);
    return report.str();
  }
  return {};
}

}  // namespace fuzz
