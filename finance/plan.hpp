#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "decimal/fixed_decimal.hpp"
#include "finance/balance.hpp"
#include "finance/payment.hpp"

namespace finance {

// Which payment a plan pays, and so how a renewal recalculates it: the
// suggested payment stays the suggested one, the calculated stays the
// calculated one, an entered amount is kept as it is.
enum class PaymentKind : std::uint8_t { Suggested, Calculated, Entered };

// A lump sum paid with one regular payment.
// Example: {12, 5000.00} pays 5,000.00 more with payment 12.
struct LumpSum {
  int payment = 0;        // the payment it goes with, 1-based
  decimal::Money amount;  // 0.01 to 9,999,999.99
};

// The rate changes after whole years of payments, as at a mortgage renewal.
// Example: {5, 5.250} makes 5.250 % the rate from payment 5 x p + 1 on.
struct Renewal {
  int afterYears = 0;  // at least 1 and below the amortization years
  decimal::Rate rate;  // the new annual rate in percent
};

// A mortgage or loan with what the borrower pays on top of the regular
// payment and the renewals ahead. The terms and the payment are those of the
// payment calculation; the plan adds the rest.
//
// Example: 600,000.00 at 4.390 % over 25 years, bi-weekly, suggested payment,
// renewed after 5 years at 5.250 %, 10,000.00 more with each year's last payment:
//   PlanInput plan{.terms = {600000.00, 4.390, 25, BiWeekly}, .kind = PaymentKind::Suggested,
//                  .yearlyLump = 10000.00, .renewals = {{5, 5.250}}};
struct PlanInput {
  MortgageTerms terms;                                // principal, first rate, years, period
  Compounding compounding = Compounding::SemiAnnual;  // a loan compounds monthly
  PaymentKind kind = PaymentKind::Calculated;         // what the payment in use is
  decimal::Money entered;                             // the payment when kind is Entered
  decimal::Money extra;                               // paid with every regular payment; 0 for none
  std::vector<LumpSum> lumps;                         // at most one per payment number
  decimal::Money yearlyLump;      // paid with payments p, 2p, 3p, ...; 0 for none
  std::vector<Renewal> renewals;  // in increasing years
};

// True when the plan pays anything on top of its regular payments.
bool hasPrepayments(const PlanInput& plan);

// One payment of a plan. Its payment is the whole amount paid, regular and
// prepaid together, and its principal the whole principal repaid.
struct PlanRow {
  int number = 0;              // 1-based
  decimal::WideMoney payment;  // interest + principal; wide, a lump sum can pass 9,999,999.99
  decimal::Money interest;     // round2(balance before x the period rate factor)
  decimal::Money principal;    // payment - interest
  decimal::Money balance;      // owed after the payment
  decimal::WideMoney prepaid;  // the part of the payment beyond the regular payment
  decimal::Rate rate;          // the annual rate of this payment's period
  decimal::Money regular;      // the payment in use for this row, before its prepayments
};

// A renewal that happened: the balance it started from and its new payment.
struct RenewalResult {
  int afterYears = 0;      // as asked
  int afterPayment = 0;    // afterYears x p: the last payment at the old rate
  decimal::Rate rate;      // the new rate
  decimal::Money balance;  // owed after that payment
  decimal::Money payment;  // the payment in use from the next payment on
};

// Why a plan cannot run: its regular payment does not exceed the interest of
// the first period it is paid for, so without prepayments the balance would
// never fall. At the start this is an entered payment equal to the minimum
// payment; at a renewal an entered payment the new rate's interest has
// overtaken, or a payment recalculated for a balance of a few dollars that
// rounds down to its interest.
struct PlanStall {
  int afterYears = 0;               // 0 at the start, else the renewal's years
  bool withoutPrepayments = false;  // found in the run without the prepayments
  PaymentKind kind = PaymentKind::Calculated;
  decimal::Rate rate;       // the rate then
  decimal::Money balance;   // the balance then
  decimal::Money payment;   // the payment in use then
  decimal::Money interest;  // the first period's interest, at least the payment
};

// Where a plan stands between two rows. Make one with startPlan() and ask
// nextPlanRow() for the rows; the run without prepayments is the same cursor
// with `prepaying` false.
//
// Example:
//   PlanCursor cursor = startPlan(plan);
//   while (auto row = nextPlanRow(cursor)) show(*row);
//   if (cursor.stall) refuse(*cursor.stall);
struct PlanCursor {
  const PlanInput* plan = nullptr;       // the terms, prepayments and renewals; outlives the cursor
  bool prepaying = true;                 // false: the same plan without its prepayments
  int paymentsPerYear = 0;               // p
  int number = 0;                        // rows made so far
  decimal::Money balance;                // owed before the next row
  decimal::Money paymentInUse;           // the regular payment
  decimal::RateFactor periodRateFactor;  // interest factor of one payment period
  decimal::Rate rate;                    // the annual rate in effect
  std::size_t nextRenewal = 0;           // index of the next renewal to make
  std::vector<RenewalResult> renewals;   // the renewals made so far
  std::optional<PlanStall> stall;        // set when the plan cannot go on
};

// A cursor before the first row, the payment in use of the plan's kind. A
// payment that repays nothing sets `stall` at once.
PlanCursor startPlan(const PlanInput& plan, bool prepaying = true);

// The next row, or nothing once the balance is 0.00 or the plan stalled.
// A renewal due before the row is made first.
std::optional<PlanRow> nextPlanRow(PlanCursor& cursor);

// A whole run: its renewals and totals.
struct PlanRun {
  std::vector<RenewalResult> renewals;  // those reached before the payoff
  int payoffCount = 0;                  // rows, the final one included
  PayoffTime time;                      // payoffCount in years and months, by the payoff rule
  decimal::WideMoney totalPaid;         // every row's payment
  decimal::WideMoney totalInterest;     // every row's interest
  decimal::WideMoney totalPrepaid;      // every row's prepaid part
  std::optional<PlanStall> stall;       // set when the run could not end
};

// What the prepayments change: the plan, the same plan without them (same
// renewals, each payment recalculated from that run's own balance) and the
// differences. A difference is the run without prepayments minus the plan.
struct PlanSummary {
  PlanRun plan;
  PlanRun withoutPrepayments;
  decimal::WideMoney interestSaved;
  int paymentsSaved = 0;
  int yearsSaved = 0;   // paymentsSaved in whole years, by the payoff rule
  int monthsSaved = 0;  // and months, 0 to 11

  // The first stall of either run, the plan's first.
  std::optional<PlanStall> stall() const;
};

// Runs the plan and the plan without its prepayments to the end.
PlanRun runPlan(const PlanInput& plan, bool prepaying = true);
PlanSummary summarizePlan(const PlanInput& plan);

// The balance figures of the plan itself: after payment N (N beyond the
// payoff counts as the payoff), and the time and cost of the whole plan, in
// the form the balance run gives them. A stalled plan has neverRepaid set and
// no payoff figures.
//
// Example: planBalanceAfter(plan with 50.00 extra on 1,000.00 at 1 %, 3) gives
// balance 575.79, principalPaid 424.21, interestPaid 25.79, payoffCount 7.
BalanceSummary planBalanceAfter(const PlanInput& plan, int n);

}  // namespace finance
