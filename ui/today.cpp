/*
 * Fetches today's texts through a date routine, and when the routine fails shows a blocking error
 * screen before returning nothing.
 */
#include "ui/today.hpp"

namespace ui {

std::optional<TodayTexts> readToday(Console& console, dates::DateRoutine& dateRoutine) {
  dates::DateBlock block;
  block.reset();
  block.setFunction(dates::DateBlock::kToday);
  dateRoutine.call(block);
  if (block.succeeded()) {
    return TodayTexts{std::string(block.dateText()), std::string(block.secondText())};
  }
  console.clear();
  console.put({12, 15}, "Error In DATE Routine.", Role::Note);
  console.put({12, 38}, "Press Any Key To Continue.", Role::Note);
  console.setCursor(CursorPos::hidden());
  waitForAnyKey(console);
  return std::nullopt;
}

void waitForAnyKey(Console& console) {
  const Key k = console.readKey();
  // A read with no key number whose character is kExtendedLead is the first half of a two-part
  // key, so a second read takes its scan code.
  if (k.number == KeyNumber::None && k.ch == kExtendedLead) console.readKey();
}

}  // namespace ui
