#include "menu/command_line.hpp"

#include "cli/command_options.hpp"

namespace menu {

std::optional<int> parseCommandLine(std::span<const std::string> args, MenuOptions& options,
                                    std::ostream& out, std::ostream& err) {
  CLI::App app(
      "The main menu of the Canadian mortgage and loan calculators: starts nestcalc, debtcalc, "
      "nestcomp and debtcomp in this terminal and comes back when they end.",
      "calcmenu");
  cli::addVersionFlag(app, "CALCMENU");
  cli::useReadableHelp(app);
  std::string printer;
  CLI::Option* printerOption =
      app.add_option("--printer", printer,
                     "where the calculators' printed reports go: a file or device path, or "
                     "|command to pipe them into")
          ->type_name("TARGET");
  if (const auto status = cli::parseArguments(app, args, out, err)) return status;
  options.printer.reset();
  if (printerOption->count() > 0) options.printer = printer;
  return std::nullopt;
}

}  // namespace menu
