#include "calculator/amortization_output.hpp"

#include <stdexcept>
#include <string>

#include "calculator/print_outcome.hpp"
#include "decimal/ascii.hpp"
#include "finance/terms.hpp"
#include "schedule/printer.hpp"
#include "schedule/report.hpp"
#include "ui/field_entry.hpp"
#include "ui/key_intents.hpp"
#include "ui/question.hpp"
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

// What an answer of the output prompts may be, for the message line.
constexpr std::string_view kOutputChoiceRefusal = "P to print, D to display or E to end";
constexpr std::string_view kPrintAnswerRefusal = "S to start printing or C to cancel";

// How a step ends when its question ended with a key that leaves it.
StepEnd stepEndOf(Intent intent) {
  switch (intent) {
    case Intent::Exit:
      return StepEnd::Exit;
    case Intent::Restart:
      return StepEnd::Restart;
    case Intent::Back:
      return StepEnd::Back;
    default:
      return StepEnd::Next;
  }
}

// The report itself, once the set-up is answered with S. One key is looked at
// after each line, as it comes: F1 stops the report, any other key is dropped
// (see the header).
void printReport(ui::Console& console, CalculatorState& state, const AmortizationScreens& screens,
                 std::string_view defaultReportHeading, Services& services,
                 const dates::FirstPayment& first) {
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
  auto abortRequested = [&console] {
    return console.keyWaiting() && console.readKey().number == KeyNumber::F1;
  };
  schedule::printSchedule(cursor, state.printCountValue(), heading, services.printer,
                          abortRequested);
  state.printOutcome =
      printOutcomeLine(services.printerTarget, services.printer.failed()
                                                   ? std::string_view(services.printer.message())
                                                   : std::string_view());
}

bool isOutputChoice(const std::string& answer) {
  const char c = decimal::upperCase(answer.empty() ? ' ' : answer[0]);
  return c == 'P' || c == 'D' || c == 'E';
}

CycleEnd cycleEndOf(StepEnd end) {
  return end == StepEnd::Exit ? CycleEnd::Exit : CycleEnd::Restart;
}

std::string countDigits(int count) {
  std::string text = std::to_string(count);
  return std::string(text.size() < 4 ? 4 - text.size() : 0, '0') + text;
}

// A single-key wait takes Enter as its answer and refuses every other character.
bool isEnter(char c) { return c == ui::kEnterChar; }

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

ui::Refusal partRefusal(DatePart part, const dates::StartingDate& date,
                        finance::PaymentPeriod period) {
  switch (part) {
    case DatePart::Month:
      return dates::monthRefusal(date.month);
    case DatePart::Day:
      return dates::dayRefusal(date.day, period);
    default:
      return dates::yearRefusal(date.year);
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
  const ui::Answer answer = ui::askQuestion(
      console, services.calendar, {.at = kOutputChoiceAt, .format = kOutputChoiceField},
      state.amortizationChoice,
      [&]() -> ui::Refusal {
        if (isOutputChoice(state.amortizationChoice)) return std::nullopt;
        return std::string(kOutputChoiceRefusal);
      },
      [&] { ui::showScreenBlock(console, screens.outputPrompt, state); });
  return stepEndOf(answer.intent);
}

StepEnd enterStartingDate(ui::Console& console, CalculatorState& state,
                          const AmortizationScreens& screens, Services& services,
                          std::optional<dates::FirstPayment>& first) {
  dates::StartingDate& date = state.startingDate;
  DatePart part = DatePart::Month;
  for (;;) {
    if (part == DatePart::Check) {
      const dates::StartingDateCheck check =
          dates::checkStartingDate(date, state.paymentPeriod, services.dateRoutine);
      if (check.refusal == dates::DateRefusal::None) {
        first = check.first;
        return StepEnd::Next;
      }
      ui::refuseAnswer(console, dates::refusalText(check.refusal));
      part = partAfterRefusal(check.refusal);
      continue;
    }
    const DateSpot& spot = kDateSpots[static_cast<int>(part)];
    const ui::Answer answer = ui::askQuestion(
        console, services.calendar, {.at = spot.at, .format = spot.format}, date.*spot.part,
        [&] { return partRefusal(part, date, state.paymentPeriod); },
        [&] {
          // The month is always asked on the whole date line drawn anew.
          if (part == DatePart::Month) ui::showScreenBlock(console, screens.startingDate, state);
        });
    switch (answer.intent) {
      case Intent::Accept:
        if (part == DatePart::Year || answer.key.number == KeyNumber::Down) {
          // Down after a valid part takes the parts held as they are; the
          // whole check still refuses any of them that is wrong.
          part = DatePart::Check;
        } else {
          part = static_cast<DatePart>(static_cast<int>(part) + 1);
        }
        break;
      case Intent::Back:
        if (part == DatePart::Month) return StepEnd::Back;
        part = static_cast<DatePart>(static_cast<int>(part) - 1);
        break;
      default:
        return stepEndOf(answer.intent);
    }
  }
}

StepEnd confirmContinue(ui::Console& console, const CalculatorState& state,
                        const AmortizationScreens& screens, Services& services) {
  ui::showScreenBlock(console, screens.continuePrompt, state);
  const ui::Answer answer =
      ui::askKey(console, services.calendar, kContinueCursor, kContinueIntents, isEnter);
  if (answer.intent == Intent::Back || answer.intent == Intent::Exit) {
    ui::clearLine(console, kContinueLine.line);
    return StepEnd::Back;
  }
  return stepEndOf(answer.intent);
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
    const ui::Answer answer =
        ui::askKey(console, services.calendar, ui::CursorPos::hidden(), kPageIntents, isEnter);
    if (answer.intent != Intent::Accept) return stepEndOf(answer.intent);
    if (schedule::scheduleEnded(cursor)) return StepEnd::Restart;
  }
}

StepEnd printAmortization(ui::Console& console, CalculatorState& state,
                          const AmortizationScreens& screens, std::string_view defaultReportHeading,
                          Services& services, const dates::FirstPayment& first) {
  const int total = state.payments.totalPayments;
  enum class Stage { Count, Heading, Question };
  Stage stage = Stage::Count;
  for (;;) {
    switch (stage) {
      case Stage::Count: {
        // The set-up starts afresh every time the count is asked.
        const ui::Answer answer = ui::askQuestion(
            console, services.calendar,
            {.at = kPrintCountAt, .format = kPrintCountField, .intents = &kPrintSetupIntents},
            state.printCount,
            [&] { return finance::printCountRefusal(state.printCountValue(), total); },
            [&] {
              state.reportHeading = ui::emptyContent(kReportHeadingField);
              state.printAnswer = ui::emptyContent(kPrintAnswerField);
              state.printCount = countDigits(total);
              ui::showScreenBlock(console, screens.printSetup, state);
            });
        if (answer.intent == Intent::Back) {
          // The set-up lines no longer apply while the date is keyed again.
          ui::clearLine(console, 19);
          ui::clearLine(console, 20);
          return StepEnd::Back;
        }
        if (answer.intent != Intent::Accept) return stepEndOf(answer.intent);
        stage = Stage::Heading;
        break;
      }

      case Stage::Heading: {
        const ui::Answer answer = ui::askQuestion(
            console, services.calendar,
            {.at = kReportHeadingAt, .format = kReportHeadingField, .intents = &kPrintSetupIntents},
            state.reportHeading);
        if (answer.intent == Intent::Back) {
          stage = Stage::Count;
        } else if (answer.intent != Intent::Accept) {
          return stepEndOf(answer.intent);
        } else {
          stage = Stage::Question;
        }
        break;
      }

      case Stage::Question: {
        const ui::Answer answer = ui::askQuestion(
            console, services.calendar,
            {.at = kPrintAnswerAt, .format = kPrintAnswerField, .intents = &kPrintAnswerIntents},
            state.printAnswer,
            [&]() -> ui::Refusal {
              const char c = decimal::upperCase(state.printAnswer[0]);
              if (c == 'S' || c == 'C') return std::nullopt;
              return std::string(kPrintAnswerRefusal);
            },
            [&] { ui::showScreenBlock(console, screens.printQuestion, state); });
        if (answer.intent == Intent::Back) {
          ui::clearLine(console, 21);
          ui::clearLine(console, 22);
          stage = Stage::Heading;
          break;
        }
        if (answer.intent != Intent::Accept) return stepEndOf(answer.intent);
        if (decimal::upperCase(state.printAnswer[0]) == 'C') return StepEnd::Restart;
        printReport(console, state, screens, defaultReportHeading, services, first);
        return StepEnd::Restart;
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
          stage = decimal::upperCase(state.amortizationChoice[0]) == 'P' ? Stage::Print
                                                                         : Stage::Continue;
        }
        break;
      case Stage::Continue:
        end = confirmContinue(console, state, screens, services);
        if (end == StepEnd::Back) stage = Stage::Date;
        if (end == StepEnd::Next) {
          // The answer E went through the date and the confirmation only to end.
          if (decimal::upperCase(state.amortizationChoice[0]) == 'E') return CycleEnd::Exit;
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
  console.showMessage(state.printOutcome);
  state.printOutcome.clear();
}

}  // namespace calculator
