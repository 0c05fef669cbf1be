#pragma once

#include <CLI/CLI.hpp>
#include <chrono>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_options.hpp"
#include "finance/payment.hpp"
#include "finance/plan.hpp"

namespace calculator_cli {

// --payment as a program takes it: an amount of one's own, or a word naming
// a payment of the calculation. An amount of 0 stands for `zero`, as a blank
// payment entry does on the program's screen.
struct PaymentOption {
  bool suggested;                  // 'suggested' is taken (a mortgage's)
  bool calculated;                 // 'calculated' is taken
  finance::PaymentKind byDefault;  // without --payment
  finance::PaymentKind zero;       // what an amount of 0 means
  std::string_view range;          // the accepted values in words
  std::string_view help;           // the option's description in --help
};

// nestcalc's, debtcalc's and nestplan's --payment.
inline constexpr PaymentOption kMortgagePayment{
    true,
    true,
    finance::PaymentKind::Suggested,
    finance::PaymentKind::Calculated,
    "an amount from 0.00 to 9,999,999.99 with at most 2 decimals, 'suggested' or 'calculated'",
    "the payment in use (default: the suggested payment)"};
inline constexpr PaymentOption kLoanPayment{
    false,
    true,
    finance::PaymentKind::Calculated,
    finance::PaymentKind::Calculated,
    "an amount from 0.00 to 9,999,999.99 with at most 2 decimals, or 'calculated'",
    "the payment in use (default: the calculated payment)"};
// The planner's screen offers the suggested payment and keeps it on a blank
// entry; a calculated payment is not one of its answers.
inline constexpr PaymentOption kPlannerPayment{
    true,
    false,
    finance::PaymentKind::Suggested,
    finance::PaymentKind::Suggested,
    "an amount from 0.00 to 9,999,999.99 with at most 2 decimals (0: the suggested payment), "
    "or 'suggested'",
    "the regular payment (default: the suggested payment)"};

// The principal with its cents, as the calculators and the planner take it.
inline constexpr cli::PrincipalOption kAmountPrincipal{cli::kAmountShape, "AMOUNT",
                                                       "the amount borrowed"};

// --payment as typed, and the amount its check read when it is one.
struct PaymentText {
  std::string text;                      // empty without --payment
  std::optional<decimal::Money> amount;  // an amount, not a word
};

// Adds --payment, its shape checked (and an amount read) while CLI11 parses.
void addPaymentOption(CLI::App& app, PaymentText& payment, const PaymentOption& option);

// The payment --payment names for the calculated `payments`: `kind` set and
// payments.paymentInUse the payment of that kind; an amount below the minimum
// payment (the first period's interest) is refused with the one line naming
// it. Without --payment, the option's default.
std::optional<std::string> readPayment(const PaymentText& typed, const PaymentOption& option,
                                       finance::PaymentResults& payments,
                                       finance::PaymentKind& kind);

// The term options as typed, for a message about what they lead to:
// "--principal 0.01 --rate 30 --years 1 --period M".
std::string termsAsGiven(const cli::TermText& terms, bool withPeriod);

// The planning options of the calculators' command line, as typed. Any of
// them turns the run into a plan: the rows pay the prepayments too, the
// rate changes at each renewal, and the output adds the object "plan".
//
// Example:
//   nestcalc --principal 600000 --rate 4.390 --years 25 --period B
//            --renew 5:5.250 --renew 10:4.750 --yearly-lump 10000 --json
struct PlanOptions {
  std::string extra;                  // --extra AMOUNT
  std::vector<std::string> lumps;     // --lump K:AMOUNT, repeatable
  std::string yearlyLump;             // --yearly-lump AMOUNT
  std::vector<std::string> renewals;  // --renew YEARS:RATE, repeatable

  // What the checks read from the texts while CLI11 parses, one for each, so
  // that no text is parsed twice.
  decimal::Money extraAmount;
  decimal::Money yearlyLumpAmount;
  std::vector<finance::LumpSum> lumpSums;
  std::vector<finance::Renewal> renewalTerms;

  bool given() const;
};

// Adds --extra, --lump, --yearly-lump and --renew to `app`; their shapes
// and ranges are checked while CLI11 parses, what depends on the terms by
// readPlan().
void addPlanOptions(CLI::App& app, PlanOptions& options);

// The plan of checked terms and payment: empty on success with `plan`
// filled in, otherwise the one line naming the option at fault (a lump
// beyond the payments or given twice for one payment, a renewal not below
// the amortization or not after the one before).
std::optional<std::string> readPlan(const PlanOptions& options, const finance::MortgageTerms& terms,
                                    finance::Compounding compounding,
                                    const finance::PaymentResults& payments,
                                    finance::PaymentKind kind, finance::PlanInput& plan);

// The one line refusing a plan whose payment repays nothing. At the start it
// names what that payment came from: `payment`, --payment as typed, or when
// it is empty (no --payment given) `terms`, the term options as typed, which
// the default payment was calculated from. At a renewal it names --renew and
// the renewal as typed.
// Example: "--principal 0.01 --rate 30 --years 1 cannot be planned: the
//           calculated payment 0.00 does not exceed the first period's interest ..."
std::string stallRefusal(const finance::PlanStall& stall, const PlanOptions& options,
                         const std::string& payment, std::string_view terms);

// The dates of the last payment, with and without the prepayments: set with
// --start where the date routine could advance to them.
struct PlanPayoffDates {
  std::optional<std::chrono::year_month_day> plan;                // the plan's own last payment
  std::optional<std::chrono::year_month_day> withoutPrepayments;  // the same plan without them
};

// The object "plan": renewals, payoff_count, payoff_date (ISO, or null
// without a starting date), total_paid, total_interest, total_prepaid,
// without_prepayments {payoff_count, total_interest, payoff_time,
// payoff_date}, interest_saved, payments_saved, time_saved {years, months},
// payoff_time {years, months}. Amounts are exact decimal text; times are
// whole years and months of payments, as the screens count them.
nlohmann::ordered_json planJson(const finance::PlanSummary& summary, const PlanPayoffDates& dates);

// The same answers as text, what a person asks first first: when the debt is
// paid off ("Mortgage-free after 505 payments: 19 years 5 months, on May. 11,
// 2046", the date of the last payment) and the totals, the same without the
// prepayments, what they save, then each renewal's figures.
void printPlanText(std::ostream& out, const finance::PlanSummary& summary,
                   const PlanPayoffDates& dates, finance::Compounding compounding);

}  // namespace calculator_cli
