/*
 * Runs the loan calculator from start to finish on an in-memory console driven by a key script,
 * with today pinned to January 31, 2027, and checks the screen text, cursor, roles, bells or the
 * lines sent to the memory printer. Most tests end when the script runs out: ScriptExhausted is
 * thrown at whatever question the calculator is waiting on. One run instead ends with Esc, and run
 * then returns 0.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/calculator_flow.hpp"
#include "calculator/calculator_state.hpp"
#include "calculator/profile.hpp"
#include "dates/day_check.hpp"
#include "schedule/printer.hpp"
#include "ui/calendar_runner.hpp"
#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"

namespace calculator {
namespace {

using ui::MemoryConsole;
using namespace std::chrono_literals;

// 1,200.00 at 10.000 % over one year: twelve monthly payments of 105.50, the
// last one 105.47. The balance question is answered with no count.
constexpr std::string_view kLoanToPrompt = "1200<Enter>10<Enter>1<Enter><Enter><Enter>";
// The last day of January 2027, so every payment falls on a month's last day.
constexpr std::string_view kJan31 = "01<Enter>31<Enter>2027<Enter>";

std::string trimmed(std::string line) {
  // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so erase(0) leaves
  // an empty string.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = text.find('\n', from);
    // When no newline is left, end is npos and substr takes the rest, so a text ending in '\n'
    // yields a final empty line. The expected page relies on this to reach 25 lines.
    lines.emplace_back(text.substr(from, end - from));
    if (end == std::string_view::npos) return lines;
    from = end + 1;
  }
}

// The loan calculator, today pinned to Sunday, January 31, 2027.
class LoanAmortization : public ::testing::Test {
 protected:
  // Runs the loan profile's whole program, not a single cycle, so scripts can go from one form to
  // the next.
  int run(MemoryConsole& console) { return calculator::run(console, kLoanProfile, services); }

  // The screen as a person reads it, trailing blanks dropped.
  static std::vector<std::string> screenLines(const MemoryConsole& console) {
    std::vector<std::string> lines;
    // Console lines are 1-based, 1 to 25, which matches the 25 entries of the expected page.
    for (int line = 1; line <= 25; ++line) lines.push_back(trimmed(console.lineText(line)));
    return lines;
  }

  // The date routine always reports January 31, 2027, so the form's date texts and the default
  // starting date never depend on the clock.
  dates::DayCheck dateRoutine{[] { return std::optional(2027y / std::chrono::January / 31d); }};
  ui::RecordingCalendar calendar;
  schedule::MemoryPrinter printer;
  // The target text is what the next form's outcome line reports after a printed report.
  calculator::Services services{.dateRoutine = dateRoutine,
                                .calendar = calendar,
                                .printer = printer,
                                .printerTarget = "loan.txt"};
};

// D shows the schedule on screen. Interest starts at 1,200.00 × 10 % / 12 = 10.00, and the twelfth
// payment shrinks to 105.47 to clear the last 104.60 plus .87 interest. Zero bells means no key
// was refused.
TEST_F(LoanAmortization, TheOnlyPageOfATwelvePaymentLoanAsAPersonSeesIt) {
  MemoryConsole console(
      ui::keys(std::string(kLoanToPrompt) + "D<Enter>" + std::string(kJan31) + "<Enter>"));
  EXPECT_THROW(run(console), ui::ScriptExhausted);
  const std::vector<std::string> expected = splitLines(
      R"(Jan. 31, 2027             CANADIAN LOAN CALCULATION                  Sunday
Principal: $    1,200.00  Rate: 10.000  Amortization:  1  Payment: MONTHLY
Rate Factor: 0.0083333333  Calculated Payment: $      105.50
Payment       Payment    Regular      Interest      Principal      Balance
Date          Number     Payment      Payment       Amount         Of Loan

                                                                    1,200.00
Jan. 31, 2027     1         105.50         10.00         95.50      1,104.50
Feb. 28, 2027     2         105.50          9.20         96.30      1,008.20
Mar. 31, 2027     3         105.50          8.40         97.10        911.10
Apr. 30, 2027     4         105.50          7.59         97.91        813.19
May. 31, 2027     5         105.50          6.78         98.72        714.47
Jun. 30, 2027     6         105.50          5.95         99.55        614.92
Jul. 31, 2027     7         105.50          5.12        100.38        514.54
Aug. 31, 2027     8         105.50          4.29        101.21        413.33
Sep. 30, 2027     9         105.50          3.44        102.06        311.27
Oct. 31, 2027    10         105.50          2.59        102.91        208.36
Nov. 30, 2027    11         105.50          1.74        103.76        104.60
Dec. 31, 2027    12         105.47           .87        104.60           .00

Total                     1,265.97         65.97      1,200.00           .00
Cumulative Total          1,265.97         65.97      1,200.00           .00

   <Esc>Exit To MAIN MENU <PgUp>Restart Calculation <F2>Calendar <◄╝>Continue
)");
  EXPECT_EQ(screenLines(console), expected);
  EXPECT_EQ(console.roleAt({1, 27}), ui::Role::Title);
  EXPECT_EQ(console.roleAt({1, 26}), ui::Role::Blank);
  EXPECT_EQ(console.bells(), 0);
}

TEST_F(LoanAmortization, EnterAfterTheOnlyPageStartsABlankFormThatKeepsTheDate) {
  MemoryConsole console(ui::keys(std::string(kLoanToPrompt) + "D<Enter>" + std::string(kJan31) +
                                 "<Enter><Enter>" + std::string(kLoanToPrompt) + "D<Enter>"));
  EXPECT_THROW(run(console), ui::ScriptExhausted);
  EXPECT_EQ(console.textAt({18, 9}, 49), "Loan Starting Date (MM/DD/YYYY)  ................");
  EXPECT_EQ(console.textAt({18, 62}, 10), "01/31/2027");
  EXPECT_EQ(console.cursor(), (ui::CursorPos{17, 61}));

  MemoryConsole leaving(ui::keys(std::string(kLoanToPrompt) + "D<Enter>" + std::string(kJan31) +
                                 "<Enter><Enter><Esc>"));
  EXPECT_EQ(run(leaving), 0);
  EXPECT_EQ(trimmed(leaving.lineText(3)).substr(8),
            "Principal Amount of Loan  .......................");
}

TEST_F(LoanAmortization, AnyStartingDayIsTakenAndPaymentsKeepIt) {
  struct Case {
    std::string_view date;
    std::string_view rows[3];
  };
  const Case kCases[] = {
      {"01<Enter>20<Enter>2027<Enter>", {"Jan. 20, 2027", "Feb. 20, 2027", "Mar. 20, 2027"}},
      {"01<Enter>15<Enter>2027<Enter>", {"Jan. 15, 2027", "Feb. 15, 2027", "Mar. 15, 2027"}},
      {"01<Enter>30<Enter>2028<Enter>", {"Jan. 30, 2028", "Feb. 29, 2028", "Mar. 30, 2028"}},
  };
  // A start on January 30, 2028 gives February 29, a leap day, then March 30 again: the day is cut
  // to the end of a short month but kept for later payments.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.date);
    MemoryConsole console(
        ui::keys(std::string(kLoanToPrompt) + "D<Enter>" + std::string(c.date) + "<Enter>"));
    EXPECT_THROW(run(console), ui::ScriptExhausted);
    EXPECT_EQ(console.bells(), 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(console.textAt({8 + k, 1}, 13), c.rows[k]);
  }
}

TEST_F(LoanAmortization, PrintedReportOfTwoPaymentsLineByLine) {
  MemoryConsole console(ui::keys(std::string(kLoanToPrompt) + "P<Enter>" + std::string(kJan31) +
                                 "2<Enter><Enter>S<Enter>"));
  EXPECT_THROW(run(console), ui::ScriptExhausted);  // waiting on the next blank form

  std::vector<std::string> expected = splitLines(
      R"(Jan. 31, 2027           CANADIAN LOAN CALCULATION                      PAGE   1
Principal: $    1,200.00  Rate: 10.000  Amortization:  1  Payment: MONTHLY
Rate Factor: 0.0083333333  Calculated Payment: $      105.50
Payment       Payment    Regular      Interest      Principal      Balance
Date          Number     Payment      Payment       Amount         Of Loan

                                                                    1,200.00
Jan. 31, 2027     1         105.50         10.00         95.50      1,104.50
Feb. 28, 2027     2         105.50          9.20         96.30      1,008.20)");
  expected.resize(57);
  expected.push_back(
      "Cumulative Total            211.00         19.20        191.80      1,008.20");
  expected.resize(120);  // two blank lines end the page, then a blank closing page
  // Each printed line is expected at exactly 79 characters, blank-padded.
  for (auto& line : expected) line.resize(79, ' ');

  ASSERT_EQ(printer.lines.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE("report line " + std::to_string(k + 1));
    EXPECT_EQ(printer.lines[k], expected[k]);
  }
  // The printer is closed once the report ends.
  EXPECT_FALSE(printer.isOpen);

  // The next blank form tells where the report went, on line 25.
  EXPECT_EQ(trimmed(console.lineText(25)), "Report printed to loan.txt");
  EXPECT_EQ(console.textAt({3, 62}, 9), "         ");
}

TEST_F(LoanAmortization, UpAtThePromptGoesBackToTheBalanceQuestion) {
  MemoryConsole console(ui::keys(std::string(kLoanToPrompt) + "<Up>"));
  EXPECT_THROW(run(console), ui::ScriptExhausted);
  EXPECT_EQ(console.cursor(), (ui::CursorPos{12, 67}));  // the count at line 13, column 68
  EXPECT_EQ(trimmed(console.lineText(17)), "");
}

}  // namespace
}  // namespace calculator
