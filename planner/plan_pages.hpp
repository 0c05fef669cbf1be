#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "decimal/fixed_decimal.hpp"
#include "finance/plan.hpp"
#include "schedule/plan_schedule.hpp"
#include "ui/console.hpp"

namespace planner {

// Sums of a plan's rows, as the report's columns show them: the whole amount
// paid, the part of it prepaid and the interest, and the balance after the last
// row added.
struct PlanTotals {
  decimal::WideMoney paid;      // the rows' payments, prepayments included
  decimal::WideMoney prepaid;   // extra payments and lump sums
  decimal::WideMoney interest;  // the rows' interest
  decimal::Money balance;       // owed after the last row added

  void add(const finance::PlanRow& row);
};

// One page of a plan's schedule: its rows and what frames them.
struct PlanPage {
  int number = 0;  // from 0
  std::span<const schedule::DatedPlanRow> rows;
  decimal::Money openingBalance;  // owed before the page's first row
  PlanTotals totals;              // of the page's rows
  PlanTotals cumulative;          // of every row up to the page's last
};

// The rows of a plan's schedule, kept as its pages are first shown: turning
// back draws a page from what is kept, and every row is made once, by the
// plan's own schedule. A 99-year weekly plan keeps some 5,000 rows.
//
// Example:
//   PlanPages pages(schedule::startPlanSchedule(plan, first, routine),
//                   summary.plan.payoffCount, 12);
//   showPlanPage(console, heading, pages.page(0), pages.pageCount(), renewals);
class PlanPages {
 public:
  PlanPages(schedule::PlanSchedule schedule, int rowCount, int rowsPerPage);

  int pageCount() const { return pageCount_; }
  // The page `number` (from 0; kept within the pages), its rows made as far as needed.
  PlanPage page(int number);

 private:
  void makeRowsTo(std::size_t count);

  schedule::PlanSchedule schedule_;
  int rowsPerPage_;
  int pageCount_;
  decimal::Money principal_;
  std::vector<schedule::DatedPlanRow> rows_;
  std::vector<PlanTotals> cumulative_;  // after each row kept
};

// What the heading of a plan's schedule page shows besides today's texts.
struct PlanPageHeading {
  std::string todayText;       // 13 characters
  std::string todaySecond;     // 9 characters
  decimal::Money principal;    // the amount borrowed
  decimal::Rate annualRate;    // the first rate; a page shows the one in force at its first row
  int years = 0;               // amortization years
  std::string periodWord;      // "BI-WEEKLY   "
  decimal::Money payment;      // the first regular payment; a page shows the one in force
  std::string payoffDateText;  // the date of the last payment, 13 characters
  int payoffCount = 0;         // the number of the last payment
};

// Draws a whole schedule page over the screen in the columns of the plan's
// printed report, so the two line up: the heading on lines 1 to 5 (the rate
// and the regular payment those in force at the page's first row), the page
// number and the opening balance on line 7, up to 12 rows from line 8 (date,
// payment number, the rate in force, the whole amount paid, the part of it
// prepaid, interest and balance), a renewal that takes effect on the page on
// line 20, the page's and the cumulative totals on lines 21 and 22, and on
// line 24 the keys that work on the page.
void showPlanPage(ui::Console& console, const PlanPageHeading& heading, const PlanPage& page,
                  int pageCount, std::span<const finance::RenewalResult> renewals);

}  // namespace planner
