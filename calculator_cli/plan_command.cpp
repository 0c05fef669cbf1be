/*
 * Adds the payment and prepayment-plan options to a CLI11 command and states a plan's results.
 * Each option's check both validates the typed text and stores the parsed value into PaymentText
 * or PlanOptions. readPayment and readPlan run after parsing and apply only the rules that need
 * the calculated payments or terms, returning a refusal line or nothing. stallRefusal turns a plan
 * that cannot repay into a refusal naming the option to change. planJson and printPlanText take
 * their figures from planFigures, so the two outputs state the same values in the same order.
 */
#include "calculator_cli/plan_command.hpp"

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "calculator_cli/schedule_command.hpp"
#include "cli/command_options.hpp"
#include "dates/day_check.hpp"
#include "decimal/edit_mask.hpp"
#include "finance/terms.hpp"
#include "schedule/plan_report.hpp"
#include "text/ascii.hpp"
#include "text/visible_text.hpp"

namespace calculator_cli {

namespace {

using cli::notAccepted;
using nlohmann::ordered_json;

using cli::kAmountShape;
using decimal::Money;
// Shown when a --lump text cannot be read at all. readPlan gives a narrower range naming the
// actual total once the terms are known.
constexpr std::string_view kLumpRange =
    "K:AMOUNT, a payment number K from 1 to the total payments and an amount from 0.01 to "
    "9,999,999.99 with at most 2 decimals, as in 12:5000";
constexpr std::string_view kRenewRange =
    "YEARS:RATE, whole years below the amortization, each renewal later than the one before, "
    "and a rate from 1.000 to 30.000 with at most 3 decimals, as in 5:4.75";

// K:AMOUNT with K a payment number of the term table's four digits, not 0.
std::optional<finance::LumpSum> parseLump(const std::string& text) {
  // Without a colon there is no pair. K is read as a whole number with no decimals, and its upper
  // bound is checked later against the total payments. "12:5000" gives LumpSum{12, 5000.00}.
  const auto pair = cli::splitPair(text);
  if (!pair) return std::nullopt;
  const auto amount = kAmountShape.read(pair->second);
  const auto k = cli::parseScaled(pair->first, finance::kPaymentCountShape.integerDigits, 0);
  if (!amount || !k || *k < 1) return std::nullopt;
  return finance::LumpSum{static_cast<int>(*k), decimal::Money::fromScaled(*amount)};
}

// YEARS:RATE with whole years of the term table's digits, not 0, and the
// rate of the command line.
std::optional<finance::Renewal> parseRenewal(const std::string& text) {
  // The upper bound on years is left to readPlan, which compares it with the amortization.
  // "5:4.75" gives Renewal{5, 4.750}.
  const auto pair = cli::splitPair(text);
  if (!pair) return std::nullopt;
  const auto years = cli::parseScaled(pair->first, finance::kYearsShape.integerDigits, 0);
  const auto rate = cli::kCommandLineRateShape.read(pair->second);
  if (!years || *years < 1 || !rate) return std::nullopt;
  return finance::Renewal{static_cast<int>(*years), decimal::Rate::fromScaled(*rate)};
}

// A check of a pair option (K:AMOUNT, YEARS:RATE) that tells the commonest
// slip on its own: the first half given without the colon and the second,
// as in "--renew 5 5.25", is "missing :RATE after the years".
CLI::Validator pairCheck(std::function<bool(const std::string&)> accepts, std::string range,
                         std::string secondHalf, std::string firstHalf, std::string example) {
  // A CLI11 check returns an empty string to accept and an error text to refuse; the range is also
  // the check's description.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        if (accepts(text)) return {};
        // A bare whole number without a colon is taken as the first half alone. Both options test
        // that number against the payment-count digits, so "--renew 5" is refused with "missing
        // :RATE after the years, as in 5:4.75".
        const bool firstOnly =
            text.find(':') == std::string::npos && !text.empty() &&
            cli::parseScaled(text, finance::kPaymentCountShape.integerDigits, 0).has_value();
        if (firstOnly) {
          return "'" + text::echoedValue(text) + "' is not accepted: missing :" + secondHalf +
                 " after the " + firstHalf + ", as in " + text::echoedValue(text) + ":" + example;
        }
        // The typed text is echoed escaped, so control bytes cannot act on the terminal.
        return "'" + text::echoedValue(text) + "' is not accepted: " + range;
      },
      range);
}

using schedule::durationWords;

// "May. 11, 2046", the date as the report prints it.
std::optional<std::string> dateWords(const std::optional<std::chrono::year_month_day>& date) {
  // With no date, payoffWords leaves out the ", on ..." part.
  if (!date) return std::nullopt;
  std::string text = dates::dateText(*date);
  const std::size_t doubled = text.find("  ");
  if (doubled != std::string::npos) text.erase(doubled, 1);  // "May.  1" reads "May. 1"
  return text;
}

// "Mortgage-free after 505 payments: 19 years 5 months, on May. 11, 2046": the
// date is that of the last payment.
std::string payoffWords(std::string_view free, const finance::PlanRun& run,
                        const std::optional<std::chrono::year_month_day>& date) {
  // The noun is singular for a payoff of exactly one payment.
  std::string words = std::string(free) + " after " + std::to_string(run.payoffCount) +
                      (run.payoffCount == 1 ? " payment: " : " payments: ") +
                      durationWords(run.time.years, run.time.months);
  if (const auto on = dateWords(date)) words += ", on " + *on;
  return words;
}

// Gives {"years": 19, "months": 5} in that key order; it serves both the payoff times and the time
// saved.
ordered_json timeJson(int years, int months) {
  ordered_json json;
  json["years"] = years;
  json["months"] = months;
  return json;
}

// A figure of a plan that both outputs state on a line of its own: the JSON
// member and the text line come from the one value, so neither output can
// state a figure the other lacks or words it differently.
struct PlanFigure {
  std::string_view key;    // the JSON member: "total_paid"
  std::string_view label;  // the text line's label: "Total paid"
  ordered_json value;      // as JSON states it: "190000.00"
  std::string shown;       // as the text states it: "190,000.00"
};

template <class Decimal>
PlanFigure amountFigure(std::string_view key, std::string_view label, const Decimal& value) {
  return {key, label, value.toString(), decimal::groupedText(value)};
}

// The figures in the order both outputs give them: the plan's totals, the
// plan without the prepayments (each output states its payoff first), and
// what the prepayments save. The payoffs and the renewals are told in words
// and headings of each output's own, around these.
struct PlanFigures {
  std::vector<PlanFigure> plan;
  std::vector<PlanFigure> withoutPrepayments;
  std::vector<PlanFigure> savings;
};

PlanFigures planFigures(const finance::PlanSummary& s) {
  // The without-prepayments label is indented two spaces to sit under its heading in the text. Its
  // "total_interest" key does not clash with the plan's key because planJson puts it in a nested
  // object. Payments saved is a JSON number and time saved a years/months object.
  return {
      .plan = {amountFigure("total_paid", "Total paid", s.plan.totalPaid),
               amountFigure("total_interest", "Total interest", s.plan.totalInterest),
               amountFigure("total_prepaid", "Total prepaid", s.plan.totalPrepaid)},
      .withoutPrepayments = {amountFigure("total_interest", "  Total interest",
                                          s.withoutPrepayments.totalInterest)},
      .savings = {amountFigure("interest_saved", "Interest saved", s.interestSaved),
                  {"payments_saved", "Payments saved", s.paymentsSaved,
                   std::to_string(s.paymentsSaved)},
                  {"time_saved", "Time saved", timeJson(s.yearsSaved, s.monthsSaved),
                   durationWords(s.yearsSaved, s.monthsSaved)}},
  };
}

std::string kindWord(finance::PaymentKind kind) {
  // An entered amount is called just "payment" in a stall reason.
  switch (kind) {
    case finance::PaymentKind::Suggested:
      return "suggested payment";
    case finance::PaymentKind::Calculated:
      return "calculated payment";
    case finance::PaymentKind::Entered:
      break;
  }
  return "payment";
}

// --payment as an amount: the same marks as every amount, and 0 allowed.
constexpr cli::DecimalShape kPaymentShape{
    {finance::kAmountShape.integerDigits, finance::kAmountShape.fractionDigits, 0,
     finance::kAmountShape.highest},
    "",
    cli::Unit::Money};

// A word counts only if the profile offers it, and it is compared in lowercase, so the loan
// refuses "suggested" and the mortgage accepts "SUGGESTED".
bool isPaymentWord(const std::string& text, const PaymentOption& option) {
  const std::string word = text::lowerCase(text);
  return (option.calculated && word == "calculated") || (option.suggested && word == "suggested");
}

// Every kind but Suggested maps to "calculated", Entered included.
std::string_view paymentWord(finance::PaymentKind kind) {
  return kind == finance::PaymentKind::Suggested ? "suggested" : "calculated";
}

}  // namespace

void addPaymentOption(CLI::App& app, PaymentText& payment, const PaymentOption& option) {
  // The check stores a readable amount into payment.amount as it validates. A word leaves amount
  // unset, so readPayment reads amount only when the text was not a word. The minimum is not known
  // at parse time and is checked in readPayment.
  app.add_option("--payment", payment.text, std::string(option.help))
      ->type_name("PAYMENT")
      ->check(cli::acceptedWhen(
          [option, &payment](const std::string& typed) {
            if (isPaymentWord(typed, option)) return true;
            const auto amount = kPaymentShape.read(typed);
            if (amount) payment.amount = decimal::Money::fromScaled(*amount);
            return amount.has_value();
          },
          std::string(option.range)));
}

std::optional<std::string> readPayment(const PaymentText& typed, const PaymentOption& option,
                                       finance::PaymentResults& payments,
                                       finance::PaymentKind& kind) {
  const std::string& text = typed.text;
  // Without --payment, the profile's default word stands in, so the default goes through the same
  // steps as a typed word.
  const std::string payment = text.empty() ? std::string(paymentWord(option.byDefault)) : text;
  const std::string word = text::lowerCase(payment);
  kind = word == "calculated"  ? finance::PaymentKind::Calculated
         : word == "suggested" ? finance::PaymentKind::Suggested
                               : finance::PaymentKind::Entered;
  // The calculated payment is the terms' own and needs no check.
  if (kind == finance::PaymentKind::Calculated) return std::nullopt;
  // The suggested payment goes through the same check as a typed one, as it
  // does when the screen's pre-filled entry is accepted.
  const auto entered =
      kind == finance::PaymentKind::Suggested ? *payments.suggestedPayment : *typed.amount;
  if (!finance::acceptEnteredPayment(payments, entered)) {
    return notAccepted("--payment", payment,
                       "below the minimum payment " + payments.minimumPayment.toString() +
                           " (the first period's interest); 0 means the " +
                           std::string(paymentWord(option.zero)) + " payment");
  }
  // A typed zero passes the minimum check and then takes the profile's zero kind. Only when that
  // kind is Suggested is the payment in use replaced here.
  if (kind == finance::PaymentKind::Entered && entered.isZero()) {
    kind = option.zero;
    if (kind == finance::PaymentKind::Suggested) payments.paymentInUse = *payments.suggestedPayment;
  }
  return std::nullopt;
}

std::string termsAsGiven(const cli::TermText& terms, bool withPeriod) {
  // Restates the terms in option form, escaped, for a refusal that blames the terms. withPeriod
  // leaves out --period where the command has none.
  std::string text = "--principal " + text::echoedValue(terms.principal) + " --rate " +
                     text::echoedValue(terms.rate) + " --years " + text::echoedValue(terms.years);
  if (withPeriod) text += " --period " + text::echoedValue(terms.period);
  return text;
}

bool PlanOptions::given() const {
  return !extra.empty() || !lumps.empty() || !yearlyLump.empty() || !renewals.empty();
}

void addPlanOptions(CLI::App& app, PlanOptions& options) {
  // Each check pushes its parsed value in the order the texts are given, so readPlan can pair
  // lumps[i] with lumpSums[i] and renewals[i] with renewalTerms[i]. The group collects these
  // options under one heading in the help.
  const std::string group = "Planning";
  app.add_option("--extra", options.extra,
                 "a plan: paid with every regular payment, from the first")
      ->type_name("AMOUNT")
      ->check(cli::decimalRange(
          kAmountShape, [&options](std::int64_t v) { options.extraAmount = Money::fromScaled(v); }))
      ->group(group);
  app.add_option("--lump", options.lumps,
                 "a plan: AMOUNT paid with payment number K; may be repeated")
      ->type_name("K:AMOUNT")
      ->check(pairCheck(
          [&options](const std::string& t) {
            const auto lump = parseLump(t);
            if (lump) options.lumpSums.push_back(*lump);
            return lump.has_value();
          },
          std::string(kLumpRange), "AMOUNT", "payment number", "5000"))
      ->group(group);
  app.add_option("--yearly-lump", options.yearlyLump,
                 "a plan: paid with the last payment of each year of payments")
      ->type_name("AMOUNT")
      ->check(cli::decimalRange(
          kAmountShape,
          [&options](std::int64_t v) { options.yearlyLumpAmount = Money::fromScaled(v); }))
      ->group(group);
  app.add_option("--renew", options.renewals,
                 "a plan: after YEARS years of payments the rate becomes RATE and the payment "
                 "is recalculated; may be repeated")
      ->type_name("YEARS:RATE")
      ->check(pairCheck(
          [&options](const std::string& t) {
            const auto renewal = parseRenewal(t);
            if (renewal) options.renewalTerms.push_back(*renewal);
            return renewal.has_value();
          },
          std::string(kRenewRange), "RATE", "years", "4.75"))
      ->group(group);
}

std::optional<std::string> readPlan(const PlanOptions& options, const finance::MortgageTerms& terms,
                                    finance::Compounding compounding,
                                    const finance::PaymentResults& payments,
                                    finance::PaymentKind kind, finance::PlanInput& plan) {
  // The plan is reset first so nothing from an earlier call survives.
  plan = {};
  plan.terms = terms;
  plan.compounding = compounding;
  plan.kind = kind;
  plan.entered = payments.paymentInUse;
  // Each text was read by its check, one value for each.
  if (options.lumpSums.size() != options.lumps.size() ||
      options.renewalTerms.size() != options.renewals.size()) {
    throw std::logic_error("plan options read without their checks");
  }
  plan.extra = options.extraAmount;
  plan.yearlyLump = options.yearlyLumpAmount;
  for (std::size_t i = 0; i < options.lumps.size(); ++i) {
    const std::string& text = options.lumps[i];
    const finance::LumpSum lump = options.lumpSums[i];
    // K is capped by the total payments: on the 25-year weekly mortgage, 1300 is allowed and 1301
    // is refused.
    if (lump.payment > payments.totalPayments) {
      return notAccepted("--lump", text,
                         "K:AMOUNT, a payment number K from 1 to " +
                             std::to_string(payments.totalPayments) + " (the total payments)");
    }
    // Lumps may come in any order, but each payment may take only one.
    const bool twice =
        std::any_of(plan.lumps.begin(), plan.lumps.end(),
                    [&](const finance::LumpSum& l) { return l.payment == lump.payment; });
    if (twice) {
      return notAccepted("--lump", text,
                         "payment " + std::to_string(lump.payment) +
                             " already has a lump sum; give each payment one --lump");
    }
    plan.lumps.push_back(lump);
  }
  for (std::size_t i = 0; i < options.renewals.size(); ++i) {
    const std::string& text = options.renewals[i];
    const finance::Renewal renewal = options.renewalTerms[i];
    // A renewal must fall strictly inside the amortization: with 25 years, 1 to 24 is allowed.
    if (renewal.afterYears >= terms.years) {
      return notAccepted("--renew", text,
                         "YEARS:RATE, whole years from 1 to " + std::to_string(terms.years - 1) +
                             " (below the amortization of " + std::to_string(terms.years) +
                             " years)");
    }
    // Renewals are checked in the order typed, so "--renew 5:4 --renew 5:5" is refused at the
    // second, as is any renewal not later than the one before.
    if (!plan.renewals.empty() && renewal.afterYears <= plan.renewals.back().afterYears) {
      return notAccepted("--renew", text,
                         "renewals go in increasing years: this one must come after " +
                             std::to_string(plan.renewals.back().afterYears) + " years");
    }
    plan.renewals.push_back(renewal);
  }
  return std::nullopt;
}

std::string stallRefusal(const finance::PlanStall& stall, const PlanOptions& options,
                         const std::string& payment, std::string_view terms) {
  const std::string reason =
      "the " + kindWord(stall.kind) + " " + decimal::groupedText(stall.payment) +
      " does not exceed the first period's interest " + decimal::groupedText(stall.interest) +
      " on the balance " + decimal::groupedText(stall.balance) + " at " + stall.rate.toString() +
      " %, so it repays nothing" +
      (stall.withoutPrepayments ? " in the plan without the prepayments" : "");
  // afterYears 0 means the payment stalls from the first period, before any renewal.
  if (stall.afterYears == 0) {
    // Without --payment the payment is the terms' own, so they are what to change.
    if (payment.empty()) return std::string(terms) + " cannot be planned: " + reason;
    return notAccepted("--payment", payment, reason);
  }
  std::string renewal;
  // The refusal quotes the --renew text whose years match the stall; readPlan's increasing order
  // leaves at most one match.
  for (std::size_t i = 0; i < options.renewalTerms.size(); ++i) {
    if (options.renewalTerms[i].afterYears == stall.afterYears) renewal = options.renewals[i];
  }
  return notAccepted("--renew", renewal, "after the renewal " + reason);
}

// The members come in a fixed order: renewals, payoff count and date, the plan's totals, the
// nested without-prepayments object, the savings, then the payoff time. A missing date is JSON
// null.
ordered_json planJson(const finance::PlanSummary& s, const PlanPayoffDates& dates) {
  const auto iso = [](const std::optional<std::chrono::year_month_day>& date) {
    return date ? ordered_json(dates::isoDate(*date)) : ordered_json(nullptr);
  };
  const auto put = [](ordered_json& json, const std::vector<PlanFigure>& figures) {
    for (const PlanFigure& f : figures) json[f.key] = f.value;
  };
  const PlanFigures figures = planFigures(s);
  ordered_json renewals = ordered_json::array();
  for (const finance::RenewalResult& r : s.plan.renewals) {
    renewals.push_back({{"after_years", r.afterYears},
                        {"after_payment", r.afterPayment},
                        {"rate", r.rate.toString()},
                        {"balance", r.balance.toString()},
                        {"payment", r.payment.toString()}});
  }
  ordered_json json;
  json["renewals"] = std::move(renewals);
  json["payoff_count"] = s.plan.payoffCount;
  json["payoff_date"] = iso(dates.plan);
  put(json, figures.plan);
  ordered_json without;
  without["payoff_count"] = s.withoutPrepayments.payoffCount;
  put(without, figures.withoutPrepayments);
  without["payoff_time"] =
      timeJson(s.withoutPrepayments.time.years, s.withoutPrepayments.time.months);
  without["payoff_date"] = iso(dates.withoutPrepayments);
  json["without_prepayments"] = std::move(without);
  put(json, figures.savings);
  json["payoff_time"] = timeJson(s.plan.time.years, s.plan.time.months);
  return json;
}

// The lines come in a fixed order: the plan heading and its payoff in words, the totals, the
// indented payoff and interest without the prepayments, and the savings. Each renewal then takes
// four lines: its rate, the payment after which it applies, the balance then and the new payment.
void printPlanText(std::ostream& out, const finance::PlanSummary& s, const PlanPayoffDates& dates,
                   finance::Compounding compounding) {
  const auto lines = [&](const std::vector<PlanFigure>& figures) {
    for (const PlanFigure& f : figures) cli::alignedLine(out, f.label, f.shown);
  };
  const PlanFigures figures = planFigures(s);
  // A mortgage is what a semi-annual compounding holds; the rest is a loan.
  const std::string_view free =
      compounding == finance::Compounding::SemiAnnual ? "Mortgage-free" : "Debt-free";
  out << "Plan\n";
  out << payoffWords(free, s.plan, dates.plan) << '\n';
  lines(figures.plan);
  out << "Without the prepayments\n";
  out << "  " << payoffWords(free, s.withoutPrepayments, dates.withoutPrepayments) << '\n';
  lines(figures.withoutPrepayments);
  lines(figures.savings);
  for (const finance::RenewalResult& r : s.plan.renewals) {
    cli::alignedLine(out, "Renewal after " + std::to_string(r.afterYears) + " years",
                     r.rate.toString() + " %");
    cli::alignedLine(out, "  After payment", std::to_string(r.afterPayment));
    cli::alignedLine(out, "  Balance then", decimal::groupedText(r.balance));
    cli::alignedLine(out, "  New payment", decimal::groupedText(r.payment));
  }
}

}  // namespace calculator_cli
