/*
 * Parses the command-line form of a comparison program with CLI11, computes the user's own payment
 * and balance and the grid of principals by rates around them, and prints the result as an aligned
 * text table or as one JSON object. runCommandLine registers the options into RawOptions. The step
 * options' validators store their checked values there while CLI11 parses. compute then runs the
 * checks that involve more than one option and fills Figures, which toJson or printText renders.
 * parseArguments must run before compute, because the numeric step values exist only once their
 * validators have run. The argc/argv overload skips argv[0] and writes through
 * cli::runWithStandardOutput.
 */
#include "comparison/command_line.hpp"

#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_options.hpp"
#include "cli/standard_output.hpp"
#include "decimal/edit_mask.hpp"
#include "decimal/fixed_decimal.hpp"
#include "finance/comparison_grid.hpp"
#include "finance/payment.hpp"
#include "finance/terms.hpp"
#include "text/ascii.hpp"

namespace comparison {

namespace {

using cli::alignedLine;
using nlohmann::ordered_json;

// The comparisons take the principal in whole dollars.
constexpr cli::PrincipalOption kPrincipal{
    {finance::kDollarsShape, "whole dollars from 1 to 9,999,999 ($600,000 or 600000)",
     cli::Unit::Money},
    "DOLLARS",
    "the amount borrowed, in whole dollars"};
// Its range text serves both as the validator's refusal and as the missing-option message in
// compute, so the two always name the same limits.
constexpr cli::DecimalShape kDollarStep{finance::kDollarStepShape, "whole dollars from 1 to 99,999",
                                        cli::Unit::Money};
// Its range in figures; whether it is a multiple of 0.125 is the term rule's.
constexpr cli::DecimalShape kRateStep{
    finance::kRateStepShape, "a multiple of 0.125 from 0.125 to 99.875", cli::Unit::Percent};

// The options as typed; each is checked by its validator while CLI11 parses.
struct RawOptions {
  cli::TermText terms;
  cli::CountText balanceAfter;
  std::string dollarStep;
  std::string rateStep;
  // As their checks read them.
  std::int64_t dollarStepValue = 0;
  // Set only when the text passes both the range and finance::isRateStep. If --rate-step is absent
  // it stays default, and compute refuses the run before reading it.
  decimal::Rate rateStepValue;
  // Set by --json; chooses toJson over printText.
  bool json = false;
};

// Everything one run prints: the inputs, the user's own mortgage and the grid.
struct Figures {
  finance::ComparisonInputs inputs;
  finance::OnePayment own;     // the user's calculated payment
  finance::GridMoney balance;  // the user's own balance after N, with cents
  // Built by finance::buildComparisonGrid from inputs alone, so it must be filled after every
  // field of inputs.
  finance::ComparisonGrid grid;
};

// Keys come out in insertion order because ordered_json keeps it, and the tests compare that exact
// order. Money, rates and the principal are strings from toString or to_string, so digits are kept
// as printed rather than turned into floating point. Counts stay JSON numbers.
ordered_json toJson(const Figures& f, const ComparisonProfile& profile) {
  const finance::ComparisonInputs& in = f.inputs;
  ordered_json json;
  json["program"] = profile.program;
  json["principal"] = std::to_string(in.principal);
  json["rate"] = in.rate.toString();
  json["years"] = in.years;
  // The period enum's value cast to char becomes a one-character string.
  json["period"] = std::string(1, static_cast<char>(in.period));
  json["balance_after"] = in.balanceCount;
  json["dollar_step"] = std::to_string(in.dollarStep);
  json["rate_step"] = in.rateStep.toString();
  json["total_payments"] = f.own.totalPayments;
  json["calculated_payment"] = f.own.payment.toString();
  json["balance"] = f.balance.toString();
  ordered_json columns = ordered_json::array();
  // Column principals in grid order, left to right, matching the inner index of cells.
  for (const auto& principal : f.grid.columns) columns.push_back(principal.toString());
  json["columns"] = std::move(columns);
  ordered_json rows = ordered_json::array();
  for (const auto& row : f.grid.rows) {
    // in_use false marks a rate outside the plan range. Its cells still appear in cells, so
    // consumers must check this flag.
    rows.push_back({{"rate", row.rate.toString()}, {"in_use", row.inUse}});
  }
  json["rows"] = std::move(rows);
  ordered_json cells = ordered_json::array();
  // cells[row][column]: one array per rate row, each holding one payment/balance pair per column.
  for (const auto& gridRow : f.grid.cells) {
    ordered_json line = ordered_json::array();
    for (const auto& cell : gridRow) {
      line.push_back({{"payment", cell.payment.toString()}, {"balance", cell.balance.toString()}});
    }
    cells.push_back(std::move(line));
  }
  json["cells"] = std::move(cells);
  return json;
}

// The grid as a table: a line of column principals, then for each rate a
// line of payments and a line of balances, in 79 columns. A rate outside the
// command line's range has no payments: its row says so in words rather than
// showing zeros that would read as figures. A figure wider than its column
// of 10 widens its line rather than losing digits.
void printGrid(std::ostream& out, const finance::ComparisonGrid& grid, int n) {
  // kLabel is the width of the rate label area. kCell is the width of one figure column.
  constexpr std::size_t kLabel = 9;
  constexpr std::size_t kCell = 10;
  // Right-aligns a figure in 10 characters. A figure of 10 or more characters gets a single
  // leading space instead, so the line grows rather than dropping digits. For example,
  // "10,299,996" (10 characters) becomes " 10,299,996", 11 wide.
  const auto cell = [&](const std::string& text) {
    return text.size() < kCell ? std::string(kCell - text.size(), ' ') + text : " " + text;
  };
  out << "Payment and balance after " << n << " payments\n";
  // The principals line starts with 9 blanks so each column sits over its figures below the rate
  // labels.
  std::string principals(kLabel, ' ');
  for (const auto& principal : grid.columns) {
    principals += cell(decimal::groupedText(principal));
  }
  out << principals << '\n';
  // The user's own rate is the middle row and always in use, so an unused
  // row above it lies below the range and one under it above.
  constexpr std::size_t kOwnRow = finance::ComparisonGrid::kRows / 2;
  const finance::RateRange& range = finance::kPlanRateRange;
  for (std::size_t j = 0; j < grid.rows.size(); ++j) {
    const finance::GridRow& row = grid.rows[j];
    // A row outside the range prints one line of words and no balance line, so it takes one line
    // where an in-use row takes two.
    if (!row.inUse) {
      out << std::string(kLabel, ' ')
          << (j < kOwnRow ? "a rate below " + range.lowest.toString()
                          : "a rate above " + range.highest.toString())
          << " %: no payments\n";
      continue;
    }
    // The rate is padded on the left to 8 characters and followed by a space. For example,
    // "6.000%" (6 characters) gets two leading blanks and gives "  6.000% ", as in the tests'
    // table.
    const std::string label = row.rate.toString() + row.mark();
    std::string payments = std::string(kLabel - 1 - label.size(), ' ') + label + ' ';
    std::string balances(kLabel, ' ');
    // Payments and balances are built side by side so column k of both lines belongs to the same
    // principal.
    for (const auto& c : grid.cells[j]) {
      payments += cell(decimal::groupedText(c.payment));
      balances += cell(decimal::groupedText(c.balance));
    }
    out << payments << '\n' << balances << '\n';
  }
}

// Prints the program and title line, the inputs and the user's own results as aligned label/value
// lines, a blank line, then the grid.
void printText(std::ostream& out, const Figures& f, const ComparisonProfile& profile) {
  const finance::ComparisonInputs& in = f.inputs;
  out << profile.program << "  " << profile.title << '\n';
  alignedLine(out, "Principal", decimal::groupedText(in.principal));
  alignedLine(out, "Annual interest rate %", in.rate.toString());
  alignedLine(out, "Amortization years", std::to_string(in.years));
  // periodWord's text may end in blanks. They are trimmed so the word itself lands at the right
  // edge of the aligned line. If the word is all blanks, find_last_not_of gives npos, npos + 1
  // wraps to 0, and the whole string is erased.
  std::string word(finance::periodWord(in.period));
  word.erase(word.find_last_not_of(' ') + 1);
  alignedLine(out, "Payment period", word);
  alignedLine(out, "Total payments", std::to_string(f.own.totalPayments));
  alignedLine(out, "Calculated payment", decimal::groupedText(f.own.payment));
  // The label carries the count, e.g. "Balance after 6 payments".
  alignedLine(out, "Balance after " + std::to_string(in.balanceCount) + " payments",
              decimal::groupedText(f.balance));
  alignedLine(out, "Dollar difference", decimal::groupedText(in.dollarStep));
  alignedLine(out, "Interest difference", in.rateStep.toString());
  out << '\n';
  printGrid(out, f.grid, in.balanceCount);
}

// The checks between options, after each one has passed its own range: the
// number of payments depends on the years and the period. Empty when all
// pass, else the one line to print.
std::optional<std::string> compute(const RawOptions& raw, const ComparisonProfile& profile,
                                   Figures& f) {
  finance::MortgageTerms terms;
  // The terms are read first, so a missing or bad term is reported before a missing step.
  if (auto missing = cli::readTerms(raw.terms, kPrincipal, profile.asksPaymentPeriod, terms)) {
    return missing;
  }
  // An absent step leaves its text empty. The refusal names the option and its accepted range,
  // giving "--dollar-step is required: " followed by the range.
  if (raw.dollarStep.empty()) return cli::missingOption("--dollar-step", kDollarStep.range);
  if (raw.rateStep.empty()) return cli::missingOption("--rate-step", kRateStep.range);

  finance::ComparisonInputs& in = f.inputs;
  // scaled() divided by 100 gives whole dollars. The principal's shape admits only whole dollars
  // (100000.50 is refused), so the division drops nothing.
  in.principal = terms.principal.scaled() / 100;  // whole dollars
  in.rate = terms.rate;
  in.years = terms.years;
  in.period = terms.period;
  in.compounding = profile.compounding;
  in.dollarStep = raw.dollarStepValue;
  in.rateStep = raw.rateStepValue;
  // The rate range is always the plan's range, whatever the profile.
  in.rateRange = finance::kPlanRateRange;

  // The payment is computed before the balance count is read, because readBalanceAfter bounds the
  // count by totalPayments. For example, 25 years monthly gives 300, so 301 is refused.
  f.own = finance::paymentOfOne(in.principal, in.rate, in.years, in.period, in.compounding);
  std::optional<int> count;
  if (auto refusal = cli::readBalanceAfter(raw.balanceAfter, f.own.totalPayments, count)) {
    return refusal;
  }
  // With no --balance-after the count is 0, and the balance then equals the principal.
  in.balanceCount = count.value_or(0);
  // The balance keeps cents (e.g. 93991.67 for 100,000 at 10% after 60 monthly payments), while
  // the grid's cells hold whole dollars.
  f.balance = finance::balanceAfter(finance::GridMoney::cut(in.principal), f.own.payment,
                                    f.own.factors.periodRateFactor, in.balanceCount);
  f.grid = finance::buildComparisonGrid(in);
  return std::nullopt;
}

// The sections of --help around the options.
cli::HelpPage helpPage(const ComparisonProfile& profile, const std::string& name) {
  // The terms that usage lists; --period is named only for profiles that ask for the payment
  // period.
  const std::string terms = profile.asksPaymentPeriod
                                ? "--principal DOLLARS --rate PERCENT --years YEARS --period PERIOD"
                                : "--principal DOLLARS --rate PERCENT --years YEARS";
  const std::string example = name + " --principal 250000 --rate 5.25 --years 25" +
                              (profile.asksPaymentPeriod ? " --period M" : "") +
                              " --dollar-step 10000 --rate-step 0.25";
  cli::HelpPage page;
  // Three usage forms: the bare name for the screens, the scriptable grid, and help/version.
  page.usage = {
      {name, "the full-screen comparison"},
      {name + " TERMS --dollar-step DOLLARS --rate-step PERCENT [--balance-after N] [--json]",
       "the grid of seven principals by nine rates around your own, as a table or as one JSON "
       "object"},
      {name + " --help | --version", ""},
  };
  // States that the terms and both steps are required outside the screens, the same rule compute
  // enforces.
  page.notes = "TERMS is " + terms +
               ": outside the screens, each of them is required, and so are --dollar-step "
               "and --rate-step.";
  page.environment = cli::sharedEnvironment("the screens");
  page.exitStatuses = cli::exitStatuses(
      "standard output could not be written, today's date could not be had (DAYCHECK_TODAY "
      "is not a date), or the screens' keyboard input ended");
  page.examples = {
      {example, "the grid's payments and balances at the start, as a table"},
      {example + " --balance-after 60 --json",
       "the grid with the balances after 60 payments, as one JSON object"},
  };
  return page;
}

}  // namespace

// The lowercased program name (e.g. nestcomp) is CLI11's app name and the prefix of refusal lines.
int runCommandLine(std::span<const std::string> args, const ComparisonProfile& profile,
                   std::ostream& out, std::ostream& err) {
  const std::string name = text::lowerCase(profile.program);
  CLI::App app(std::string(profile.title) +
                   ": payments and balances of seven principals by nine rates around your "
                   "own, without the screens.",
               name);
  cli::addVersionFlag(app, profile.program);

  RawOptions raw;
  // Adds the term options in cli::kTermsGroup; whether --period is offered follows the profile.
  cli::addTermOptions(app, raw.terms, kPrincipal, profile.asksPaymentPeriod);
  cli::addBalanceAfterOption(app, raw.balanceAfter,
                             "the balances are those after this many payments (default 0)");
  const std::string terms(cli::kTermsGroup);
  // The validator both checks the range and, through the callback, stores the parsed integer in
  // raw.dollarStepValue.
  cli::markRequired(
      app.add_option("--dollar-step", raw.dollarStep,
                     "the difference between neighbouring principals")
          ->type_name("DOLLARS")
          ->check(cli::decimalRange(kDollarStep,
                                    [&raw](std::int64_t value) { raw.dollarStepValue = value; }))
          ->group(terms));
  cli::markRequired(
      app.add_option("--rate-step", raw.rateStep, "the difference between neighbouring rates")
          ->type_name("PERCENT")
          ->check(cli::acceptedWhen(
              [&raw](const std::string& text) {
                // The range check comes from kRateStep.read. The multiple-of-0.125 rule is
                // finance::isRateStep. Either failing refuses with the same range text.
                const auto step = kRateStep.read(text);
                if (!step || !finance::isRateStep(decimal::Rate::fromScaled(*step))) return false;
                raw.rateStepValue = decimal::Rate::fromScaled(*step);
                return true;
              },
              std::string(kRateStep.range)))
          ->group(terms));
  app.add_flag("--json", raw.json, "print one JSON object instead of a table");
  cli::useHelpPage(app, helpPage(profile, name));

  // A status here ends the run before anything is computed (help, version or a refused option).
  if (const auto status = cli::parseArguments(app, args, out, err)) return *status;

  Figures figures;
  // Refusals from compute reach err through cli::refuse, and nothing is written to out.
  if (const auto refusal = compute(raw, profile, figures)) return cli::refuse(err, name, *refusal);
  if (raw.json) {
    // Indented by 2 and ended with a newline.
    out << toJson(figures, profile).dump(2) << '\n';
  } else {
    printText(out, figures, profile);
  }
  return 0;
}

int runCommandLine(int argc, char** argv, const ComparisonProfile& profile) {
  // Copies the arguments after argv[0] into strings for the span overload.
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The lambda is the only writer to out. runWithStandardOutput supplies the stream, and its
  // result is the exit status.
  return cli::runWithStandardOutput(text::lowerCase(profile.program), [&](std::ostream& out) {
    return runCommandLine(args, profile, out, std::cerr);
  });
}

}  // namespace comparison
