/*
 * Runs the print set-up form through ui::runForm over three steps: the number of payments to
 * print, the report heading, and a start-or-cancel answer. The Count step's ask resets the
 * heading, the answer and the count every time it is reached, so going back to it starts the
 * set-up afresh. After askPrintSetUp returns, startsPrinting reads the final answer.
 * printWithNotice covers the key lines with a printing notice, hides the cursor and runs the print
 * callback with an F1 stop check. It then returns the outcome line.
 */
#include "calculator/print_setup_form.hpp"

#include <cstdint>

#include "calculator/schedule_screens.hpp"
#include "decimal/fixed_decimal.hpp"
#include "finance/terms.hpp"
#include "schedule/print_outcome.hpp"
#include "text/ascii.hpp"
#include "ui/field_entry.hpp"
#include "ui/key_intents.hpp"
#include "ui/screen_block.hpp"

namespace calculator {
namespace {

using Flow = PrintSetUpQuestion;
using ui::Role;
using ui::Text;
using Field = ui::Field<PrintSetUpQuestion>;

// The step ids follow the order of the kSetUpForm rows.
enum class SetUpStep : std::uint8_t { Count, Heading, Start };
using SetUpGo = ui::Go<SetUpStep>;

// The count and heading: a key that would be a bell elsewhere ends the entry
// like Enter, and the count is then checked.
constexpr const ui::KeyIntents& kSetUpIntents = ui::kBellKeysAcceptedIntents;
// The start/cancel answer: Down is a bell key there.
constexpr const ui::KeyIntents& kAnswerIntents = ui::kDownRefusedIntents;

constexpr std::string_view kAnswerRefusal = "S to start printing or C to cancel";

// Count and heading are drawn together, so the heading shows blank as soon as the count is asked.
const ui::ScreenBlock<Flow> kCountAndHeading = {
    Text{{kPrintCountAt.line, 9}, "Number of Payments to Print  ....................", Role::Label},
    Field{.at = kPrintCountAt,
          .width = 4,
          .show = [](const Flow& q) { return ui::showField(kPrintCountField, q.count); }},
    Text{{kReportHeadingAt.line, 9}, "Enter Heading to Print  .......", Role::Label},
    Field{.at = kReportHeadingAt, .width = 30, .show = [](const Flow& q) { return q.heading; }},
};
const ui::ScreenBlock<Flow> kStartOrCancel = {
    Text{{kPrintAnswerAt.line - 1, 9}, "Mount and align form and turn PRINTER ON.", Role::Label},
    Text{
        {kPrintAnswerAt.line, 9}, "Press (S)tart printing or (C)ancel printing  ....", Role::Label},
    Field{.at = kPrintAnswerAt, .width = 1, .show = [](const Flow& q) { return q.answer; }},
};
// Lines 23 and 24 while a report prints, over the keys of the screen.
constexpr ui::LineRange kNoticeLines{23, 24};
constexpr Text kPrintingNotice[] = {
    Text{{24, 6}, "Please Wait...Report Is Being Printed...", Role::Result},
    Text{{24, 46}, "Press <F1> To ABORT Printing", Role::Result},
};

// Pads to four digits with leading zeros: 12 becomes "0012" and 360 becomes "0360". A longer
// number is left as it is.
std::string countDigits(int count) {
  std::string text = std::to_string(count);
  return std::string(text.size() < 4 ? 4 - text.size() : 0, '0') + text;
}

// These accessors hand runForm the string each step edits inside the question.
std::string& countEntry(Flow& q) { return q.count; }
std::string& headingEntry(Flow& q) { return q.heading; }
std::string& answerEntry(Flow& q) { return q.answer; }

// The set-up starts afresh every time the count is asked: every payment, a
// blank heading.
void startSetUp(Flow& q) {
  q.heading = ui::emptyContent(kReportHeadingField);
  q.answer = ui::emptyContent(kPrintAnswerField);
  q.count = countDigits(q.totalPayments);
  ui::showScreenBlock(q.console, kCountAndHeading, q);
}
// A count that is not a whole number is checked as 0. The range rule itself belongs to
// finance::printCountRefusal.
ui::Refusal countRefusal(const Flow& q) {
  const int count = static_cast<int>(decimal::wholeNumber(q.count).value_or(0));
  return finance::printCountRefusal(count, q.totalPayments);
}

void drawStartOrCancel(Flow& q) { ui::showScreenBlock(q.console, kStartOrCancel, q); }
// Only an answer letter of S or C is accepted; anything else rings with the S/C hint.
ui::Refusal answerRefusal(const Flow& q) {
  const char c = text::answerLetter(q.answer);
  if (c == 'S' || c == 'C') return std::nullopt;
  return std::string(kAnswerRefusal);
}

// Heading has no check, so any heading, blank included, is accepted. Up from Start erases the two
// start-or-cancel lines, and Up from Count erases the count and heading lines.
constexpr ui::Step<Flow, SetUpStep> kSetUpForm[] = {
    {.id = SetUpStep::Count,
     .at = kPrintCountAt,
     .format = kPrintCountField,
     .entry = countEntry,
     .keys = &kSetUpIntents,
     .ask = startSetUp,
     .check = countRefusal,
     // The set-up lines no longer apply while what comes before is asked again.
     .upErases = {kPrintCountAt.line, kReportHeadingAt.line}},
    {.id = SetUpStep::Heading,
     .at = kReportHeadingAt,
     .format = kReportHeadingField,
     .entry = headingEntry,
     .keys = &kSetUpIntents},
    {.id = SetUpStep::Start,
     .at = kPrintAnswerAt,
     .format = kPrintAnswerField,
     .entry = answerEntry,
     .keys = &kAnswerIntents,
     .ask = drawStartOrCancel,
     .check = answerRefusal,
     .upErases = {kPrintAnswerAt.line - 1, kPrintAnswerAt.line}},
};

}  // namespace

ui::FormEnd askPrintSetUp(ui::CalendarRunner& calendar, PrintSetUpQuestion& question) {
  return ui::runForm(question.console, calendar, question, kSetUpForm);
}

// Only S starts printing; C or any other letter does not.
bool startsPrinting(const PrintSetUpQuestion& question) {
  return text::answerLetter(question.answer) == 'S';
}

std::string printWithNotice(
    ui::Console& console, const schedule::Printer& printer, std::string_view target,
    const std::function<void(const std::function<bool()>& stopRequested)>& print) {
  ui::clearLines(console, kNoticeLines);
  for (const Text& text : kPrintingNotice) console.put(text.at, text.text, text.role);
  console.setCursor(ui::CursorPos::hidden());
  // The stop check reads a key only when one is waiting, so printing never blocks on it. A waiting
  // key other than F1 is read and does not stop printing.
  print(
      [&console] { return console.keyWaiting() && console.readKey().number == ui::KeyNumber::F1; });
  // The printer's message is passed only when it reports a failure, which selects the failure
  // wording.
  return schedule::printOutcomeLine(
      target, printer.failed() ? std::string_view(printer.message()) : std::string_view());
}

}  // namespace calculator
