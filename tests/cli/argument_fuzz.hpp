#pragma once

// Hostile argument lists for the command lines of the five programs, what a
// run of one must look like, and the shrinking of a list that fails. The
// pure half of the argument fuzzer: nothing here starts a process, so the
// generator, the check and the shrinking are tested on their own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace argument_fuzz {

// One generated run: a program of the suite and its arguments.
// Example: {"nestcalc", {"--principal", "0.01", "--rate", "nan"}}
struct Case {
  std::string program;            // the executable's name, one of programNames()
  std::vector<std::string> args;  // without the program's name
  bool screen = false;  // the arguments ask for the full screen, which has no terminal here
};

// The programs the generator knows, in the order of its table.
std::vector<std::string_view> programNames();

// The case of one seed: the same seed always gives the same case. It draws
// the program, then either no arguments, only --printer (both the full
// screen), or the program's options with values from valid ones, ones at and
// just past their limits, and hostile ones (empty, huge, negative, NaN,
// invalid UTF-8, control characters, option-like), repeated options, every
// plan option at its limits, and printer targets from harmlessPrinterTargets.
Case generate(std::uint64_t seed);

// The printer targets a case may name: files and devices a run can only
// write inside its own working directory (or /dev/null, /dev/full), and
// commands that read nothing but their input. A pipe target is never made of
// generated text.
const std::vector<std::string>& harmlessPrinterTargets();

// Whether every argument of `c`, whichever option CLI11 takes it for, is
// harmless as a printer target: a command only from harmlessPrinterTargets,
// a path absolute only for /dev/null or /dev/full, and never through "../".
// The fuzzer refuses to run a case that is not.
bool harmless(const Case& c);

// How a run ended, as the fuzzer saw it.
struct Outcome {
  bool timedOut = false;   // killed at the deadline
  bool signalled = false;  // ended by a signal (status holds its number)
  bool straggler = false;  // the program ended but left a process holding standard error
  int status = 0;          // the exit status, or the signal's number
  std::string err;         // standard error, at most kErrorBytesKept of it
};

inline constexpr std::size_t kErrorBytesKept = 64 * 1024;
inline constexpr std::size_t kLongestErrorLine = 2000;

// What is wrong with a run, or nothing when it ended as every run must: by
// itself, with status 0 and nothing on standard error, or status 1 or 2 and
// one line there of valid UTF-8 without control characters, short even when
// it quotes a huge value. A run of the full screen without a terminal must
// end at once with status 2, saying so. The text names the fault's kind
// first, so a shrunk case can be checked for the same kind ("signal", ...).
std::optional<std::string> fault(const Outcome& outcome, bool screen = false);

// The kind of a fault: its first word.
std::string_view faultKind(std::string_view fault);

// Drops arguments from `args`, halves by halves and then one by one, as long
// as `fails` still says yes; then halves each long argument while it still
// does. `fails` is asked at most `attempts` times.
// Example: with fails = "holds both 'a' and 'b'", {"x", "a", "y", "b"} -> {"a", "b"}.
std::vector<std::string> shrink(std::vector<std::string> args,
                                const std::function<bool(const std::vector<std::string>&)>& fails,
                                int attempts = 300);

// The arguments as a bash command line after `program`, each in $'...' with
// escapes, so the case can be pasted into a shell; an argument longer than
// 200 bytes is shown by its start and its length.
std::string shellWords(const std::string& program, const std::vector<std::string>& args);

}  // namespace argument_fuzz
