#include "calculator/starting_date_form.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

#include "calculator/schedule_screens.hpp"
#include "ui/key_intents.hpp"
#include "ui/screen_block.hpp"

namespace calculator {
namespace {

using Flow = StartingDateQuestion;

// The month, the day and the year one after another, then the whole date.
enum class DateStep : std::uint8_t { Month, Day, Year, Whole };
using DateGo = ui::Go<DateStep>;

constexpr ui::Pos kPromptAt{kMonthAt.line, 9};

// A part that is all zeros shows blank, so a first visit shows an empty date.
const ui::ScreenBlock<dates::StartingDate> kDateParts = {
    ui::Field<dates::StartingDate>{
        .at = kMonthAt,
        .width = 2,
        .show = [](const dates::StartingDate& d) { return ui::showField(kMonthField, d.month); }},
    ui::Text{{kMonthAt.line, kDayAt.column - 1}, "/", ui::Role::Label},
    ui::Field<dates::StartingDate>{
        .at = kDayAt,
        .width = 2,
        .show = [](const dates::StartingDate& d) { return ui::showField(kDayField, d.day); }},
    ui::Text{{kMonthAt.line, kYearAt.column - 1}, "/", ui::Role::Label},
    ui::Field<dates::StartingDate>{
        .at = kYearAt,
        .width = 4,
        .show = [](const dates::StartingDate& d) { return ui::showField(kYearField, d.year); }},
};

// The month is always asked on the whole date line drawn anew.
void drawDateLine(Flow& flow) {
  flow.console.put(kPromptAt, flow.prompt, ui::Role::Label);
  ui::showScreenBlock(flow.console, kDateParts, flow.date);
}

template <std::string dates::StartingDate::*Part>
std::string& datePart(Flow& flow) {
  return flow.date.*Part;
}

ui::Refusal monthRefusal(const Flow& flow) { return dates::monthRefusal(flow.date.month); }
ui::Refusal dayRefusal(const Flow& flow) { return dates::dayRefusal(flow.date.day, flow.period); }
ui::Refusal yearRefusal(const Flow& flow) { return dates::yearRefusal(flow.date.year); }

// Down after a valid part takes the parts held as they are; the whole check
// still refuses any of them that is wrong.
DateGo downTakesTheRest(Flow&, const ui::Key& key) {
  return key.number == ui::KeyNumber::Down ? DateGo::to(DateStep::Whole) : DateGo::next();
}

// The date routine's check is pure, so the reason of a refusal, the part to
// key again and the first payment are each read from it where needed.
dates::StartingDateCheck checkOf(const Flow& flow) {
  return dates::checkStartingDate(flow.date, flow.period, flow.dateRoutine);
}
ui::Refusal wholeDateRefusal(const Flow& flow) {
  const dates::DateRefusal refusal = checkOf(flow).refusal;
  if (refusal == dates::DateRefusal::None) return std::nullopt;
  return dates::refusalText(refusal);
}
// The row where each part of the date is keyed, in the order of dates::DatePart.
constexpr DateStep kRowOfPart[] = {DateStep::Month, DateStep::Day, DateStep::Year};
static_assert(static_cast<int>(dates::DatePart::Year) == 2, "one row for each part");
DateGo partToKeyAgain(const Flow& flow) {
  const dates::DatePart part = dates::reenterAt(checkOf(flow).refusal);
  return DateGo::to(kRowOfPart[static_cast<std::size_t>(part)]);
}
DateGo keepFirstPayment(Flow& flow, const ui::Key&) {
  flow.first = checkOf(flow).first;
  return DateGo::next();
}

constexpr ui::Step<Flow, DateStep> kStartingDateForm[] = {
    {.id = DateStep::Month,
     .at = kMonthAt,
     .format = kMonthField,
     .entry = datePart<&dates::StartingDate::month>,
     .ask = drawDateLine,
     .check = monthRefusal,
     .accept = downTakesTheRest},
    {.id = DateStep::Day,
     .at = kDayAt,
     .format = kDayField,
     .entry = datePart<&dates::StartingDate::day>,
     .check = dayRefusal,
     .accept = downTakesTheRest},
    {.id = DateStep::Year,
     .at = kYearAt,
     .format = kYearField,
     .entry = datePart<&dates::StartingDate::year>,
     .check = yearRefusal},
    {.id = DateStep::Whole,
     .kind = ui::StepKind::Nothing,
     .check = wholeDateRefusal,
     .refused = partToKeyAgain,
     .accept = keepFirstPayment},
};

}  // namespace

ui::FormEnd askStartingDate(ui::CalendarRunner& calendar, StartingDateQuestion& question) {
  question.first.reset();
  return ui::runForm(question.console, calendar, question, kStartingDateForm);
}

}  // namespace calculator
