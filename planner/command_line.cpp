/*
 * Turns the planner's arguments into how it opens: help or version text, a blank planner, or a
 * planner whose answers are filled in from a plan checked by the mortgage calculator's own
 * readers. parseCommandLine builds a CLI11 app whose options write into RawOptions. If parsing
 * succeeds and a plan was typed, readAnswers reads the terms, then the payment, then the plan,
 * each needing what the one before produced. It then refuses lists longer than the screen's, fills
 * the answers, and runs the plan as the screen will, so a plan that stalls is refused here. A
 * refusal leaves the answers blank.
 */
#include "planner/command_line.hpp"

#include <algorithm>

#include "calculator_cli/plan_command.hpp"
#include "cli/command_options.hpp"
#include "finance/plan.hpp"
#include "planner/planner_form.hpp"

namespace planner {

namespace {

// The options as typed; checked by their validators while CLI11 parses.
struct RawOptions {
  cli::TermText terms;
  calculator_cli::PaymentText payment;
  calculator_cli::PlanOptions plan;

  // True when any term, the payment text or a plan option is non-empty; --printer alone leaves it
  // false, and the planner then opens blank.
  bool given() const {
    return !terms.principal.empty() || !terms.rate.empty() || !terms.years.empty() ||
           !terms.period.empty() || !payment.text.empty() || plan.given();
  }
};

// `value` as the zero-padded digit text of a field `width` digits wide.
std::string digitText(int value, std::size_t width) {
  std::string text = std::to_string(value);
  // A value already wider than the field comes back unpadded, since width - min(width, size) is
  // then 0. Example: 12 in a 4-digit field gives "0012", and 25 in a 2-digit field gives "25".
  return std::string(width - std::min(width, text.size()), '0') + text;
}

// The answers of a checked plan, as the questions would hold them typed.
void fillAnswers(const finance::PlanInput& plan, const finance::PaymentResults& payments,
                 PlannerState& s) {
  s.principal = plan.terms.principal.digits();
  s.rate = plan.terms.rate.digits();
  // Each field keeps the width of the answer it replaces, so `s` must start as blank answers; the
  // years take the width of s.years as it stands.
  s.years = digitText(plan.terms.years, s.years.size());
  // The period is stored as the single character of its enum value, so --period B reads back as
  // "B".
  s.period = std::string(1, static_cast<char>(plan.terms.period));
  s.paymentPeriod = plan.terms.period;
  s.payments = payments;
  // The payment entry starts at the suggested payment, as on the screen.
  s.paymentEntry = plan.kind == finance::PaymentKind::Entered
                       ? plan.entered.digits()
                       : payments.suggestedPayment.value_or(payments.calculatedPayment).digits();
  s.extra = plan.extra.digits();
  s.yearlyLump = plan.yearlyLump.digits();
  // Writes the screen's rows by index, which relies on readAnswers having refused more than
  // kListRows entries before calling this.
  for (std::size_t i = 0; i < plan.lumps.size(); ++i) {
    s.lumps[i].after = digitText(plan.lumps[i].payment, s.lumps[i].after.size());
    s.lumps[i].amount = plan.lumps[i].amount.digits();
  }
  for (std::size_t i = 0; i < plan.renewals.size(); ++i) {
    s.renewals[i].year = digitText(plan.renewals[i].afterYears, s.renewals[i].year.size());
    s.renewals[i].rate = plan.renewals[i].rate.digits();
  }
  // Only filled answers set this; blank answers leave it false and the planner opens at its
  // questions.
  s.opensAtResult = true;
}

// The one line refusing more entries than a list of the screen holds.
std::optional<std::string> listRefusal(std::string_view option, std::size_t given,
                                       std::string_view what) {
  // Up to kListRows entries pass and one more is refused. Example: with five rows, six --renew
  // give "--renew is given 6 times: the planner takes 5 renewals at most".
  if (given <= kListRows) return std::nullopt;
  return std::string(option) + " is given " + std::to_string(given) + " times: the planner takes " +
         std::to_string(kListRows) + " " + std::string(what) + " at most";
}

// The plan of the options, checked as the mortgage calculator checks it, and
// then as the screen will run it; empty when `answers` are filled in.
std::optional<std::string> readAnswers(const RawOptions& raw, PlannerState& answers) {
  // The same compounding feeds both the payment calculation and the plan check, so the two agree
  // on every amount.
  constexpr auto kCompounding = finance::Compounding::SemiAnnual;
  finance::MortgageTerms terms;
  if (auto missing = cli::readTerms(raw.terms, calculator_cli::kAmountPrincipal, true, terms)) {
    return missing;
  }
  // The payments of the terms alone; readPayment judges an entered amount against them (for
  // example the first period's interest) and sets the kind.
  finance::PaymentResults payments = finance::calculatePayments(terms, kCompounding);
  finance::PaymentKind kind{};
  if (auto refusal = calculator_cli::readPayment(raw.payment, calculator_cli::kPlannerPayment,
                                                 payments, kind)) {
    return refusal;
  }
  finance::PlanInput plan;
  if (auto refusal =
          calculator_cli::readPlan(raw.plan, terms, kCompounding, payments, kind, plan)) {
    return refusal;
  }
  // These checks come before fillAnswers, which writes into the screen's fixed rows by index.
  if (auto refusal = listRefusal("--lump", plan.lumps.size(), "lump sums")) return refusal;
  if (auto refusal = listRefusal("--renew", plan.renewals.size(), "renewals")) return refusal;
  fillAnswers(plan, payments, answers);
  // The plan the screen runs, so that what opens is a result and never a refusal.
  const finance::PlanSummary summary = finance::summarizePlan(planOf(answers));
  if (const auto stall = summary.stall()) {
    // Back to blank answers, so a plan refused at this late point never opens at its result.
    answers = {};
    return calculator_cli::stallRefusal(*stall, raw.plan, raw.payment.text,
                                        calculator_cli::termsAsGiven(raw.terms, true));
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> parseCommandLine(std::span<const std::string> args, std::ostream& out,
                                    std::ostream& err, PlannerStart& start) {
  CLI::App app(
      "The Canadian mortgage planner: a mortgage with extra payments, yearly and one-off lump "
      "sums and renewals at new rates, asked on a full screen, and what the prepayments save.",
      "nestplan");
  cli::addVersionFlag(app, "NESTPLAN");
  RawOptions raw;
  // `nestplan --printer TARGET` alone opens a blank planner before this parse
  // (see the main); with a plan it is read here.
  std::string printer;
  // Kept as an option pointer so that, after parsing, count() can tell a given --printer from an
  // absent one.
  CLI::Option* printerOption =
      app.add_option("--printer", printer)
          ->type_name("TARGET")
          ->description("where the plan's printed report goes: a file or device path, or |command");
  cli::addTermOptions(app, raw.terms, calculator_cli::kAmountPrincipal, true);
  calculator_cli::addPaymentOption(app, raw.payment, calculator_cli::kPlannerPayment);
  calculator_cli::addPlanOptions(app, raw.plan);

  cli::HelpPage page;
  page.usage = {
      {"nestplan [--printer TARGET]",
       "the full-screen planner, every question blank; the plan's printed report goes to "
       "TARGET, else as CALC_PRINTER says"},
      {"nestplan TERMS [--payment PAYMENT] [--extra AMOUNT] [--yearly-lump AMOUNT] "
       "[--lump K:AMOUNT]... [--renew YEARS:RATE]... [--printer TARGET]",
       "the planner with these answers filled in, open at the plan's result; Up goes back to "
       "the questions, PgUp to a blank plan"},
      {"nestplan --help | --version", ""},
  };
  page.notes =
      "TERMS is --principal AMOUNT --rate PERCENT --years YEARS --period PERIOD: a plan needs "
      "all four, with any other option but --printer. The options, their ranges and their "
      "messages are those of nestcalc; the screen's lists take at most " +
      std::to_string(kListRows) + " lump sums and " + std::to_string(kListRows) +
      " renewals. A plan that cannot run (a payment that never repays, a lump sum past the "
      "last payment) is refused before the screen opens.";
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
                   {"nestplan --principal 600000 --rate 4.39 --years 25 --period B "
                    "--yearly-lump 10000 --renew 5:5.25 --renew 10:4.75",
                    "the planner open at the result of this plan: the payment, each renewal, "
                    "the payoff and what the prepayments save"}};
  cli::useHelpPage(app, std::move(page));
  // A status comes back for --help, --version and arguments CLI11 rejects; otherwise parsing went
  // through.
  if (const auto status = cli::parseArguments(app, args, out, err)) return status;
  // The target is kept whether or not a plan follows it.
  if (printerOption->count() > 0) start.printer = printer;
  if (!raw.given()) return std::nullopt;
  // Only a refusal stops the planner from opening: cli::refuse writes the single line under the
  // name nestplan and gives the status, which the tests expect to be 2.
  if (const auto refusal = readAnswers(raw, start.answers)) {
    return cli::refuse(err, "nestplan", *refusal);
  }
  return std::nullopt;
}

}  // namespace planner
