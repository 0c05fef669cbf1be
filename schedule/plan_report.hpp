#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decimal/fixed_decimal.hpp"
#include "finance/plan.hpp"
#include "schedule/printer.hpp"
#include "schedule/report.hpp"
#include "schedule/schedule.hpp"

namespace schedule {

// A plan's row needs two figures the schedule's row has not, the rate in force and the
// part prepaid, and 79 columns hold only seven fields of the widths they need (a date of
// 13, a number of 4, a rate of 6 and amounts of 12). So the plan's columns leave the
// principal out: it is always the amount paid less the interest, and the balance shows
// what it repaid. The amount paid is the whole payment, prepayments included, so the
// footing's cumulative amount paid is the plan's total paid. Every field keeps one place
// on the heading lines, the detail lines, the renewal lines and the footing, and a screen
// that pages the same rows uses these columns too, so the two always line up:
//
//   Payment    Payment  Annual       Amount     Of Which     Interest      Balance
//   Date       Number   Rate         Paid       Prepaid      Payment       Of Loan
//   Jan. 15, 2027    1   4.390     1,642.13          .00     1,002.96   599,360.83
//
// The columns are 1-based; the headings start at kPlanHeadingColumns, the payment number
// (4 wide) at kPlanNumberColumn, the rate (6) at kPlanRateColumn and the four amounts (12
// each: paid, prepaid, interest, balance) at kPlanAmountColumns.
inline constexpr std::array<int, 7> kPlanHeadingColumns = {1, 12, 21, 34, 45, 58, 72};
inline constexpr std::array<std::string_view, 7> kPlanHeadingUpper = {
    "Payment", "Payment", "Annual", "Amount", "Of Which", "Interest", "Balance"};
inline constexpr std::array<std::string_view, 7> kPlanHeadingLower = {
    "Date", "Number", "Rate", "Paid", "Prepaid", "Payment", "Of Loan"};
inline constexpr int kPlanNumberColumn = 15;
inline constexpr int kPlanRateColumn = 21;
inline constexpr std::array<int, 4> kPlanAmountColumns = {28, 41, 54, 67};

// What a page of a plan's report is headed with beside the fixed terms: the rate, its
// factor and the regular payment in force at the page's first line.
struct PlanTermsInForce {
  decimal::Rate rate;                    // the annual rate in percent
  decimal::RateFactor periodRateFactor;  // interest factor of one payment period
  decimal::Money payment;                // the regular payment, before prepayments
};

// How the report closes: the plan's payoff against the same mortgage without its
// prepayments, from the one summary of both runs.
struct PlanClosing {
  finance::PlanSummary summary;
  std::string payoffDateText;         // 13-character text of the plan's last payment; "" unknown
  std::string withoutPayoffDateText;  // the same without the prepayments
};

// A time of payments as a person says it: "19 years 5 months", "4 years", "1 year 1 month",
// "0 months"; a negative time keeps its sign in front: "-1 month".
std::string durationWords(int years, int months);

// A plan's schedule on the report's pages (60 lines of 79 characters, the heading on
// lines 1-5 and 7, details on lines 8-55, the cumulative footing on line 58), in the
// plan's columns. A renewal is one line of its own before the first row at the new rate:
//
//   Renewal after  130   5.250     1,517.89  5 years: new rate and payment
//
// and from there on the page headings show the new rate and payment. closing() writes
// the payoff table below the last row and a blank line, on a page of its own if it does
// not fit there whole:
//
//   Payoff             Payments  Last Payment   Time                      Interest
//   This plan               505  May. 11, 2046  19 years 5 months       290,723.50
//   Without prepayments     608  Apr. 22, 2050  23 years 5 months       380,573.17
//   Saved                   103                 4 years                  89,849.67
//
// Example:
//   PlanReportWriter report(heading, inForce, principal, printer);
//   report.renewal(renewal, factor);  // before the row after it
//   report.detail(row, dateText);
//   report.closing(closing);
//   report.finish();
class PlanReportWriter {
 public:
  PlanReportWriter(const ReportHeading& heading, const PlanTermsInForce& first,
                   const decimal::Money& openingBalance, Printer& printer);

  // The renewal line; the terms in force change to the renewal's.
  void renewal(const finance::RenewalResult& renewal, const decimal::RateFactor& periodRateFactor);
  void detail(const finance::PlanRow& row, std::string_view dateText);
  // The payoff table; nothing when no row was written.
  void closing(const PlanClosing& closing);
  // The footing of the last page, its page change and a closing blank page; nothing when
  // no row was written.
  void finish();

  int page() const { return pages_.page(); }
  // The rows written so far, as the schedule's totals (for a charting printer), and the
  // prepaid part of them.
  const ScheduleTotals& printed() const { return printed_; }
  const decimal::WideMoney& printedPrepaid() const { return prepaid_; }

 private:
  // Moves to the next detail line, on a new page when this one is full.
  void nextDetailLine(int linesNeeded = 1);
  void pageHeading();
  void pageFooting();

  ReportHeading heading_;
  PlanTermsInForce inForce_;
  ReportPages pages_;
  decimal::Money balanceBefore_;  // the balance before the next detail
  ScheduleTotals printed_;
  decimal::WideMoney prepaid_;
  bool started_ = false;
};

// One balance of a run, for a chart.
struct DatedBalance {
  int number = 0;                                          // payment number, 1-based
  std::optional<std::chrono::year_month_day> paymentDate;  // nothing when it could not be had
  decimal::Money balance;                                  // owed after the payment
};

// What a plan's report gives a charting printer besides its rows (ReportFigures):
// the payoff and the savings, and the balances of the same mortgage without the
// prepayments. The renewals are the summary's (`summary.plan.renewals`).
struct PlanFigures {
  finance::PlanSummary summary;
  std::string payoffDateText;                    // as in PlanClosing
  std::vector<DatedBalance> withoutPrepayments;  // to its payoff when the report reached the
                                                 // plan's, else as far as the printed rows
};

}  // namespace schedule
