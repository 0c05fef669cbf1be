#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where the amortization report goes: to the system spooler when one is
// installed, and otherwise to a text file in the current directory, so a user
// without a printer still gets the report and is told where it is.
//
// A target is written the way platform::makePrinter reads it: a file or device
// path ("/dev/usb/lp0", "report.txt"), or "|command" to pipe the report into a
// command ("|lp -d office").
//
// Precedence, strongest first: the --printer option, the CALC_PRINTER
// environment variable, then the default. An empty value counts as not given,
// so `CALC_PRINTER= nestcalc` still prints somewhere sensible.
//
// Example:
//   const std::string target = printerTargetFromEnvironment(options.printer);
//   auto printer = platform::makePrinter(target);

inline constexpr std::string_view kSpoolerTarget = "|lp";
inline constexpr std::string_view kReportFileName = "amortization-report.txt";
inline constexpr const char* kPrinterVariable = "CALC_PRINTER";

// "|lp" when the spooler is installed, else the report file.
std::string defaultPrinterTarget(bool spoolerInstalled);

// Whether `name` is an executable regular file in one of the directories of
// `searchPath` (a PATH value, directories separated by ':'). Empty entries,
// which would mean the current directory, are skipped: the current directory
// must never decide which program receives the report. A null or empty path
// finds nothing.
bool executableOnPath(std::string_view name, const char* searchPath);

// The target by precedence, without touching the environment (for tests).
// `environmentValue` is the CALC_PRINTER text or null when unset.
std::string choosePrinterTarget(std::optional<std::string_view> option,
                                const char* environmentValue, bool spoolerInstalled);

// The target for this run: the option, else CALC_PRINTER, else "|lp" when an
// `lp` executable is on PATH, else the report file. The mains call this once
// at start and keep the result for the whole run.
std::string printerTargetFromEnvironment(std::optional<std::string_view> option = std::nullopt);

// Whether the arguments (argv[0] skipped) ask for the full-screen program:
// none at all, or only "--printer TARGET" or "--printer=TARGET". Every other
// argument list belongs to the command line, "--printer --help" too, so that
// help wins there as everywhere, and so does a TARGET that looks like an
// option ("--printer --json"), which the command line refuses. `printer`
// receives the target when one was given.
// Example: {"nestcalc", "--printer", "|lp -d office"} -> true, printer "|lp -d office".
bool wantsScreenProgram(int argc, const char* const* argv, std::optional<std::string>& printer);

}  // namespace platform
