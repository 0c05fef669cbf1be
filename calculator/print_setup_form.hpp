#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "schedule/printer.hpp"
#include "ui/calendar_runner.hpp"
#include "ui/console.hpp"
#include "ui/form.hpp"

namespace calculator {

// The print set-up, asked wherever a schedule is printed (both calculators,
// the planner), under the starting date: "Number of Payments to Print" at
// line 19 (every payment by default), the report heading at line 20 (blank
// prints the program's default), then "Mount and align form ..." and (S)tart
// or (C)ancel at line 22. The set-up starts afresh, every payment and a blank
// heading, each time the count is asked, so also after a refused count and
// after F2 there. A key that would ring at the count or the heading ends it
// like Enter.
//
// Returns Done once S or C is answered (startsPrinting says which), Back for
// Up at the count (lines 19 and 20 cleared), Restart for PgUp, Exit for Esc.
//
// Example:
//   PrintSetUpQuestion question{.console = console, .count = state.printCount,
//                               .heading = state.reportHeading, .answer = state.printAnswer,
//                               .totalPayments = 300};
//   if (askPrintSetUp(calendar, question) == ui::FormEnd::Done && startsPrinting(question)) ...
struct PrintSetUpQuestion {
  ui::Console& console;
  std::string& count;    // 4 digits: how many payments to print
  std::string& heading;  // 30 characters; blank prints the default heading
  std::string& answer;   // S or C in either case
  int totalPayments;     // the default count and its limit
};

ui::FormEnd askPrintSetUp(ui::CalendarRunner& calendar, PrintSetUpQuestion& question);

// Whether the set-up was answered with S.
bool startsPrinting(const PrintSetUpQuestion& question);

// Prints a report while line 24 says so and how to stop it, the cursor
// hidden: `print` gets the poll to stop on, true once F1 has been pressed
// (any other key typed meanwhile is dropped). Returns the one line that tells
// where the report went or why it did not (printOutcomeLine), for the message
// line of the next screen.
//
// Example:
//   outcome = printWithNotice(console, printer, target, [&](const auto& stop) {
//     schedule::printSchedule(cursor, count, heading, printer, stop);
//   });
std::string printWithNotice(
    ui::Console& console, const schedule::Printer& printer, std::string_view target,
    const std::function<void(const std::function<bool()>& stopRequested)>& print);

}  // namespace calculator
