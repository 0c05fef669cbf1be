#pragma once

#include <cstdint>
#include <optional>

#include "calculator/calculator_state.hpp"
#include "calculator/profile.hpp"
#include "calculator/schedule_screens.hpp"
#include "dates/starting_date.hpp"
#include "schedule/schedule.hpp"
#include "ui/console.hpp"

namespace calculator {

// The amortization output that follows the balance question: "(P)rint or
// (D)isplay Amortization", the starting date, then either the schedule
// screens page by page or the printed report.
//
// Every way out either ends the program or starts a new calculation; a
// schedule is never resumed. Up at the first prompt goes back to the balance
// question; blanking the lines of the balance answer is the caller's part.
//
// Example:
//   switch (runAmortizationOutput(console, state, profile, services)) {
//     case CycleEnd::Exit: return 0;
//     case CycleEnd::Restart: continue;            // a blank form
//     case CycleEnd::BackToBalance: /* ask the balance count again */ break;
//   }
CycleEnd runAmortizationOutput(ui::Console& console, CalculatorState& state,
                               const CalculatorProfile& profile, Services& services);

// The same with the screens given directly (the profile names its own).
CycleEnd runAmortizationOutput(ui::Console& console, CalculatorState& state,
                               const AmortizationScreens& screens,
                               std::string_view defaultReportHeading, Services& services);

// How one step of the output ended.
enum class StepEnd : std::uint8_t {
  Next,     // go on to the following step
  Back,     // Up: the step before
  Restart,  // PgUp (and the normal end of a display or a report): a blank form
  Exit,     // Esc or the answer E: the program ends
};

// The prompt at line 17. Next once state.amortizationChoice holds P, D or E
// (either case); any other answer is the bell and the question again.
StepEnd chooseAmortizationOutput(ui::Console& console, CalculatorState& state,
                                 const AmortizationScreens& screens, Services& services);

// The starting date at line 18, month, day and year one after another, from
// state.startingDate, which keeps what was keyed for the next calculation.
// On Next, `first` holds the first payment of the accepted date.
StepEnd enterStartingDate(ui::Console& console, CalculatorState& state,
                          const AmortizationScreens& screens, Services& services,
                          std::optional<dates::FirstPayment>& first);

// The single-key question at line 20 before a display. Next on Enter or
// Down; Back (Esc or Up) after blanking line 20.
StepEnd confirmContinue(ui::Console& console, const CalculatorState& state,
                        const AmortizationScreens& screens, Services& services);

// The schedule from its first row, 12 rows a page, waiting for a key after
// each page. Returns Exit for Esc and Restart for PgUp or Enter after the
// last page.
StepEnd showSchedulePages(ui::Console& console, const CalculatorState& state,
                          const AmortizationScreens& screens, Services& services,
                          schedule::ScheduleCursor cursor);

// The print set-up (count and heading), the start/cancel question and the
// report itself. Back (Up at the count) returns to the starting date.
//
// While the report prints, the keyboard is looked at after every line: F1
// stops it after that line (the footing and the closing page still print);
// every other key is taken and ignored. A printer that does not keep up is
// waited for in short steps with the keyboard looked at between them, and F1
// there gives it up at once (a printer command is ended). So a printed or aborted report always
// leads to a new calculation: a key pressed while waiting for the printer
// never ends the program or goes back to a question behind the user's back.
// The outcome (where the report went, or why it failed) is kept in
// state.printOutcome for the next screen.
StepEnd printAmortization(ui::Console& console, CalculatorState& state,
                          const AmortizationScreens& screens, std::string_view defaultReportHeading,
                          Services& services, const dates::FirstPayment& first);

// A cursor at the first row of the calculation in `state`.
schedule::ScheduleCursor scheduleFor(const CalculatorState& state, const dates::FirstPayment& first,
                                     dates::DateRoutine& dateRoutine);

// Shows the outcome of the last report on the message line until the next
// key (line 25, or line 24 over the key note on a terminal of 24 lines) and
// forgets it, so it appears exactly once. Call it right after the blank
// form of the next calculation has been drawn; does nothing when there is
// no outcome to tell.
void showPrintOutcome(ui::Console& console, CalculatorState& state);

}  // namespace calculator
