#include "platform/printer_targets.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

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

void writeReport(schedule::Printer& printer) {
  printer.open();
  printer.writeLine("Jan. 31, 2027      CANADIAN LOAN CALCULATION          ");
  printer.writeLine(std::string(79, ' '));
  printer.writeLine("   indented, no trailing blanks");
  printer.close();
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

TEST(PipePrinter, ReportsACommandThatFails) {
  auto printer = makePrinter("|cat >/dev/null; exit 3");
  writeReport(*printer);
  EXPECT_TRUE(printer->failed());
  EXPECT_NE(printer->message().find("status 3"), std::string::npos) << printer->message();
}

// A command that stops reading used to be able to kill the whole program with SIGPIPE.
TEST(PipePrinter, SurvivesACommandThatStopsReading) {
  auto printer = makePrinter("|true");
  printer->open();
  const std::string line(79, 'x');
  for (int i = 0; i < 4000; ++i) printer->writeLine(line);  // far more than a pipe holds
  printer->close();
  EXPECT_TRUE(printer->failed());
  EXPECT_NE(printer->message().find("cannot write"), std::string::npos) << printer->message();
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
