#include "calculator/amortization_output.hpp"

#include <stdexcept>
#include <string>

#include "calculator/print_setup_form.hpp"
#include "calculator/starting_date_form.hpp"
#include "finance/terms.hpp"
#include "schedule/print_outcome.hpp"
#include "schedule/printer.hpp"
#include "schedule/report.hpp"
#include "text/ascii.hpp"
#include "ui/field_entry.hpp"
#include "ui/form.hpp"
#include "ui/key_intents.hpp"
#include "ui/screen_block.hpp"

namespace calculator {
namespace {

using ui::FormEnd;
using ui::Intent;
using ui::KeyIntents;
using ui::KeyNumber;
using ui::StepKind;

// The page wait: Up and Down mean nothing on a finished page.
constexpr KeyIntents kPageIntents =
    with(ui::kUsualIntents, {KeyNumber::Up, KeyNumber::Down}, Intent::Refuse);
// The continue prompt: Esc only cancels the display and goes back to the date.
constexpr KeyIntents kContinueIntents = with(ui::kUsualIntents, {KeyNumber::Esc}, Intent::Back);

// What an answer of the output prompts may be, for the message line.
constexpr std::string_view kOutputChoiceRefusal = "P to print, D to display or E to end";

// What a step of the amortization output works with: the calculation, its
// screens, and what the steps hand on to the ones after them.
struct OutputFlow {
  OutputFlow(ui::Console& screen, CalculatorState& calculation, const AmortizationScreens& layout,
             std::string_view reportHeading, Services& outside)
      : console(screen),
        state(calculation),
        screens(layout),
        defaultReportHeading(reportHeading),
        services(outside) {}

  ui::Console& console;
  CalculatorState& state;
  const AmortizationScreens& screens;
  std::string_view defaultReportHeading;  // what a blank heading prints
  Services& services;
  std::optional<dates::FirstPayment> first;  // of the accepted starting date
  schedule::ScheduleCursor pages;            // where the schedule display stands
};

template <std::string CalculatorState::*Member>
std::string& entry(OutputFlow& flow) {
  return flow.state.*Member;
}

// A single-key wait takes Enter as its answer and refuses every other character.
bool isEnter(char c) { return c == ui::kEnterChar; }

// ------------------------------------------------------------------ the output

// The prompt, the starting date, then for D (and E) the continue prompt and
// the schedule pages, for P the print set-up and the report.
enum class OutputStep : std::uint8_t {
  Choice,      // (P)rint or (D)isplay, or E
  Date,        // the starting date
  Continue,    // "Press <Esc>To Cancel or <◄╝>To Continue"
  Schedule,    // the schedule from its first row
  Page,        // one page of 12 rows and the wait after it
  PrintSetUp,  // the number of payments to print, the heading, (S)tart or (C)ancel
};
using OutputGo = ui::Go<OutputStep>;

void drawOutputPrompt(OutputFlow& flow) {
  ui::showScreenBlock(flow.console, flow.screens.outputPrompt, flow.state);
}
ui::Refusal outputChoiceRefusal(const OutputFlow& flow) {
  const char c = text::answerLetter(flow.state.amortizationChoice);
  if (c == 'P' || c == 'D' || c == 'E') return std::nullopt;
  return std::string(kOutputChoiceRefusal);
}

FormEnd askDate(OutputFlow& flow) {
  StartingDateQuestion question{.console = flow.console,
                                .date = flow.state.startingDate,
                                .period = flow.state.paymentPeriod,
                                .dateRoutine = flow.services.dateRoutine,
                                .prompt = flow.screens.startingDatePrompt};
  const FormEnd end = calculator::askStartingDate(flow.services.calendar, question);
  flow.first = question.first;
  return end;
}
OutputGo printOrDisplay(OutputFlow& flow, const ui::Key&) {
  return text::answerLetter(flow.state.amortizationChoice) == 'P'
             ? OutputGo::to(OutputStep::PrintSetUp)
             : OutputGo::next();
}

void drawContinuePrompt(OutputFlow& flow) {
  ui::showScreenBlock(flow.console, flow.screens.continuePrompt, flow.state);
}
// The answer E went through the date and the confirmation only to end.
OutputGo displayUnlessEnding(OutputFlow& flow, const ui::Key&) {
  if (text::answerLetter(flow.state.amortizationChoice) == 'E')
    return OutputGo::ending(FormEnd::Exit);
  return OutputGo::next();
}

OutputGo startSchedule(OutputFlow& flow, const ui::Key&) {
  flow.pages = scheduleFor(flow.state, *flow.first, flow.services.dateRoutine);
  return OutputGo::next();
}

void showNextPage(OutputFlow& flow) {
  schedule::ScheduleTotals page;
  ui::showScreenBlock(flow.console, flow.screens.pageHeading, flow.state);
  showOpeningBalance(flow.console, flow.pages.balance);
  for (int k = 0; k < kRowsPerPage; ++k) {
    const std::optional<schedule::ScheduleRow> row = schedule::nextRow(flow.pages);
    if (!row) break;
    page.add(*row);
    showScheduleRow(flow.console, kFirstRowLine + k, *row);
  }
  showPageTotals(flow.console, page, flow.pages.cumulative);
}
// Enter after the last page ends the display with a new calculation.
OutputGo nextPage(OutputFlow& flow, const ui::Key&) {
  if (schedule::scheduleEnded(flow.pages)) return OutputGo::ending(FormEnd::Restart);
  return OutputGo::to(OutputStep::Page);
}

FormEnd askSetUp(OutputFlow& flow) {
  CalculatorState& state = flow.state;
  PrintSetUpQuestion question{.console = flow.console,
                              .count = state.printCount,
                              .heading = state.reportHeading,
                              .answer = state.printAnswer,
                              .totalPayments = state.payments.totalPayments};
  return askPrintSetUp(flow.services.calendar, question);
}

// The report itself, once the set-up is answered with S.
void printReport(OutputFlow& flow) {
  CalculatorState& state = flow.state;
  Services& services = flow.services;
  const schedule::ReportHeading heading{
      .todayText = state.todayText,
      .title = schedule::reportHeading(state.reportHeading, flow.defaultReportHeading),
      .principal = decimal::Money::fromDigits(state.principal),
      .annualRate = decimal::Rate::fromDigits(state.rate),
      .years = state.terms().years,
      .periodWord = std::string(state.payments.periodWord),
      .periodRateFactor = state.payments.periodRateFactor,
      .calculatedPayment = state.payments.calculatedPayment,
  };
  schedule::ScheduleCursor cursor = scheduleFor(state, *flow.first, services.dateRoutine);
  state.printOutcome = printWithNotice(
      flow.console, services.printer, services.printerTarget, [&](const auto& stopRequested) {
        schedule::printSchedule(cursor, state.printCountValue(), heading, services.printer,
                                stopRequested);
      });
}
// A printed or cancelled report leads to a new calculation.
OutputGo printUnlessCancelled(OutputFlow& flow, const ui::Key&) {
  if (text::answerLetter(flow.state.printAnswer) == 'S') printReport(flow);
  return OutputGo::ending(FormEnd::Restart);
}

constexpr ui::Step<OutputFlow, OutputStep> kOutputForm[] = {
    {.id = OutputStep::Choice,
     .at = kOutputChoiceAt,
     .format = kOutputChoiceField,
     .entry = entry<&CalculatorState::amortizationChoice>,
     .ask = drawOutputPrompt,
     .check = outputChoiceRefusal},
    {.id = OutputStep::Date, .kind = StepKind::Form, .run = askDate, .accept = printOrDisplay},
    {.id = OutputStep::Continue,
     .kind = StepKind::Key,
     .cursor = ui::CursorPos::at(kContinueAt),
     .answers = isEnter,
     .keys = &kContinueIntents,
     .arrive = drawContinuePrompt,
     .accept = displayUnlessEnding,
     .upErases = {20, 20}},
    {.id = OutputStep::Schedule, .kind = StepKind::Nothing, .accept = startSchedule},
    {.id = OutputStep::Page,
     .kind = StepKind::Key,
     .answers = isEnter,
     .keys = &kPageIntents,
     .arrive = showNextPage,
     .accept = nextPage},
    {.id = OutputStep::PrintSetUp,
     .kind = StepKind::Form,
     .run = askSetUp,
     .accept = printUnlessCancelled,
     .up = OutputGo::to(OutputStep::Date)},
};

}  // namespace

FormEnd enterStartingDate(ui::Console& console, CalculatorState& state,
                          const AmortizationScreens& screens, Services& services,
                          std::optional<dates::FirstPayment>& first) {
  OutputFlow flow(console, state, screens, {}, services);
  const FormEnd end = askDate(flow);
  first = flow.first;
  return end;
}

schedule::ScheduleCursor scheduleFor(const CalculatorState& state, const dates::FirstPayment& first,
                                     dates::DateRoutine& dateRoutine) {
  return schedule::startSchedule(decimal::Money::fromDigits(state.principal),
                                 state.payments.paymentInUse, state.payments.periodRateFactor,
                                 state.payments.totalPayments, state.paymentPeriod, first,
                                 dateRoutine);
}

FormEnd runAmortizationOutput(ui::Console& console, CalculatorState& state,
                              const AmortizationScreens& screens,
                              std::string_view defaultReportHeading, Services& services) {
  OutputFlow flow(console, state, screens, defaultReportHeading, services);
  return ui::runForm(console, services.calendar, flow, kOutputForm);
}

FormEnd runAmortizationOutput(ui::Console& console, CalculatorState& state,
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
