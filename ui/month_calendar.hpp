#pragma once

#include <chrono>

#include "ui/calendar_runner.hpp"
#include "ui/console.hpp"

namespace ui {

// The calendar the user calls up with F2: one month in a box in the middle of
// the screen, today marked with '>' in the result role.
//
//   PgUp / Left    the month before      PgDn / Right   the month after
//   Up             the year before       Down           the year after
//   Home           back to today's month
//   Esc / Enter    close
//
// It saves the screen it draws over and puts it back cell for cell (with the
// cursor) when it closes, so the entry it interrupted goes on unchanged.
//   ui::MonthCalendar calendar(today);
//   calendar.run(console);
class MonthCalendar final : public ui::CalendarRunner {
 public:
  // Top-left corner of the box and its size.
  static constexpr int kTop = 6, kLeft = 29, kWidth = 24, kHeight = 13;

  explicit MonthCalendar(std::chrono::year_month_day today) : today_(today) {}

  void run(ui::Console& console) override;

  // Draws `month` into the box (without saving anything).
  void draw(ui::Console& console, std::chrono::year_month month) const;

 private:
  std::chrono::year_month_day today_;
};

}  // namespace ui
