#include "schedule/plan_report.hpp"

#include <algorithm>
#include <cstdlib>

#include "decimal/edit_mask.hpp"
#include "schedule/print_line.hpp"

namespace schedule {

namespace {

// The payoff table: a label, the payments, the date of the last payment, the time and
// the interest, which stands in the balance column, the rightmost.
constexpr int kClosingLines = 4;  // the column headings and three rows
constexpr int kClosingPaymentsHeading = 20;
constexpr int kClosingPaymentsColumn = 24;  // 4 wide, right-aligned under "Payments"
constexpr int kClosingDateColumn = 30;
constexpr int kClosingTimeColumn = 45;
constexpr int kClosingInterestHeading = 71;
constexpr int kClosingInterestColumn = kPlanAmountColumns[3];

// A count right-aligned in four columns with its sign: "  -1"; asterisks when it does
// not fit, as every figure too wide for its field.
std::string signedCount(int n) {
  std::string text = std::to_string(n);
  if (text.size() > 4) return "****";
  return std::string(4 - text.size(), ' ') + text;
}

// An amount in the amount mask's 12 columns, a minus sign in front of its first digit
// when it is negative: "      -12.34". A negative saving must read as one.
std::string signedAmount(const decimal::WideMoney& value) {
  std::string field = decimal::kAmountMask.format(value);
  if (value.scaled() >= 0) return field;
  const auto first = field.find_first_not_of(' ');
  if (first == 0 || first == std::string::npos) return std::string(field.size(), '*');
  field[first - 1] = '-';
  return field;
}

}  // namespace

std::string durationWords(int years, int months) {
  const bool negative = years < 0 || months < 0;
  years = std::abs(years);
  months = std::abs(months);
  std::string words;
  if (years > 0) words = std::to_string(years) + (years == 1 ? " year" : " years");
  if (months > 0 || years == 0) {
    if (!words.empty()) words += ' ';
    words += std::to_string(months) + (months == 1 ? " month" : " months");
  }
  return (negative ? "-" : "") + words;
}

PlanReportWriter::PlanReportWriter(const ReportHeading& heading, const PlanTermsInForce& first,
                                   const decimal::Money& openingBalance, Printer& printer)
    : heading_(heading), inForce_(first), pages_(printer), balanceBefore_(openingBalance) {}

void PlanReportWriter::pageHeading() {
  static constexpr PageHeadingLayout kLayout{.paymentLabel = "Regular Payment:",
                                             .paymentColumn = 45,
                                             .columns = kPlanHeadingColumns,
                                             .upper = kPlanHeadingUpper,
                                             .lower = kPlanHeadingLower,
                                             .balanceColumn = kPlanAmountColumns[3]};
  writePageHeading(pages_, heading_, kLayout, inForce_.rate, inForce_.periodRateFactor,
                   inForce_.payment, decimal::kAmountMask.format(balanceBefore_));
}

void PlanReportWriter::pageFooting() {
  pages_.moveTo(kFootingLine);
  PrintLine line;
  line.place(1, "Cumulative Total");
  line.place(kPlanAmountColumns[0], decimal::kAmountMask, printed_.payment);
  line.place(kPlanAmountColumns[1], decimal::kAmountMask, prepaid_);
  line.place(kPlanAmountColumns[2], decimal::kAmountMask, printed_.interest);
  line.place(kPlanAmountColumns[3], decimal::kAmountMask, printed_.balance);
  pages_.write(line.text());
}

void PlanReportWriter::nextDetailLine(int linesNeeded) {
  if (!started_) {
    started_ = true;
    pageHeading();
  }
  if (pages_.line() + linesNeeded > kLastDetailLine) {
    pageFooting();
    pages_.pageChange();
    pageHeading();
  }
  pages_.moveTo(std::max(pages_.line() + 1, kFirstDetailLine));
}

void PlanReportWriter::renewal(const finance::RenewalResult& renewal,
                               const decimal::RateFactor& periodRateFactor) {
  // The terms change first, so a renewal at the top of a page is headed by them.
  inForce_ = {
      .rate = renewal.rate, .periodRateFactor = periodRateFactor, .payment = renewal.payment};
  nextDetailLine();
  PrintLine line;
  line.place(1, "Renewal after");
  line.place(kPlanNumberColumn, decimal::kCountMask, Count::fromScaled(renewal.afterPayment));
  line.place(kPlanRateColumn, decimal::kRateMask, renewal.rate);
  line.place(kPlanAmountColumns[0], decimal::kAmountMask, renewal.payment);
  line.place(kPlanAmountColumns[1] + 1,
             durationWords(renewal.afterYears, 0) + ": new rate and payment");
  pages_.write(line.text());
}

void PlanReportWriter::detail(const finance::PlanRow& row, std::string_view dateText) {
  nextDetailLine();
  PrintLine line;
  line.place(1, dateText);
  line.place(kPlanNumberColumn, decimal::kCountMask, Count::fromScaled(row.number));
  line.place(kPlanRateColumn, decimal::kRateMask, row.rate);
  line.place(kPlanAmountColumns[0], decimal::kAmountMask, row.payment);
  line.place(kPlanAmountColumns[1], decimal::kAmountMask, row.prepaid);
  line.place(kPlanAmountColumns[2], decimal::kAmountMask, row.interest);
  line.place(kPlanAmountColumns[3], decimal::kAmountMask, row.balance);
  pages_.write(line.text());

  printed_.add({.number = row.number,
                .dateText = std::string(dateText),
                .payment = row.payment,
                .interest = row.interest,
                .principal = row.principal,
                .balance = row.balance});
  prepaid_ += row.prepaid;
  balanceBefore_ = row.balance;
}

void PlanReportWriter::closing(const PlanClosing& closing) {
  if (!started_) return;
  // A blank line apart from the rows, unless the table starts a page of its own: it is
  // never split, so its figures read together.
  const int page = pages_.page();
  nextDetailLine(1 + kClosingLines);
  if (pages_.page() == page) pages_.moveTo(pages_.line() + 2);

  PrintLine line;
  line.place(1, "Payoff");
  line.place(kClosingPaymentsHeading, "Payments");
  line.place(kClosingDateColumn, "Last Payment");
  line.place(kClosingTimeColumn, "Time");
  line.place(kClosingInterestHeading, "Interest");
  pages_.write(line.text());

  const finance::PlanSummary& s = closing.summary;
  const auto run = [&](std::string_view label, const finance::PlanRun& r,
                       const std::string& dateText) {
    PrintLine row;
    row.place(1, label);
    if (r.stall) {
      // A run that never ends has no payoff to state.
      row.place(kClosingDateColumn, "never paid off: the payment repays nothing");
    } else {
      row.place(kClosingPaymentsColumn, decimal::kCountMask, Count::fromScaled(r.payoffCount));
      row.place(kClosingDateColumn, dateText);
      row.place(kClosingTimeColumn, durationWords(r.time.years, r.time.months));
      row.place(kClosingInterestColumn, decimal::kAmountMask, r.totalInterest);
    }
    pages_.write(row.text());
  };
  run("This plan", s.plan, closing.payoffDateText);
  run("Without prepayments", s.withoutPrepayments, closing.withoutPayoffDateText);

  line = PrintLine();
  line.place(1, "Saved");
  if (!s.stall()) {
    line.place(kClosingPaymentsColumn, signedCount(s.paymentsSaved));
    line.place(kClosingTimeColumn, durationWords(s.yearsSaved, s.monthsSaved));
    line.place(kClosingInterestColumn, signedAmount(s.interestSaved));
  }
  pages_.write(line.text());
}

void PlanReportWriter::finish() {
  if (!started_) return;
  pageFooting();
  pages_.pageChange();
  // The closing page: one blank page, so the last printed page can be torn off.
  pages_.write(std::string(kPrintWidth, ' '));
  pages_.pageChange();
  started_ = false;
}

}  // namespace schedule
