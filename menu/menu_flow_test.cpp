/*
 * Tests drive menu::run on the in-memory console from a scripted key sequence, then check the
 * screen text and roles, the bells, the calendar runs, the launcher's recorded calls and the
 * console's hand-overs. MenuRun bundles each run's collaborators: a date routine pinned to one
 * day, a recording calendar and RecordingLauncher, which holds a reference to the console so that
 * it can see whether the terminal was handed over. Scripts that do not end with Esc run out of
 * keys, and those tests expect ui::ScriptExhausted so that they can inspect the screen as it was
 * left. The DescribeEnd test checks the message wording on its own.
 */
#include "menu/menu_flow.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <map>

#include "dates/day_check.hpp"
#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"
#include "ui/program_start.hpp"
#include "ui/screen_block.hpp"

namespace menu {
namespace {

using namespace std::chrono_literals;
using ui::keys;
using ui::MemoryConsole;
using ui::Role;

// Records every program it is asked to run and ends each with the next of
// `ends` (status 0 when none is left). Programs in `unavailable` cannot start.
class RecordingLauncher final : public ui::ProgramLauncher {
 public:
  // The console is held by reference, so it must outlive the launcher; MenuRun declares the
  // console before the launcher for this reason.
  explicit RecordingLauncher(const MemoryConsole& console) : console_(console) {}

  // A program named in `unavailable` yields its stored end here, and the menu then never calls run
  // for it, as the cannot-start test shows with no calls and no hand-overs.
  std::optional<ui::ProgramEnd> cannotStart(std::string_view program) override {
    const auto it = unavailable.find(std::string(program));
    if (it == unavailable.end()) return std::nullopt;
    return it->second;
  }

  // Ends are taken in FIFO order, one for each start; once the deque is empty each start gets a
  // value-initialised ProgramEnd, which the tests treat as a clean end.
  ui::ProgramEnd run(std::string_view program, std::span<const std::string> arguments) override {
    // The program owns the terminal while it runs.
    EXPECT_TRUE(console_.handedOver());
    // The arguments are copied because the span does not own them and may point into storage that
    // is gone once the call returns.
    calls.push_back({std::string(program), {arguments.begin(), arguments.end()}});
    if (ends.empty()) return {};
    const ui::ProgramEnd end = ends.front();
    ends.pop_front();
    return end;
  }

  struct Call {
    std::string program;
    std::vector<std::string> arguments;
    // The defaulted equality lets a test compare the whole vector of calls at once, programs and
    // arguments together.
    friend bool operator==(const Call&, const Call&) = default;
  };
  std::vector<Call> calls;
  std::deque<ui::ProgramEnd> ends;
  std::map<std::string, ui::ProgramEnd> unavailable;

 private:
  const MemoryConsole& console_;
};

// The menu on the in-memory console with today pinned to Sunday, January 31, 2027.
struct MenuRun {
  // keys(script) becomes the console's key queue; the console is built first, so the launcher's
  // reference binds to an existing object.
  explicit MenuRun(std::string_view script) : console(keys(script)) {}
  int run(const MenuOptions& options = {}) {
    // Services holds only references, so it is rebuilt from the members for each run, and they
    // must outlive the call.
    Services services{.dateRoutine = dateRoutine, .calendar = calendar, .launcher = launcher};
    return menu::run(console, options, services);
  }
  MemoryConsole console;
  // A fixed day keeps the title line deterministic: "Jan. 31, 2027" on the left and "Sunday" on
  // the right.
  dates::DayCheck dateRoutine{[] { return std::optional(2027y / std::chrono::January / 31d); }};
  ui::RecordingCalendar calendar;
  RecordingLauncher launcher{console};
};

// The names of every line that shows the mark are joined, so two highlights would give a
// run-together string and fail the comparison rather than be hidden.
std::string highlightedProgram(const MemoryConsole& console) {
  std::string found;
  for (const MenuItem& item : kMenuItems) {
    if (console.textAt({item.line, kMarkColumn}, 1) == "►") found += std::string(item.program);
  }
  return found;
}

TEST(MainMenu, ShowsTheFiveProgramsWithTheFirstHighlighted) {
  MenuRun menu("<Esc>");
  EXPECT_EQ(menu.run(), 0);
  const std::string blank(80, ' ');
  const std::string expected =
      "Jan. 31, 2027        CANADIAN MORTGAGE AND LOAN CALCULATORS          Sunday     \n" + blank +
      "\n" + "                                   MAIN MENU                                    \n" +
      blank + "\n" + blank + "\n" +
      "   ► 1  Mortgage Calculation         payment, balance and schedule    nestcalc  \n" + blank +
      "\n" + "     2  Loan Calculation             a loan's payment and schedule    debtcalc  \n" +
      blank + "\n" +
      "     3  Mortgage Payment Comparison  payments of 7 amounts x 9 rates  nestcomp  \n" + blank +
      "\n" + "     4  Loan Payment Comparison      the same grid for a loan         debtcomp  \n" +
      blank + "\n" +
      "     5  Mortgage Plan                prepayments, renewals, savings   nestplan  \n" + blank +
      "\n" + blank + "\n" + blank + "\n" + blank + "\n" + blank + "\n" + blank + "\n" + blank +
      "\n" + blank + "\n" +
      "<Esc>Exit <1-5>Start Program                <F2>Calendar                        \n" +
      "<↓↑>Choose Program <Enter>Start Program                                         \n" + blank;
  EXPECT_EQ(menu.console.snapshot(), expected);
  EXPECT_EQ(menu.console.roleAt({1, 22}), Role::Title);
  EXPECT_EQ(menu.console.roleAt({1, 1}), Role::Note);
  EXPECT_EQ(menu.console.roleAt({6, kNameColumn}), Role::Result);  // the highlight
  EXPECT_EQ(menu.console.roleAt({8, kNameColumn}), Role::Label);
  EXPECT_EQ(menu.console.roleAt({24, 1}), Role::Note);
  EXPECT_TRUE(menu.console.cursor().isHidden());
  EXPECT_EQ(menu.console.bells(), 0);
  EXPECT_TRUE(menu.launcher.calls.empty());
}

// The list wraps at both ends; for example five Downs from nestcalc pass debtcalc, nestcomp,
// debtcomp and nestplan and come back to nestcalc. Each case also checks that exactly one name
// carries the Result role.
TEST(MainMenu, UpAndDownMoveTheHighlightRoundTheList) {
  struct Case {
    std::string_view script;
    std::string_view highlighted;
  };
  constexpr Case kCases[] = {
      {"<Down>", "debtcalc"},
      {"<Down><Down><Down>", "debtcomp"},
      {"<Down><Down><Down><Down>", "nestplan"},
      {"<Down><Down><Down><Down><Down>", "nestcalc"},  // past the last: the first
      {"<Up>", "nestplan"},                            // before the first: the last
      {"<Down><Down><Up>", "debtcalc"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.script);
    MenuRun menu(std::string(c.script) + "<Esc>");
    EXPECT_EQ(menu.run(), 0);
    EXPECT_EQ(highlightedProgram(menu.console), c.highlighted);
    for (const MenuItem& item : kMenuItems) {
      const bool lit = item.program == c.highlighted;
      EXPECT_EQ(menu.console.roleAt({item.line, kNameColumn}), lit ? Role::Result : Role::Label);
    }
    EXPECT_TRUE(menu.launcher.calls.empty());
    EXPECT_EQ(menu.console.bells(), 0);
  }
}

// A digit both starts its program and moves the highlight: in "3<Up><Enter>1", 3 starts nestcomp,
// Up moves to debtcalc, Enter starts it, and 1 starts nestcalc. There is one hand-over for each
// start, and the terminal is back afterwards.
TEST(MainMenu, ADigitOrEnterStartsThatProgramWithTheTerminalHandedOver) {
  struct Case {
    std::string_view script;
    std::vector<std::string> programs;
  };
  const Case cases[] = {
      {"1", {"nestcalc"}},
      {"4", {"debtcomp"}},
      {"5", {"nestplan"}},
      {"<Enter>", {"nestcalc"}},
      {"<Down><Down><Enter>", {"nestcomp"}},
      {"2<Enter>", {"debtcalc", "debtcalc"}},  // the highlight follows the digit
      {"3<Up><Enter>1", {"nestcomp", "debtcalc", "nestcalc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    MenuRun menu(std::string(c.script) + "<Esc>");
    EXPECT_EQ(menu.run(), 0);
    std::vector<std::string> started;
    for (const auto& call : menu.launcher.calls) {
      started.push_back(call.program);
      EXPECT_TRUE(call.arguments.empty());
    }
    EXPECT_EQ(started, c.programs);
    EXPECT_EQ(menu.console.handOvers(), static_cast<int>(c.programs.size()));
    EXPECT_FALSE(menu.console.handedOver());
    EXPECT_EQ(highlightedProgram(menu.console), c.programs.back());
    EXPECT_EQ(menu.console.bells(), 0);
  }
}

// saveScreen is compared as well as the text, so the redraw after a program returns must also
// restore the roles and the cursor state.
TEST(MainMenu, AProgramThatEndsWellLeavesTheMenuExactlyAsItWas) {
  MenuRun untouched("<Esc>");
  untouched.run();
  MenuRun menu("1<Esc>");
  EXPECT_EQ(menu.run(), 0);
  ASSERT_EQ(menu.launcher.calls.size(), 1u);
  EXPECT_EQ(menu.console.snapshot(), untouched.console.snapshot());
  EXPECT_EQ(menu.console.saveScreen(), untouched.console.saveScreen());  // roles and cursor too
}

// Only items with takesPrinter get the target, as a single argument with its spaces and pipe kept
// inside it; nestcomp and debtcomp get none.
TEST(MainMenu, PassesThePrinterOnToTheCalculatorsOnly) {
  MenuRun menu("1234<Esc>");
  EXPECT_EQ(menu.run({.printer = "|lp -d office"}), 0);
  const std::vector<std::string> printer = {"--printer=|lp -d office"};
  const std::vector<RecordingLauncher::Call> expected = {
      {"nestcalc", printer}, {"debtcalc", printer}, {"nestcomp", {}}, {"debtcomp", {}}};
  EXPECT_EQ(menu.launcher.calls, expected);
}

TEST(MainMenu, TellsOnTheMessageLineHowAProgramEnded) {
  MenuRun menu("1<Down>3<Esc>");
  menu.launcher.ends = {
      {.how = ui::ProgramEnd::How::Exited, .number = 1},
      {.how = ui::ProgramEnd::How::Signalled, .number = 15, .detail = "Terminated"}};
  MenuRun untouched("<Down><Down><Esc>");
  untouched.run();

  EXPECT_EQ(menu.run(), 0);
  EXPECT_EQ(menu.launcher.calls.size(), 2u);
  // Only the last end is told, and only line 25 differs from the plain menu.
  EXPECT_EQ(menu.console.lineText(25),
            ui::fitToWidth("nestcomp ended by signal 15 (Terminated)", 80));
  EXPECT_EQ(menu.console.roleAt({25, 1}), Role::Note);
  for (int line = 1; line < 25; ++line) {
    EXPECT_EQ(menu.console.lineText(line), untouched.console.lineText(line)) << "line " << line;
  }
}

TEST(MainMenu, OnATerminalOf24LinesTheMessageStandsOnTheLastLine) {
  MenuRun menu("1");
  menu.console = MemoryConsole(keys("1"), 24);
  menu.launcher.ends = {{.how = ui::ProgramEnd::How::Exited, .number = 1}};
  EXPECT_THROW(menu.run(), ui::ScriptExhausted);
  EXPECT_EQ(menu.console.lineText(24), ui::fitToWidth("nestcalc ended with exit status 1", 80));
}

TEST(MainMenu, AMessageStaysUntilTheNextProgramStarts) {
  // Moving the highlight and the calendar keep it.
  MenuRun menu("2<Down><F2><Up>");
  menu.launcher.ends = {{.how = ui::ProgramEnd::How::Exited, .number = 1}};
  EXPECT_THROW(menu.run(), ui::ScriptExhausted);
  EXPECT_EQ(menu.console.lineText(25), ui::fitToWidth("debtcalc ended with exit status 1", 80));
  // The next start clears it; that program ends well, so nothing new is told.
  MenuRun again("2<Down><F2><Up>2<Esc>");
  again.launcher.ends = {{.how = ui::ProgramEnd::How::Exited, .number = 1}};
  EXPECT_EQ(again.run(), 0);
  EXPECT_EQ(again.launcher.calls.size(), 2u);
  EXPECT_EQ(again.console.lineText(25), std::string(80, ' '));
}

// A program that cannot start is neither run nor handed the terminal, yet the digit still moves
// the highlight onto it.
TEST(MainMenu, AProgramThatCannotStartIsAMessageWithoutHandingOver) {
  MenuRun menu("2<Esc>");
  menu.launcher.unavailable["debtcalc"] = {.how = ui::ProgramEnd::How::NotFound,
                                           .detail = "/opt/calc/bin"};
  EXPECT_EQ(menu.run(), 0);
  EXPECT_TRUE(menu.launcher.calls.empty());
  EXPECT_EQ(menu.console.handOvers(), 0);
  EXPECT_EQ(menu.console.lineText(25), ui::fitToWidth("debtcalc not found in /opt/calc/bin", 80));
  EXPECT_EQ(highlightedProgram(menu.console), "debtcalc");
}

TEST(MainMenu, ALongMessageIsCutAtTheScreensEdge) {
  MenuRun menu("1<Esc>");
  menu.launcher.unavailable["nestcalc"] = {.how = ui::ProgramEnd::How::NotFound,
                                           .detail = "/" + std::string(100, 'd')};
  EXPECT_EQ(menu.run(), 0);
  EXPECT_EQ(menu.console.lineText(25), "nestcalc not found in /" + std::string(57, 'd'));
  EXPECT_EQ(menu.console.textAt({24, 1}, 4), "<↓↑>");  // the line above untouched
}

// The bells are counted from F1, PgUp, Home, End, PgDn, ShiftF2, x, 6, 0 and Left. keysLeft of 0
// shows that Esc was read too.
TEST(MainMenu, F2ShowsTheCalendarAndOtherKeysOnlyRing) {
  // F1, PgUp (nothing to restart), Home, End, PgDn, Shift-F2, a letter, the
  // digits around 1-5 and Left (one key in two reads): ten bells.
  MenuRun menu("<F2><F1><PgUp><Home><End><PgDn><ShiftF2>x60<Left><Esc>");
  EXPECT_EQ(menu.run(), 0);
  EXPECT_EQ(menu.calendar.runs(), 1);
  EXPECT_EQ(menu.console.bells(), 10);
  EXPECT_TRUE(menu.launcher.calls.empty());
  EXPECT_EQ(highlightedProgram(menu.console), "nestcalc");
  EXPECT_EQ(menu.console.keysLeft(), 0u);
}

TEST(MainMenu, TodaysDateFailureEndsWithStatusOne) {
  MenuRun menu("x1");
  menu.dateRoutine = dates::DayCheck{[] { return std::optional<std::chrono::year_month_day>(); }};
  EXPECT_EQ(menu.run(), ui::kDateRoutineFailed);
  EXPECT_EQ(menu.console.textAt({12, 15}, 22), "Error In DATE Routine.");
  EXPECT_TRUE(menu.launcher.calls.empty());
  EXPECT_EQ(menu.console.keysLeft(), 1u);  // one key ended it
}

// The keys the programs share mean the same on the menu; Down, which accepts
// an answer at their questions, only moves the highlight here, and PgUp has
// no calculation to restart.
TEST(MainMenu, SharedKeysKeepTheirMeaningDownMovesAndPgUpRings) {
  struct Case {
    std::string_view key;
    std::size_t starts;
    int bells;
    int calendarRuns;
    std::string_view highlighted;
  };
  // Enter starts the highlighted program once, Down and Up only move it (Up wraps to nestplan), F2
  // runs the calendar, and PgUp and ShiftF2 each ring once.
  constexpr Case kCases[] = {
      {"<Enter>", 1, 0, 0, "nestcalc"}, {"<Down>", 0, 0, 0, "debtcalc"},
      {"<Up>", 0, 0, 0, "nestplan"},    {"<F2>", 0, 0, 1, "nestcalc"},
      {"<PgUp>", 0, 1, 0, "nestcalc"},  {"<ShiftF2>", 0, 1, 0, "nestcalc"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    MenuRun menu(std::string(c.key) + "<Esc>");
    EXPECT_EQ(menu.run(), 0);  // Esc leaves
    EXPECT_EQ(menu.launcher.calls.size(), c.starts);
    EXPECT_EQ(menu.console.bells(), c.bells);
    EXPECT_EQ(menu.calendar.runs(), c.calendarRuns);
    EXPECT_EQ(highlightedProgram(menu.console), c.highlighted);
  }
}

// An exit status of 0 gives the empty string, and a signal without detail leaves out the
// parentheses.
TEST(DescribeEnd, SaysWhichProgramEndedHow) {
  struct Case {
    ui::ProgramEnd end;
    std::string_view text;
  };
  const Case cases[] = {
      {{.how = ui::ProgramEnd::How::Exited, .number = 0}, ""},
      {{.how = ui::ProgramEnd::How::Exited, .number = 130}, "nestcomp ended with exit status 130"},
      {{.how = ui::ProgramEnd::How::Signalled, .number = 11, .detail = "Segmentation fault"},
       "nestcomp ended by signal 11 (Segmentation fault)"},
      {{.how = ui::ProgramEnd::How::Signalled, .number = 64}, "nestcomp ended by signal 64"},
      {{.how = ui::ProgramEnd::How::NotFound, .detail = "/usr/bin"},
       "nestcomp not found in /usr/bin"},
      {{.how = ui::ProgramEnd::How::NotStarted, .detail = "Permission denied"},
       "nestcomp could not be started: Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(describeEnd("nestcomp", c.end), c.text);
  }
}

}  // namespace
}  // namespace menu
