#include "platform/printer_targets.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "schedule/print_outcome.hpp"
#include "cli/command_options.hpp"
#include "dates/day_check.hpp"
#include "schedule/report.hpp"
#include "ui/console.hpp"

namespace platform {
namespace {

std::string tempPath(std::string_view name) {
  return testing::TempDir() + "printer_targets_" + std::to_string(::getpid()) + "_" +
         std::string(name);
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Lets the printer finish in the short steps the report uses, for at most `limit`.
bool settleWithin(schedule::Printer& printer, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!printer.settle(schedule::kPrinterWaitStep)) {
    if (Clock::now() >= deadline) return false;
  }
  return true;
}

void writeReport(schedule::Printer& printer) {
  printer.open();
  printer.writeLine("Jan. 31, 2027      CANADIAN LOAN CALCULATION          ");
  printer.writeLine(std::string(79, ' '));
  printer.writeLine("   indented, no trailing blanks");
  printer.close();
  EXPECT_TRUE(settleWithin(printer, 10s)) << "the target never finished";
}

// Far more than a pipe holds (80 bytes a line, 320 KB): a reader that does not read
// fills the pipe long before the end. Returns how long the writes took.
Clock::duration writeManyLines(schedule::Printer& printer, int count = 4000) {
  const auto start = Clock::now();
  const std::string line(79, 'x');
  for (int i = 0; i < count; ++i) printer.writeLine(line);
  return Clock::now() - start;
}

// The pid a command wrote to `path` (with `echo $$`), once it is there.
pid_t pidWrittenTo(const std::string& path) {
  const auto deadline = Clock::now() + 10s;
  while (Clock::now() < deadline) {
    std::ifstream in(path);
    pid_t pid = 0;
    if (in >> pid && pid > 0) return pid;
    ::poll(nullptr, 0, 10);
  }
  return 0;
}

// Gone, and reaped: a zombie would still answer.
bool processGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// A command that starts, says who it is, and never reads a byte for 30 seconds.
std::string neverReadingCommand(const std::string& pidFile) {
  return "|echo $$ > '" + pidFile + "'; exec sleep 30";
}

TEST(TrimTrailingBlanks, KeepsLeadingAndInnerBlanks) {
  EXPECT_EQ(schedule::trimTrailingBlanks("  a b  "), "  a b");
  EXPECT_EQ(schedule::trimTrailingBlanks("     "), "");
  EXPECT_EQ(schedule::trimTrailingBlanks(""), "");
  EXPECT_EQ(schedule::trimTrailingBlanks("x"), "x");
}

// A second report used to overwrite the first one printed in the same run.
TEST(FilePrinter, WritesTrimmedLinesAfterWhatTheFileAlreadyHolds) {
  const std::string path = tempPath("file.txt");
  { std::ofstream(path) << "an earlier report\n"; }
  FilePrinter printer(path);
  writeReport(printer);
  EXPECT_FALSE(printer.failed()) << printer.message();
  EXPECT_EQ(readAll(path),
            "an earlier report\n"
            "Jan. 31, 2027      CANADIAN LOAN CALCULATION\n\n   indented, no trailing blanks\n");
  ::unlink(path.c_str());
}

TEST(FilePrinter, RemembersAnOpenFailureAndIgnoresLaterWrites) {
  FilePrinter printer("/nonexistent-directory/report.txt");
  writeReport(printer);
  EXPECT_TRUE(printer.failed());
  EXPECT_NE(printer.message().find("/nonexistent-directory/report.txt"), std::string::npos);
  EXPECT_NE(printer.message().find("cannot open"), std::string::npos);
}

TEST(FilePrinter, RemembersAWriteFailure) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  FilePrinter printer("/dev/full");
  writeReport(printer);
  EXPECT_TRUE(printer.failed());
  EXPECT_NE(printer.message().find("cannot write"), std::string::npos);
}

TEST(PipePrinter, FeedsTheReportToTheCommand) {
  const std::string path = tempPath("pipe.txt");
  auto printer = makePrinter("|cat > '" + path + "'");
  writeReport(*printer);
  EXPECT_FALSE(printer->failed()) << printer->message();
  EXPECT_EQ(readAll(path),
            "Jan. 31, 2027      CANADIAN LOAN CALCULATION\n\n   indented, no trailing blanks\n");
  ::unlink(path.c_str());
}

TEST(PipePrinter, DeliversALongReportThroughAFullPipe) {
  const std::string path = tempPath("long.txt");
  auto printer = makePrinter("|cat > '" + path + "'");
  printer->open();
  writeManyLines(*printer);
  printer->close();
  ASSERT_TRUE(settleWithin(*printer, 20s));
  EXPECT_FALSE(printer->failed()) << printer->message();
  const std::string text = readAll(path);
  EXPECT_EQ(text.size(), 4000u * 80u);
  EXPECT_EQ(text.substr(text.size() - 80), std::string(79, 'x') + "\n");
  ::unlink(path.c_str());
}

// Each failure of a command is one line of the program's own, the same every run. A
// missing command used to say "Broken pipe" or "status 127" depending on timing, after
// the shell's own "sh: 1: ...: not found" on the terminal.
TEST(PipePrinter, TellsHowACommandFailedInOneStableLine) {
  struct Case {
    std::string_view target;
    std::string_view message;
  };
  const Case kCases[] = {
      {"|no-such-printer-command-4f1c -d office",
       "the printer command `no-such-printer-command-4f1c -d office` was not found"},
      {"|cat >/dev/null; echo '  '; echo 'out of paper' >&2; exit 3",
       "the printer command `cat >/dev/null; echo '  '; echo 'out of paper' >&2; exit 3` ended "
       "with status 3: out of paper"},
      {"|true", "the printer command `true` stopped reading before the end of the report"},
      {"|cat >/dev/null; kill -9 $$",
       "the printer command `cat >/dev/null; kill -9 $$` was ended "
       "by signal 9"},
      // The message holds what the command said as it is; whatever shows it escapes it.
      {"|cat >/dev/null; printf '\\033[2J\\n' >&2; exit 1",
       "the printer command `cat >/dev/null; printf '\\033[2J\\n' >&2; exit 1` ended with "
       "status 1: \x1b[2J"},
  };
  for (const Case& c : kCases) {
    for (const int lines : {3, 4000}) {  // with and without a closed pipe on the way
      for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(std::string(c.target) + ", lines " + std::to_string(lines));
        auto printer = makePrinter(c.target);
        testing::internal::CaptureStderr();
        printer->open();
        writeManyLines(*printer, c.target == "|true" ? 4000 : lines);
        printer->close();
        const bool settled = settleWithin(*printer, 20s);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // nothing of the shell's own
        ASSERT_TRUE(settled);
        EXPECT_TRUE(printer->failed());
        EXPECT_EQ(printer->message(), c.message);
      }
    }
  }
}

TEST(PipePrinter, WhatTheCommandPrintsNeverReachesTheTerminal) {
  auto printer = makePrinter("|echo request id is office-12; echo warning >&2; cat >/dev/null");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  writeReport(*printer);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(printer->failed()) << printer->message();
}

// A command that never read its input used to freeze the program until it ended: every
// write waited for room in the pipe, and the end of the report waited for the command.
// Now writes never wait, and giving up ends the command at once, whether the report
// stops in the middle (F1), after everything was written (F1 while the command still
// runs), or the printer goes away with the program.
TEST(PipePrinter, ACommandThatNeverReadsIsEndedAtOnceWhenTheReportStops) {
  enum class Stop { AbandonMidReport, AbandonAfterClose, ProgramEnds };
  for (const Stop stop : {Stop::AbandonMidReport, Stop::AbandonAfterClose, Stop::ProgramEnds}) {
    SCOPED_TRACE(static_cast<int>(stop));
    const std::string pidFile = tempPath("sleeper.pid");
    ::unlink(pidFile.c_str());
    auto printer = makePrinter(neverReadingCommand(pidFile));
    printer->open();
    const pid_t pid = pidWrittenTo(pidFile);
    ASSERT_GT(pid, 0);
    EXPECT_LT(writeManyLines(*printer, stop == Stop::AbandonAfterClose ? 3 : 4000), 5s);
    if (stop == Stop::AbandonAfterClose) printer->close();
    EXPECT_FALSE(printer->settle(0ms));

    const auto start = Clock::now();
    if (stop == Stop::ProgramEnds) {
      printer.reset();
    } else {
      printer->abandon();
    }
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_TRUE(processGone(pid));
    if (printer) {
      EXPECT_TRUE(printer->settle(0ms));
      EXPECT_EQ(printer->message(), "the printer command `echo $$ > '" + pidFile +
                                        "'; exec sleep 30` was stopped before it finished");
    }
    ::unlink(pidFile.c_str());
  }
}

// The whole report with a command that never reads: F1 stops it at once, Ctrl-C (an
// exception from the keyboard poll) goes on at once, and neither leaves the command behind.
TEST(PipePrinter, AReportToACommandThatNeverReadsStopsAtOnce) {
  dates::DayCheck dateRoutine{[] { return std::optional<std::chrono::year_month_day>(); }};
  const auto check =
      dates::checkStartingDate({"01", "06", "2027"}, finance::PaymentPeriod::Weekly, dateRoutine);
  ASSERT_TRUE(check.first.has_value());
  schedule::ReportHeading heading;
  heading.todayText = "Jan.  1, 2025";
  heading.title = std::string(30, ' ');
  heading.periodWord = "WEEKLY      ";
  for (const bool ctrlC : {false, true}) {
    SCOPED_TRACE(ctrlC ? "Ctrl-C" : "F1");
    const std::string pidFile = tempPath("report.pid");
    ::unlink(pidFile.c_str());
    schedule::ScheduleCursor cursor = schedule::startSchedule(
        decimal::Money::fromDigits("010000000"), decimal::Money::fromDigits("000010000"),
        decimal::RateFactor::fromDigits("00010000000"), 1300, finance::PaymentPeriod::Weekly,
        *check.first, dateRoutine);
    auto printer = makePrinter(neverReadingCommand(pidFile));
    // The key comes while the report waits for the full pipe: the third poll in a row
    // with no new row.
    int lastRow = -1;
    int pollsOnTheSameRow = 0;
    auto abortPoll = [&] {
      pollsOnTheSameRow = cursor.paymentNumber == lastRow ? pollsOnTheSameRow + 1 : 0;
      lastRow = cursor.paymentNumber;
      if (pollsOnTheSameRow < 3) return false;
      if (ctrlC) throw ui::Interrupted(SIGINT);
      return true;
    };
    const auto start = Clock::now();
    schedule::PrintOutcome outcome;
    if (ctrlC) {
      EXPECT_THROW(schedule::printSchedule(cursor, 1300, heading, *printer, abortPoll),
                   ui::Interrupted);
    } else {
      outcome = schedule::printSchedule(cursor, 1300, heading, *printer, abortPoll);
    }
    EXPECT_LT(Clock::now() - start, 10s);
    const pid_t pid = pidWrittenTo(pidFile);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(processGone(pid));
    EXPECT_TRUE(printer->failed());
    EXPECT_NE(printer->message().find("was stopped before it finished"), std::string::npos);
    if (!ctrlC) {
      EXPECT_TRUE(outcome.aborted);
      EXPECT_TRUE(outcome.abandoned);
      EXPECT_LT(outcome.rowsPrinted, 1300);  // stopped where the pipe was full
    }
    ::unlink(pidFile.c_str());
  }
}

// Opening a FIFO that nobody reads used to wait for a reader forever, before the
// "Please Wait" line was even on the screen.
TEST(FilePrinter, AFifoThatNobodyReadsIsAFailureAtOnce) {
  const std::string path = tempPath("fifo");
  ::unlink(path.c_str());
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  FilePrinter printer(path);
  auto opening = std::async(std::launch::async, [&printer] { printer.open(); });
  if (opening.wait_for(5s) != std::future_status::ready) {
    // Let the hanging open() through, so that the test ends.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    opening.wait();
    ::close(reader);
    ::unlink(path.c_str());
    FAIL() << "opening a FIFO that nobody reads did not come back";
  }
  EXPECT_TRUE(printer.failed());
  EXPECT_EQ(printer.message(),
            "cannot open printer \"" + path + "\": no program is reading from it");
  ::unlink(path.c_str());
}

TEST(FilePrinter, AFifoReaderThatStopsReadingNeverBlocksTheReport) {
  const std::string path = tempPath("stuck-fifo");
  ::unlink(path.c_str());
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);  // open, never read
  ASSERT_GE(reader, 0);
  FilePrinter printer(path);
  printer.open();
  ASSERT_FALSE(printer.failed()) << printer.message();
  EXPECT_LT(writeManyLines(printer), 5s);
  printer.close();
  EXPECT_FALSE(printer.settle(10ms));
  printer.abandon();
  EXPECT_TRUE(printer.settle(0ms));
  EXPECT_EQ(printer.message(),
            "printing to \"" + path + "\" was stopped before it took the whole report");
  ::close(reader);
  ::unlink(path.c_str());
}

// A path or command in a failure used to be escaped twice for text and pipe targets
// ("nodir\\e[2J" on standard error) and once for PDFs: now once, by what shows it.
TEST(PrinterMessages, AreEscapedOnceWhereverTheyAreShown) {
  struct Case {
    std::string_view target;
    std::string_view shown;  // the message as the command line and the screens show it
  };
  const Case kCases[] = {
      {"nodir\x1b[2J/x.txt",
       "Report not printed: cannot open printer \"nodir\\e[2J/x.txt\": No such file or directory"},
      {"nodir\x1b[2J/x.pdf",
       "Report not printed: cannot write PDF \"nodir\\e[2J/x.pdf\": No such file or directory"},
      {"|cat >/dev/null; exit 3 \x1b[2J",
       "Report not printed: the printer command `cat >/dev/null; exit 3 \\e[2J` ended with status "
       "3"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.shown);
    auto printer = makePrinter(c.target);
    writeReport(*printer);
    ASSERT_TRUE(printer->failed());
    EXPECT_EQ(cli::messageLine("nestcalc", "Report not printed: " + printer->message()),
              "nestcalc: " + std::string(c.shown) + "\n");
    EXPECT_EQ(schedule::printOutcomeLine(c.target, printer->message()), c.shown);
  }
}

TEST(MakePrinter, RefusesAnEmptyTarget) {
  for (std::string_view target : {"", "|", "|   "}) {
    SCOPED_TRACE(std::string(target));
    auto printer = makePrinter(target);
    writeReport(*printer);
    EXPECT_TRUE(printer->failed());
    EXPECT_FALSE(printer->message().empty());
  }
}

}  // namespace
}  // namespace platform
