#pragma once

#include <string>
#include <vector>

#include "ui/console.hpp"

namespace ui {

// The calendar the user calls up with F2 at any question. It draws over the
// screen, takes its own keys and, when it returns, has put back the screen
// exactly as it found it, so the interrupted entry simply starts again.
//   calendar.run(console);  // from ui::runForm, the one place F2 is acted on
class CalendarRunner {
 public:
  virtual ~CalendarRunner() = default;
  virtual void run(Console& console) = 0;
};

// A test double that only records its runs and the screen each one found.
//   RecordingCalendar calendar;
//   ... F2 in a flow ...
//   EXPECT_EQ(calendar.runs(), 1);
class RecordingCalendar final : public CalendarRunner {
 public:
  void run(Console& console) override { screensSeen_.push_back(console.saveScreen()); }
  int runs() const { return static_cast<int>(screensSeen_.size()); }
  const std::vector<SavedScreen>& screensSeen() const { return screensSeen_; }

 private:
  std::vector<SavedScreen> screensSeen_;
};

}  // namespace ui
