#include "planner/plan_output.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "calculator/print_setup_form.hpp"
#include "calculator/schedule_screens.hpp"
#include "calculator/starting_date_form.hpp"
#include "planner/plan_pages.hpp"
#include "planner/planner_form.hpp"
#include "schedule/plan_schedule.hpp"
#include "schedule/report.hpp"
#include "ui/key_intents.hpp"

namespace planner {
namespace {

// What a step of the plan's schedule works with.
struct OutputFlow {
  ui::Console& console;
  PlannerState& state;
  Services& services;
  PlanOutput output;
  finance::PlanInput plan;  // the plan's rows are made from; outlives them
  std::optional<dates::FirstPayment> first = std::nullopt;  // of the accepted starting date
  std::optional<PlanPages> pages = std::nullopt;  // the display's rows, kept as they are shown
  decimal::Money firstPayment = {};               // the regular payment before any renewal
  int page = 0;                                   // the page shown, from 0
};

enum class OutputStep : std::uint8_t {
  Date,        // the starting date
  Display,     // the display from its first page
  Page,        // one page and the keys that turn it
  PrintSetUp,  // the count, the heading, (S)tart or (C)ancel, then the report
};
using Go = ui::Go<OutputStep>;

// The date and the print set-up cover the savings and the key prompt while they are asked.
constexpr ui::LineRange kQuestionLines{calculator::kMonthAt.line, calculator::kPrintAnswerAt.line};

ui::FormEnd askDate(OutputFlow& flow) {
  calculator::StartingDateQuestion question{
      .console = flow.console,
      .date = flow.state.startingDate,
      .period = flow.state.paymentPeriod,
      .dateRoutine = flow.services.dateRoutine,
      .prompt = calculator::kMortgageAmortizationScreens.startingDatePrompt};
  const ui::FormEnd end = calculator::askStartingDate(flow.services.calendar, question);
  flow.first = question.first;
  return end;
}
Go dateTaken(OutputFlow& flow, const ui::Key&) {
  const PlannerState& s = flow.state;
  flow.state.payoffDateText =
      schedule::payoffDateText(*flow.first, s.paymentPeriod, s.summary.plan.payoffCount,
                               flow.services.dateRoutine)
          .value_or(std::string());
  showPayoffLine(flow.console, flow.state);
  return flow.output == PlanOutput::Print ? Go::to(OutputStep::PrintSetUp) : Go::next();
}

// --- The display ---

Go startDisplay(OutputFlow& flow, const ui::Key&) {
  const PlannerState& s = flow.state;
  flow.pages.reset();
  schedule::PlanSchedule rows =
      schedule::startPlanSchedule(flow.plan, *flow.first, flow.services.dateRoutine);
  flow.firstPayment = rows.plan.paymentInUse;
  flow.pages.emplace(std::move(rows), s.summary.plan.payoffCount, calculator::kRowsPerPage);
  flow.page = 0;
  return Go::next();
}
int pageCount(const OutputFlow& flow) { return flow.pages->pageCount(); }

PlanPageHeading headingOf(const OutputFlow& flow) {
  const PlannerState& s = flow.state;
  return {.todayText = s.todayText,
          .todaySecond = s.todaySecond,
          .principal = decimal::Money::fromDigits(s.principal),
          .annualRate = decimal::Rate::fromDigits(s.rate),
          .years = s.yearCount(),
          .periodWord = std::string(s.payments.periodWord),
          .payment = flow.firstPayment,
          .payoffDateText = s.payoffDateText,
          .payoffCount = s.summary.plan.payoffCount};
}
// Drawn anew at every attempt: after a turn, a ring or the calendar.
void drawPage(OutputFlow& flow) {
  const PlannerState& s = flow.state;
  showPlanPage(flow.console, headingOf(flow), flow.pages->page(flow.page), pageCount(flow),
               s.summary.plan.renewals);
  flow.console.setCursor(ui::CursorPos::hidden());
}
bool isEnter(char c) { return c == ui::kEnterChar; }

// Enter: the next page, or after the last the result again.
Go pageAccepted(OutputFlow& flow, const ui::Key&) {
  if (flow.page + 1 >= pageCount(flow)) return Go::ending(ui::FormEnd::Done);
  ++flow.page;
  return Go::again();
}

// --- The report ---

// The plan's report, once the set-up is answered with S: the one place it is printed.
void printReport(OutputFlow& flow) {
  PlannerState& s = flow.state;
  Services& services = flow.services;
  const schedule::ReportHeading heading{
      .todayText = s.todayText,
      // A blank heading prints the planner's title.
      .title = schedule::reportHeading(s.reportHeading, kPlannerTitle),
      .principal = decimal::Money::fromDigits(s.principal),
      .annualRate = decimal::Rate::fromDigits(s.rate),
      .years = s.yearCount(),
      .periodWord = std::string(s.payments.periodWord),
      .periodRateFactor = s.payments.periodRateFactor,
      .calculatedPayment = s.payments.calculatedPayment,
  };
  const int count = PlannerState::countOf(s.printCount);
  s.printOutcome = calculator::printWithNotice(
      flow.console, services.printer, services.printerTarget, [&](const auto& stopRequested) {
        schedule::printPlanSchedule(flow.plan, *flow.first, services.dateRoutine, count, heading,
                                    services.printer, stopRequested);
      });
}

ui::FormEnd askSetUp(OutputFlow& flow) {
  PlannerState& s = flow.state;
  calculator::PrintSetUpQuestion question{.console = flow.console,
                                          .count = s.printCount,
                                          .heading = s.reportHeading,
                                          .answer = s.printAnswer,
                                          .totalPayments = s.summary.plan.payoffCount};
  const ui::FormEnd end = calculator::askPrintSetUp(flow.services.calendar, question);
  if (end == ui::FormEnd::Done && calculator::startsPrinting(question)) printReport(flow);
  return end;
}

constexpr ui::Step<OutputFlow, OutputStep> kOutputForm[] = {
    {.id = OutputStep::Date,
     .kind = ui::StepKind::Form,
     .run = askDate,
     .clears = kQuestionLines,
     .accept = dateTaken},
    {.id = OutputStep::Display, .kind = ui::StepKind::Nothing, .accept = startDisplay},
    {.id = OutputStep::Page,
     .kind = ui::StepKind::Key,
     .answers = isEnter,
     .choice = &OutputFlow::page,
     .choicesOf = pageCount,
     .wrapsRound = false,
     .keys = &ui::kPagingIntents,
     .ask = drawPage,
     .accept = pageAccepted,
     .up = Go::ending(ui::FormEnd::Done)},
    // Up at the count asks the date again.
    {.id = OutputStep::PrintSetUp,
     .kind = ui::StepKind::Form,
     .run = askSetUp,
     .accept = [](OutputFlow&, const ui::Key&) { return Go::ending(ui::FormEnd::Done); },
     .up = Go::to(OutputStep::Date)},
};

}  // namespace

ui::FormEnd runPlanOutput(ui::Console& console, PlannerState& state, Services& services,
                          PlanOutput output) {
  OutputFlow flow{.console = console,
                  .state = state,
                  .services = services,
                  .output = output,
                  .plan = planOf(state)};
  return ui::runForm(console, services.calendar, flow, kOutputForm);
}

}  // namespace planner
