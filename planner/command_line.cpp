#include "planner/command_line.hpp"

#include "cli/command_options.hpp"

namespace planner {

std::optional<int> parseCommandLine(std::span<const std::string> args, std::ostream& out,
                                    std::ostream& err) {
  CLI::App app(
      "The Canadian mortgage planner: a mortgage with extra payments, yearly and one-off lump "
      "sums and renewals at new rates, asked on a full screen, and what the prepayments save.",
      "nestplan");
  cli::addVersionFlag(app, "NESTPLAN");
  // `nestplan --printer TARGET` alone opens the planner before this parse (see the main);
  // the option is named here so that a missing TARGET is told as such.
  app.add_option("--printer")
      ->type_name("TARGET")
      ->description("where the plan's printed report goes: a file or device path, or |command");
  cli::HelpPage page;
  page.usage = {{"nestplan [--printer TARGET]",
                 "the full-screen planner; the plan's printed report goes to TARGET, else as "
                 "CALC_PRINTER says"},
                {"nestplan --help | --version", ""}};
  page.environment = {{"CALC_PRINTER",
                       "where the planner prints the plan's report: a file or device path (a PDF "
                       "when it ends in .pdf), or |command to pipe it into a command; --printer "
                       "takes precedence (default: |lp when lp is installed, else "
                       "amortization-report.txt)"}};
  for (cli::HelpEntry& entry : cli::sharedEnvironment("the screens")) {
    page.environment.push_back(entry);
  }
  page.exitStatuses = cli::exitStatuses(
      "today's date could not be had (DAYCHECK_TODAY is not a date), or the keyboard input "
      "ended");
  page.examples = {{"nestplan", "plan a mortgage on the screen"},
                   {"nestcalc --principal 600000 --rate 4.39 --years 25 --period B "
                    "--yearly-lump 10000 --renew 5:5.25",
                    "the same plan on the command line of the mortgage calculator"}};
  cli::useHelpPage(app, std::move(page));
  return cli::parseArguments(app, args, out, err);
}

}  // namespace planner
