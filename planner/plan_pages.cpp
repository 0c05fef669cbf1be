/*
 * Draws a plan's schedule one screen page at a time and keeps the rows it has made. PlanPages
 * pulls rows from the plan's schedule only as far as a requested page needs, and stores each row
 * with its running cumulative totals, so turning back reuses kept rows. page() then cuts a span of
 * those rows and adds the page's opening balance and totals. showPlanPage paints that page over
 * the screen: the heading with the rate and payment in force, the report's column headings, the
 * rows, a renewal note, the two totals lines and the keys.
 */
#include "planner/plan_pages.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "calculator/schedule_screens.hpp"
#include "decimal/edit_mask.hpp"
#include "planner/planner_form.hpp"
#include "schedule/plan_report.hpp"
#include "ui/screen_block.hpp"

namespace planner {
namespace {

using ui::Role;
using ui::Text;
using Field = ui::Field<PlanPageHeading>;

// --- Where a page stands ---
// The rows, the totals and the columns' headings stand in the columns of the
// plan's printed report, so a page and a printed page line up.
using schedule::kPlanAmountColumns;
using schedule::kPlanHeadingColumns;
using schedule::kPlanHeadingLower;
using schedule::kPlanHeadingUpper;
using schedule::kPlanNumberColumn;
using schedule::kPlanRateColumn;
// The lines of every schedule page are the calculators' own.
using calculator::kCumulativeLine;
using calculator::kFirstRowLine;
using calculator::kOpeningBalanceLine;
using calculator::kPageKeyLine;
using calculator::kPageTotalLine;
constexpr int kUpperHeadingLine = 4;
constexpr int kLowerHeadingLine = 5;
constexpr int kRenewalLine = 20;
constexpr int kKeyColumn = 4;

// Each of these turns one heading value into its screen text with the matching edit mask; they
// serve as the show functions of the terms line and the heading's fields.
std::string principalShown(const PlanPageHeading& h) {
  return decimal::kDollarAmountMask.format(h.principal);
}
std::string rateShown(const PlanPageHeading& h) { return decimal::kRateMask.format(h.annualRate); }
std::string yearsShown(const PlanPageHeading& h) { return decimal::kYearsMask.format(h.years); }
std::string paymentShown(const PlanPageHeading& h) {
  return decimal::kDollarAmountMask.format(h.payment);
}
std::string payoffCountShown(const PlanPageHeading& h) { return std::to_string(h.payoffCount); }
std::string periodWordShown(const PlanPageHeading& h) { return h.periodWord; }

// Lines 1 to 3 over a blank screen: the planner's frame, the terms, the
// payment and the payoff.
ui::ScreenBlock<PlanPageHeading> pageHeading() {
  // EraseScreen comes first, so nothing of the result screen or of the page before stays under the
  // new page.
  ui::ScreenBlock<PlanPageHeading> block = {
      ui::EraseScreen{},
      Field{.at = {1, 1}, .width = 13, .value = &PlanPageHeading::todayText, .role = Role::Note},
      Text{{1, 30}, kPlannerTitle, Role::Title},
      Field{.at = {1, 70}, .width = 9, .value = &PlanPageHeading::todaySecond, .role = Role::Note},
  };
  // The terms line takes the calculators' own layout, fed with this heading's four show functions.
  calculator::addTermsLine(block, {principalShown, rateShown, yearsShown, periodWordShown});
  block.insert(block.end(),
               {
                   Text{{3, 1}, "Regular Payment:", Role::Label},
                   Field{.at = {3, 18}, .width = 13, .role = Role::Result, .show = paymentShown},
                   Text{{3, 34}, "Paid Off:", Role::Label},
                   Field{.at = {3, 44},
                         .width = 13,
                         .value = &PlanPageHeading::payoffDateText,
                         .role = Role::Result},
                   Text{{3, 59}, "Payments:", Role::Label},
                   Field{.at = {3, 69}, .width = 4, .role = Role::Result, .show = payoffCountShown},
               });
  return block;
}
// Built once at static initialization; every page draws this same block with its own heading
// values.
const ui::ScreenBlock<PlanPageHeading> kPageHeading = pageHeading();

// The keys of a page; on the last, Enter goes back to the plan as Esc does.
constexpr std::string_view kPageKeys =
    "<Esc>Back To Plan  <PgUp>Previous Page  <PgDn><◄╝>Next Page  <F2>Calendar";
// showPlanPage draws these keys instead of kPageKeys on the last page, so PgDn is not offered
// there.
constexpr std::string_view kLastPageKeys =
    "<Esc><◄╝>Back To Plan  <PgUp>Previous Page  <F2>Calendar";

// amounts[k] goes to kPlanAmountColumns[k], so that table needs at least four entries, in the same
// order as the amounts passed.
void showAmounts(ui::Console& console, int line, const std::array<decimal::Working, 4>& amounts,
                 Role role) {
  for (std::size_t k = 0; k < amounts.size(); ++k) {
    console.put({line, kPlanAmountColumns[k]}, decimal::kAmountMask.format(amounts[k]), role);
  }
}

// The upper and lower heading tables are indexed by kPlanHeadingColumns, so all three must be at
// least as long as it.
void showColumnHeadings(ui::Console& console) {
  for (std::size_t k = 0; k < kPlanHeadingColumns.size(); ++k) {
    console.put({kUpperHeadingLine, kPlanHeadingColumns[k]}, kPlanHeadingUpper[k], Role::Label);
    console.put({kLowerHeadingLine, kPlanHeadingColumns[k]}, kPlanHeadingLower[k], Role::Label);
  }
}

// Date, number, the rate in force, the whole amount paid, the part of it
// prepaid, interest and balance.
void showRow(ui::Console& console, int line, const schedule::DatedPlanRow& dated) {
  const finance::PlanRow& row = dated.row;
  // The date is fitted to 13 characters, so a long date cannot run into the number column.
  console.put({line, 1}, ui::fitToWidth(dated.dateText, 13), Role::Plain);
  console.put({line, kPlanNumberColumn}, decimal::kCountMask.format(row.number), Role::Plain);
  console.put({line, kPlanRateColumn}, decimal::kRateMask.format(row.rate), Role::Plain);
  showAmounts(console, line, {row.payment, row.prepaid, row.interest, row.balance}, Role::Plain);
}

void showTotals(ui::Console& console, int line, std::string_view caption, const PlanTotals& t) {
  console.put({line, 1}, caption, Role::Label);
  showAmounts(console, line, {t.paid, t.prepaid, t.interest, t.balance}, Role::Result);
}

// "Renewed after payment 130: 5.250 %, payment 1,517.89", for the renewal
// whose first payment at the new rate is on the page.
void showRenewal(ui::Console& console, const PlanPage& page,
                 std::span<const finance::RenewalResult> renewals) {
  // An empty page has no payment range, so no renewal can fall on it.
  if (page.rows.empty()) return;
  const int first = page.rows.front().row.number;
  const int last = page.rows.back().row.number;
  for (const finance::RenewalResult& r : renewals) {
    // A renewal after payment N takes effect at payment N+1, which must lie on the page. Example:
    // after 130, on a page of payments 121 to 132, 131 is in range and the note is shown. Each
    // match is written on the same line, a later one over the one before.
    if (r.afterPayment + 1 < first || r.afterPayment + 1 > last) continue;
    console.put({kRenewalLine, 1},
                "Renewed after payment " + std::to_string(r.afterPayment) + ": " +
                    r.rate.toString() + " %, payment " + decimal::groupedText(r.payment),
                Role::Note);
  }
}

}  // namespace

// Each sum is cut back to WideMoney after the addition. balance is not a sum but the balance of
// the row added last, so rows must be added in order.
void PlanTotals::add(const finance::PlanRow& row) {
  paid = decimal::WideMoney::cut(paid + row.payment);
  prepaid = decimal::WideMoney::cut(prepaid + row.prepaid);
  interest = decimal::WideMoney::cut(interest + row.interest);
  balance = row.balance;
}

// rowsPerPage_ is read in pageCount_'s initializer, and schedule_ in principal_'s after it was
// moved into, so the members' declaration order matters. pageCount_ rounds up and is at least 1:
// 505 rows at 12 a page give (505+11)/12 = 43 pages, and 0 rows still give one page.
PlanPages::PlanPages(schedule::PlanSchedule schedule, int rowCount, int rowsPerPage)
    : schedule_(std::move(schedule)),
      rowsPerPage_(std::max(rowsPerPage, 1)),
      pageCount_(std::max(1, (rowCount + rowsPerPage_ - 1) / rowsPerPage_)),
      principal_(decimal::Money::cut(schedule_.plan.balance)) {}

// Rows are made until count are kept or the schedule ends, and no row is made twice.
// cumulative_[i] is cumulative_[i-1] plus row i, so it sums rows 0 to i.
void PlanPages::makeRowsTo(std::size_t count) {
  while (rows_.size() < count) {
    auto dated = schedule::nextPlanScheduleRow(schedule_);
    if (!dated) return;
    PlanTotals sum = cumulative_.empty() ? PlanTotals{} : cumulative_.back();
    sum.add(dated->row);
    rows_.push_back(std::move(*dated));
    cumulative_.push_back(sum);
  }
}

PlanPage PlanPages::page(int number) {
  // A number out of range is clamped: -1 gives the first page, and pageCount gives the last.
  number = std::clamp(number, 0, pageCount_ - 1);
  const auto per = static_cast<std::size_t>(rowsPerPage_);
  const std::size_t first = static_cast<std::size_t>(number) * per;
  // Rows are made through the end of this page only; page 3 (from 0) at 12 rows needs rows 0 to
  // 47.
  makeRowsTo(first + per);
  PlanPage page;
  page.number = number;
  // If the schedule ended before this page's first row, the page comes back without rows and with
  // default totals.
  if (first >= rows_.size()) return page;
  // The last page may be short: with 505 rows, page 42 starts at row 504 and holds 1 row.
  const std::size_t count = std::min(per, rows_.size() - first);
  // The span points into rows_, and a later page() call that grows rows_ may reallocate it, so a
  // PlanPage must be used before the next call.
  page.rows = std::span<const schedule::DatedPlanRow>(rows_).subspan(first, count);
  // The first page opens at the principal; any other page opens at the balance after the previous
  // page's last row.
  page.openingBalance = first == 0 ? principal_ : rows_[first - 1].row.balance;
  page.totals.balance = page.openingBalance;
  for (const auto& dated : page.rows) page.totals.add(dated.row);
  // These are the totals kept after the page's last row, so they cover every row from the first
  // payment on, not only this page.
  page.cumulative = cumulative_[first + count - 1];
  return page;
}

void showPlanPage(ui::Console& console, const PlanPageHeading& heading, const PlanPage& page,
                  int pageCount, std::span<const finance::RenewalResult> renewals) {
  // The rate and the payment in force at the page's first row, as the report heads its pages.
  PlanPageHeading inForce = heading;
  // A page without rows keeps the heading's first rate and payment.
  if (!page.rows.empty()) {
    inForce.annualRate = page.rows.front().row.rate;
    // The heading takes the row's regular payment rather than its whole payment, which includes
    // any prepaid part.
    inForce.payment = page.rows.front().row.regular;
  }
  ui::showScreenBlock(console, kPageHeading, inForce);
  showColumnHeadings(console);
  // page.number counts from 0, so 1 is added for the screen.
  console.put({kOpeningBalanceLine, 1},
              "Page " + std::to_string(page.number + 1) + " of " + std::to_string(pageCount),
              Role::Note);
  console.put({kOpeningBalanceLine, kPlanAmountColumns.back()},
              decimal::kAmountMask.format(page.openingBalance), Role::Result);
  int line = kFirstRowLine;
  for (const auto& dated : page.rows) showRow(console, line++, dated);
  // The renewal note goes after the rows, on its own line above the totals.
  showRenewal(console, page, renewals);
  showTotals(console, kPageTotalLine, "Total", page.totals);
  showTotals(console, kCumulativeLine, "Cumulative Total", page.cumulative);
  // The last page is number pageCount - 1; numbers at or above it also count as last.
  const bool last = page.number + 1 >= pageCount;
  console.put({kPageKeyLine, kKeyColumn}, last ? kLastPageKeys : kPageKeys, Role::Note);
}

}  // namespace planner
