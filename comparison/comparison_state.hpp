#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "dates/date_block.hpp"
#include "decimal/fixed_decimal.hpp"
#include "finance/comparison_grid.hpp"
#include "finance/payment.hpp"
#include "ui/calendar_runner.hpp"

namespace comparison {

// The outside world of a comparison program besides the console: the date
// routine (today's texts at start-up) and the calendar shown on F2. Built
// once by main; tests pass doubles.
//
// Example:
//   dates::DayCheck dateRoutine;
//   ui::MonthCalendar calendar(...);
//   Services services{.dateRoutine = dateRoutine, .calendar = calendar};
struct Services {
  dates::DateRoutine& dateRoutine;  // asked once at start-up for today's texts
  ui::CalendarRunner& calendar;     // runs on F2 at any question and at the prompt
};

// Everything one run of a comparison program keeps: today's texts for the
// whole run, the answers of one cycle as digit text exactly as the field
// entries hold them, and what the cycle worked out for the user's own
// mortgage or loan. Each cycle starts with startCycle().
//
// Example:
//   ComparisonState state;
//   state.principal = "0100000";   // 100,000 dollars
//   state.rate = "10000";          // 10.000 %
//   state.years = "25";
//   state.period = "M";
//   state.inputs(finance::Compounding::SemiAnnual).principal == 100000
struct ComparisonState {
  // --- Kept for the whole run ---
  std::string todayText = std::string(13, ' ');   // line 1, column 1
  std::string todaySecond = std::string(9, ' ');  // line 1, column 70

  // --- The answers of one cycle, as digit text ---
  std::string principal = "0000000";  // whole dollars
  std::string rate = "00000";         // percent, 2 integer and 3 fraction digits
  std::string years = "00";           // amortization years
  std::string period = " ";           // W, B, M or S in either case; a loan is always M
  std::string balanceCount = "0000";  // N: the balance is wanted after N payments, 0 none
  std::string dollarStep = "00000";   // whole dollars between neighbouring columns
  std::string rateStep = "00000";     // percent between neighbouring rows, a multiple of 0.125
  std::string answer = " ";           // the Display/Restart prompt shows it, always blank

  // --- Worked out during the cycle ---
  std::string periodWord = std::string(12, ' ');  // "Monthly     ", padded to 12
  finance::OnePayment own;        // the user's payment, valid once the terms are accepted
  finance::GridMoney ownBalance;  // after N payments, valid once a non-zero N is accepted

  // Back to a blank form: every answer and result goes, today's texts stay.
  // A program that never asks the period (the loan) gets monthly payments.
  void startCycle(bool asksPaymentPeriod) {
    ComparisonState fresh;
    fresh.todayText = std::move(todayText);
    fresh.todaySecond = std::move(todaySecond);
    // assign(), not = "M": g++ 12 wrongly warns (-Wrestrict) on that store once inlined.
    if (!asksPaymentPeriod) fresh.period.assign(1, 'M');
    *this = std::move(fresh);
  }

  std::int64_t principalDollars() const;
  decimal::Rate annualRate() const;
  int yearCount() const;
  // Monthly when the period text is not a period letter (never after the
  // period question has accepted it).
  finance::PaymentPeriod paymentPeriod() const;
  int balanceCountValue() const;
  std::int64_t dollarStepValue() const;
  decimal::Rate rateStepValue() const;

  // The answers as the grid calculation takes them.
  finance::ComparisonInputs inputs(finance::Compounding compounding) const;
};

}  // namespace comparison
