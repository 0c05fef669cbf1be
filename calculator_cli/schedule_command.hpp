#pragma once

#include <CLI/CLI.hpp>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/profile.hpp"
#include "dates/date_block.hpp"
#include "dates/starting_date.hpp"
#include "finance/payment.hpp"
#include "finance/plan.hpp"
#include "schedule/plan_schedule.hpp"
#include "schedule/printer.hpp"
#include "schedule/schedule.hpp"

namespace calculator_cli {

// The amortization options of the calculators' command line, as typed. The
// schedule comes out as JSON (inside the figures' object) or as CSV; the
// report is the same 60-line printed report as the screens print, written
// to standard output unless --printer names a target.
//
// Example:
//   nestcalc --principal 100000 --rate 6 --years 25 --period M
//            --schedule --start 01/15/2027 --count 12 --json
//   debtcalc --principal 1200 --rate 10 --years 1 --report --start 01/31/2027
//            --printer report.txt
struct ScheduleOptions {
  bool schedule = false;               // --schedule: the rows as data
  bool report = false;                 // --report: the printed report
  bool csv = false;                    // --csv: the rows as CSV instead of JSON
  std::string start;                   // --start MM/DD/YYYY, the first payment date
  std::string count;                   // --count K, 1 to the total payments; empty: every payment
  std::string heading;                 // --heading TEXT, the report's title; blank: the default
  std::optional<std::string> printer;  // --printer TARGET; none: standard output

  // True when any of these options was given, so the run is this command's.
  bool given() const;
};

// Adds --schedule, --report, --csv, --start, --count, --heading and
// --printer to `app`, with the pairings CLI11 can check while parsing
// (--csv only with --schedule, --heading and --printer only with --report,
// neither output with --balance-after). Call it after --json and
// --balance-after are added.
void addScheduleOptions(CLI::App& app, ScheduleOptions& options);

// "MM/DD/YYYY" (month and day may have one digit) as the three digit texts
// the starting-date checks take; nothing for any other shape.
// Example: parseStartOption("1/5/2027") gives {"01", "05", "2027"}.
std::optional<dates::StartingDate> parseStartOption(std::string_view text);

// Why a starting date was refused, in words for the one-line message.
// Example: startRefusalReason(DateRefusal::NoSuchDate, Monthly) == "there is no such date".
std::string startRefusalReason(dates::DateRefusal refusal, finance::PaymentPeriod period);

// A schedule request after every check: where it starts and how many rows.
struct ScheduleRun {
  dates::FirstPayment first;
  int count = 0;      // rows to produce, 1 to the total payments
  std::string title;  // the 30-character report heading
};

// Checks --start by the same rules as the screen's starting date (with the
// date routine's own check): `first` is set on success; otherwise the one
// line naming --start and why.
std::optional<std::string> checkStartOption(const std::string& start,
                                            const finance::MortgageTerms& terms,
                                            dates::DateRoutine& dateRoutine,
                                            dates::FirstPayment& first);

// Checks the options against the calculated payments: --start by the same
// rules as the screen's starting date (with the date routine's own check),
// --count against the total payments, --heading's length and characters.
// `run` is set on success; otherwise the one line to print (without the
// program's name), which always names the option at fault.
std::optional<std::string> checkScheduleOptions(const ScheduleOptions& options,
                                                const finance::MortgageTerms& terms,
                                                const finance::PaymentResults& payments,
                                                const calculator::CalculatorProfile& profile,
                                                dates::DateRoutine& dateRoutine, ScheduleRun& run);

// The figures' object `figures` with the "schedule" object as its last
// member: start (ISO), rows (number, date in ISO form or null when the date
// could not be advanced, date_text likewise, payment, interest, principal,
// balance) and the cumulative totals of those rows. Amounts are plain decimal
// text, exact to the cent. Takes up to `count` rows from the cursor and
// writes each as it comes, one row a line, so a schedule of thousands of rows
// is never held as a whole.
void writeScheduleJson(std::ostream& out, const nlohmann::ordered_json& figures,
                       schedule::ScheduleCursor& cursor, int count);

// The same rows as CSV: a header row, then one row per payment; a date that
// could not be advanced leaves both date fields empty. Fields with a comma
// (the date text) are quoted.
void writeScheduleCsv(std::ostream& out, schedule::ScheduleCursor& cursor, int count);

// A plan's rows in the same two forms, each row with its prepaid part and its
// rate, the totals with the prepaid total; up to `count` rows.
void writePlanScheduleJson(std::ostream& out, const nlohmann::ordered_json& figures,
                           schedule::PlanSchedule& rows, int count);
void writePlanScheduleCsv(std::ostream& out, schedule::PlanSchedule& rows, int count);

// A report target on a stream (standard output): each line with its
// trailing blanks removed and a '\n', as the file targets write it. Lines are
// gathered and handed to the stream in blocks of about 64 KiB, the rest at
// close(). A stream that goes bad is a remembered failure.
// Example: StreamPrinter printer(std::cout);
class StreamPrinter : public schedule::Printer {
 public:
  static constexpr std::size_t kBlock = 64 * 1024;

  explicit StreamPrinter(std::ostream& out) : out_(out) { gathered_.reserve(kBlock + 128); }
  void open() override;
  void writeLine(std::string_view line) override;
  void close() override;

 private:
  void handOver();

  std::ostream& out_;
  std::string gathered_;  // lines not yet handed to the stream
};

// Today's 13-character date text from the date routine; nothing when it fails.
std::optional<std::string> todayDateText(dates::DateRoutine& dateRoutine);

// Runs a schedule or report request after the figures were calculated.
// `figuresJson` is the figures' JSON object when --json was given (the
// schedule is added to it), nothing otherwise. Returns the exit status: 0
// done, 2 a refused option (one line on `err` naming it), 1 when the date
// routine cannot give today's date for the report heading or the report's
// target failed (one line on `err`). `printers` opens a --printer target.
// With a `plan` the rows are the plan's (each with its prepaid part and rate,
// to its payoff unless --count says fewer) and the figures' "plan" object
// gets its payoff date.
int runScheduleCommand(const finance::MortgageTerms& terms, const finance::PaymentResults& payments,
                       const ScheduleOptions& options, const calculator::CalculatorProfile& profile,
                       std::optional<nlohmann::ordered_json> figuresJson, std::ostream& out,
                       std::ostream& err, dates::DateRoutine& dateRoutine,
                       const schedule::PrinterFactory& printers,
                       const finance::PlanInput* plan = nullptr);

// The same with the in-process date routine (DAYCHECK_TODAY or the clock).
int runScheduleCommand(const finance::MortgageTerms& terms, const finance::PaymentResults& payments,
                       const ScheduleOptions& options, const calculator::CalculatorProfile& profile,
                       std::optional<nlohmann::ordered_json> figuresJson, std::ostream& out,
                       std::ostream& err, const schedule::PrinterFactory& printers,
                       const finance::PlanInput* plan = nullptr);

}  // namespace calculator_cli
