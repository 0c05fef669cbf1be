/*
 * Adds the planning options to a CLI11 app, turns their text into a finance::PlanInput, and
 * renders a plan summary as ordered JSON or aligned text. Each option's validator checks its text
 * on its own while the command line is parsed. readPlan then checks what depends on the terms and
 * the calculated payments: lump payment numbers within the total payments, one lump per payment,
 * and renewals below the amortization in increasing years. readPlan dereferences its parses
 * without checking, so it relies on those validators having passed. stallRefusal words the error
 * when a payment repays nothing and names the option the user should change.
 */
#include "calculator/plan_command.hpp"

#include <algorithm>
#include <ostream>

#include "cli/command_options.hpp"

namespace calculator {

namespace {

using cli::notAccepted;
using nlohmann::ordered_json;

// The bounds are in cents, matching the message: 1 is 0.01 and 999'999'999 is 9,999,999.99.
constexpr cli::DecimalShape kAmountShape{
    7, 2, 1, 999'999'999, "an amount from 0.01 to 9,999,999.99 with at most 2 decimals"};
// These texts are the messages the validators give when a K:AMOUNT or YEARS:RATE text is refused.
constexpr std::string_view kLumpRange =
    "K:AMOUNT, a payment number K from 1 to the total payments and an amount from 0.01 to "
    "9,999,999.99 with at most 2 decimals";
constexpr std::string_view kRenewRange =
    "YEARS:RATE, whole years below the amortization, each renewal later than the one before, "
    "and a rate from 1.000 to 30.000 with at most 3 decimals";

// parse gives the scaled value, or nothing when the text is not a decimal of this shape.
bool amountAccepted(const std::string& text) {
  const auto value = kAmountShape.parse(text);
  return value && *value >= kAmountShape.low && *value <= kAmountShape.high;
}

// K:AMOUNT with K a whole number of at most four digits and not 0.
std::optional<finance::LumpSum> parseLump(const std::string& text) {
  const auto pair = cli::splitPair(text);
  // The amount is checked before K. K's upper bound depends on the total payments, so it is
  // checked later in readPlan.
  if (!pair || !amountAccepted(pair->second)) return std::nullopt;
  // Four digits and no decimals: "12:500" gives K 12 and the amount 500.00, that is 50000 cents.
  const auto k = cli::parseScaled(pair->first, 4, 0);
  if (!k || *k < 1) return std::nullopt;
  // The amount was accepted above, so parsing it again always yields a value.
  return finance::LumpSum{static_cast<int>(*k),
                          decimal::Money::fromScaled(*kAmountShape.parse(pair->second))};
}

// YEARS:RATE with YEARS 1 to 98 and the rate of the calculators' command line.
std::optional<finance::Renewal> parseRenewal(const std::string& text) {
  const auto pair = cli::splitPair(text);
  if (!pair) return std::nullopt;
  // Only 1 and up is checked here. The bound against the amortization needs the terms and is
  // checked in readPlan.
  const auto years = cli::parseScaled(pair->first, 2, 0);
  const cli::DecimalShape& rates = cli::kCalculatorRateShape;
  const auto rate = rates.parse(pair->second);
  // The rate must lie within the calculator rate shape's low and high bounds.
  if (!years || *years < 1 || !rate || *rate < rates.low || *rate > rates.high) {
    return std::nullopt;
  }
  return finance::Renewal{static_cast<int>(*years), decimal::Rate::fromScaled(*rate)};
}

// Entered, like any other kind, falls through to the plain word "payment".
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

template <class Decimal>
std::string amount(const Decimal& value) {
  return cli::groupThousands(value.toString());
}

}  // namespace

// True as soon as any planning option was given. The single-value options are strings, which stay
// empty when absent.
bool PlanOptions::given() const {
  return !extra.empty() || !lumps.empty() || !yearlyLump.empty() || !renewals.empty();
}

// All options go in the "Planning" help group. The validators run during parsing, so a bad text is
// refused before readPlan ever sees it.
void addPlanOptions(CLI::App& app, PlanOptions& options) {
  const std::string group = "Planning";
  app.add_option("--extra", options.extra,
                 "a plan: paid with every regular payment, from the first")
      ->type_name("AMOUNT")
      ->check(cli::decimalRange(kAmountShape))
      ->group(group);
  app.add_option("--lump", options.lumps, "a plan: AMOUNT paid with payment K; may be repeated")
      ->type_name("K:AMOUNT")
      ->check(cli::acceptedWhen([](const std::string& t) { return parseLump(t).has_value(); },
                                std::string(kLumpRange)))
      ->group(group);
  app.add_option("--yearly-lump", options.yearlyLump,
                 "a plan: paid with the last payment of each year of payments")
      ->type_name("AMOUNT")
      ->check(cli::decimalRange(kAmountShape))
      ->group(group);
  app.add_option("--renew", options.renewals,
                 "a plan: after YEARS x the payments a year the rate becomes RATE and the payment "
                 "is recalculated; may be repeated")
      ->type_name("YEARS:RATE")
      ->check(cli::acceptedWhen([](const std::string& t) { return parseRenewal(t).has_value(); },
                                std::string(kRenewRange)))
      ->group(group);
}

// Returns nothing on success, or the refusal text for the first option that does not fit. Example:
// with 300 total payments, "--lump 301:100" is refused as "from 1 to 300". With 25 years, "--renew
// 25:6" is refused as "from 1 to 24".
std::optional<std::string> readPlan(const PlanOptions& options, const finance::MortgageTerms& terms,
                                    finance::Compounding compounding,
                                    const finance::PaymentResults& payments,
                                    finance::PaymentKind kind, finance::PlanInput& plan) {
  // The plan is reset first so nothing from an earlier call carries over. A refusal can leave a
  // partly filled plan.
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
    // Lumps are compared only against those already kept, so the second --lump for the same
    // payment is the one refused. Lumps keep the order in which they were given.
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
    // Renewals must strictly increase: "--renew 5:6 --renew 5:7" refuses the second with "must
    // come after 5 years".
    if (!plan.renewals.empty() && renewal.afterYears <= plan.renewals.back().afterYears) {
      return notAccepted("--renew", text,
                         "renewals go in increasing years: this one must come after " +
                             std::to_string(plan.renewals.back().afterYears) + " years");
    }
    plan.renewals.push_back(renewal);
  }
  return std::nullopt;
}

// A stall with afterYears 0 happens at the start of the plan. Any other value is tied to the
// renewal given for that many years.
std::string stallRefusal(const finance::PlanStall& stall, const PlanOptions& options,
                         const std::string& payment, std::string_view terms) {
  const std::string reason =
      "the " + kindWord(stall.kind) + " " + amount(stall.payment) +
      " does not exceed the first period's interest " + amount(stall.interest) +
      " on the balance " + amount(stall.balance) + " at " + stall.rate.toString() +
      " %, so it repays nothing" +
      (stall.withoutPrepayments ? " in the plan without the prepayments" : "");
  if (stall.afterYears == 0) {
    // Without --payment the payment is the terms' own, so they are what to change.
    if (payment.empty()) return std::string(terms) + " cannot be planned: " + reason;
    return notAccepted("--payment", payment, reason);
  }
  std::string renewal;
  // This finds the --renew text whose years match the stall. If several match, the last one wins;
  // if none matches, the text stays empty.
  for (const std::string& text : options.renewals) {
    const auto parsed = parseRenewal(text);
    if (parsed && parsed->afterYears == stall.afterYears) renewal = text;
  }
  return notAccepted("--renew", renewal, "after the renewal " + reason);
}

// ordered_json keeps the keys in the order they are inserted. Amounts and rates go out as decimal
// strings, and payoff_date is null when there is no date.
ordered_json planJson(const finance::PlanSummary& s,
                      const std::optional<std::string>& payoffDateIso) {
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
  json["payoff_date"] = payoffDateIso ? ordered_json(*payoffDateIso) : ordered_json(nullptr);
  json["total_paid"] = s.plan.totalPaid.toString();
  json["total_interest"] = s.plan.totalInterest.toString();
  json["total_prepaid"] = s.plan.totalPrepaid.toString();
  ordered_json without;
  without["payoff_count"] = s.withoutPrepayments.payoffCount;
  without["total_interest"] = s.withoutPrepayments.totalInterest.toString();
  json["without_prepayments"] = std::move(without);
  json["interest_saved"] = s.interestSaved.toString();
  json["payments_saved"] = s.paymentsSaved;
  ordered_json time;
  time["years"] = s.yearsSaved;
  time["months"] = s.monthsSaved;
  json["time_saved"] = std::move(time);
  return json;
}

// Prints the same figures as planJson in the same order. The payoff date line is left out when
// there is no date.
void printPlanText(std::ostream& out, const finance::PlanSummary& s,
                   const std::optional<std::string>& payoffDateIso) {
  out << "Plan\n";
  for (const finance::RenewalResult& r : s.plan.renewals) {
    cli::alignedLine(out, "Renewal after " + std::to_string(r.afterYears) + " years",
                     r.rate.toString() + " %");
    cli::alignedLine(out, "  After payment", std::to_string(r.afterPayment));
    cli::alignedLine(out, "  Balance then", amount(r.balance));
    cli::alignedLine(out, "  New payment", amount(r.payment));
  }
  cli::alignedLine(out, "Payments to pay off", std::to_string(s.plan.payoffCount));
  if (payoffDateIso) cli::alignedLine(out, "Payoff date", *payoffDateIso);
  cli::alignedLine(out, "Total paid", amount(s.plan.totalPaid));
  cli::alignedLine(out, "Total interest", amount(s.plan.totalInterest));
  cli::alignedLine(out, "Total prepaid", amount(s.plan.totalPrepaid));
  out << "Without the prepayments\n";
  cli::alignedLine(out, "  Payments to pay off", std::to_string(s.withoutPrepayments.payoffCount));
  cli::alignedLine(out, "  Total interest", amount(s.withoutPrepayments.totalInterest));
  cli::alignedLine(out, "Interest saved", amount(s.interestSaved));
  cli::alignedLine(out, "Payments saved", std::to_string(s.paymentsSaved));
  cli::alignedLine(
      out, "Time saved",
      std::to_string(s.yearsSaved) + " years " + std::to_string(s.monthsSaved) + " months");
}

}  // namespace calculator
