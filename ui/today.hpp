#pragma once

#include <optional>
#include <string>

#include "dates/date_block.hpp"
#include "ui/console.hpp"

namespace ui {

// Today's two texts from the date routine, shown on line 1 of the main
// screens: the 13-character date text at column 1 and the 9-character second
// text at column 70.
struct TodayTexts {
  std::string dateText;    // 13 characters
  std::string secondText;  // 9 characters
};

// Asks the date routine for today's texts (function "6"). When it fails,
// shows "Error In DATE Routine." / "Press Any Key To Continue." on a clear
// screen, hides the cursor, waits for a key and returns nothing: the program
// then ends with a non-zero status (every program starts through runProgram,
// ui/program_start.hpp, which does this).
//   auto today = readToday(console, dayCheck);
std::optional<TodayTexts> readToday(Console& console, dates::DateRoutine& dateRoutine);

// Waits for one key and ignores it. An extended key that is not in the
// function key table is taken whole (both of its reads), so its scan code is
// not left over to answer the next question.
void waitForAnyKey(Console& console);

}  // namespace ui
