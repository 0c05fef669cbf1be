#include "platform/pdf_printer.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dates/day_check.hpp"
#include "finance/payment.hpp"
#include "platform/printer_targets.hpp"
#include "schedule/plan_schedule.hpp"
#include "schedule/report.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A fresh, empty folder for one test.
fs::path freshFolder(std::string_view name) {
  const fs::path dir = fs::path(testing::TempDir()) /
                       ("pdf_printer_" + std::to_string(::getpid()) + "_" + std::string(name));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The standard output of a poppler tool; the paths are the tests' own.
std::string run(const std::string& command) {
  std::string output;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int pageCount(const fs::path& pdf) {
  for (const std::string& line : linesOf(run("pdfinfo '" + pdf.string() + "'"))) {
    if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
  }
  return -1;
}

std::string infoField(const fs::path& pdf, std::string_view field) {
  for (const std::string& line : linesOf(run("pdfinfo '" + pdf.string() + "'"))) {
    if (line.rfind(field, 0) == 0) {
      const auto value = line.find_first_not_of(' ', field.size() + 1);
      return value == std::string::npos ? "" : line.substr(value);
    }
  }
  return "<none>";
}

std::string pageText(const fs::path& pdf, int page) {
  const std::string k = std::to_string(page);
  return run("pdftotext -layout -f " + k + " -l " + k + " '" + pdf.string() + "' -");
}

// A schedule from terms, as the programs start one, and its report heading.
struct Loan {
  dates::DayCheck dateRoutine{[] { return std::optional<std::chrono::year_month_day>(); }};
  finance::MortgageTerms terms;
  finance::PaymentResults payments;
  schedule::ReportHeading heading;
  dates::FirstPayment first;

  Loan(std::string_view principalDigits, std::string_view rateDigits, int years,
       finance::PaymentPeriod period, dates::StartingDate start, std::string title) {
    terms = {decimal::Money::fromDigits(principalDigits), decimal::Rate::fromDigits(rateDigits),
             years, period};
    payments = finance::calculatePayments(terms);
    const auto check = dates::checkStartingDate(start, period, dateRoutine);
    EXPECT_TRUE(check.first.has_value());
    first = check.first.value_or(dates::FirstPayment{});
    heading = {.todayText = "Jan. 15, 2027",
               .title = schedule::reportHeading(title, schedule::kMortgageReportHeading),
               .principal = terms.principal,
               .annualRate = terms.rate,
               .years = years,
               .periodWord = std::string(payments.periodWord),
               .periodRateFactor = payments.periodRateFactor,
               .calculatedPayment = payments.calculatedPayment};
  }

  schedule::ScheduleCursor cursor() {
    return schedule::startSchedule(terms.principal, payments.paymentInUse,
                                   payments.periodRateFactor, payments.totalPayments, terms.period,
                                   first, dateRoutine);
  }

  // Prints `count` rows to the printer; F1 after `abortAfter` rows when given.
  schedule::PrintOutcome print(schedule::Printer& printer, int count, int abortAfter = 0) {
    schedule::ScheduleCursor at = cursor();
    int rows = 0;
    return schedule::printSchedule(at, count, heading, printer,
                                   [&] { return ++rows == abortAfter; });
  }
};

Loan twentyFiveYears() {
  return Loan("025000000", "05250", 25, finance::PaymentPeriod::Monthly, {"01", "01", "2027"}, "");
}

// The PDF's text grid: 6.6 points a column, a left margin of 7 columns, the first
// baseline 46 points below the top of the page and 12 points a line.
constexpr double kPitch = 6.6;
constexpr int kMarginColumns = 7;

std::string unescapeHtml(std::string text) {
  const std::pair<std::string_view, std::string_view> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) {
    for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at)) {
      text.replace(at, entity.size(), plain);
      at += plain.size();
    }
  }
  return text;
}

double attribute(const std::string& tag, std::string_view name) {
  const auto at = tag.find(std::string(name) + "=\"");
  return at == std::string::npos ? -1 : std::stod(tag.substr(at + name.size() + 2));
}

// Page k rebuilt from where poppler finds each word: its line from its baseline, its
// column from its left edge. Lines are in Windows-1252, one byte a column.
std::vector<std::string> pageFromWordBoxes(const fs::path& pdf, int page) {
  std::vector<std::string> lines(schedule::kPageLines);
  const std::string k = std::to_string(page);
  for (const std::string& row :
       linesOf(run("pdftotext -bbox -f " + k + " -l " + k + " '" + pdf.string() + "' -"))) {
    const auto open = row.find("<word ");
    if (open == std::string::npos) continue;
    const auto textAt = row.find('>', open) + 1;
    const std::string word =
        toWindows1252(unescapeHtml(row.substr(textAt, row.find("</word>") - textAt)));
    const long line = std::lround((attribute(row, "yMax") - 47.727) / 12);
    const long column = std::lround(attribute(row, "xMin") / kPitch) - kMarginColumns;
    if (line < 0 || line >= schedule::kPageLines || column < 0) {
      ADD_FAILURE() << "a word outside the page's text grid: " << row;
      continue;
    }
    std::string& text = lines[static_cast<std::size_t>(line)];
    if (text.size() < static_cast<std::size_t>(column) + word.size()) {
      text.resize(static_cast<std::size_t>(column) + word.size(), ' ');
    }
    text.replace(static_cast<std::size_t>(column), word.size(), word);
  }
  return lines;
}

std::vector<std::string> nonBlank(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const auto& line : lines) {
    if (line.find_first_not_of(' ') != std::string::npos) kept.push_back(line);
  }
  return kept;
}

// Page k of the PDF reads as page k of the text report. Two readings: every word sits
// at the line and column of the report (from the word boxes), and the fixed-pitch text
// extraction gives the report's lines, blanks and all, after the page margin.
// (pdftotext's plain -layout guesses columns and folds runs of blanks, so it cannot be
// held to a fixed-pitch page; -fixed names the pitch.)
void expectPagesMatchTheTextReport(const fs::path& pdf, const std::vector<std::string>& report) {
  const int textPages = static_cast<int>(report.size()) / schedule::kPageLines;
  for (int page = 1; page < textPages; ++page) {  // the closing blank page is left out
    SCOPED_TRACE("page " + std::to_string(page));
    std::vector<std::string> expected;
    for (int i = 0; i < schedule::kPageLines; ++i) {
      expected.emplace_back(schedule::trimTrailingBlanks(
          report[static_cast<std::size_t>((page - 1) * schedule::kPageLines + i)]));
    }
    std::vector<std::string> expected1252;
    for (const auto& line : expected) expected1252.push_back(toWindows1252(line));
    EXPECT_EQ(pageFromWordBoxes(pdf, page), expected1252);

    const std::string k = std::to_string(page);
    std::vector<std::string> extracted;
    for (std::string line : linesOf(run("pdftotext -layout -fixed 6.6 -f " + k + " -l " + k + " '" +
                                        pdf.string() + "' -"))) {
      line = std::string(schedule::trimTrailingBlanks(line));
      if (line.empty() || line == "\f") continue;
      EXPECT_EQ(line.substr(0, kMarginColumns), std::string(kMarginColumns, ' ')) << line;
      extracted.push_back(line.substr(std::min<std::size_t>(line.size(), kMarginColumns)));
    }
    EXPECT_EQ(extracted, nonBlank(expected));
  }
}

TEST(PdfTarget, IsANameEndingInPdfInAnyCase) {
  EXPECT_TRUE(isPdfTarget("loan.pdf"));
  EXPECT_TRUE(isPdfTarget("/tmp/Loan.PDF"));
  EXPECT_TRUE(isPdfTarget("report.Pdf"));
  EXPECT_FALSE(isPdfTarget("report.txt"));
  EXPECT_FALSE(isPdfTarget("pdf"));
  EXPECT_FALSE(isPdfTarget("report.pdf.txt"));
  EXPECT_FALSE(isPdfTarget("|lp report.pdf"));
  EXPECT_FALSE(isPdfTarget(""));
  EXPECT_NE(dynamic_cast<PdfPrinter*>(makePrinter("Loan.PDF").get()), nullptr);
  EXPECT_EQ(dynamic_cast<PdfPrinter*>(makePrinter("loan.txt").get()), nullptr);
}

TEST(PdfText, Windows1252KeepsOneCharacterPerColumn) {
  struct Case {
    std::string utf8;
    std::string expected;
  };
  const Case cases[] = {
      {"CANADIAN MORTGAGE", "CANADIAN MORTGAGE"},
      {"Café Noël", "Caf\xE9 No\xEBl"},
      {"Hypothèque Côté", "Hypoth\xE8que C\xF4t\xE9"},
      {"€5 – “œuvre”",
       "\x80"
       "5 \x96 \x93\x9Cuvre\x94"},
      {"日本", "??"},  // outside the code page: one '?' each
      {"a\xFF"
       "b",
       "a?b"},                      // a stray byte
      {"\xC3", "?"},                // a sequence cut short
      {"\xC0\xAF", "??"},           // an overlong '/'
      {"\xED\xA0\x80", "???"},      // a surrogate
      {"\xF0\x9F\x98\x80!", "?!"},  // an emoji
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(toWindows1252(c.utf8), c.expected);
  }
}

TEST(PdfText, TheInformationKeepsEveryCharacterAsUtf16) {
  using namespace std::string_literals;
  struct Case {
    std::string utf8;
    std::string utf16;  // after the byte order mark FE FF
  };
  const Case cases[] = {
      {"Loan", "\0L\0o\0a\0n"s},
      {"Côté €", "\0C\0\xF4\0t\0\xE9\0 \x20\xAC"s},
      {"\uFFFD\uFFFF", "\xFF\xFD\xFF\xFF"s},  // the last characters of one 16-bit unit
      {"\U00010000", "\xD8\x00\xDC\x00"s},    // the first character of a pair
      {"🏠", "\xD8\x3C\xDF\xE0"s},
      {"\U0010FFFF", "\xDB\xFF\xDF\xFF"s},  // the last character of all
      {"a\xFF"
       "b",
       "\0a\0?\0b"s},                  // a stray byte
      {"\xF0\x9F\x8F", "\0?\0?\0?"s},  // a pair's character cut short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(toPdfTextString(c.utf8), "\xFE\xFF" + c.utf16);
  }
}

TEST(PdfPrinter, FortyNinePaymentsGiveTwoPagesAndTheChartReadingLikeTheTextReport) {
  const fs::path dir = freshFolder("49");
  Loan loan("010000000", "06000", 1, finance::PaymentPeriod::Weekly, {"01", "06", "2027"},
            "Côté Hypothèque");
  schedule::MemoryPrinter text;
  loan.print(text, 49);
  PdfPrinter pdf((dir / "loan.pdf").string(), "nestcalc 1.0.0");
  loan.print(pdf, 49);
  ASSERT_FALSE(pdf.failed()) << pdf.message();
  EXPECT_EQ(text.lines.size(), 180u);  // two pages and the closing page
  EXPECT_EQ(pageCount(dir / "loan.pdf"), 3);
  expectPagesMatchTheTextReport(dir / "loan.pdf", text.lines);
  EXPECT_EQ(infoField(dir / "loan.pdf", "Title:"), "Côté Hypothèque");
  EXPECT_EQ(infoField(dir / "loan.pdf", "Creator:"), "nestcalc 1.0.0");
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(PdfPrinter, TwentyFiveYearsMonthlyGiveSevenPagesAndTheChart) {
  const fs::path dir = freshFolder("25y");
  Loan loan = twentyFiveYears();
  schedule::MemoryPrinter text;
  loan.print(text, 300);
  PdfPrinter pdf((dir / "loan.pdf").string(), "nestcalc 1.0.0");
  loan.print(pdf, 300);
  ASSERT_FALSE(pdf.failed()) << pdf.message();
  ASSERT_EQ(text.lines.size(), 8u * 60);
  EXPECT_EQ(pageCount(dir / "loan.pdf"), 8);
  expectPagesMatchTheTextReport(dir / "loan.pdf", text.lines);
  EXPECT_EQ(infoField(dir / "loan.pdf", "Title:"), "CANADIAN MORTGAGE CALCULATION");

  const std::string chart = pageText(dir / "loan.pdf", 8);
  for (const char* expected :
       {"CANADIAN MORTGAGE CALCULATION", "Balance and cumulative interest", "Balance",
        "Cumulative interest", "Years from the first payment (01/01/2027)", "Dollars", "$0",
        "$250,000", "01/01/2032", "01/01/2052", "Principal $250,000.00", "Rate 5.250%", "MONTHLY",
        "Total interest of 300 payments"}) {
    EXPECT_NE(chart.find(expected), std::string::npos) << expected << " in\n" << chart;
  }
}

TEST(PdfPrinter, TheTitleKeepsEveryCharacterOfTheHeading) {
  const fs::path dir = freshFolder("title");
  Loan loan("010000000", "06000", 1, finance::PaymentPeriod::Monthly, {"01", "01", "2027"},
            "€ “Œuvre” – Noël 日本");
  PdfPrinter pdf((dir / "loan.pdf").string(), "nestcalc 1.0.0");
  loan.print(pdf, 12);
  ASSERT_FALSE(pdf.failed()) << pdf.message();
  EXPECT_EQ(infoField(dir / "loan.pdf", "Title:"), "€ “Œuvre” – Noël 日本");
  // The page fonts have no Japanese: one '?' a character on the page.
  EXPECT_NE(pageText(dir / "loan.pdf", 1).find("€ “Œuvre” – Noël ??"), std::string::npos);
}

// Characters beyond U+FFFF (an emoji, a musical symbol) used to become blanks in the title.
TEST(PdfPrinter, TheTitleKeepsCharactersBeyondTheBasicPlane) {
  const fs::path dir = freshFolder("title-plane");
  Loan loan("010000000", "06000", 1, finance::PaymentPeriod::Monthly, {"01", "01", "2027"},
            "Loan 🏠 plan 𝄞");
  PdfPrinter pdf((dir / "loan.pdf").string(), "nestcalc 1.0.0");
  loan.print(pdf, 12);
  ASSERT_FALSE(pdf.failed()) << pdf.message();
  EXPECT_EQ(infoField(dir / "loan.pdf", "Title:"), "Loan 🏠 plan 𝄞");
  EXPECT_EQ(infoField(dir / "loan.pdf", "Creator:"), "nestcalc 1.0.0");
}

// The pixels of one colour family inside a rectangle of a page image (PPM), the
// rectangle given in fractions of the page.
struct Ink {
  int blue = 0;  // the balance line
  int red = 0;   // the interest line
};
Ink inkInside(const std::string& ppm, double left, double top, double right, double bottom) {
  std::istringstream in(ppm);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  in.get();
  const std::string pixels((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Ink ink;
  if (magic != "P6" || pixels.size() < static_cast<std::size_t>(width * height * 3)) return ink;
  for (int y = static_cast<int>(top * height); y < static_cast<int>(bottom * height); ++y) {
    for (int x = static_cast<int>(left * width); x < static_cast<int>(right * width); ++x) {
      const auto at = static_cast<std::size_t>((y * width + x) * 3);
      const int r = static_cast<unsigned char>(pixels[at]);
      const int b = static_cast<unsigned char>(pixels[at + 2]);
      if (b > r + 60) ++ink.blue;
      if (r > b + 60) ++ink.red;
    }
  }
  return ink;
}

TEST(PdfPrinter, TheChartPageIsDrawnWithBothLinesInThePlotArea) {
  const fs::path dir = freshFolder("chart");
  Loan loan = twentyFiveYears();
  PdfPrinter pdf((dir / "loan.pdf").string(), "nestcalc 1.0.0");
  loan.print(pdf, 300);
  ASSERT_FALSE(pdf.failed()) << pdf.message();
  const std::string chart = run("pdftoppm -f 8 -l 8 -r 36 '" + (dir / "loan.pdf").string() + "'");
  // The inside of the plot area, clear of the axes, the labels and the legend.
  const Ink plot = inkInside(chart, 0.22, 0.19, 0.90, 0.57);
  EXPECT_GT(plot.blue, 100);
  EXPECT_GT(plot.red, 100);
  // A page of the report has no colour at all.
  const std::string page = run("pdftoppm -f 1 -l 1 -r 36 '" + (dir / "loan.pdf").string() + "'");
  const Ink text = inkInside(page, 0, 0, 1, 1);
  EXPECT_EQ(text.blue + text.red, 0);
}

TEST(PdfPrinter, F1GivesThePagesSoFarTheFootingAndTheChartOfThePrintedRows) {
  const fs::path dir = freshFolder("abort");
  Loan loan = twentyFiveYears();
  schedule::MemoryPrinter text;
  loan.print(text, 300, 50);
  PdfPrinter pdf((dir / "loan.pdf").string(), "nestcalc 1.0.0");
  const schedule::PrintOutcome outcome = loan.print(pdf, 300, 50);
  EXPECT_TRUE(outcome.aborted);
  ASSERT_FALSE(pdf.failed()) << pdf.message();
  EXPECT_EQ(pageCount(dir / "loan.pdf"), 3);
  expectPagesMatchTheTextReport(dir / "loan.pdf", text.lines);
  EXPECT_NE(pageText(dir / "loan.pdf", 2).find("Cumulative Total"), std::string::npos);
  EXPECT_NE(pageText(dir / "loan.pdf", 3).find("Total interest of 50 payments"), std::string::npos);
}

// The README's mortgage as a plan: 600,000.00 at 4.39 %, 25 years, bi-weekly, 10,000.00
// every year, renewed after 5 years at 5.25 % and after 10 at 4.75 %.
struct ExamplePlan {
  Loan loan{"060000000", "04390", 25, finance::PaymentPeriod::BiWeekly, {"01", "15", "2027"}, ""};
  finance::PlanInput plan;

  ExamplePlan() {
    plan.terms = loan.terms;
    plan.kind = finance::PaymentKind::Suggested;
    plan.yearlyLump = decimal::Money::fromDigits("001000000");
    plan.renewals = {{5, decimal::Rate::fromDigits("05250")},
                     {10, decimal::Rate::fromDigits("04750")}};
  }
  schedule::PrintOutcome print(schedule::Printer& printer, int count) {
    return schedule::printPlanSchedule(plan, loan.first, loan.dateRoutine, count, loan.heading,
                                       printer, [] { return false; });
  }
};

TEST(PdfPrinter, APlansChartComparesBothBalancesAndStatesThePayoffAndTheSaving) {
  const fs::path dir = freshFolder("plan");
  ExamplePlan example;
  schedule::MemoryPrinter text;
  example.print(text, 100000);
  PdfPrinter pdf((dir / "plan.pdf").string(), "nestcalc 1.0.0");
  example.print(pdf, 100000);
  ASSERT_FALSE(pdf.failed()) << pdf.message();
  // 505 rows, two renewal lines and the payoff table: 11 pages, then the chart.
  ASSERT_EQ(text.lines.size(), 12u * 60);
  EXPECT_EQ(pageCount(dir / "plan.pdf"), 12);
  expectPagesMatchTheTextReport(dir / "plan.pdf", text.lines);

  const std::string chart = pageText(dir / "plan.pdf", 12);
  for (const char* expected :
       {"Balance with and without the prepayments", "With the prepayments", "Without them",
        "Renewal (new rate)", "5.250%", "4.750%", "Years from the first payment (01/15/2027)",
        "$600,000", "Paid off with payment 505 on May. 11, 2046, after 19 years 5 months",
        "Interest saved $89,849.67, payments saved 103, time saved 4 years", "First rate 4.390%",
        "First payment $1,642.13", "Total interest of 505 payments $290,723.50"}) {
    EXPECT_NE(chart.find(expected), std::string::npos) << expected << " in\n" << chart;
  }
  // Both curves are drawn: the plan's in blue, the one without the prepayments in red.
  const std::string image = run("pdftoppm -f 12 -l 12 -r 36 '" + (dir / "plan.pdf").string() + "'");
  const Ink plot = inkInside(image, 0.22, 0.19, 0.90, 0.57);
  EXPECT_GT(plot.blue, 100);
  EXPECT_GT(plot.red, 100);
  // Past the plan's payoff (19.4 years of 25, at 0.75 of the page) only the run without
  // the prepayments goes on.
  const Ink late = inkInside(image, 0.78, 0.19, 0.90, 0.57);
  EXPECT_EQ(late.blue, 0);
  EXPECT_GT(late.red, 10);
}

TEST(PdfPrinter, APartOfAPlanChartsThePrintedRowsAndStillStatesTheWholePayoff) {
  const fs::path dir = freshFolder("plan-part");
  ExamplePlan example;
  PdfPrinter pdf((dir / "plan.pdf").string(), "nestcalc 1.0.0");
  example.print(pdf, 100);  // before the first renewal
  ASSERT_FALSE(pdf.failed()) << pdf.message();
  EXPECT_EQ(pageCount(dir / "plan.pdf"), 4);
  const std::string chart = pageText(dir / "plan.pdf", 4);
  EXPECT_NE(chart.find("Paid off with payment 505 on May. 11, 2046"), std::string::npos) << chart;
  EXPECT_NE(chart.find("Interest saved $89,849.67"), std::string::npos) << chart;
  EXPECT_EQ(chart.find("5.250%"), std::string::npos) << chart;  // no renewal on the chart
}

TEST(PdfPrinter, ASecondReportOfTheRunAddsItsPagesAndItsChart) {
  const fs::path dir = freshFolder("two");
  Loan loan = twentyFiveYears();
  PdfPrinter pdf((dir / "loan.pdf").string(), "nestcalc 1.0.0");
  loan.print(pdf, 300);
  loan.print(pdf, 10);
  ASSERT_FALSE(pdf.failed()) << pdf.message();
  EXPECT_EQ(pageCount(dir / "loan.pdf"), 8 + 2);
  EXPECT_NE(pageText(dir / "loan.pdf", 8).find("Total interest of 300 payments"),
            std::string::npos);
  EXPECT_TRUE(pageFromWordBoxes(dir / "loan.pdf", 9)[0].ends_with("PAGE   1"));
  EXPECT_NE(pageText(dir / "loan.pdf", 10).find("Total interest of 10 payments"),
            std::string::npos);
  // A new run starts a new document.
  PdfPrinter nextRun((dir / "loan.pdf").string(), "nestcalc 1.0.0");
  loan.print(nextRun, 10);
  EXPECT_EQ(pageCount(dir / "loan.pdf"), 2);
}

// Ctrl-C in the middle of a report gives the printer up: the file keeps the reports
// finished before it and the program does not stop to draw a half report on its way out.
TEST(PdfPrinter, AReportGivenUpIsDroppedAndTheEarlierOnesStay) {
  const fs::path dir = freshFolder("given-up");
  Loan loan = twentyFiveYears();
  PdfPrinter pdf((dir / "loan.pdf").string(), "nestcalc 1.0.0");
  loan.print(pdf, 10);
  ASSERT_EQ(pageCount(dir / "loan.pdf"), 2);
  schedule::ScheduleCursor at = loan.cursor();
  EXPECT_THROW(schedule::printSchedule(at, 300, loan.heading, pdf,
                                       []() -> bool { throw std::runtime_error("Ctrl-C"); }),
               std::runtime_error);
  EXPECT_FALSE(pdf.failed());
  EXPECT_EQ(pageCount(dir / "loan.pdf"), 2);
  loan.print(pdf, 10);  // the next report of the run adds to the first one only
  EXPECT_EQ(pageCount(dir / "loan.pdf"), 4);
}

TEST(PdfPrinter, AReportWithoutRowsWritesNothing) {
  const fs::path dir = freshFolder("empty");
  PdfPrinter pdf((dir / "loan.pdf").string(), "nestcalc 1.0.0");
  pdf.open();
  pdf.close();
  EXPECT_FALSE(pdf.failed());
  EXPECT_FALSE(fs::exists(dir / "loan.pdf"));
}

TEST(PdfPrinter, AFolderThatCannotBeWrittenIsOneFailureLineAndLeavesNothing) {
  const fs::path dir = freshFolder("nofolder");
  // A plain file where the folder should be: no user, not even root, can write there.
  std::ofstream(dir / "notafolder") << "x";
  const std::string target = (dir / "notafolder" / "loan.pdf").string();
  Loan loan = twentyFiveYears();
  auto printer = makePrinter(target);
  loan.print(*printer, 300);
  ASSERT_TRUE(printer->failed());
  EXPECT_EQ(printer->message(), "cannot write PDF \"" + target + "\": Not a directory");
  EXPECT_EQ(printer->message().find('\n'), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(PdfPrinter, ARenameThatFailsLeavesNoTemporaryFile) {
  const fs::path dir = freshFolder("isdir");
  fs::create_directory(dir / "loan.pdf");  // the target is a folder
  Loan loan = twentyFiveYears();
  PdfPrinter pdf((dir / "loan.pdf").string(), "nestcalc 1.0.0");
  loan.print(pdf, 12);
  ASSERT_TRUE(pdf.failed());
  EXPECT_EQ(pdf.message(),
            "cannot write PDF \"" + (dir / "loan.pdf").string() + "\": Is a directory");
  EXPECT_TRUE(fs::is_directory(dir / "loan.pdf"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A file system that fills up part way, as a file size limit makes it for one process:
// the earlier PDF stays as it was and no half file is left beside it.
TEST(PdfPrinter, AFullFileSystemKeepsTheEarlierFileWhole) {
  const fs::path dir = freshFolder("full");
  const fs::path target = dir / "loan.pdf";
  std::ofstream(target) << "an earlier good report";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not the end of the process
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Loan loan = twentyFiveYears();
    PdfPrinter pdf(target.string(), "nestcalc 1.0.0");
    loan.print(pdf, 300);
    const bool expected = pdf.failed() && pdf.message() == "cannot write PDF \"" + target.string() +
                                                               "\": " + std::strerror(EFBIG);
    ::_exit(expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure was not the one line expected";
  EXPECT_EQ(readAll(target), "an earlier good report");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Names of 244 to 255 bytes used to be refused ("File name too long"): the temporary
// file's name was the target's with more added.
TEST(PdfPrinter, ANameOfUpTo255BytesIsWritten) {
  for (const std::size_t length : {244u, 255u}) {
    SCOPED_TRACE(length);
    const fs::path dir = freshFolder("long-" + std::to_string(length));
    const fs::path target = dir / (std::string(length - 4, 'n') + ".pdf");
    Loan loan = twentyFiveYears();
    PdfPrinter pdf(target.string(), "nestcalc 1.0.0");
    loan.print(pdf, 12);
    ASSERT_FALSE(pdf.failed()) << pdf.message();
    EXPECT_EQ(pageCount(target), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  }
}

// Everything a reader of `fifo` gets until the writer closes it, read on a thread.
std::future<std::string> readToEnd(const fs::path& fifo) {
  return std::async(std::launch::async, [fifo] {
    std::ifstream in(fifo, std::ios::binary);  // waits for a writer
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  });
}

// On the way out of a failing test, a reader still waiting for a writer is let through,
// so the test ends instead of waiting for it.
struct LetReaderThrough {
  fs::path fifo;
  ~LetReaderThrough() {
    const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
};

// A FIFO named "x.pdf" used to be replaced by a regular file, its reader waiting for ever.
TEST(PdfPrinter, AFifoGetsEachReportAsADocumentOfItsOwnAndStaysAFifo) {
  const fs::path dir = freshFolder("fifo");
  const fs::path fifo = dir / "x.pdf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // 99 years of weekly payments make a document of far more than a pipe holds, so the
  // report waits for the reader in steps.
  Loan loan("010000000", "06000", 99, finance::PaymentPeriod::Weekly, {"01", "06", "2027"}, "");
  PdfPrinter pdf(fifo.string(), "nestcalc 1.0.0");
  for (const int payments : {5148, 10}) {
    SCOPED_TRACE(payments);
    schedule::MemoryPrinter text;
    loan.print(text, payments);
    auto reading = readToEnd(fifo);
    const LetReaderThrough guard{fifo};
    // The reader must be there before the report ends, or nobody reads; this end, held
    // open until the report is written, keeps it from seeing the end too early.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    int early = -1;
    while ((early = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0 &&
           std::chrono::steady_clock::now() < deadline) {
      ::poll(nullptr, 0, 5);
    }
    ASSERT_GE(early, 0) << "the reader never opened the FIFO";
    loan.print(pdf, payments);
    ::close(early);
    ASSERT_EQ(reading.wait_for(10s), std::future_status::ready) << "the reader saw no end";
    ASSERT_FALSE(pdf.failed()) << pdf.message();
    const std::string document = reading.get();
    if (payments > 10) {
      EXPECT_GT(document.size(), 65536u);
    }
    std::ofstream(dir / "got.pdf", std::ios::binary) << document;
    // This report alone: its pages and its chart in place of the closing page.
    EXPECT_EQ(pageCount(dir / "got.pdf"), static_cast<int>(text.lines.size()) / 60);
    EXPECT_TRUE(fs::is_fifo(fifo));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST(PdfPrinter, AFifoThatNobodyReadsIsAFailureAtOnce) {
  const fs::path dir = freshFolder("lonely-fifo");
  const fs::path fifo = dir / "x.pdf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Loan loan = twentyFiveYears();
  PdfPrinter pdf(fifo.string(), "nestcalc 1.0.0");
  loan.print(pdf, 12);
  ASSERT_TRUE(pdf.failed());
  EXPECT_EQ(pdf.message(),
            "cannot write PDF \"" + fifo.string() + "\": no program is reading from it");
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// A symbolic link named "*.pdf" used to be replaced by a file, its target untouched.
TEST(PdfPrinter, ALinkIsFollowedAndStays) {
  const fs::path dir = freshFolder("link");
  fs::create_directory(dir / "reports");
  std::ofstream(dir / "reports" / "real.pdf") << "an earlier report";
  fs::create_symlink("reports/real.pdf", dir / "link.pdf");               // relative, to a file
  fs::create_symlink("link.pdf", dir / "chain.pdf");                      // a link to a link
  fs::create_symlink(dir / "reports" / "new.pdf", dir / "dangling.pdf");  // to nothing yet
  Loan loan = twentyFiveYears();
  for (const char* name : {"link.pdf", "chain.pdf"}) {
    SCOPED_TRACE(name);
    fs::remove(dir / "reports" / "real.pdf");
    std::ofstream(dir / "reports" / "real.pdf") << "an earlier report";
    PdfPrinter pdf((dir / name).string(), "nestcalc 1.0.0");
    loan.print(pdf, 12);
    ASSERT_FALSE(pdf.failed()) << pdf.message();
    EXPECT_EQ(pageCount(dir / "reports" / "real.pdf"), 2);
  }
  PdfPrinter pdf((dir / "dangling.pdf").string(), "nestcalc 1.0.0");
  loan.print(pdf, 12);
  ASSERT_FALSE(pdf.failed()) << pdf.message();
  EXPECT_EQ(pageCount(dir / "reports" / "new.pdf"), 2);
  for (const char* name : {"link.pdf", "chain.pdf", "dangling.pdf"}) {
    EXPECT_TRUE(fs::is_symlink(dir / name)) << name;
  }
  // Nothing else beside the links or their targets.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "reports"), fs::directory_iterator()), 2);
}

// A link to a device: the document goes to the device, and the link stays.
TEST(PdfPrinter, ADeviceIsWrittenStraightToIt) {
  const fs::path dir = freshFolder("device");
  fs::create_symlink("/dev/null", dir / "null.pdf");
  Loan loan = twentyFiveYears();
  PdfPrinter pdf((dir / "null.pdf").string(), "nestcalc 1.0.0");
  loan.print(pdf, 300);
  EXPECT_FALSE(pdf.failed()) << pdf.message();
  EXPECT_TRUE(fs::is_symlink(dir / "null.pdf"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A read-only PDF owned by another user used to be replaced, where a read-only text
// target is refused. The report runs as another user than the file's owner (nobody,
// when the test runs as root, who may write anything).
TEST(PdfPrinter, AFileTheUserMayNotWriteIsRefusedAsATextTargetIs) {
  const fs::path dir = freshFolder("read-only");
  fs::permissions(dir, fs::perms::all);  // anyone may make files here
  const fs::path target = dir / "loan.pdf";
  std::ofstream(target) << "an earlier good report";
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    Loan loan = twentyFiveYears();
    PdfPrinter pdf(target.string(), "nestcalc 1.0.0");
    loan.print(pdf, 12);
    ::_exit(pdf.failed() && pdf.message() ==
                                "cannot write PDF \"" + target.string() + "\": Permission denied"
                ? 0
                : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the PDF was not refused with the reason expected";
  EXPECT_EQ(readAll(target), "an earlier good report");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A replaced file keeps who may read it: a private report stays private.
TEST(PdfPrinter, AReplacedFileKeepsItsPermissions) {
  const fs::path dir = freshFolder("private");
  const fs::path target = dir / "loan.pdf";
  std::ofstream(target) << "an earlier report";
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  Loan loan = twentyFiveYears();
  PdfPrinter pdf(target.string(), "nestcalc 1.0.0");
  loan.print(pdf, 12);
  ASSERT_FALSE(pdf.failed()) << pdf.message();
  EXPECT_EQ(pageCount(target), 2);
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace platform
