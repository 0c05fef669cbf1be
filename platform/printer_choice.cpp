/*
 * Decides where the report goes and whether the arguments open the full-screen program.
 * printerTargetFromEnvironment reads CALC_PRINTER and PATH and passes them to choosePrinterTarget.
 * choosePrinterTarget applies the precedence and falls back to defaultPrinterTarget.
 * executableOnPath is asked only when neither the option nor the variable gives a target.
 * wantsScreenProgram reads argv alone and fills in the printer option it finds.
 */
#include "platform/printer_choice.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "cli/command_options.hpp"

namespace platform {

std::string defaultPrinterTarget(bool spoolerInstalled) {
  return std::string(spoolerInstalled ? kSpoolerTarget : kReportFileName);
}

bool executableOnPath(std::string_view name, const char* searchPath) {
  if (searchPath == nullptr || name.empty() || name.find('/') != std::string_view::npos) {
    return false;
  }
  std::string_view rest(searchPath);
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    // Without a further colon, the last entry was taken and rest empties, which ends the loop.
    // Example: "/a::/b" yields "/a", "", "/b", and the empty one is skipped.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (dir.empty()) continue;
    std::string candidate(dir);
    candidate += '/';
    candidate += name;
    struct stat info {};
    // S_ISREG turns away a directory named like the program, and access checks the execute
    // permission.
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return true;
    }
  }
  return false;
}

std::string choosePrinterTarget(std::optional<std::string_view> option,
                                const char* environmentValue, bool spoolerInstalled) {
  if (option && !option->empty()) return std::string(*option);
  if (environmentValue != nullptr && *environmentValue != '\0') return environmentValue;
  return defaultPrinterTarget(spoolerInstalled);
}

std::string printerTargetFromEnvironment(std::optional<std::string_view> option) {
  const char* configured = std::getenv(kPrinterVariable);
  const bool needDefault =
      !(option && !option->empty()) && (configured == nullptr || *configured == '\0');
  // PATH is searched only when the default is needed.
  const bool spooler = needDefault && executableOnPath("lp", std::getenv("PATH"));
  return choosePrinterTarget(option, configured, spooler);
}

bool wantsScreenProgram(int argc, const char* const* argv, std::optional<std::string>& printer) {
  printer.reset();
  if (argc <= 1) return true;
  constexpr std::string_view kOption = "--printer";
  const std::string_view first = argv[1];
  // "--printer --json" is a mistake the command line tells, and "--printer
  // --help" asks for help there.
  if (argc == 3 && first == kOption && !cli::looksLikeOption(argv[2])) {
    printer = argv[2];
    return true;
  }
  // The '=' must follow "--printer" directly, so "--printers=x" returns false.
  if (argc == 2 && first.starts_with(kOption) && first.size() > kOption.size() &&
      first[kOption.size()] == '=') {
    printer = std::string(first.substr(kOption.size() + 1));
    return true;
  }
  return false;
}

}  // namespace platform
