// The argument fuzzer: runs the five programs with generated hostile
// argument lists and checks how each run ends (see argument_fuzz::fault). Every case
// comes from one seed, so a failure is replayed with its seed alone.
//
//   argument_fuzz                       300 cases from a fresh seed (the ctest run)
//   argument_fuzz --minutes 10          cases for ten minutes
//   argument_fuzz --seed 42 --runs 1    the case of seed 42 again
//
// Each run gets a fresh working directory under the system's temporary
// folder, where its printer files land, no terminal and a fixed today.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/cli/argument_fuzz.hpp"
#include "tests/cli/child_process.hpp"

// childEnvironment walks this null-terminated array to copy the fuzzer's own environment, entry by
// entry, into every child's environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// main prints this to standard error and exits with status 2 whenever readSettings refuses the
// command line.
constexpr std::string_view kUsage =
    "usage: argument_fuzz [--seed S] [--runs N] [--minutes M] [--bin DIR] [--deadline SECONDS]\n"
    "                     [--show]\n"
    "  --seed S      the first case's seed (default: a fresh one); case k has seed S + k\n"
    "  --runs N      how many cases (default 300, or no limit with --minutes)\n"
    "  --minutes M   go on for M minutes (a whole number)\n"
    "  --bin DIR     where the programs are (default: the build's)\n"
    "  --deadline S  the seconds a run may take before it is killed as hung (default 10)\n"
    "  --show        print each case, its status and its standard error\n"
    "Exit status: 0 every run ended well, 1 a run did not (each told with its seed), 2 bad "
    "usage.\n";

// After this many failing cases main's loop stops, even with runs or minutes left, since each
// failure is also shrunk and each shrink attempt is one more run.
constexpr int kMostFailuresTold = 5;

// When both runs and minutes are set, whichever limit comes first ends the loop; readSettings
// fills runs with 300 only when neither is given.
struct Settings {
  std::uint64_t seed = 0;
  std::optional<std::uint64_t> runs;
  std::optional<std::uint64_t> minutes;
  // CALC_PROGRAM_DIR must be defined by the build; --bin replaces it with any text, unchecked.
  std::string bin = CALC_PROGRAM_DIR;
  std::chrono::milliseconds deadline{10'000};
  bool show = false;
};

// Only plain decimal digits are accepted, with no sign or spaces, and at most 19 of them, so the
// value stays below 10^19 and cannot overflow 64 bits. Example: "42" gives 42, while "", "-1" and
// a 20-digit number give nothing.
std::optional<std::uint64_t> wholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 19) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

std::optional<Settings> readSettings(int argc, char** argv) {
  Settings settings;
  std::random_device device;
  // Two draws are joined into one 64-bit value, and the modulo keeps the seed to at most twelve
  // digits, short enough to retype after --seed. A --seed given later replaces it.
  settings.seed = (static_cast<std::uint64_t>(device()) << 32 | device()) % 1'000'000'000'000;
  for (int k = 1; k < argc; ++k) {
    const std::string_view option = argv[k];
    if (option == "--show") {
      settings.show = true;
      continue;
    }
    // Every option but --show takes a value, so an option at the end with no value is bad usage.
    // The value is parsed as a number before the option is known, which lets --bin take any text
    // while the other options fail on a non-number.
    if (k + 1 >= argc) return std::nullopt;
    const std::string_view value = argv[++k];
    const auto n = wholeNumber(value);
    if (option == "--bin") {
      settings.bin = value;
    } else if (!n) {
      return std::nullopt;
    } else if (option == "--seed") {
      settings.seed = *n;
    } else if (option == "--runs") {
      settings.runs = *n;
    } else if (option == "--minutes") {
      settings.minutes = *n;
    } else if (option == "--deadline" && *n > 0) {
      settings.deadline = std::chrono::seconds(*n);
    } else {
      return std::nullopt;
    }
  }
  if (!settings.runs && !settings.minutes) settings.runs = 300;
  return settings;
}

// The children's environment: the fuzzer's own, with today fixed and no
// printer or menu settings that would change what a run does.
std::vector<std::string> childEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    // An entry without '=' gives npos here, so its whole text is taken as the name.
    const std::string_view name = text.substr(0, text.find('='));
    if (name == "CALC_PRINTER" || name == "CALC_FROM_MENU" || name == "DAYCHECK_TODAY") continue;
    environment.emplace_back(text);
  }
  // Fixing today means a program that depends on the date gives the same run for the same seed on
  // any day.
  environment.emplace_back("DAYCHECK_TODAY=2027-01-15");
  return environment;
}

// A run's working directory, emptied and with its FIFO nobody reads.
bool freshDirectory(const fs::path& directory) {
  // Errors from remove_all are ignored on purpose: create_directory then fails if anything is
  // left, and run exits. A plain open of the FIFO for writing waits for a reader that never comes,
  // so a case that prints to it ends only at the deadline.
  std::error_code error;
  fs::remove_all(directory, error);
  if (!fs::create_directory(directory, error)) return false;
  return ::mkfifo((directory / "fifo").c_str(), 0600) == 0;
}

// One Fuzzer runs every case in the same directory with one environment, built once. check
// generates, vets, runs and counts a case, and on a fault shrinks it, calling run again for each
// attempt.
class Fuzzer {
 public:
  Fuzzer(Settings settings, fs::path directory)
      : settings_(std::move(settings)),
        directory_(std::move(directory)),
        environment_(childEnvironment()) {}

  // Every run, shrink retries included, starts from an emptied directory, so files an earlier run
  // left cannot change this one. A directory that cannot be prepared ends the whole fuzzer with
  // status 2 instead of counting as a fault.
  argument_fuzz::Outcome run(const argument_fuzz::Case& c) {
    if (!freshDirectory(directory_)) {
      std::cerr << "argument_fuzz: cannot prepare " << directory_ << '\n';
      std::exit(2);
    }
    return argument_fuzz::runProgram(settings_.bin + "/" + c.program, c.args, directory_.string(),
                                     environment_, settings_.deadline);
  }

  // Runs the case of `seed`; false when it failed, after telling how.
  bool check(std::uint64_t seed) {
    const argument_fuzz::Case c = argument_fuzz::generate(seed);
    // A harmful case counts as a failure but never runs, so it appears in no status count.
    if (!argument_fuzz::harmless(c)) {
      std::cerr << "argument_fuzz: seed " << seed << " made a case that could act outside its "
                << "directory; not run: " << argument_fuzz::shellWords(c.program, c.args) << '\n';
      return false;
    }
    const argument_fuzz::Outcome outcome = run(c);
    if (settings_.show) {
      std::cout << seed << ": " << argument_fuzz::shellWords(c.program, c.args) << "\n  status "
                << outcome.status << (outcome.signalled ? " (signal)" : "")
                << (outcome.timedOut ? " (killed at the deadline)" : "") << ": "
                << argument_fuzz::shellWords("", {outcome.err.substr(0, 400)}) << '\n';
    }
    // A timeout takes precedence over a signal. The map orders keys as text, so "10" is listed
    // before "2" in the summary.
    ++byStatus_[outcome.timedOut    ? "hung"
                : outcome.signalled ? "signal"
                                    : std::to_string(outcome.status)];
    const auto fault = argument_fuzz::fault(outcome, c.screen);
    if (!fault) return true;
    const std::string kind(argument_fuzz::faultKind(*fault));
    // The predicate says yes only for the same kind of fault, so shrinking cannot drift onto a
    // different failure.
    const auto shrunk = argument_fuzz::shrink(c.args, [&](const std::vector<std::string>& args) {
      const auto again = argument_fuzz::fault(run({c.program, args}), c.screen);
      return again && argument_fuzz::faultKind(*again) == kind;
    });
    // One more run of the shrunk list shows its standard error; both printed errors are cut at 400
    // bytes.
    const argument_fuzz::Outcome last = run({c.program, shrunk, c.screen});
    std::cerr << "FAIL seed " << seed << ": " << c.program << " " << *fault << '\n'
              << "  replay:    argument_fuzz --seed " << seed << " --runs 1\n"
              << "  arguments: " << c.args.size() << ", shrunk to " << shrunk.size() << ":\n"
              << "    " << argument_fuzz::shellWords(c.program, shrunk) << '\n'
              << "  standard error of the shrunk case: "
              << argument_fuzz::shellWords("", {last.err.substr(0, 400)}) << '\n';
    return false;
  }

  const std::map<std::string, int>& byStatus() const { return byStatus_; }

 private:
  Settings settings_;
  fs::path directory_;
  std::vector<std::string> environment_;
  std::map<std::string, int> byStatus_;
};

}  // namespace

int main(int argc, char** argv) {
  const auto settings = readSettings(argc, argv);
  if (!settings) {
    std::cerr << kUsage;
    return 2;
  }
  // mkdtemp replaces the six X's in place with unique characters, so pattern then names the new
  // directory; its "run" subdirectory is remade by every run.
  std::string pattern = (fs::temp_directory_path() / "argument-fuzz.XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::cerr << "argument_fuzz: cannot make a temporary folder\n";
    return 2;
  }
  const fs::path base = pattern;
  Fuzzer fuzzer(*settings, base / "run");

  const Clock::time_point start = Clock::now();
  // Without --minutes, stop equals start, but it is consulted only when minutes is set.
  const auto stop = start + std::chrono::minutes(settings->minutes.value_or(0));
  std::uint64_t runs = 0;
  int failures = 0;
  while (failures < kMostFailuresTold) {
    if (settings->runs && runs >= *settings->runs) break;
    if (settings->minutes && Clock::now() >= stop) break;
    // Case k gets seed S + k, as the usage text promises, so each failure is replayed by its own
    // seed alone.
    if (!fuzzer.check(settings->seed + runs)) ++failures;
    ++runs;
  }
  std::error_code ignored;
  fs::remove_all(base, ignored);

  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // The last seed is seed + runs - 1; with --runs 0 the range collapses to the first seed alone.
  std::cout << "argument_fuzz: " << runs << " runs, seeds " << settings->seed << " to "
            << settings->seed + runs - (runs > 0 ? 1 : 0) << ", " << seconds << " s, " << failures
            << " failed; ended by status:";
  for (const auto& [status, count] : fuzzer.byStatus()) std::cout << " " << status << " x" << count;
  std::cout << '\n';
  if (failures > 0) {
    std::cerr << "argument_fuzz: replay a failure with --seed S --runs 1 (S as told above)\n";
    return 1;
  }
  return 0;
}
