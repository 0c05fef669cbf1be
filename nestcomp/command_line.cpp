/*
 * Runs the payment comparison from options rather than screens. CLI11 parses the options into
 * RawOptions, with a validator holding each one to its own range. compute then checks what spans
 * several options and fills Figures with the inputs, the user's own payment, its balance and the
 * grid. Every refusal, whether from CLI11 or from compute, ends the run with status 2 and one line
 * on the error stream.
 */
#include "nestcomp/command_line.hpp"

#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "comparison/grid.hpp"
#include "core/fixed_decimal.hpp"
#include "core/payment.hpp"
#include "nestcalc/option_text.hpp"

namespace nestcomp {

namespace {

using nestcalc::alignedLine;
using nestcalc::decimalRange;
using nestcalc::groupThousands;
using nestcalc::lowerCase;
using nestcalc::parseArguments;
using nestcalc::parseScaled;
using nlohmann::ordered_json;

// Kept in step with the project version in the top CMakeLists.txt.
constexpr std::string_view kVersion = "1.0.0";

// Each range text serves twice: in its option's validator and in compute's message for a missing
// option, so both refusals describe the same range.
constexpr std::string_view kPrincipalRange = "whole dollars from 1 to 9,999,999";
constexpr std::string_view kRateRange = "a rate from 5.000 to 30.000 with at most 3 decimals";
constexpr std::string_view kYearsRange = "a whole number of years from 1 to 99";
constexpr std::string_view kPeriodRange = "one of W, B, M or S (either case)";
constexpr std::string_view kDollarStepRange = "whole dollars from 1 to 99,999";
// The multiple is tested on the thousandths value: 99.875 scales to 99875, which is 799 times 125,
// and two integer digits allow no higher multiple.
constexpr std::string_view kRateStepRange = "a multiple of 0.125 from 0.125 to 99.875";

// The options as typed; each is checked by its validator while CLI11 parses.
struct RawOptions {
  // An empty string means the option was not given, because the validators refuse empty text:
  // parseScaled finds no digit in it.
  std::string principal;
  std::string rate;
  std::string years;
  std::string period;
  std::string balanceAfter;
  std::string dollarStep;
  std::string rateStep;
  bool json = false;
};

// Only single-character text reaches parsePaymentPeriod, so 'WW' or an empty string is refused
// here.
std::optional<core::PaymentPeriod> periodOption(const std::string& text) {
  if (text.size() != 1) return std::nullopt;
  return core::parsePaymentPeriod(text[0]);
}

// Everything one run prints: the inputs, the user's own mortgage and the grid.
struct Figures {
  comparison::ComparisonInputs inputs;
  comparison::OnePayment own;     // the user's calculated payment
  comparison::GridMoney balance;  // the user's own balance after N, with cents
  comparison::ComparisonGrid grid;
};

// Amounts and rates go out as their exact decimal strings, not as JSON numbers; cells[j] holds one
// payment and balance per entry of columns, for the rate in rows[j].
ordered_json toJson(const Figures& f, const ComparisonProfile& profile) {
  const comparison::ComparisonInputs& in = f.inputs;
  ordered_json json;
  json["program"] = profile.program;
  json["principal"] = std::to_string(in.principal);
  json["rate"] = in.rate.toString();
  json["years"] = in.years;
  json["period"] = std::string(1, static_cast<char>(in.period));
  json["balance_after"] = in.balanceCount;
  json["dollar_step"] = std::to_string(in.dollarStep);
  json["rate_step"] = in.rateStep.toString();
  json["total_payments"] = f.own.totalPayments;
  json["calculated_payment"] = f.own.payment.toString();
  json["balance"] = f.balance.toString();
  ordered_json columns = ordered_json::array();
  for (const auto& principal : f.grid.columns) columns.push_back(principal.toString());
  json["columns"] = std::move(columns);
  ordered_json rows = ordered_json::array();
  for (const auto& row : f.grid.rows) {
    rows.push_back({{"rate", row.rate.toString()}, {"in_use", row.inUse}});
  }
  json["rows"] = std::move(rows);
  ordered_json cells = ordered_json::array();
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
// line of payments and a line of balances, in 79 columns. A rate not in use
// leaves its label blank, as the screen does. A figure wider than its column
// of 10 widens its line rather than losing digits.
void printGrid(std::ostream& out, const comparison::ComparisonGrid& grid, int n) {
  constexpr std::size_t kLabel = 9;
  constexpr std::size_t kCell = 10;
  // Right-aligns a figure in 10 columns; a figure of 10 or more characters gets one leading space
  // instead, so 12,345,678.90 takes 14 columns.
  const auto cell = [&](const std::string& text) {
    return text.size() < kCell ? std::string(kCell - text.size(), ' ') + text : " " + text;
  };
  out << "Payment and balance after " << n << " payments\n";
  std::string principals(kLabel, ' ');
  for (const auto& principal : grid.columns) {
    principals += cell(groupThousands(principal.toString()));
  }
  out << principals << '\n';
  for (std::size_t j = 0; j < grid.rows.size(); ++j) {
    const comparison::GridRow& row = grid.rows[j];
    // A rate not in use gets an empty label; a rate in use carries its mark() after the rate text.
    std::string label = row.inUse ? row.rate.toString() + row.mark() : "";
    // The label is right-aligned in 8 columns and followed by a space, so the first cell starts
    // under the first principal: a 6-character label gets 2 spaces before it.
    std::string payments = std::string(kLabel - 1 - label.size(), ' ') + label + ' ';
    std::string balances(kLabel, ' ');
    for (const auto& c : grid.cells[j]) {
      payments += cell(groupThousands(c.payment.toString()));
      balances += cell(groupThousands(c.balance.toString()));
    }
    out << payments << '\n' << balances << '\n';
  }
}

void printText(std::ostream& out, const Figures& f, const ComparisonProfile& profile) {
  const comparison::ComparisonInputs& in = f.inputs;
  out << profile.program << "  " << profile.title << '\n';
  alignedLine(out, "Principal", groupThousands(std::to_string(in.principal)));
  alignedLine(out, "Annual interest rate %", in.rate.toString());
  alignedLine(out, "Amortization years", std::to_string(in.years));
  std::string word(core::periodWord(in.period));
  // Trailing spaces are cut so the word ends flush with the figures above; a word of spaces only
  // becomes empty, because npos plus one is 0.
  word.erase(word.find_last_not_of(' ') + 1);
  alignedLine(out, "Payment period", word);
  alignedLine(out, "Total payments", std::to_string(f.own.totalPayments));
  alignedLine(out, "Calculated payment", groupThousands(f.own.payment.toString()));
  alignedLine(out, "Balance after " + std::to_string(in.balanceCount) + " payments",
              groupThousands(f.balance.toString()));
  alignedLine(out, "Dollar difference", groupThousands(std::to_string(in.dollarStep)));
  alignedLine(out, "Interest difference", in.rateStep.toString());
  out << '\n';
  printGrid(out, f.grid, in.balanceCount);
}

// The checks between options, after each one has passed its own range: the
// number of payments depends on the years and the period. Empty when all
// pass, else the one line to print.
std::optional<std::string> compute(const RawOptions& raw, const ComparisonProfile& profile,
                                   Figures& f) {
  // None of these options is marked required for CLI11, so a missing one is found here, the first
  // in this order, with its range text.
  const auto required = [](std::string_view name, std::string_view range) {
    return std::string(name) + " is required: " + std::string(range);
  };
  if (raw.principal.empty()) return required("--principal", kPrincipalRange);
  if (raw.rate.empty()) return required("--rate", kRateRange);
  if (raw.years.empty()) return required("--years", kYearsRange);
  if (profile.asksPaymentPeriod && raw.period.empty()) return required("--period", kPeriodRange);
  if (raw.dollarStep.empty()) return required("--dollar-step", kDollarStepRange);
  if (raw.rateStep.empty()) return required("--rate-step", kRateStepRange);

  comparison::ComparisonInputs& in = f.inputs;
  // Each dereference holds because the non-empty text already passed a validator with the same
  // integer and fraction digits; change both sides together. Example: --rate 6.5 gives 6500
  // thousandths.
  in.principal = *parseScaled(raw.principal, 7, 0);
  in.rate = core::Rate::fromScaled(*parseScaled(raw.rate, 2, 3));
  in.years = static_cast<int>(*parseScaled(raw.years, 2, 0));
  in.period = profile.asksPaymentPeriod ? *periodOption(raw.period) : core::PaymentPeriod::Monthly;
  // Only 12 compoundings a year mean monthly; any other count is taken as semi-annual.
  in.compounding =
      profile.compoundingPerYear == 12 ? core::Compounding::Monthly : core::Compounding::SemiAnnual;
  in.dollarStep = *parseScaled(raw.dollarStep, 5, 0);
  in.rateStep = core::Rate::fromScaled(*parseScaled(raw.rateStep, 2, 3));

  // The own payment is computed before --balance-after is judged, because its totalPayments is the
  // upper limit.
  f.own = comparison::paymentOfOne(in.principal, in.rate, in.years, in.period, in.compounding);
  if (!raw.balanceAfter.empty()) {
    const int n = static_cast<int>(*parseScaled(raw.balanceAfter, 4, 0));
    // The validator let through up to 9999; here the limit tightens, so with 300 total payments
    // 300 is accepted and 301 refused.
    if (n > f.own.totalPayments) {
      return "--balance-after: '" + raw.balanceAfter +
             "' is not accepted: a number of payments from 0 to " +
             std::to_string(f.own.totalPayments);
    }
    in.balanceCount = n;
  }
  // The user's own balance after in.balanceCount payments, from the calculated payment and its
  // period rate factor.
  f.balance = comparison::balanceAfter(comparison::GridMoney::cut(in.principal), f.own.payment,
                                       f.own.factors.periodRateFactor, in.balanceCount);
  // Built from the finished inputs, balanceCount included, which printGrid names in its heading.
  f.grid = comparison::buildComparisonGrid(in);
  return std::nullopt;
}

}  // namespace

int runCommandLine(std::span<const std::string> args, const ComparisonProfile& profile,
                   std::ostream& out, std::ostream& err) {
  // This name is CLI11's app name, which parseArguments puts before its refusals, and it also
  // prefixes compute's refusals below.
  const std::string name = lowerCase(profile.program);
  CLI::App app(std::string(profile.title) +
                   ": payments and balances of seven principals by nine rates around your "
                   "own, without the screens.",
               name);
  // --version prints the program and kVersion, then ends with status 0 through parseArguments.
  app.set_version_flag("--version", std::string(profile.program) + " " + std::string(kVersion));

  RawOptions raw;
  app.add_option("--principal", raw.principal, "the amount borrowed, in whole dollars")
      ->type_name("DOLLARS")
      ->check(decimalRange(7, 0, 1, 9'999'999, std::string(kPrincipalRange)));
  app.add_option("--rate", raw.rate, "the annual interest rate in percent")
      ->type_name("PERCENT")
      ->check(decimalRange(2, 3, 5'000, 30'000, std::string(kRateRange)));
  app.add_option("--years", raw.years, "the amortization period in years")
      ->type_name("YEARS")
      ->check(decimalRange(2, 0, 1, 99, std::string(kYearsRange)));
  // Without this option registered, a --period on the command line is refused by CLI11 as an
  // unexpected argument.
  if (profile.asksPaymentPeriod) {
    app.add_option("--period", raw.period,
                   "the payment period: (W)eekly, (B)i-weekly, (M)onthly, (S)emi-monthly")
        ->type_name("LETTER")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
              if (periodOption(text)) return {};
              return "'" + text + "' is not accepted: " + std::string(kPeriodRange);
            },
            std::string(kPeriodRange)));
  }
  app.add_option("--balance-after", raw.balanceAfter,
                 "the balances are those after this many payments (default 0)")
      ->type_name("N")
      ->check(decimalRange(4, 0, 0, 9'999, "a number of payments from 0 to the total payments"));
  app.add_option("--dollar-step", raw.dollarStep, "the difference between neighbouring principals")
      ->type_name("DOLLARS")
      ->check(decimalRange(5, 0, 1, 99'999, std::string(kDollarStepRange)));
  app.add_option("--rate-step", raw.rateStep, "the difference between neighbouring rates")
      ->type_name("PERCENT")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            const auto step = parseScaled(text, 2, 3);
            // The thousandths must be positive and a multiple of 125: 0.375 gives 375 and passes,
            // while 0.1 gives 100 and 0 gives 0, and both are refused.
            if (step && *step > 0 && *step % 125 == 0) return {};
            return "'" + text + "' is not accepted: " + std::string(kRateStepRange);
          },
          std::string(kRateStepRange)));
  app.add_flag("--json", raw.json, "print one JSON object instead of a table");

  // Returns here after --help, --version or a refusal; otherwise every option given is within its
  // range.
  if (const auto status = parseArguments(app, args, out, err)) return *status;

  Figures figures;
  if (const auto refusal = compute(raw, profile, figures)) {
    err << name << ": " << *refusal << '\n';
    return 2;
  }
  if (raw.json) {
    out << toJson(figures, profile).dump(2) << '\n';
  } else {
    printText(out, figures, profile);
  }
  return 0;
}

// argv[0] is dropped; with no further arguments, compute reports --principal as required.
int runCommandLine(int argc, char** argv, const ComparisonProfile& profile) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return runCommandLine(args, profile, std::cout, std::cerr);
}

}  // namespace nestcomp
