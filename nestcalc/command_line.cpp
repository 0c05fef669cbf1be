/*
 * Runs a calculator without its screens: CLI11 reads each option as raw text, and a validator
 * checks that option's own format and range while parsing. compute then checks the options against
 * one another and fills Figures with the terms, the payment results and, when asked for, a balance
 * summary; a refusal here prints one line and gives status 2. The CalculatorProfile decides
 * whether --period exists, whether a suggested payment is offered and which compounding applies.
 * When schedule options are given the run goes to runScheduleCommand; otherwise the figures are
 * printed as aligned text or as one JSON object.
 */
#include "nestcalc/command_line.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/balance.hpp"
#include "core/fixed_decimal.hpp"
#include "core/payment.hpp"
#include "nestcalc/option_text.hpp"
#include "nestcalc/schedule_command.hpp"

namespace nestcalc {

namespace {

using nlohmann::ordered_json;

// Kept in step with the project version in the top CMakeLists.txt.
constexpr std::string_view kVersion = "1.0.0";

// The range texts serve both the validators' messages and the "is required" refusals, so both use
// the same wording.
constexpr std::string_view kPrincipalRange =
    "an amount from 0.01 to 9,999,999.99 with at most 2 decimals";
constexpr std::string_view kRateRange = "a rate from 5.000 to 30.000 with at most 3 decimals";
constexpr std::string_view kYearsRange = "a whole number of years from 1 to 99";
constexpr std::string_view kPeriodRange = "one of W, B, M or S (either case)";
constexpr std::string_view kLoanPaymentRange =
    "an amount from 0.00 to 9,999,999.99 with at most 2 decimals, or 'calculated'";
constexpr std::string_view kMortgagePaymentRange =
    "an amount from 0.00 to 9,999,999.99 with at most 2 decimals, 'suggested' or 'calculated'";

// The options as typed; checked by their validators while CLI11 parses.
struct RawOptions {
  // An empty string means the option was not given. A non-empty one has already passed its
  // validator, which is what lets compute dereference parseScaled without checking.
  std::string principal;
  std::string rate;
  std::string years;
  std::string period;
  std::string payment;
  std::string balanceAfter;
  bool json = false;
};

// A refusal found after parsing, when one option is checked against
// another: the one line to print.
struct Refusal {
  // Printed after the program name and a colon, with exit status 2.
  std::string message;
};

// Anything other than exactly one character, such as "" or "MM", is refused before the letter is
// parsed.
std::optional<core::PaymentPeriod> periodOption(const std::string& text) {
  if (text.size() != 1) return std::nullopt;
  return core::parsePaymentPeriod(text[0]);
}

// The word is compared in lower case, so "Calculated" passes; "suggested" is accepted only when
// the profile offers a suggested payment.
bool isPaymentWord(const std::string& text, bool offersSuggested) {
  const std::string word = lowerCase(text);
  return word == "calculated" || (offersSuggested && word == "suggested");
}

// The figures of one run, ready to print in either form.
struct Figures {
  core::MortgageTerms terms;
  core::PaymentResults payments;
  std::optional<int> balanceAfter;  // N, when asked for
  // Left default-constructed when no balance was asked for; both printers look at balanceAfter
  // before reading it.
  core::BalanceSummary balance;     // valid when balanceAfter is set
};

// Gives the plain toString form with no thousands grouping, so the JSON keeps values that can be
// parsed back; the text output uses amount instead.
template <class Decimal>
std::string text(const Decimal& value) {
  return value.toString();
}

// A missing value becomes JSON null instead of being left out, so the key is always present.
template <class Decimal>
ordered_json optionalText(const std::optional<Decimal>& value) {
  return value ? ordered_json(value->toString()) : ordered_json(nullptr);
}

ordered_json optionalNumber(const std::optional<int>& value) {
  return value ? ordered_json(*value) : ordered_json(nullptr);
}

// ordered_json keeps the keys in insertion order. The monthly factor, the monthly payment and the
// suggested payment appear only for profiles that offer a suggested payment, and the balance
// object only when --balance-after was given.
ordered_json toJson(const Figures& f, const CalculatorProfile& profile) {
  const core::PaymentResults& p = f.payments;
  ordered_json json;
  json["program"] = profile.program;
  json["principal"] = text(f.terms.principal);
  json["rate"] = text(f.terms.rate);
  json["years"] = f.terms.years;
  // The period is written as the single character its enum value casts to.
  json["period"] = std::string(1, static_cast<char>(f.terms.period));
  json["total_payments"] = p.totalPayments;
  json["annual_rate_fraction"] = text(p.annualRateFraction);
  json["period_rate_factor"] = text(p.periodRateFactor);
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
  if (f.balanceAfter) {
    const core::BalanceSummary& b = f.balance;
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
  return json;
}

// The text output groups thousands; the JSON output does not.
template <class Decimal>
std::string amount(const Decimal& value) {
  return groupThousands(value.toString());
}

// A missing total means the loan is never repaid at the payment in use, and that phrase is printed
// instead of an amount.
template <class Decimal>
std::string optionalAmount(const std::optional<Decimal>& value) {
  return value ? amount(*value) : "never repaid";
}

std::string optionalCount(const std::optional<int>& value) {
  return value ? std::to_string(*value) : "never repaid";
}

void printText(std::ostream& out, const Figures& f, const CalculatorProfile& profile) {
  const core::PaymentResults& p = f.payments;
  out << profile.program << "  " << profile.title << '\n';
  alignedLine(out, "Principal", amount(f.terms.principal));
  alignedLine(out, "Annual interest rate %", text(f.terms.rate));
  alignedLine(out, "Amortization years", std::to_string(f.terms.years));
  std::string word(p.periodWord);
  // periodWord may carry trailing spaces, which are trimmed here; if it were all spaces, npos + 1
  // wraps to 0 and the whole word is erased.
  word.erase(word.find_last_not_of(' ') + 1);
  alignedLine(out, "Payment period", word);
  alignedLine(out, "Total payments", std::to_string(p.totalPayments));
  alignedLine(out, "Annual rate fraction", text(p.annualRateFraction));
  alignedLine(out, "Period rate factor", text(p.periodRateFactor));
  // Optional results are printed only when present, so the number of lines varies with the
  // profile.
  if (p.monthlyRateFactor) alignedLine(out, "Monthly rate factor", text(*p.monthlyRateFactor));
  alignedLine(out, "Annuity divisor", text(p.annuityDivisor));
  alignedLine(out, "Calculated payment", amount(p.calculatedPayment));
  if (p.monthlyPayment) alignedLine(out, "Monthly payment", amount(*p.monthlyPayment));
  if (p.suggestedPayment) alignedLine(out, "Suggested payment", amount(*p.suggestedPayment));
  alignedLine(out, "Minimum payment", amount(p.minimumPayment));
  alignedLine(out, "Payment in use", amount(p.paymentInUse));
  if (f.balanceAfter) {
    const core::BalanceSummary& b = f.balance;
    // The label carries the count, e.g. "Balance after 60 payments".
    alignedLine(out, "Balance after " + std::to_string(b.count) + " payments", amount(b.balance));
    alignedLine(out, "Principal paid", amount(b.principalPaid));
    alignedLine(out, "Interest paid", amount(b.interestPaid));
    alignedLine(out, "Payoff years", optionalCount(b.years));
    alignedLine(out, "Payoff months", optionalCount(b.months));
    alignedLine(out, "Payments to pay off", optionalCount(b.payoffCount));
    alignedLine(out, "Total paid", optionalAmount(b.totalPaid));
    alignedLine(out, "Total interest", optionalAmount(b.totalInterest));
  }
}

// The checks between options, after each one has passed its own range:
// the number of payments depends on the years and the period, and an
// entered payment on the minimum payment.
std::optional<Refusal> compute(const RawOptions& raw, const CalculatorProfile& profile,
                               Figures& f) {
  // Missing options are checked in a fixed order and only the first is reported; --period is
  // required only when the profile registers it.
  const auto required = [](std::string_view name, std::string_view range) {
    return Refusal{std::string(name) + " is required: " + std::string(range)};
  };
  if (raw.principal.empty()) return required("--principal", kPrincipalRange);
  if (raw.rate.empty()) return required("--rate", kRateRange);
  if (raw.years.empty()) return required("--years", kYearsRange);
  if (profile.asksPaymentPeriod && raw.period.empty()) return required("--period", kPeriodRange);

  // A scale of 2 gives hundredths, so "150000.50" becomes 15000050; the dereferences rest on the
  // validators having already accepted this text.
  f.terms.principal = core::Money::fromScaled(*parseScaled(raw.principal, 7, 2));
  f.terms.rate = core::Rate::fromScaled(*parseScaled(raw.rate, 2, 3));
  // A scale of 0 gives whole years, from 1 to 99.
  f.terms.years = static_cast<int>(*parseScaled(raw.years, 2, 0));
  // Profiles without --period always use monthly payments.
  f.terms.period =
      profile.asksPaymentPeriod ? *periodOption(raw.period) : core::PaymentPeriod::Monthly;
  // A compounding of 12 per year means Monthly; any other value means SemiAnnual.
  const core::Compounding compounding =
      profile.compoundingPerYear == 12 ? core::Compounding::Monthly : core::Compounding::SemiAnnual;
  f.payments = core::calculatePayments(f.terms, compounding);

  // What Enter on the payment entry gives when --payment is not named.
  std::string payment = raw.payment;
  // With no --payment, the default matches the screen's: the suggested payment when the profile
  // offers one, the calculated payment otherwise.
  if (payment.empty()) payment = profile.offersSuggestedPayment ? "suggested" : "calculated";
  const std::string word = lowerCase(payment);
  // "calculated" skips the acceptance check; any other word or amount, including 0, goes through
  // acceptEnteredPayment.
  if (word != "calculated") {
    // The suggested payment goes through the same check as a typed one, as
    // it does when the screen's pre-filled entry is accepted.
    const auto entered = word == "suggested" ? *f.payments.suggestedPayment
                                             : core::Money::fromScaled(*parseScaled(payment, 7, 2));
    if (!core::acceptEnteredPayment(f.payments, entered)) {
      return Refusal{"--payment: '" + payment + "' is not accepted: below the minimum payment " +
                     f.payments.minimumPayment.toString() +
                     " (the first period's interest); 0 means the calculated payment"};
    }
  }

  // The validator only bounds N to 0 to 9,999, because the real upper limit, the total number of
  // payments, is known only here: if that total is 300, then 300 is accepted and 301 is refused.
  if (!raw.balanceAfter.empty()) {
    const int n = static_cast<int>(*parseScaled(raw.balanceAfter, 4, 0));
    if (n > f.payments.totalPayments) {
      return Refusal{"--balance-after: '" + raw.balanceAfter +
                     "' is not accepted: a number of payments from 0 to " +
                     std::to_string(f.payments.totalPayments)};
    }
    f.balanceAfter = n;
    // The balance uses the payment in use as settled above, not the payment that was typed.
    f.balance = core::calculateBalance(f.terms.principal, f.payments.periodRateFactor,
                                       f.payments.paymentInUse, f.terms.period, n);
  }
  return std::nullopt;
}

}  // namespace

int runCommandLine(std::span<const std::string> args, const CalculatorProfile& profile,
                   std::ostream& out, std::ostream& err) {
  // The lower-cased program name is the CLI11 app name and the prefix of every refusal line.
  const std::string name = lowerCase(profile.program);
  CLI::App app(std::string(profile.title) +
                   ": the payment, the balance after N payments "
                   "and the payoff, without the screens.",
               name);
  app.set_version_flag("--version", std::string(profile.program) + " " + std::string(kVersion));

  RawOptions raw;
  app.add_option("--principal", raw.principal, "the amount borrowed")
      ->type_name("AMOUNT")
      ->check(decimalRange(7, 2, 1, 999'999'999, std::string(kPrincipalRange)));
  app.add_option("--rate", raw.rate, "the annual interest rate in percent")
      ->type_name("PERCENT")
      ->check(decimalRange(2, 3, 5'000, 30'000, std::string(kRateRange)));
  app.add_option("--years", raw.years, "the amortization period in years")
      ->type_name("YEARS")
      ->check(decimalRange(2, 0, 1, 99, std::string(kYearsRange)));
  // For profiles that do not ask for a period, --period is never registered, so CLI11 treats it as
  // an unknown option.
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
  const bool offersSuggested = profile.offersSuggestedPayment;
  // The range text depends on the profile, so that a loan calculator never mentions 'suggested'.
  const std::string paymentRange(offersSuggested ? kMortgagePaymentRange : kLoanPaymentRange);
  app.add_option("--payment", raw.payment,
                 offersSuggested ? "the payment in use (default: the suggested payment)"
                                 : "the payment in use (default: the calculated payment)")
      ->type_name("PAYMENT")
      ->check(CLI::Validator(
          [=](std::string& text) -> std::string {
            // A decimal is accepted here from 0.00 upwards; whether it covers the minimum payment
            // is checked later, in compute.
            if (isPaymentWord(text, offersSuggested) || parseScaled(text, 7, 2)) return {};
            return "'" + text + "' is not accepted: " + paymentRange;
          },
          paymentRange));
  app.add_option("--balance-after", raw.balanceAfter,
                 "show the balance and totals after this many payments")
      ->type_name("N")
      ->check(decimalRange(4, 0, 0, 9'999, "a number of payments from 0 to the total payments"));
  app.add_flag("--json", raw.json, "print one JSON object instead of text");
  ScheduleOptions scheduleOptions;
  // The schedule options share this parser, so they are checked in the same pass as the options
  // above.
  addScheduleOptions(app, scheduleOptions);

  // A status coming back means parsing has already ended the run, for example with an error, help
  // or the version, and that status is returned as it is.
  if (const auto status = parseArguments(app, args, out, err)) return *status;

  Figures figures;
  if (const auto refusal = compute(raw, profile, figures)) {
    err << name << ": " << refusal->message << '\n';
    return 2;
  }
  // Schedule output takes precedence over the summary; with --json, the summary object is passed
  // along to it.
  if (scheduleOptions.given()) {
    return runScheduleCommand(figures.terms, figures.payments, scheduleOptions, profile,
                              raw.json ? std::optional(toJson(figures, profile)) : std::nullopt,
                              out, err);
  }
  if (raw.json) {
    out << toJson(figures, profile).dump(2) << '\n';
  } else {
    printText(out, figures, profile);
  }
  return 0;
}

int runCommandLine(int argc, char** argv, const CalculatorProfile& profile) {
  // argv[0] is skipped, so args holds only the options.
  std::vector<std::string> args(argv + 1, argv + argc);
  return runCommandLine(args, profile, std::cout, std::cerr);
}

}  // namespace nestcalc
