#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "dates/starting_date.hpp"
#include "decimal/fixed_decimal.hpp"
#include "finance/balance.hpp"
#include "finance/payment.hpp"
#include "schedule/printer.hpp"
#include "ui/calendar_runner.hpp"

namespace calculator {

// The outside world a calculator talks to besides the console: the date routine, the
// calendar shown on F2 and the printer of the amortization report. Built once by main and
// shared by every cycle; tests pass doubles.
//
// Example:
//   dates::DayCheck dateRoutine;
//   ui::MonthCalendar calendar(today);
//   auto printer = platform::makePrinter(target);
//   Services services{.dateRoutine = dateRoutine, .calendar = calendar, .printer = *printer,
//                     .printerTarget = target};
struct Services {
  dates::DateRoutine& dateRoutine;  // today's texts, the starting-date check, date advances
  ui::CalendarRunner& calendar;     // runs on F2 at any question
  schedule::Printer& printer;       // receives the report; opened once per report
  std::string_view printerTarget;   // where the printer writes, for the one outcome line
};

// Everything one run of a calculator keeps: the answers as digit text (exactly as keyed,
// zero-padded, implied point), the results of the payment calculation, and what survives
// from one cycle to the next (today's texts and the starting date). One instance lives for
// the whole run; each cycle resets its own part with startCycle().
//
// Example:
//   CalculatorState state;
//   state.principal = "010000000";  // 100,000.00
//   state.rate = "06000";           // 6.000 %
//   state.years = "25";
//   state.period = "W";
struct CalculatorState {
  // --- Kept for the whole run ---
  std::string todayText = std::string(13, ' ');   // today's date text, line 1 column 1
  std::string todaySecond = std::string(9, ' ');  // today's second text, line 1 column 70
  dates::StartingDate startingDate;               // last starting date; offered again
  // Where the last report went, or why it failed; shown once on line 25 of the next form
  // (showPrintOutcome in amortization_output.hpp), then cleared.
  std::string printOutcome;

  // --- The answers of one cycle, as digit text ---
  std::string principal = "000000000";     // 7 integer, 2 fraction digits
  std::string rate = "00000";              // percent, 2 integer, 3 fraction digits
  std::string years = "00";                // amortization years
  std::string period = " ";                // W, B, M, S in either case, as typed
  std::string paymentEntry = "000000000";  // the payment as entered; 0 keeps the calculated one
  std::string balanceCount = "0000";       // N of the balance question

  // --- Results of the payment calculation (valid once the terms are accepted) ---
  // The period the letter stands for (always monthly for a loan), and everything the
  // calculation yields: totalPayments, periodRateFactor, calculatedPayment, paymentInUse,
  // periodWord ... paymentInUse is settled by the payment entry.
  finance::PaymentPeriod paymentPeriod = finance::PaymentPeriod::Monthly;
  finance::PaymentResults payments;
  finance::BalanceSummary balanceSummary;  // the answer to the balance question, when asked

  // --- Amortization output answers of one cycle ---
  std::string amortizationChoice = " ";              // P, D or E in either case
  std::string printCount = "0000";                   // rows to print, 1..totalPayments
  std::string reportHeading = std::string(30, ' ');  // blank means the profile's default
  std::string printAnswer = " ";                     // S or C in either case

  // The answers as numbers. Only meaningful once they have been accepted.
  finance::MortgageTerms terms() const {
    return {.principal = decimal::Money::fromDigits(principal),
            .rate = decimal::Rate::fromDigits(rate),
            .years = yearCount(),
            .period = paymentPeriod};
  }
  // The counts a field holds; a field entry always holds digits.
  static int countOf(const std::string& digits) {
    return static_cast<int>(decimal::wholeNumber(digits).value_or(0));
  }
  int yearCount() const { return countOf(years); }
  int balanceCountValue() const { return countOf(balanceCount); }
  int printCountValue() const { return countOf(printCount); }

  // Back to a blank form: every answer and result of the previous cycle goes, today's
  // texts and the starting date stay.
  void startCycle() {
    CalculatorState fresh;
    fresh.todayText = std::move(todayText);
    fresh.todaySecond = std::move(todaySecond);
    fresh.startingDate = std::move(startingDate);
    fresh.printOutcome = std::move(printOutcome);
    *this = std::move(fresh);
  }
};

}  // namespace calculator
