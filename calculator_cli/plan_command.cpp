#include "calculator_cli/plan_command.hpp"

#include <algorithm>
#include <ostream>
#include <vector>

#include "calculator_cli/schedule_command.hpp"
#include "cli/command_options.hpp"
#include "dates/day_check.hpp"
#include "decimal/edit_mask.hpp"
#include "schedule/plan_report.hpp"
#include "text/visible_text.hpp"

namespace calculator_cli {

namespace {

using cli::notAccepted;
using nlohmann::ordered_json;

using cli::kAmountShape;
constexpr std::string_view kLumpRange =
    "K:AMOUNT, a payment number K from 1 to the total payments and an amount from 0.01 to "
    "9,999,999.99 with at most 2 decimals, as in 12:5000";
constexpr std::string_view kRenewRange =
    "YEARS:RATE, whole years below the amortization, each renewal later than the one before, "
    "and a rate from 1.000 to 30.000 with at most 3 decimals, as in 5:4.75";

bool amountAccepted(const std::string& text) {
  const auto value = kAmountShape.parse(text);
  return value && *value >= kAmountShape.low && *value <= kAmountShape.high;
}

// K:AMOUNT with K a whole number of at most four digits and not 0.
std::optional<finance::LumpSum> parseLump(const std::string& text) {
  const auto pair = cli::splitPair(text);
  if (!pair || !amountAccepted(pair->second)) return std::nullopt;
  const auto k = cli::parseScaled(pair->first, 4, 0);
  if (!k || *k < 1) return std::nullopt;
  return finance::LumpSum{static_cast<int>(*k),
                          decimal::Money::fromScaled(*kAmountShape.parse(pair->second))};
}

// YEARS:RATE with YEARS 1 to 98 and the rate of the command line.
std::optional<finance::Renewal> parseRenewal(const std::string& text) {
  const auto pair = cli::splitPair(text);
  if (!pair) return std::nullopt;
  const auto years = cli::parseScaled(pair->first, 2, 0);
  const cli::DecimalShape& rates = cli::kCommandLineRateShape;
  const auto rate = rates.parse(pair->second);
  if (!years || *years < 1 || !rate || *rate < rates.low || *rate > rates.high) {
    return std::nullopt;
  }
  return finance::Renewal{static_cast<int>(*years), decimal::Rate::fromScaled(*rate)};
}

// A check of a pair option (K:AMOUNT, YEARS:RATE) that tells the commonest
// slip on its own: the first half given without the colon and the second,
// as in "--renew 5 5.25", is "missing :RATE after the years".
CLI::Validator pairCheck(bool (*accepts)(const std::string&), std::string range,
                         std::string secondHalf, std::string firstHalf, std::string example) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        if (accepts(text)) return {};
        const bool firstOnly = text.find(':') == std::string::npos && !text.empty() &&
                               cli::parseScaled(text, 4, 0).has_value();
        if (firstOnly) {
          return "'" + text::echoedValue(text) + "' is not accepted: missing :" + secondHalf +
                 " after the " + firstHalf + ", as in " + text::echoedValue(text) + ":" + example;
        }
        return "'" + text::echoedValue(text) + "' is not accepted: " + range;
      },
      range);
}

using schedule::durationWords;

// "May. 11, 2046", the date as the report prints it, from "05112046".
std::optional<std::string> dateWords(const std::optional<std::string>& mmddyyyy) {
  if (!mmddyyyy) return std::nullopt;
  const auto date = dates::parseMmddyyyy(*mmddyyyy);
  if (!date) return std::nullopt;
  std::string text = dates::dateText(*date);
  const std::size_t doubled = text.find("  ");
  if (doubled != std::string::npos) text.erase(doubled, 1);  // "May.  1" reads "May. 1"
  return text;
}

// "Mortgage-free after 505 payments: 19 years 5 months, on May. 11, 2046": the
// date is that of the last payment.
std::string payoffWords(std::string_view free, const finance::PlanRun& run,
                        const std::optional<std::string>& mmddyyyy) {
  std::string words = std::string(free) + " after " + std::to_string(run.payoffCount) +
                      (run.payoffCount == 1 ? " payment: " : " payments: ") +
                      durationWords(run.time.years, run.time.months);
  if (const auto date = dateWords(mmddyyyy)) words += ", on " + *date;
  return words;
}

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

}  // namespace

bool PlanOptions::given() const {
  return !extra.empty() || !lumps.empty() || !yearlyLump.empty() || !renewals.empty();
}

void addPlanOptions(CLI::App& app, PlanOptions& options) {
  const std::string group = "Planning";
  app.add_option("--extra", options.extra,
                 "a plan: paid with every regular payment, from the first")
      ->type_name("AMOUNT")
      ->check(cli::decimalRange(kAmountShape))
      ->group(group);
  app.add_option("--lump", options.lumps,
                 "a plan: AMOUNT paid with payment number K; may be repeated")
      ->type_name("K:AMOUNT")
      ->check(pairCheck([](const std::string& t) { return parseLump(t).has_value(); },
                        std::string(kLumpRange), "AMOUNT", "payment number", "5000"))
      ->group(group);
  app.add_option("--yearly-lump", options.yearlyLump,
                 "a plan: paid with the last payment of each year of payments")
      ->type_name("AMOUNT")
      ->check(cli::decimalRange(kAmountShape))
      ->group(group);
  app.add_option("--renew", options.renewals,
                 "a plan: after YEARS years of payments the rate becomes RATE and the payment "
                 "is recalculated; may be repeated")
      ->type_name("YEARS:RATE")
      ->check(pairCheck([](const std::string& t) { return parseRenewal(t).has_value(); },
                        std::string(kRenewRange), "RATE", "years", "4.75"))
      ->group(group);
}

std::optional<std::string> readPlan(const PlanOptions& options, const finance::MortgageTerms& terms,
                                    finance::Compounding compounding,
                                    const finance::PaymentResults& payments,
                                    finance::PaymentKind kind, finance::PlanInput& plan) {
  plan = {};
  plan.terms = terms;
  plan.compounding = compounding;
  plan.kind = kind;
  plan.entered = payments.paymentInUse;
  // Each text passed its validator, so it parses.
  if (!options.extra.empty()) {
    plan.extra = decimal::Money::fromScaled(*kAmountShape.parse(options.extra));
  }
  if (!options.yearlyLump.empty()) {
    plan.yearlyLump = decimal::Money::fromScaled(*kAmountShape.parse(options.yearlyLump));
  }
  for (const std::string& text : options.lumps) {
    const finance::LumpSum lump = *parseLump(text);
    if (lump.payment > payments.totalPayments) {
      return notAccepted("--lump", text,
                         "K:AMOUNT, a payment number K from 1 to " +
                             std::to_string(payments.totalPayments) + " (the total payments)");
    }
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
  for (const std::string& text : options.renewals) {
    const finance::Renewal renewal = *parseRenewal(text);
    if (renewal.afterYears >= terms.years) {
      return notAccepted("--renew", text,
                         "YEARS:RATE, whole years from 1 to " + std::to_string(terms.years - 1) +
                             " (below the amortization of " + std::to_string(terms.years) +
                             " years)");
    }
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
  if (stall.afterYears == 0) {
    // Without --payment the payment is the terms' own, so they are what to change.
    if (payment.empty()) return std::string(terms) + " cannot be planned: " + reason;
    return notAccepted("--payment", payment, reason);
  }
  std::string renewal;
  for (const std::string& text : options.renewals) {
    const auto parsed = parseRenewal(text);
    if (parsed && parsed->afterYears == stall.afterYears) renewal = text;
  }
  return notAccepted("--renew", renewal, "after the renewal " + reason);
}

ordered_json planJson(const finance::PlanSummary& s, const PlanPayoffDates& dates) {
  const auto iso = [](const std::optional<std::string>& mmddyyyy) {
    return mmddyyyy ? ordered_json(isoDate(*mmddyyyy)) : ordered_json(nullptr);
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
