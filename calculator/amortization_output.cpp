#include "calculator/amortization_output.hpp"

#include <stdexcept>
#include <string>

#include "calculator/print_outcome.hpp"
#include "schedule/printer.hpp"
#include "schedule/report.hpp"
#include "ui/calendar_runner.hpp"
#include "ui/field_entry.hpp"
#include "ui/key_intents.hpp"
#include "ui/screen_block.hpp"

namespace calculator {
namespace {

using ui::Intent;
using ui::KeyIntents;
using ui::KeyNumber;

// The page wait: Up and Down mean nothing on a finished page.
constexpr KeyIntents kPageIntents =
    with(ui::kUsualIntents, {KeyNumber::Up, KeyNumber::Down}, Intent::Refuse);
// The continue prompt: Esc only cancels the display and goes back to the date.
constexpr KeyIntents kContinueIntents = with(ui::kUsualIntents, {KeyNumber::Esc}, Intent::Back);
// The print count and heading: a key that would be a bell elsewhere ends the
// entry like Enter, and the count is then checked.
constexpr KeyIntents kPrintSetupIntents = ui::kBellKeysAcceptedIntents;
// The start/cancel answer: Down is a bell key there.
constexpr KeyIntents kPrintAnswerIntents = ui::kDownRefusedIntents;

// One key of a single-key wait. An extended key outside the function key
// table comes as two reads; both are taken so it counts as one key (one
// bell), and its scan code never answers the next question.
ui::Key waitForKey(ui::Console& console) {
  const ui::Key k = console.readKey();
  if (k.number == KeyNumber::None && k.ch == ui::kExtendedLead) console.readKey();
  return k;
}

// The meaning of a key read without a field: a character that is not Enter
// means nothing at a single-key wait.
Intent intentOfKey(const KeyIntents& intents, const ui::Key& k) {
  if (k.number == KeyNumber::None && k.ch != ui::kEnterChar) return Intent::Refuse;
  return ui::intentOf(intents, k.number);
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isOutputChoice(const std::string& answer) {
  const char c = upper(answer.empty() ? ' ' : answer[0]);
  return c == 'P' || c == 'D' || c == 'E';
}

CycleEnd cycleEndOf(StepEnd end) {
  return end == StepEnd::Exit ? CycleEnd::Exit : CycleEnd::Restart;
}

std::string countDigits(int count) {
  std::string text = std::to_string(count);
  return std::string(text.size() < 4 ? 4 - text.size() : 0, '0') + text;
}

int countOf(const std::string& digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

// The parts of the starting date in the order they are keyed.
enum class DatePart { Month, Day, Year, Check };

struct DateSpot {
  ui::Pos at;
  ui::FieldFormat format;
  std::string dates::StartingDate::*part;
};
constexpr DateSpot kDateSpots[] = {
    {kMonthAt, kMonthField, &dates::StartingDate::month},
    {kDayAt, kDayField, &dates::StartingDate::day},
    {kYearAt, kYearField, &dates::StartingDate::year},
};

bool partAccepted(DatePart part, const dates::StartingDate& date, finance::PaymentPeriod period) {
  switch (part) {
    case DatePart::Month:
      return dates::monthAccepted(date.month);
    case DatePart::Day:
      return dates::dayAccepted(date.day, period);
    default:
      return dates::yearAccepted(date.year);
  }
}

DatePart partAfterRefusal(dates::DateRefusal refusal) {
  switch (dates::reenterAt(refusal)) {
    case dates::DatePart::Day:
      return DatePart::Day;
    case dates::DatePart::Year:
      return DatePart::Year;
    default:
      return DatePart::Month;
  }
}

}  // namespace

StepEnd chooseAmortizationOutput(ui::Console& console, CalculatorState& state,
                                 const AmortizationScreens& screens, Services& services) {
  for (;;) {
    ui::showScreenBlock(console, screens.outputPrompt, state);
    const KeyNumber key =
        ui::enterField(console, kOutputChoiceAt, kOutputChoiceField, state.amortizationChoice);
    switch (ui::intentOf(ui::kUsualIntents, key)) {
      case Intent::Exit:
        return StepEnd::Exit;
      case Intent::Restart:
        return StepEnd::Restart;
      case Intent::Back:
        return StepEnd::Back;
      case Intent::Calendar:
        services.calendar.run(console);
        break;
      case Intent::Refuse:
        console.bell();
        break;
      case Intent::Accept:
        if (isOutputChoice(state.amortizationChoice)) return StepEnd::Next;
        console.bell();
        break;
    }
  }
}

StepEnd enterStartingDate(ui::Console& console, CalculatorState& state,
                          const AmortizationScreens& screens, Services& services,
                          std::optional<dates::FirstPayment>& first) {
  dates::StartingDate& date = state.startingDate;
  DatePart part = DatePart::Month;
  // Starting (or starting again) at the month shows the whole date line anew.
  auto restartAtMonth = [&] {
    ui::showScreenBlock(console, screens.startingDate, state);
    part = DatePart::Month;
  };
  restartAtMonth();
  for (;;) {
    if (part == DatePart::Check) {
      const dates::StartingDateCheck check =
          dates::checkStartingDate(date, state.paymentPeriod, services.dateRoutine);
      if (check.refusal == dates::DateRefusal::None) {
        first = check.first;
        return StepEnd::Next;
      }
      console.bell();
      part = partAfterRefusal(check.refusal);
      if (part == DatePart::Month) restartAtMonth();
      continue;
    }
    const DateSpot& spot = kDateSpots[static_cast<int>(part)];
    const KeyNumber key = ui::enterField(console, spot.at, spot.format, date.*spot.part);
    switch (ui::intentOf(ui::kUsualIntents, key)) {
      case Intent::Exit:
        return StepEnd::Exit;
      case Intent::Restart:
        return StepEnd::Restart;
      case Intent::Back:
        if (part == DatePart::Month) return StepEnd::Back;
        part = static_cast<DatePart>(static_cast<int>(part) - 1);
        break;
      case Intent::Calendar:
        services.calendar.run(console);
        if (part == DatePart::Month) restartAtMonth();
        break;
      case Intent::Refuse:
        console.bell();
        break;
      case Intent::Accept:
        if (!partAccepted(part, date, state.paymentPeriod)) {
          console.bell();
          if (part == DatePart::Month) restartAtMonth();
        } else if (part == DatePart::Year || key == KeyNumber::Down) {
          // Down after a valid part takes the parts held as they are; the
          // whole check below still refuses any of them that is wrong.
          part = DatePart::Check;
        } else {
          part = static_cast<DatePart>(static_cast<int>(part) + 1);
        }
        break;
    }
  }
}

StepEnd confirmContinue(ui::Console& console, const CalculatorState& state,
                        const AmortizationScreens& screens, Services& services) {
  ui::showScreenBlock(console, screens.continuePrompt, state);
  for (;;) {
    console.setCursor(kContinueCursor);
    switch (intentOfKey(kContinueIntents, waitForKey(console))) {
      case Intent::Restart:
        return StepEnd::Restart;
      case Intent::Exit:  // not in this table; Esc cancels like Up
      case Intent::Back:
        ui::clearLine(console, kContinueLine.line);
        return StepEnd::Back;
      case Intent::Calendar:
        services.calendar.run(console);
        break;
      case Intent::Refuse:
        console.bell();
        break;
      case Intent::Accept:
        return StepEnd::Next;
    }
  }
}

schedule::ScheduleCursor scheduleFor(const CalculatorState& state, const dates::FirstPayment& first,
                                     dates::DateRoutine& dateRoutine) {
  return schedule::startSchedule(decimal::Money::fromDigits(state.principal),
                                 state.payments.paymentInUse, state.payments.periodRateFactor,
                                 state.payments.totalPayments, state.paymentPeriod, first,
                                 dateRoutine);
}

StepEnd showSchedulePages(ui::Console& console, const CalculatorState& state,
                          const AmortizationScreens& screens, Services& services,
                          schedule::ScheduleCursor cursor) {
  for (;;) {
    schedule::ScheduleTotals page;
    ui::showScreenBlock(console, screens.pageHeading, state);
    showOpeningBalance(console, cursor.balance);
    for (int k = 0; k < kRowsPerPage; ++k) {
      const std::optional<schedule::ScheduleRow> row = schedule::nextRow(cursor);
      if (!row) break;
      page.add(*row);
      showScheduleRow(console, kFirstRowLine + k, *row);
    }
    showPageTotals(console, page, cursor.cumulative);
    console.setCursor(ui::CursorPos::hidden());
    for (bool waiting = true; waiting;) {
      switch (intentOfKey(kPageIntents, waitForKey(console))) {
        case Intent::Exit:
          return StepEnd::Exit;
        case Intent::Restart:
          return StepEnd::Restart;
        case Intent::Calendar:
          services.calendar.run(console);
          break;
        case Intent::Back:  // not in this table
        case Intent::Refuse:
          console.bell();
          break;
        case Intent::Accept:
          if (schedule::scheduleEnded(cursor)) return StepEnd::Restart;
          waiting = false;
          break;
      }
    }
  }
}

StepEnd printAmortization(ui::Console& console, CalculatorState& state,
                          const AmortizationScreens& screens, std::string_view defaultReportHeading,
                          Services& services, const dates::FirstPayment& first) {
  const int total = state.payments.totalPayments;
  enum class Stage { Setup, Count, Heading, Question };
  Stage stage = Stage::Setup;
  for (;;) {
    switch (stage) {
      case Stage::Setup:
        state.reportHeading = ui::emptyContent(kReportHeadingField);
        state.printAnswer = ui::emptyContent(kPrintAnswerField);
        state.printCount = countDigits(total);
        ui::showScreenBlock(console, screens.printSetup, state);
        stage = Stage::Count;
        break;

      case Stage::Count:
        switch (ui::intentOf(
            kPrintSetupIntents,
            ui::enterField(console, kPrintCountAt, kPrintCountField, state.printCount))) {
          case Intent::Exit:
            return StepEnd::Exit;
          case Intent::Restart:
            return StepEnd::Restart;
          case Intent::Back:
            // The set-up lines no longer apply while the date is keyed again.
            ui::clearLine(console, 19);
            ui::clearLine(console, 20);
            return StepEnd::Back;
          case Intent::Calendar:
            services.calendar.run(console);
            stage = Stage::Setup;
            break;
          case Intent::Refuse:
            console.bell();
            break;  // not in this table
          case Intent::Accept: {
            const int count = countOf(state.printCount);
            if (count == 0 || count > total) {
              console.bell();
              stage = Stage::Setup;
            } else {
              stage = Stage::Heading;
            }
            break;
          }
        }
        break;

      case Stage::Heading:
        switch (ui::intentOf(
            kPrintSetupIntents,
            ui::enterField(console, kReportHeadingAt, kReportHeadingField, state.reportHeading))) {
          case Intent::Exit:
            return StepEnd::Exit;
          case Intent::Restart:
            return StepEnd::Restart;
          case Intent::Back:
            stage = Stage::Setup;
            break;
          case Intent::Calendar:
            services.calendar.run(console);
            break;
          case Intent::Refuse:
            console.bell();
            break;  // not in this table
          case Intent::Accept:
            stage = Stage::Question;
            break;
        }
        break;

      case Stage::Question: {
        ui::showScreenBlock(console, screens.printQuestion, state);
        const KeyNumber key =
            ui::enterField(console, kPrintAnswerAt, kPrintAnswerField, state.printAnswer);
        switch (ui::intentOf(kPrintAnswerIntents, key)) {
          case Intent::Exit:
            return StepEnd::Exit;
          case Intent::Restart:
            return StepEnd::Restart;
          case Intent::Back:
            ui::clearLine(console, 21);
            ui::clearLine(console, 22);
            stage = Stage::Heading;
            break;
          case Intent::Calendar:
            services.calendar.run(console);
            break;
          case Intent::Refuse:
            console.bell();
            break;
          case Intent::Accept: {
            const char answer = upper(state.printAnswer[0]);
            if (answer == 'C') return StepEnd::Restart;
            if (answer != 'S') {
              console.bell();
              break;
            }
            ui::showScreenBlock(console, screens.printing, state);
            console.setCursor(ui::CursorPos::hidden());
            const schedule::ReportHeading heading{
                .todayText = state.todayText,
                .title = schedule::reportHeading(state.reportHeading, defaultReportHeading),
                .principal = decimal::Money::fromDigits(state.principal),
                .annualRate = decimal::Rate::fromDigits(state.rate),
                .years = state.terms().years,
                .periodWord = std::string(state.payments.periodWord),
                .periodRateFactor = state.payments.periodRateFactor,
                .calculatedPayment = state.payments.calculatedPayment,
            };
            schedule::ScheduleCursor cursor = scheduleFor(state, first, services.dateRoutine);
            // One key is looked at after each line, as it comes: F1 stops the
            // report, any other key is dropped (see the header).
            auto abortRequested = [&console] {
              return console.keyWaiting() && console.readKey().number == KeyNumber::F1;
            };
            schedule::printSchedule(cursor, countOf(state.printCount), heading, services.printer,
                                    abortRequested);
            state.printOutcome = printOutcomeLine(services.printerTarget,
                                                  services.printer.failed()
                                                      ? std::string_view(services.printer.message())
                                                      : std::string_view());
            return StepEnd::Restart;
          }
        }
        break;
      }
    }
  }
}

CycleEnd runAmortizationOutput(ui::Console& console, CalculatorState& state,
                               const AmortizationScreens& screens,
                               std::string_view defaultReportHeading, Services& services) {
  enum class Stage { Choose, Date, Continue, Display, Print };
  Stage stage = Stage::Choose;
  std::optional<dates::FirstPayment> first;
  for (;;) {
    StepEnd end = StepEnd::Next;
    switch (stage) {
      case Stage::Choose:
        end = chooseAmortizationOutput(console, state, screens, services);
        if (end == StepEnd::Back) return CycleEnd::BackToBalance;
        if (end == StepEnd::Next) stage = Stage::Date;
        break;
      case Stage::Date:
        end = enterStartingDate(console, state, screens, services, first);
        if (end == StepEnd::Back) stage = Stage::Choose;
        if (end == StepEnd::Next) {
          stage = upper(state.amortizationChoice[0]) == 'P' ? Stage::Print : Stage::Continue;
        }
        break;
      case Stage::Continue:
        end = confirmContinue(console, state, screens, services);
        if (end == StepEnd::Back) stage = Stage::Date;
        if (end == StepEnd::Next) {
          // The answer E went through the date and the confirmation only to end.
          if (upper(state.amortizationChoice[0]) == 'E') return CycleEnd::Exit;
          stage = Stage::Display;
        }
        break;
      case Stage::Display:
        return cycleEndOf(showSchedulePages(console, state, screens, services,
                                            scheduleFor(state, *first, services.dateRoutine)));
      case Stage::Print:
        end = printAmortization(console, state, screens, defaultReportHeading, services, *first);
        if (end == StepEnd::Back) stage = Stage::Date;
        break;
    }
    if (end == StepEnd::Exit || end == StepEnd::Restart) return cycleEndOf(end);
  }
}

CycleEnd runAmortizationOutput(ui::Console& console, CalculatorState& state,
                               const CalculatorProfile& profile, Services& services) {
  if (profile.amortization == nullptr) {
    throw std::logic_error("the calculator profile names no amortization screens");
  }
  return runAmortizationOutput(console, state, *profile.amortization, profile.reportHeading,
                               services);
}

void showPrintOutcome(ui::Console& console, CalculatorState& state) {
  if (state.printOutcome.empty()) return;
  console.put(kPrintOutcomeAt, state.printOutcome, ui::Role::Note);
  state.printOutcome.clear();
}

}  // namespace calculator
