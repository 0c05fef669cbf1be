/*
 * Runs a calculator without the screens. It parses the command line with CLI11 into raw option
 * texts, works out the figures, and either prints them as aligned text or one JSON object, or
 * hands them to the schedule command. runCommandLine registers the options and parses them.
 * compute then checks options against one another and fills a Figures record. A plan given a
 * schedule option without --schedule or --report gets only its payoff dates. Any other use of the
 * schedule options goes to runScheduleCommand, which prints for itself. The profile decides the
 * program name, whether --period exists, which payment option applies and whether the
 * suggested-payment fields appear.
 */
#include "calculator_cli/command_line.hpp"

#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "calculator_cli/plan_command.hpp"
#include "calculator_cli/schedule_command.hpp"
#include "cli/command_options.hpp"
#include "cli/standard_output.hpp"
#include "dates/day_check.hpp"
#include "decimal/edit_mask.hpp"
#include "decimal/fixed_decimal.hpp"
#include "finance/balance.hpp"
#include "finance/payment.hpp"
#include "finance/plan.hpp"
#include "schedule/plan_schedule.hpp"
#include "text/ascii.hpp"

namespace calculator_cli {

namespace {

using cli::alignedLine;
using decimal::groupedText;
using nlohmann::ordered_json;
using text::lowerCase;

// The calculators take the principal with its cents.
constexpr const cli::PrincipalOption& kPrincipal = kAmountPrincipal;

// The same choice is used when adding --payment and when reading it, so the option registered and
// the rule applied to it always agree.
const PaymentOption& paymentOption(const calculator::CalculatorProfile& profile) {
  return profile.offersSuggestedPayment ? kMortgagePayment : kLoanPayment;
}

// The options as typed; checked by their validators while CLI11 parses.
struct RawOptions {
  // The terms, the payment and the balance count stay as typed text here; they become numbers only
  // in compute.
  cli::TermText terms;
  PaymentText payment;
  cli::CountText balanceAfter;
  bool json = false;
  PlanOptions plan;
};

// A refusal found after parsing, when one option is checked against
// another: the one line to print.
struct Refusal {
  std::string message;
};

// The figures of one run, ready to print in either form.
struct Figures {
  finance::MortgageTerms terms;
  finance::PaymentResults payments;
  std::optional<int> balanceAfter;                               // N, when asked for
  finance::BalanceSummary balance;                               // valid when balanceAfter is set
  finance::PaymentKind kind = finance::PaymentKind::Calculated;  // what paymentInUse is
  std::optional<finance::PlanInput> plan;                        // with any planning option
  finance::PlanSummary summary;                                  // valid with a plan
  // Filled only by planPayoffDate; in every other run it keeps its default.
  PlanPayoffDates payoffDates;                                   // with a plan and --start
};

// Used for the rate and the factors, in the text output and in JSON. Money amounts in the text
// output go through groupedText instead.
template <class Decimal>
std::string text(const Decimal& value) {
  return value.toString();
}

// An absent value becomes JSON null, so the key is still present and a reader need not test for
// it.
template <class Decimal>
ordered_json optionalText(const std::optional<Decimal>& value) {
  return value ? ordered_json(value->toString()) : ordered_json(nullptr);
}

ordered_json optionalNumber(const std::optional<int>& value) {
  return value ? ordered_json(*value) : ordered_json(nullptr);
}

// ordered_json keeps insertion order, so the keys come out in the order written here.
ordered_json toJson(const Figures& f, const calculator::CalculatorProfile& profile) {
  const finance::PaymentResults& p = f.payments;
  ordered_json json;
  json["program"] = profile.program;
  json["principal"] = text(f.terms.principal);
  json["rate"] = text(f.terms.rate);
  json["years"] = f.terms.years;
  // The period enumerator's value, cast to char, becomes a one-character string.
  json["period"] = std::string(1, static_cast<char>(f.terms.period));
  json["total_payments"] = p.totalPayments;
  json["annual_rate_fraction"] = text(p.annualRateFraction);
  json["period_rate_factor"] = text(p.periodRateFactor);
  // The monthly and suggested-payment keys appear only for a profile that offers a suggested
  // payment; there they are null when absent.
  if (profile.offersSuggestedPayment)
    json["monthly_rate_factor"] = optionalText(p.monthlyRateFactor);
  json["annuity_divisor"] = text(p.annuityDivisor);
  json["calculated_payment"] = text(p.calculatedPayment);
  if (profile.offersSuggestedPayment) {
    json["monthly_payment"] = optionalText(p.monthlyPayment);
    json["suggested_payment"] = optionalText(p.suggestedPayment);
  }
  json["minimum_payment"] = text(p.minimumPayment);
  json["payment_in_use"] = text(p.paymentInUse);
  // The balance object is present only when --balance-after was given.
  if (f.balanceAfter) {
    const finance::BalanceSummary& b = f.balance;
    ordered_json balance;
    balance["after"] = *f.balanceAfter;
    balance["count"] = b.count;
    balance["balance"] = text(b.balance);
    balance["principal_paid"] = text(b.principalPaid);
    balance["interest_paid"] = text(b.interestPaid);
    balance["years"] = optionalNumber(b.years);
    balance["months"] = optionalNumber(b.months);
    balance["total_paid"] = optionalText(b.totalPaid);
    balance["total_interest"] = optionalText(b.totalInterest);
    balance["payoff_count"] = optionalNumber(b.payoffCount);
    balance["never_repaid"] = b.neverRepaid;
    json["balance"] = std::move(balance);
  }
  if (f.plan) json["plan"] = planJson(f.summary, f.payoffDates);
  return json;
}

// An absent amount prints "never repaid" rather than a figure.
template <class Decimal>
std::string optionalAmount(const std::optional<Decimal>& value) {
  return value ? groupedText(*value) : "never repaid";
}

std::string optionalCount(const std::optional<int>& value) {
  return value ? std::to_string(*value) : "never repaid";
}

// The answers first, in the order a person asks: the terms, the payments,
// the balance after N and the plan; the factors the payment was worked out
// from come last, for whoever checks the arithmetic.
void printText(std::ostream& out, const Figures& f, const calculator::CalculatorProfile& profile) {
  const finance::PaymentResults& p = f.payments;
  out << profile.program << "  " << profile.title << '\n';
  alignedLine(out, "Principal", groupedText(f.terms.principal));
  alignedLine(out, "Annual interest rate %", text(f.terms.rate));
  alignedLine(out, "Amortization years", std::to_string(f.terms.years));
  // Trailing blanks are trimmed from the period word, for example "Monthly  " becomes "Monthly".
  // An all-blank word gives npos, and npos + 1 is 0, so the whole word is erased.
  std::string word(p.periodWord);
  word.erase(word.find_last_not_of(' ') + 1);
  alignedLine(out, "Payment period", word);
  alignedLine(out, "Total payments", std::to_string(p.totalPayments));
  alignedLine(out, "Calculated payment", groupedText(p.calculatedPayment));
  // These two lines appear only when the payment results carry the value.
  if (p.monthlyPayment) alignedLine(out, "Monthly payment", groupedText(*p.monthlyPayment));
  if (p.suggestedPayment) alignedLine(out, "Suggested payment", groupedText(*p.suggestedPayment));
  alignedLine(out, "Minimum payment", groupedText(p.minimumPayment));
  alignedLine(out, "Payment in use", groupedText(p.paymentInUse));
  if (f.balanceAfter) {
    const finance::BalanceSummary& b = f.balance;
    alignedLine(out, "Balance after " + std::to_string(b.count) + " payments",
                groupedText(b.balance));
    alignedLine(out, "Principal paid", groupedText(b.principalPaid));
    alignedLine(out, "Interest paid", groupedText(b.interestPaid));
    alignedLine(out, "Payoff years", optionalCount(b.years));
    alignedLine(out, "Payoff months", optionalCount(b.months));
    alignedLine(out, "Payments to pay off", optionalCount(b.payoffCount));
    alignedLine(out, "Total paid", optionalAmount(b.totalPaid));
    alignedLine(out, "Total interest", optionalAmount(b.totalInterest));
  }
  if (f.plan) printPlanText(out, f.summary, f.payoffDates, profile.compounding);
  // The factors come after the balance and the plan, whatever else was printed.
  out << "Factors of the calculation\n";
  alignedLine(out, "  Annual rate fraction", text(p.annualRateFraction));
  alignedLine(out, "  Period rate factor", text(p.periodRateFactor));
  if (p.monthlyRateFactor) alignedLine(out, "  Monthly rate factor", text(*p.monthlyRateFactor));
  alignedLine(out, "  Annuity divisor", text(p.annuityDivisor));
}

// The checks between options, after each one has passed its own range:
// the number of payments depends on the years and the period, and an
// entered payment on the minimum payment.
std::optional<Refusal> compute(const RawOptions& raw, const calculator::CalculatorProfile& profile,
                               Figures& f) {
  // Each step returns the first refusal it finds. The order matters: the payments need the terms,
  // --payment is checked against the calculated minimum, and --balance-after is limited by
  // totalPayments.
  if (auto missing = cli::readTerms(raw.terms, kPrincipal, profile.asksPaymentPeriod, f.terms)) {
    return Refusal{*missing};
  }
  f.payments = finance::calculatePayments(f.terms, profile.compounding);

  // --payment, or without it what Enter on the payment entry gives.
  if (auto refusal = readPayment(raw.payment, paymentOption(profile), f.payments, f.kind)) {
    return Refusal{*refusal};
  }
  if (auto refusal =
          cli::readBalanceAfter(raw.balanceAfter, f.payments.totalPayments, f.balanceAfter)) {
    return Refusal{*refusal};
  }
  // The plan is read only when a planning option was given. It needs the payments and the kind of
  // payment in use, so it comes after readPayment.
  if (raw.plan.given()) {
    finance::PlanInput plan;
    if (auto refusal = readPlan(raw.plan, f.terms, profile.compounding, f.payments, f.kind, plan)) {
      return Refusal{*refusal};
    }
    f.plan = std::move(plan);
    f.summary = finance::summarizePlan(*f.plan);
    // A plan whose summary reports a stall is refused. The message is built from the options as
    // typed, the payment and the terms included.
    if (const auto stall = f.summary.stall()) {
      return Refusal{stallRefusal(*stall, raw.plan, raw.payment.text,
                                  termsAsGiven(raw.terms, profile.asksPaymentPeriod))};
    }
  }
  // The balance is worked out last because with a plan it comes from f.plan. Without a plan it
  // follows from the principal, the period rate factor and the payment in use.
  if (f.balanceAfter) {
    // In a plan the balance is the plan's own, prepayments and renewals included.
    f.balance = f.plan ? finance::planBalanceAfter(*f.plan, *f.balanceAfter)
                       : finance::calculateBalance(f.terms.principal, f.payments.periodRateFactor,
                                                   f.payments.paymentInUse, f.terms.period,
                                                   *f.balanceAfter);
  }
  return std::nullopt;
}

// A plan given --start alone: the date of its last payment. Empty when
// that went well; otherwise the one line to print.
std::optional<Refusal> planPayoffDate(const ScheduleOptions& options, Figures& f) {
  // With no rows to show, --count has nothing to limit, so it is refused here.
  if (!options.count.empty()) return Refusal{"--count goes with --schedule or --report"};
  dates::DayCheck dateRoutine;
  dates::FirstPayment first;
  if (auto refusal = checkStartOption(options.start, f.terms, dateRoutine, first)) {
    return Refusal{*refusal};
  }
  // Both payoff dates count from the same first payment: one uses the plan's payoff count, the
  // other the count without prepayments.
  f.payoffDates.plan =
      schedule::payoffDate(first, f.terms.period, f.summary.plan.payoffCount, dateRoutine);
  f.payoffDates.withoutPrepayments = schedule::payoffDate(
      first, f.terms.period, f.summary.withoutPrepayments.payoffCount, dateRoutine);
  return std::nullopt;
}

// The sections of --help around the options. The usage names the terms
// once, as TERMS, so that each mode's form fits on a line or two.
cli::HelpPage helpPage(const calculator::CalculatorProfile& profile, const std::string& name) {
  // The usage and the example name --period only when the profile asks for a payment period.
  const std::string terms = profile.asksPaymentPeriod
                                ? "--principal AMOUNT --rate PERCENT --years YEARS --period PERIOD"
                                : "--principal AMOUNT --rate PERCENT --years YEARS";
  const std::string example = name + " --principal 250000 --rate 5.25 --years 25" +
                              (profile.asksPaymentPeriod ? " --period M" : "");
  cli::HelpPage page;
  page.usage = {
      {name + " [--printer TARGET]",
       "the full-screen calculator; a printed report goes to TARGET, else as CALC_PRINTER says"},
      {name + " TERMS [--payment PAYMENT] [--balance-after N] [--json]",
       "the payments, and the balance and totals after N payments, as aligned text or as one "
       "JSON object"},
      {name + " TERMS [--payment PAYMENT] --schedule --start MM/DD/YYYY [--count K] "
              "(--json [--balance-after N] | --csv)",
       "the amortization schedule row by row, inside the JSON object or as CSV"},
      {name + " TERMS [--payment PAYMENT] --report --start MM/DD/YYYY [--count K] "
              "[--heading TEXT] [--printer TARGET]",
       "the printed amortization report, on standard output unless --printer names a target"},
      {name + " TERMS [--payment PAYMENT] PLAN [--start MM/DD/YYYY] [--balance-after N] [--json]",
       "a plan: PLAN is any of --extra, --lump, --yearly-lump and --renew; the payoff, the "
       "renewals and what the prepayments save; with --schedule or --report its rows"},
      {name + " --help | --version", ""},
  };
  page.notes = "TERMS is " + terms + ": outside the screens, each of them is required.";
  page.environment = {{"CALC_PRINTER",
                       "where the screens print the report: a file or device path, or |command "
                       "to pipe it into a command; --printer takes precedence (default: |lp "
                       "when lp is installed, else amortization-report.txt)"}};
  // The shared entries are appended after CALC_PRINTER, so it stays first in the environment
  // section.
  for (cli::HelpEntry& entry : cli::sharedEnvironment("the screens and the report's heading"))
    page.environment.push_back(entry);
  page.exitStatuses = cli::exitStatuses(
      "standard output or the report's target could not be written, today's date could not "
      "be had (DAYCHECK_TODAY is not a date), or the screens' keyboard input ended");
  page.examples = {
      {example, "the payments, as aligned text"},
      {example + " --balance-after 60 --json",
       "the figures and the balance after 60 payments, as one JSON object"},
      {example + " --schedule --start 01/15/2027 --csv > schedule.csv",
       "every payment of the schedule, as CSV in a file"},
      {example + " --renew 5:4.750 --yearly-lump 10000 --json",
       "a plan: renewed after 5 years at 4.750 %, 10,000.00 more each year, and what that saves"},
  };
  return page;
}

}  // namespace

int runCommandLine(std::span<const std::string> args, const calculator::CalculatorProfile& profile,
                   std::ostream& out, std::ostream& err, const schedule::PrinterFactory& printers) {
  // The lower-cased program name is the CLI11 app name and also the name used in refusals.
  const std::string name = lowerCase(profile.program);
  CLI::App app(std::string(profile.title) +
                   ": the payment, the balance after N payments "
                   "and the payoff, without the screens.",
               name);
  cli::addVersionFlag(app, profile.program);

  RawOptions raw;
  cli::addTermOptions(app, raw.terms, kPrincipal, profile.asksPaymentPeriod);
  addPaymentOption(app, raw.payment, paymentOption(profile));
  cli::addBalanceAfterOption(app, raw.balanceAfter,
                             "show the balance and totals after this many payments");
  app.add_flag("--json", raw.json, "print one JSON object instead of text");
  ScheduleOptions scheduleOptions;
  addScheduleOptions(app, scheduleOptions);
  addPlanOptions(app, raw.plan);
  cli::useHelpPage(app, helpPage(profile, name));

  // A returned status ends the run there, before any figures are worked out.
  if (const auto status = cli::parseArguments(app, args, out, err)) return *status;

  Figures figures;
  if (const auto refusal = compute(raw, profile, figures)) {
    return cli::refuse(err, name, refusal->message);
  }
  // A plan without --schedule or --report, but with schedule options, only gets its payoff dates
  // and then falls through to the normal print. Any other use of the schedule options returns the
  // schedule command's own status.
  const bool rows = scheduleOptions.schedule || scheduleOptions.report;
  if (figures.plan && !rows && scheduleOptions.given()) {
    if (const auto refusal = planPayoffDate(scheduleOptions, figures)) {
      return cli::refuse(err, name, refusal->message);
    }
  } else if (scheduleOptions.given()) {
    // The JSON object is built only with --json. The plan pointer is null when no plan was given.
    return runScheduleCommand(figures.terms, figures.payments, scheduleOptions, profile,
                              raw.json ? std::optional(toJson(figures, profile)) : std::nullopt,
                              out, err, printers, figures.plan ? &*figures.plan : nullptr);
  }
  // Reached with no schedule options, or for a plan whose payoff dates were just worked out.
  if (raw.json) {
    out << toJson(figures, profile).dump(2) << '\n';
  } else {
    printText(out, figures, profile);
  }
  return 0;
}

// argv[0], the program's own name, is skipped. Errors go to std::cerr, while standard output is
// passed in by cli::runWithStandardOutput.
int runCommandLine(int argc, char** argv, const calculator::CalculatorProfile& profile,
                   const schedule::PrinterFactory& printers) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return cli::runWithStandardOutput(lowerCase(profile.program), [&](std::ostream& out) {
    return runCommandLine(args, profile, out, std::cerr, printers);
  });
}

}  // namespace calculator_cli
