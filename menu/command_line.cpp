/*
 * Builds the menu's command line with CLI11 and the shared cli helpers: a version flag, one
 * --printer option and a help page of usage, notes, environment, exit statuses and examples. It
 * then parses and copies the result into MenuOptions. Help, version and refusals come back as the
 * status from cli::parseArguments, and in those cases options is not touched.
 */
#include "menu/command_line.hpp"

#include "cli/command_options.hpp"

namespace menu {

std::optional<int> parseCommandLine(std::span<const std::string> args, MenuOptions& options,
                                    std::ostream& out, std::ostream& err) {
  CLI::App app(
      "The main menu of the Canadian mortgage and loan calculators: starts nestcalc, debtcalc, "
      "nestcomp, debtcomp and nestplan in this terminal and comes back when they end.",
      "calcmenu");
  cli::addVersionFlag(app, "CALCMENU");
  // Parsed into a local string and copied only when given, since an empty string is also a target
  // the user can give.
  std::string printer;
  CLI::Option* printerOption =
      app.add_option("--printer", printer,
                     "where the calculators' printed reports go: a file or device path, or "
                     "|command to pipe them into")
          ->type_name("TARGET");
  cli::HelpPage page;
  page.usage = {{"calcmenu [--printer TARGET]",
                 "the menu of the five programs; each starts in this terminal and comes back "
                 "to the menu when it ends"},
                {"calcmenu --help | --version", ""}};
  page.notes =
      "Each calculator also has a command line of its own, without the menu or the screens: "
      "it prints its figures as text or JSON (the schedule also as CSV, the report also as a "
      "PDF) and takes rates from 1 % to 30 %, below the screens' 5 %. On it nestcalc and "
      "debtcalc also plan a real mortgage or loan: extra payments (--extra), lump sums "
      "(--lump, --yearly-lump) and renewals at new rates (--renew), with when it is paid off "
      "and what the prepayments save (nestplan asks for the same plan on a form). See "
      "nestcalc --help, or man nestcalc.";
  page.environment = {{"CALC_PRINTER",
                       "where the calculators print their reports when --printer is not given: "
                       "a file or device path, or |command"}};
  // The shared entries are appended after CALC_PRINTER, so it stays the first variable listed.
  for (cli::HelpEntry& entry : cli::sharedEnvironment("the menu and the programs it starts")) {
    page.environment.push_back(entry);
  }
  page.exitStatuses = cli::exitStatuses(
      "today's date could not be had (DAYCHECK_TODAY is not a date), or the "
      "keyboard input ended; how a program started from the menu ended is "
      "told on the menu's last line, never in its status");
  page.examples = {{"calcmenu", "the menu; a calculator's report goes to the spooler or a file"},
                   {"calcmenu --printer report.pdf", "the calculators' reports go to report.pdf"},
                   {"nestcalc --principal 600000 --rate 4.39 --years 25 --period biweekly "
                    "--renew 5:5.25 --yearly-lump 10000",
                    "without the menu: a mortgage renewed after 5 years at 5.25 %, with 10,000 "
                    "more paid each year, and when it is paid off"}};
  cli::useHelpPage(app, std::move(page));
  // A returned status means the menu should not open; options is left as it was.
  if (const auto status = cli::parseArguments(app, args, out, err)) return status;
  // Reset first, so a MenuOptions filled by an earlier parse keeps no printer; count() rather than
  // emptiness decides, so --printer "" yields an empty target and no option yields none.
  options.printer.reset();
  if (printerOption->count() > 0) options.printer = printer;
  return std::nullopt;
}

}  // namespace menu
