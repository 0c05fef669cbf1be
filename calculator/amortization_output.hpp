#pragma once

#include <optional>
#include <string_view>

#include "calculator/calculator_state.hpp"
#include "calculator/profile.hpp"
#include "calculator/schedule_screens.hpp"
#include "dates/starting_date.hpp"
#include "schedule/schedule.hpp"
#include "ui/console.hpp"
#include "ui/form.hpp"

namespace calculator {

// The amortization output that follows the balance question, a form of its
// own: "(P)rint or (D)isplay Amortization" at line 17 (P, D or E in either
// case), the starting date at line 18, then for D the continue prompt at
// line 20 and the schedule screens page by page, for P the print set-up (the
// count and heading at lines 19 and 20, start or cancel at line 22) and the
// printed report. The answer E goes through the date and the continue prompt
// only to end the program.
//
// Every way out either ends the program (Exit: Esc anywhere but the continue
// prompt, or E) or starts a new calculation (Restart: PgUp, the end of a
// display, a report printed or cancelled); a schedule is never resumed. Up
// at the first prompt ends it with Back: the balance question is asked again,
// which is the caller's part.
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
//
// Example:
//   switch (runAmortizationOutput(console, state, profile, services)) {
//     case ui::FormEnd::Exit: return 0;
//     case ui::FormEnd::Back: /* ask the balance count again */ break;
//     default: continue;  // a blank form
//   }
ui::FormEnd runAmortizationOutput(ui::Console& console, CalculatorState& state,
                                  const CalculatorProfile& profile, Services& services);

// The same with the screens given directly (the profile names its own).
ui::FormEnd runAmortizationOutput(ui::Console& console, CalculatorState& state,
                                  const AmortizationScreens& screens,
                                  std::string_view defaultReportHeading, Services& services);

// The starting date at line 18, month, day and year one after another, from
// state.startingDate, which keeps what was keyed for the next calculation.
// Each part is checked as it is keyed, then the whole date; a refused date
// is keyed again from the part at fault. Down after a valid month or day
// takes the parts held as they are (the whole check still refuses a wrong
// one). On Done, `first` holds the first payment of the accepted date; Up at
// the month ends it with Back.
ui::FormEnd enterStartingDate(ui::Console& console, CalculatorState& state,
                              const AmortizationScreens& screens, Services& services,
                              std::optional<dates::FirstPayment>& first);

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
