#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "dates/starting_date.hpp"
#include "decimal/fixed_decimal.hpp"
#include "finance/payment.hpp"
#include "finance/plan.hpp"
#include "schedule/printer.hpp"
#include "ui/calendar_runner.hpp"

namespace dates {
class DateRoutine;
}  // namespace dates

namespace planner {

// The outside world the planner talks to besides the console: the date routine, the
// calendar shown on F2 and the printer of the plan's report. Built once by main and
// shared by every plan; tests pass doubles.
//   auto printer = platform::makePrinter(target);
//   Services services{.dateRoutine = dateRoutine, .calendar = calendar, .printer = *printer,
//                     .printerTarget = target};
struct Services {
  dates::DateRoutine& dateRoutine;  // today's texts, the starting date, the payment dates
  ui::CalendarRunner& calendar;     // runs on F2 at any question
  schedule::Printer& printer;       // receives the plan's report; opened once per report
  std::string_view printerTarget;   // where the printer writes, for the one outcome line
};

// How many one-off lump sums and renewals a plan takes: the rows of their lists.
inline constexpr std::size_t kListRows = 5;

// One one-off lump sum as keyed: after which payment, and how much.
struct LumpEntry {
  std::string after = "0000";        // payment number; 0 (blank) ends the list
  std::string amount = "000000000";  // 7 integer, 2 fraction digits
};

// One renewal as keyed: after how many years, and the new rate.
struct RenewalEntry {
  std::string year = "00";     // whole years; 0 (blank) ends the list
  std::string rate = "00000";  // percent, 2 integer and 3 fraction digits
};

// Everything one run of the planner keeps: the answers as digit text (as keyed,
// zero-padded, implied point), the payments of the accepted terms and the plan's
// result. Each new plan resets its own part with startCycle(); today's texts stay.
//
// Example:
//   PlannerState state;
//   state.principal = "060000000";  // 600,000.00
//   state.rate = "04390";           // 4.390 %
struct PlannerState {
  // --- Kept for the whole run ---
  std::string todayText = std::string(13, ' ');   // line 1 column 1
  std::string todaySecond = std::string(9, ' ');  // line 1 column 70
  dates::StartingDate startingDate;               // the schedule's last; offered again
  // Where the last report went, or why it failed; told once on the message line of
  // the result screen it returns to, then cleared.
  std::string printOutcome;

  // --- The answers of one plan, as digit text ---
  std::string principal = "000000000";
  std::string rate = "00000";
  std::string years = "00";
  std::string period = " ";                // W, B, M, S in either case
  std::string paymentEntry = "000000000";  // starts at the suggested payment; 0 keeps it
  std::string extra = "000000000";         // with every payment; 0 for none
  std::string yearlyLump = "000000000";    // with each anniversary payment; 0 for none
  std::array<LumpEntry, kListRows> lumps{};
  std::array<RenewalEntry, kListRows> renewals{};

  // Set when the answers come filled in (from the command line): the plan
  // opens at its result, and the form takes the flag down as it does.
  bool opensAtResult = false;

  // --- Results ---
  finance::PaymentPeriod paymentPeriod = finance::PaymentPeriod::Monthly;
  finance::PaymentResults payments;  // of the accepted terms
  finance::PlanSummary summary;      // of the whole plan, once it is accepted
  // The date of the last payment as the date routine writes it ("Jun. 12, 2045"), once
  // a starting date has been given for this plan; empty before.
  std::string payoffDateText;

  // --- The schedule's print set-up, as keyed ---
  std::string printCount = "0000";                   // rows to print, 1..payoff count
  std::string reportHeading = std::string(30, ' ');  // blank prints the plan's default
  std::string printAnswer = " ";                     // S or C in either case

  static int countOf(const std::string& digits) {
    return static_cast<int>(decimal::wholeNumber(digits).value_or(0));
  }
  int yearCount() const { return countOf(years); }

  finance::MortgageTerms terms() const {
    return {.principal = decimal::Money::fromDigits(principal),
            .rate = decimal::Rate::fromDigits(rate),
            .years = yearCount(),
            .period = paymentPeriod};
  }

  // The entries of a list up to its first blank one: those the plan uses.
  std::size_t lumpCount() const {
    std::size_t n = 0;
    while (n < kListRows && countOf(lumps[n].after) != 0) ++n;
    return n;
  }
  std::size_t renewalCount() const {
    std::size_t n = 0;
    while (n < kListRows && countOf(renewals[n].year) != 0) ++n;
    return n;
  }

  // Back to a blank plan: every answer and result goes; today's texts, the
  // starting date and an outcome not yet told stay. Answers filled in to open
  // at the result are the first plan's: kept.
  void startCycle() {
    if (opensAtResult) return;
    PlannerState fresh;
    fresh.todayText = std::move(todayText);
    fresh.todaySecond = std::move(todaySecond);
    fresh.startingDate = std::move(startingDate);
    fresh.printOutcome = std::move(printOutcome);
    *this = std::move(fresh);
  }
};

}  // namespace planner
