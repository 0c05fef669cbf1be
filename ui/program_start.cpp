/*
 * Reads today's date texts, returns kDateRoutineFailed if that fails, otherwise passes them on and
 * repeats cycle until it returns Exit.
 */
#include "ui/program_start.hpp"

namespace ui {

int runProgram(Console& console, dates::DateRoutine& dateRoutine,
               const std::function<void(const TodayTexts&)>& keepToday,
               const std::function<FormEnd()>& cycle) {
  const auto today = readToday(console, dateRoutine);
  if (!today) return kDateRoutineFailed;
  keepToday(*today);
  while (cycle() != FormEnd::Exit) {
  }
  return 0;
}

}  // namespace ui
