/*
 * Tests MonthCalendar against a MemoryConsole fed with scripted keys. When a run exhausts its
 * script it throws ScriptExhausted, leaving the screen as the calendar last drew it; this is how
 * the tests inspect an open calendar. Other tests close it with Esc or Enter and check that the
 * screen is restored and how many bells rang.
 */
#include "ui/month_calendar.hpp"

#include <gtest/gtest.h>

#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"

namespace ui {
namespace {

using ui::keys;
using ui::MemoryConsole;
using ui::Role;
using namespace std::chrono;

// The 31st is the last day of January and falls on a Sunday, so it sits alone in the sixth row.
constexpr year_month_day kToday = 2027y / January / 31d;

// A screen such as a form in the middle of an entry.
void drawForm(MemoryConsole& console) {
  console.put({1, 1}, "Jan. 31, 2027", Role::Note);
  console.put({1, 25}, "CANADIAN MORTGAGE CALCULATION", Role::Title);
  for (int line = 3; line <= 21; line += 2) {
    console.put({line, 9}, "Label of a question  .............................", Role::Label);
    console.put({line, 62}, "010000000", Role::Plain);
  }
  console.put({24, 1}, "<↓↑>Correct Entries <PgUp>Restart Calculation", Role::Note);
  console.setCursor({4, 63});
}

// The calendar draws and then takes `script`; the screen it finds at the
// first key read is what a person sees.
std::string shownMonth(const char* script) {
  MemoryConsole console(keys(script));
  MonthCalendar calendar(kToday);
  EXPECT_THROW(calendar.run(console), ui::ScriptExhausted);
  return console.textAt({MonthCalendar::kTop + 1, MonthCalendar::kLeft + 1}, 22);
}

TEST(MonthCalendar, DrawsTodaysMonthInABoxWithTodayMarked) {
  MemoryConsole console;
  MonthCalendar calendar(kToday);
  EXPECT_THROW(calendar.run(console), ui::ScriptExhausted);
  EXPECT_EQ(console.textAt({6, 29}, 24), "┌──────────────────────┐");
  EXPECT_EQ(console.textAt({7, 29}, 24), "│     January 2027     │");
  EXPECT_EQ(console.textAt({8, 30}, 22), " Su Mo Tu We Th Fr Sa ");
  // January 2027 starts on a Friday; the 31st is a Sunday in the sixth row.
  EXPECT_EQ(console.textAt({9, 30}, 22), "                 1  2 ");
  EXPECT_EQ(console.textAt({10, 30}, 22), "  3  4  5  6  7  8  9 ");
  EXPECT_EQ(console.textAt({14, 30}, 22), ">31                   ");
  EXPECT_EQ(console.roleAt({14, 30}), Role::Result);
  EXPECT_EQ(console.roleAt({9, 46}), Role::Plain);
  EXPECT_EQ(console.textAt({18, 29}, 24), "└──────────────────────┘");
  EXPECT_EQ(console.roleAt({15, 31}), Role::Note);
  EXPECT_TRUE(console.cursor().isHidden());
}

TEST(MonthCalendar, MovesByMonthAndYear) {
  const struct {
    const char* script;
    const char* title;
  } cases[] = {
      {"<PgDn>", "    February 2027     "},
      {"<Right>", "    February 2027     "},
      {"<PgUp>", "    December 2026     "},
      {"<Left>", "    December 2026     "},
      {"<Up>", "     January 2026     "},
      {"<Down>", "     January 2028     "},
      {"<PgDn><PgDn><Home>", "     January 2027     "},
      {"<Down><PgUp><PgUp>", "    November 2027     "},
  };
  // "<Down><PgUp><PgUp>" goes to January 2028 and back two months to November 2027; Home undoes
  // any number of moves.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(shownMonth(c.script), c.title);
  }
}

TEST(MonthCalendar, MarksTodayOnlyInTodaysMonth) {
  MemoryConsole console(keys("<Up>"));
  MonthCalendar calendar(kToday);
  EXPECT_THROW(calendar.run(console), ui::ScriptExhausted);
  // January 2026 starts on a Thursday: the 31st is a Saturday, unmarked.
  EXPECT_EQ(console.textAt({13, 30}, 22), " 25 26 27 28 29 30 31 ");
  EXPECT_EQ(console.roleAt({13, 49}), Role::Plain);
  // No form is drawn in this test, so any '>' on the screen could only be the today marker.
  EXPECT_EQ(console.snapshot().find('>'), std::string::npos);
}

TEST(MonthCalendar, ClosingPutsTheScreenBackCellForCell) {
  // The third script moves, refuses x and F2, then closes. The restore must still be exact, and
  // keysLeft of 0 shows that every key was taken.
  for (const char* closeKeys : {"<Esc>", "<Enter>", "<PgDn><Up><Left>x<F2><Esc>"}) {
    SCOPED_TRACE(closeKeys);
    MemoryConsole console(keys(closeKeys));
    drawForm(console);
    const ui::SavedScreen before = console.saveScreen();
    MonthCalendar(kToday).run(console);
    EXPECT_EQ(console.saveScreen(), before);  // characters, roles and cursor
    EXPECT_EQ(console.keysLeft(), 0u);
  }
}

TEST(MonthCalendar, RefusesOtherKeysWithTheBell) {
  // x, F2 and End each ring the bell. F2 carries '\r' but its number is not None, so it is not
  // taken as Enter.
  MemoryConsole console(keys("x<F2><End><Esc>"));
  MonthCalendar(kToday).run(console);
  EXPECT_EQ(console.bells(), 3);
}

TEST(MonthCalendar, StopsAtTheEndsOfTheCalendar) {
  MemoryConsole console(keys("<Down><Esc>"));
  // Down from December 9999 would reach the year 10000, so the bell rings once and the month
  // stays.
  MonthCalendar(9999y / December / 1d).run(console);
  EXPECT_EQ(console.bells(), 1);
}

}  // namespace
}  // namespace ui
