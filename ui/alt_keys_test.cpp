// Keys held with Alt on every kind of wait: a question's field, the calendar
// and a wait for any key. An Esc with a letter behind it used to be read as
// Esc (the program ended, the session lost) followed by the letter.
#include <gtest/gtest.h>

#include <chrono>

#include "ui/field_entry.hpp"
#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"
#include "ui/month_calendar.hpp"
#include "ui/today.hpp"

namespace ui {
namespace {

using namespace std::chrono;

TEST(AltKeys, ScriptNamesGiveOneExtendedKeyOutsideTheTable) {
  EXPECT_EQ(keys("<Alt-x>"), (std::vector<Key>{Key{kExtendedLead}, Key{45}}));
  EXPECT_EQ(keys("<alt-X>"), keys("<Alt-x>"));
  EXPECT_EQ(keys("<Alt-Enter>"), (std::vector<Key>{Key{kExtendedLead}, Key{28}}));
  EXPECT_EQ(keys("<Alt-.>"), (std::vector<Key>{Key{kExtendedLead}, Key{52}}));
  // Alt with a digit is a function key of the terminal, not a script name.
  EXPECT_THROW(keys("<Alt-2>"), KeyScriptError);
}

TEST(AltKeys, AQuestionRingsAndKeepsItsEntry) {
  const FieldFormat amount = FieldFormat::digits(7, 2);
  const FieldFormat letter = FieldFormat::text(1);
  const struct {
    const char* script;
    FieldFormat format;
    const char* after;
  } cases[] = {
      {"12<Alt-x>3<Enter>", amount, "000012300"},
      {"12<Alt-Enter>3<Enter>", amount, "000012300"},
      {"<Alt-w>W<Enter>", letter, "W"},
      {"<Alt-,>M<Enter>", letter, "M"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    MemoryConsole console(keys(c.script));
    std::string content = emptyContent(c.format);
    EXPECT_EQ(enterField(console, {3, 62}, c.format, content), KeyNumber::None);
    EXPECT_EQ(content, c.after);
    EXPECT_EQ(console.bells(), 1);
    EXPECT_EQ(console.keysLeft(), 0U);
  }
}

TEST(AltKeys, TheCalendarRingsAndStaysOpen) {
  MemoryConsole console(keys("<Alt-x><PgDn>"));
  MonthCalendar calendar(2027y / January / 31d);
  EXPECT_THROW(calendar.run(console), ScriptExhausted);
  EXPECT_EQ(console.bells(), 1);
  EXPECT_EQ(console.textAt({MonthCalendar::kTop + 1, MonthCalendar::kLeft + 1}, 22),
            "    February 2027     ");
}

TEST(AltKeys, AWaitForAnyKeyTakesTheWholeKey) {
  MemoryConsole console(keys("<Alt-p>R"));
  waitForAnyKey(console);
  EXPECT_EQ(console.readKey(), Key{'R'});
}

}  // namespace
}  // namespace ui
