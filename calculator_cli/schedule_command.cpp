/*
 * Checks the schedule and report options and writes an amortization schedule, either the plain one
 * or a plan's, as JSON beside the figures, as CSV, or as a printed report. runScheduleCommand
 * first refuses what checkScheduleOptions finds at fault, which also fills a ScheduleRun with the
 * first payment, the count and the heading. It then starts a cursor, and a plan schedule when a
 * plan is given. ScheduleRows and PlanRows turn either kind of row into one WrittenRow, so that a
 * single JSON writer and a single CSV writer serve both, gathering text in a RowText block. A
 * report goes instead to a Printer, which is standard output through StreamPrinter or a target
 * made by the printer factory. addScheduleOptions only ties --csv and --report to --json and
 * --balance-after when those options were added to the app before it.
 */
#include "calculator_cli/schedule_command.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "cli/command_options.hpp"
#include "cli/standard_output.hpp"
#include "dates/day_check.hpp"
#include "finance/terms.hpp"
#include "schedule/plan_schedule.hpp"
#include "schedule/report.hpp"
#include "text/ascii.hpp"

namespace calculator_cli {

namespace {

using cli::notAccepted;
using nlohmann::ordered_json;

// Named both in the refusal of a badly shaped --start and in the message for a missing --start.
constexpr std::string_view kStartShape = "a date MM/DD/YYYY";

// The program's name in lower case, which begins every refusal, as in "nestcalc: ...".
std::string programName(const calculator::CalculatorProfile& profile) {
  return text::lowerCase(profile.program);
}

// An empty text is not all digits, so "/15/2027" is refused for its empty month.
bool allDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Pads a one-digit month or day, "1" becoming "01"; two digits are kept as they are.
std::string twoDigits(std::string_view text) {
  return text.size() == 1 ? "0" + std::string(text) : std::string(text);
}

// A blank date text is how the generator marks a row whose date could not
// be advanced; the cursor's date then still holds the previous date.
bool hasDate(const schedule::ScheduleCursor& cursor) {
  // A text that is empty or holds only spaces counts as having no date.
  return cursor.dateText.find_first_not_of(' ') != std::string::npos;
}

// A long schedule is written as its rows come, never built as a whole first:
// each row is made into text here, straight from the stored cents, in a block
// of memory that goes to the stream when about 64 KiB are gathered.
//
// Example:
//   RowText text(out);
//   text << "number,date\n";
//   text.whole(1);
//   text.endRow();   // hands a full block over
//   text.flush();    // and the rest at the end
class RowText {
 public:
  // Once this much text is gathered, endRow hands it to the stream.
  static constexpr std::size_t kBlock = 64 * 1024;

  // The bytes are left uninitialized; only those before at_ are ever written out.
  explicit RowText(std::ostream& out)
      : out_(out),
        text_(std::make_unique_for_overwrite<char[]>(kBlock + kRoom)),
        at_(text_.get()) {}
  RowText(const RowText&) = delete;
  RowText& operator=(const RowText&) = delete;
  // The destructor hands over what is left, so a writer's last text reaches the stream when its
  // RowText goes out of scope.
  ~RowText() { flush(); }

  RowText& operator<<(std::string_view piece) {
    // Room is only guaranteed for kRoom bytes, so the gathered text goes first to keep the order,
    // then the long piece is written directly.
    if (piece.size() > kRoom) {  // more than a row's room: straight through
      flush();
      write(piece.data(), piece.size());
      return *this;
    }
    // After a flush at_ is back at the start with kBlock + kRoom bytes free, so any piece up to
    // kRoom fits.
    room(piece.size());
    std::memcpy(at_, piece.data(), piece.size());
    at_ += piece.size();
    return *this;
  }
  RowText& operator<<(char c) {
    room(1);
    *at_++ = c;
    return *this;
  }

  void whole(int value) {
    // Twelve bytes hold any int, "-2147483648" being eleven.
    room(12);
    at_ = std::to_chars(at_, at_ + 12, value).ptr;
  }

  // The plain decimal text of a stored amount: "-1234.50".
  template <class Decimal>
  void amount(const Decimal& value) {
    // Relies on writeText writing no more than Decimal::kMaxTextSize bytes.
    room(Decimal::kMaxTextSize);
    at_ = value.writeText(at_);
  }

  // 2027-01-15.
  void isoDate(std::chrono::year_month_day date) {
    room(10);
    at_ = dates::writeIsoDate(at_, date);
  }

  // A JSON string. The programs' own texts (dates, numbers) need no escape
  // and are copied; anything else is escaped by the JSON library.
  void jsonString(std::string_view text) {
    // Only printable ASCII without a quote or backslash counts as plain; control bytes and every
    // byte of a non-ASCII UTF-8 character go to the library's escaping.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
      return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (plain) {
      *this << '"' << text << '"';
    } else {
      *this << ordered_json(std::string(text)).dump();
    }
  }

  template <class Decimal>
  void jsonAmount(const Decimal& value) {
    // Two bytes more than the amount, for its quotes.
    room(Decimal::kMaxTextSize + 2);
    *at_++ = '"';
    at_ = value.writeText(at_);
    *at_++ = '"';
  }

  // RFC 4180: a field with a comma, a quote or a line break is quoted, and
  // its quotes doubled.
  void csvField(std::string_view text) {
    // A field without a comma, quote or line break is written bare.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
      *this << text;
      return;
    }
    *this << '"';
    // Each pass writes up to and including the next quote, then one more quote, so a"b becomes
    // "a""b".
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
      *this << text.substr(0, quote + 1) << '"';
      text.remove_prefix(quote + 1);
    }
    *this << text << '"';
  }

  void endRow() {
    // Rows are only handed over at a row's end once the block is full; the kRoom bytes beyond it
    // let a row run past kBlock.
    if (at_ >= text_.get() + kBlock) flush();
  }

  void flush() {
    // An empty block writes nothing to the stream.
    write(text_.get(), static_cast<std::size_t>(at_ - text_.get()));
    at_ = text_.get();
  }

 private:
  // Beyond the block, room for any one piece but the longest texts.
  static constexpr std::size_t kRoom = 1024;

  void room(std::size_t size) {
    const char* end = text_.get() + kBlock + kRoom;
    // Flushes when the piece would not fit in what is left of the block and its room.
    if (size > static_cast<std::size_t>(end - at_)) flush();
  }
  void write(const char* text, std::size_t size) {
    if (size > 0) out_.write(text, static_cast<std::streamsize>(size));
  }

  std::ostream& out_;
  std::unique_ptr<char[]> text_;  // kBlock + kRoom bytes
  char* at_;                      // the end of the text gathered so far
};

// The figures' object as it is printed alone (dump(2)), with the schedule
// written in as its last member by `writeSchedule`, and the closing brace.
template <class WriteSchedule>
void writeFiguresWithSchedule(std::ostream& out, const ordered_json& figures,
                              WriteSchedule writeSchedule) {
  // For a non-empty object the dump ends in "\n}", and cutting two characters leaves the last
  // member open for a comma; "{}" loses its one closing brace.
  std::string head = figures.dump(2);  // "{\n  ...\n}", or "{}" when empty
  head.resize(head.size() - (figures.empty() ? 1 : 2));
  RowText text(out);
  // Example: {"a": 1} becomes "{\n  \"a\": 1,\n  \"schedule\": {\n    \"start\": ", whose value
  // writeSchedule writes next.
  text << head << (figures.empty() ? "\n" : ",\n") << "  \"schedule\": {\n    \"start\": ";
  writeSchedule(text);
  // Closes the outer object; the RowText destructor then hands the rest to the stream.
  text << "\n}\n";
}

// Opens the rows' array; each row then goes on a line of its own.
void openRows(RowText& text) { text << ",\n    \"rows\": ["; }

// Starts row `k` (0-based) of the array.
void startRow(RowText& text, int k, int number) {
  // Every row but the first is preceded by a comma.
  text << (k == 0 ? "\n      {\"number\": " : ",\n      {\"number\": ");
  text.whole(number);
}

// Closes the rows' array of `rows` rows and opens the totals.
void closeRows(RowText& text, int rows) {
  // An array with no rows closes at once as "[]"; the totals' payment value is written by the
  // caller after this.
  text << (rows == 0 ? "]" : "\n    ]") << ",\n    \"totals\": {\n      \"payment\": ";
}

template <class Decimal>
void totalsMember(RowText& text, std::string_view name, const Decimal& value) {
  text << ",\n      \"" << name << "\": ";
  text.jsonAmount(value);
}

// Closes the totals and the schedule; the outer brace is writeFiguresWithSchedule's.
void closeSchedule(RowText& text) { text << "\n    }\n  }"; }

}  // namespace

bool ScheduleOptions::given() const {
  // True when any flag is set, any text option is non-empty or a printer target was given.
  return schedule || report || csv || !start.empty() || !count.empty() || !heading.empty() ||
         printer.has_value();
}

void addScheduleOptions(CLI::App& app, ScheduleOptions& options) {
  // Both are null unless the options were added before this call; the exclusions below are then
  // left out.
  CLI::Option* json = app.get_option_no_throw("--json");
  CLI::Option* balanceAfter = app.get_option_no_throw("--balance-after");

  const std::string group = "Schedule and report";
  CLI::Option* schedule = app.add_flag(
      "--schedule", options.schedule,
      "the amortization schedule row by row, with --json (beside the figures) or --csv");
  CLI::Option* report =
      app.add_flag("--report", options.report,
                   "the printed amortization report, on standard output unless --printer");
  // A report and a schedule are never produced together, and --csv is only taken with --schedule.
  report->excludes(schedule);
  CLI::Option* csv =
      app.add_flag("--csv", options.csv, "the schedule as CSV with a header row")->needs(schedule);
  if (json != nullptr) {
    csv->excludes(json);
    report->excludes(json);
  }
  if (balanceAfter != nullptr) {
    csv->excludes(balanceAfter);
    report->excludes(balanceAfter);
  }
  cli::markRequired(app.add_option("--start", options.start,
                                   "the first payment date of the schedule or report\n"
                                   "a date MM/DD/YYYY, the year 1800 to 9999; semi-monthly: "
                                   "the 1st, the 15th or the last day of a month")
                        ->type_name("MM/DD/YYYY"),
                    "with --schedule or --report");
  app.add_option("--count", options.count,
                 "how many payments to show (default: all)\n"
                 "a number of payments from 1 to the total payments")
      ->type_name("K");
  app.add_option("--heading", options.heading,
                 "the report's heading, at most 30 characters (default: the program's own)")
      ->type_name("TEXT")
      ->needs(report);
  // The callback runs for each value given, so options.printer stays empty without --printer and
  // holds the last target otherwise.
  app.add_option("--printer")
      ->each([&options](const std::string& target) { options.printer = target; })
      ->type_name("TARGET")
      ->description("where the report goes: a file or device path, or |command")
      ->needs(report);
  for (CLI::Option* option :
       {schedule, report, csv, app.get_option("--start"), app.get_option("--count"),
        app.get_option("--heading"), app.get_option("--printer")}) {
    option->group(group);
  }
}

std::optional<dates::StartingDate> parseStartOption(std::string_view text) {
  // Exactly two slashes are needed; with a third, the year part holds a slash and fails its digit
  // check.
  const std::size_t first = text.find('/');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find('/', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view month = text.substr(0, first);
  const std::string_view day = text.substr(first + 1, second - first - 1);
  const std::string_view year = text.substr(second + 1);
  // Only the shape is checked here: one or two digits of month and day, four of year; ranges and
  // real dates are left to checkStartingDate.
  if (!allDigits(month) || month.size() > 2 || !allDigits(day) || day.size() > 2 ||
      !allDigits(year) || year.size() != 4) {
    return std::nullopt;
  }
  // Example: "1/5/2027" gives "01", "05", "2027".
  return dates::StartingDate{twoDigits(month), twoDigits(day), std::string(year)};
}

std::string startRefusalReason(dates::DateRefusal refusal, finance::PaymentPeriod period) {
  const bool semiMonthly = period == finance::PaymentPeriod::SemiMonthly;
  switch (refusal) {
    case dates::DateRefusal::None:
      return "";
    case dates::DateRefusal::Month:
      return "the month must be 01 to 12";
    case dates::DateRefusal::Day:
      // On a semi-monthly schedule a refused day gets the semi-monthly wording below.
      if (semiMonthly) break;
      return "the day must be 01 to 31";
    case dates::DateRefusal::SemiMonthlyDay:
      break;
    case dates::DateRefusal::Year:
      return "the year must be 1800 to 9999";
    case dates::DateRefusal::NoSuchDate:
      return "there is no such date";
  }
  // Reached by SemiMonthlyDay and by Day on a semi-monthly schedule.
  return "a semi-monthly schedule starts on the 1st, the 15th or the last day of a month";
}

std::optional<std::string> checkStartOption(const std::string& start,
                                            const finance::MortgageTerms& terms,
                                            dates::DateRoutine& dateRoutine,
                                            dates::FirstPayment& first) {
  const auto date = parseStartOption(start);
  if (!date) return notAccepted("--start", start, kStartShape);
  const dates::StartingDateCheck check = dates::checkStartingDate(*date, terms.period, dateRoutine);
  if (check.refusal != dates::DateRefusal::None) {
    return notAccepted("--start", start, startRefusalReason(check.refusal, terms.period));
  }
  // Read only when nothing was refused; `first` is left unchanged on every refusal.
  first = *check.first;
  return std::nullopt;
}

std::optional<std::string> checkScheduleOptions(const ScheduleOptions& options,
                                                const finance::MortgageTerms& terms,
                                                const finance::PaymentResults& payments,
                                                const calculator::CalculatorProfile& profile,
                                                dates::DateRoutine& dateRoutine, ScheduleRun& run) {
  if (!options.schedule && !options.report) {
    // Names --start when it was given, otherwise --count.
    const std::string_view stray = !options.start.empty() ? "--start" : "--count";
    return std::string(stray) + " goes with --schedule or --report";
  }
  if (options.start.empty()) {
    return "--start is required with --schedule and --report: " + std::string(kStartShape);
  }
  if (auto refusal = checkStartOption(options.start, terms, dateRoutine, run.first)) {
    return refusal;
  }

  // Without --count, every payment of the calculation is shown.
  run.count = payments.totalPayments;
  if (!options.count.empty()) {
    // Whole numbers only; the count must lie from 1 to the total payments, 300 for 25 years paid
    // monthly.
    const auto count =
        cli::parseScaled(options.count, finance::kPaymentCountShape.integerDigits, 0);
    if (!count || *count < 1 || *count > payments.totalPayments) {
      return notAccepted(
          "--count", options.count,
          "a number of payments from 1 to " + std::to_string(payments.totalPayments));
    }
    run.count = static_cast<int>(*count);
  }

  if (!schedule::isReportHeading(options.heading)) {
    return notAccepted("--heading", options.heading,
                       "at most 30 characters of printable UTF-8 text, no control characters");
  }
  // The heading given, combined with the profile's own heading.
  run.title = schedule::reportHeading(options.heading, profile.reportHeading);
  return std::nullopt;
}

namespace {

// One row as the schedule writers write it: the plain schedule's columns, and
// for a plan the part prepaid and the rate in force.
struct WrittenRow {
  int number = 0;
  std::optional<std::chrono::year_month_day> date;  // nothing when it could not be advanced
  std::string_view dateText;                        // the date as the report shows it
  // Wide because a plan's row can pay more than a Money holds, as 10,249,999.99 when a lump joins
  // the payment.
  decimal::WideMoney payment;
  decimal::Money interest;
  decimal::Money principal;
  decimal::Money balance;
  decimal::WideMoney prepaid;  // a plan's only
  decimal::Rate rate;          // a plan's only
};

// The totals after the rows written: sums of the amounts, the last balance.
struct WrittenTotals {
  // Sums over many rows are kept in the wide type.
  decimal::WideMoney payment;
  decimal::WideMoney interest;
  decimal::WideMoney principal;
  decimal::Money balance;
  decimal::WideMoney prepaid;  // a plan's only
};

// A plain schedule's rows for the writers. The row's date is the cursor's
// before it advances; a blank date text marks a date that could not be.
class ScheduleRows {
 public:
  static constexpr bool kPlanColumns = false;

  explicit ScheduleRows(schedule::ScheduleCursor& cursor) : cursor_(cursor) {}

  std::chrono::year_month_day startDate() const { return cursor_.paymentDate; }

  const WrittenRow* next() {
    // The date is taken before nextRow advances the cursor; a blank date text gives no date.
    const auto date = hasDate(cursor_) ? std::optional(cursor_.paymentDate) : std::nullopt;
    auto row = schedule::nextRow(cursor_);
    // An empty answer after the last row ends the writers' loops.
    if (!row) return nullptr;
    // Kept as a member so that dateText, a view into it, stays valid until the next call.
    row_ = std::move(*row);
    written_ = {.number = row_.number,
                .date = date,
                .dateText = row_.dateText,
                .payment = row_.payment,
                .interest = row_.interest,
                .principal = row_.principal,
                .balance = row_.balance,
                .prepaid = {},
                .rate = {}};
    // The pointer stays valid until the next call to next().
    return &written_;
  }

  WrittenTotals totals() const {
    const schedule::ScheduleTotals& totals = cursor_.cumulative;
    // The cursor's own running totals; a plain schedule has no prepaid total.
    return {totals.payment, totals.interest, totals.principal, totals.balance, {}};
  }

 private:
  schedule::ScheduleCursor& cursor_;
  schedule::ScheduleRow row_;
  WrittenRow written_;
};

// A plan's rows for the writers, with the totals of those written.
class PlanRows {
 public:
  static constexpr bool kPlanColumns = true;

  explicit PlanRows(schedule::PlanSchedule& rows) : rows_(rows) {
    // Zero rows written leave the plan's opening balance as the total balance.
    totals_.balance = rows.plan.balance;
  }

  std::chrono::year_month_day startDate() const { return rows_.dates.paymentDate; }

  const WrittenRow* next() {
    auto dated = schedule::nextPlanScheduleRow(rows_);
    if (!dated) return nullptr;
    // Kept as a member so that the row's date text view stays valid until the next call.
    dated_ = std::move(*dated);
    const finance::PlanRow& row = dated_.row;
    written_ = {.number = row.number,
                .date = dated_.date,
                .dateText = dated_.dateText,
                .payment = row.payment,
                .interest = row.interest,
                .principal = row.principal,
                .balance = row.balance,
                .prepaid = row.prepaid,
                .rate = row.rate};
    // Only rows written are summed, so with --count 3 the totals are those of three rows, and the
    // balance is the last row's.
    totals_.payment += row.payment;
    totals_.interest += row.interest;
    totals_.principal += row.principal;
    totals_.prepaid += row.prepaid;
    totals_.balance = row.balance;
    return &written_;
  }

  WrittenTotals totals() const { return totals_; }

 private:
  schedule::PlanSchedule& rows_;
  schedule::DatedPlanRow dated_;
  WrittenRow written_;
  WrittenTotals totals_;
};

// The one JSON writer of both kinds of rows.
template <class Rows>
void writeRowsJson(std::ostream& out, const ordered_json& figures, Rows& rows, int count) {
  writeFiguresWithSchedule(out, figures, [&](RowText& text) {
    // The schedule's start is the first payment date as ISO text.
    text.jsonString(dates::isoDate(rows.startDate()));
    openRows(text);
    int k = 0;
    // The loop ends at `count` or when the rows run out; k is then the number written, which
    // closeRows needs.
    for (; k < count; ++k) {
      const WrittenRow* row = rows.next();
      if (row == nullptr) break;
      startRow(text, k, row->number);
      text << ", \"date\": ";
      if (row->date) {
        text << '"';
        text.isoDate(*row->date);
        text << "\", \"date_text\": ";
        text.jsonString(row->dateText);
      } else {
        // A row without a date has null for both date members.
        text << "null, \"date_text\": null";
      }
      text << ", \"payment\": ";
      text.jsonAmount(row->payment);
      text << ", \"interest\": ";
      text.jsonAmount(row->interest);
      text << ", \"principal\": ";
      text.jsonAmount(row->principal);
      text << ", \"balance\": ";
      text.jsonAmount(row->balance);
      // Plain schedule rows never carry the prepaid and rate members.
      if constexpr (Rows::kPlanColumns) {
        text << ", \"prepaid\": ";
        text.jsonAmount(row->prepaid);
        text << ", \"rate\": ";
        text.jsonAmount(row->rate);
      }
      text << '}';
      text.endRow();
    }
    closeRows(text, k);
    const WrittenTotals totals = rows.totals();
    // The value of the totals' "payment" key that closeRows opened.
    text.jsonAmount(totals.payment);
    totalsMember(text, "interest", totals.interest);
    totalsMember(text, "principal", totals.principal);
    totalsMember(text, "balance", totals.balance);
    if constexpr (Rows::kPlanColumns) totalsMember(text, "prepaid", totals.prepaid);
    closeSchedule(text);
  });
}

// The one CSV writer of both kinds of rows.
template <class Rows>
void writeRowsCsv(std::ostream& out, Rows& rows, int count) {
  RowText text(out);
  text << "number,date,date_text,payment,interest,principal,balance";
  // The plan's two extra columns are named only for plan rows.
  text << (Rows::kPlanColumns ? ",prepaid,rate\n" : "\n");
  for (int k = 0; k < count; ++k) {
    const WrittenRow* row = rows.next();
    if (row == nullptr) break;
    text.whole(row->number);
    text << ',';
    // A row without a date leaves both date fields empty.
    if (row->date) text.isoDate(*row->date);
    text << ',';
    if (row->date) text.csvField(row->dateText);
    text << ',';
    text.amount(row->payment);
    text << ',';
    text.amount(row->interest);
    text << ',';
    text.amount(row->principal);
    text << ',';
    text.amount(row->balance);
    if constexpr (Rows::kPlanColumns) {
      text << ',';
      text.amount(row->prepaid);
      text << ',';
      text.amount(row->rate);
    }
    text << '\n';
    text.endRow();
  }
}

}  // namespace

void writeScheduleJson(std::ostream& out, const ordered_json& figures,
                       schedule::ScheduleCursor& cursor, int count) {
  ScheduleRows rows(cursor);
  writeRowsJson(out, figures, rows, count);
}

void writeScheduleCsv(std::ostream& out, schedule::ScheduleCursor& cursor, int count) {
  ScheduleRows rows(cursor);
  writeRowsCsv(out, rows, count);
}

void writePlanScheduleJson(std::ostream& out, const ordered_json& figures,
                           schedule::PlanSchedule& planSchedule, int count) {
  PlanRows rows(planSchedule);
  writeRowsJson(out, figures, rows, count);
}

void writePlanScheduleCsv(std::ostream& out, schedule::PlanSchedule& planSchedule, int count) {
  PlanRows rows(planSchedule);
  writeRowsCsv(out, rows, count);
}

void StreamPrinter::open() {
  // A stream already in error fails the printer before any line.
  if (!out_) fail(cli::standardOutputFailure(cli::whyWriteFailed(out_)));
}

void StreamPrinter::writeLine(std::string_view line) {
  if (failed()) return;
  // Each line loses its trailing blanks and gains a newline; text is handed over once kBlock bytes
  // have gathered.
  gathered_.append(schedule::trimTrailingBlanks(line)) += '\n';
  if (gathered_.size() >= kBlock) handOver();
}

void StreamPrinter::close() {
  if (failed()) return;
  // The rest is written and the stream flushed before its state is checked.
  handOver();
  out_.flush();
  if (!out_) fail(cli::standardOutputFailure(cli::whyWriteFailed(out_)));
}

void StreamPrinter::handOver() {
  out_.write(gathered_.data(), static_cast<std::streamsize>(gathered_.size()));
  gathered_.clear();
  // After a failure, writeLine and close do nothing more.
  if (!out_) fail(cli::standardOutputFailure(cli::whyWriteFailed(out_)));
}

std::optional<std::string> todayDateText(dates::DateRoutine& dateRoutine) {
  dates::DateBlock block;
  // The block is reset before its function is set; only a successful call yields a text.
  block.reset();
  block.setFunction(dates::DateBlock::kToday);
  dateRoutine.call(block);
  if (!block.succeeded()) return std::nullopt;
  return std::string(block.dateText());
}

int runScheduleCommand(const finance::MortgageTerms& terms, const finance::PaymentResults& payments,
                       const ScheduleOptions& options, const calculator::CalculatorProfile& profile,
                       std::optional<ordered_json> figuresJson, std::ostream& out,
                       std::ostream& err, dates::DateRoutine& dateRoutine,
                       const schedule::PrinterFactory& printers, const finance::PlanInput* plan) {
  const std::string name = programName(profile);
  // JSON rows are written into the figures, so --schedule without --csv needs them.
  if (options.schedule && !options.csv && !figuresJson) {
    return cli::refuse(err, name, "--schedule needs --json or --csv");
  }
  ScheduleRun run;
  if (const auto refusal =
          checkScheduleOptions(options, terms, payments, profile, dateRoutine, run)) {
    return cli::refuse(err, name, *refusal);
  }
  // Always started; it feeds the output only when there is no plan.
  schedule::ScheduleCursor cursor =
      schedule::startSchedule(terms.principal, payments.paymentInUse, payments.periodRateFactor,
                              payments.totalPayments, terms.period, run.first, dateRoutine);
  std::optional<schedule::PlanSchedule> planRows;
  if (plan != nullptr) {
    planRows = schedule::startPlanSchedule(*plan, run.first, dateRoutine);
    // A plan runs to its payoff, which can come after the total payments.
    if (options.count.empty()) run.count = std::numeric_limits<int>::max();
    if (figuresJson && figuresJson->contains("plan")) {
      // The figures state the plan's payoff already; running a long plan again
      // only to count its payments would cost as much as writing its rows.
      ordered_json& figures = (*figuresJson)["plan"];
      const auto stated = figures.find("payoff_count");
      // Takes payoff_count from the figures when it is an integer; otherwise the plan is run once
      // to count it.
      const int payoffCount = stated != figures.end() && stated->is_number_integer()
                                  ? stated->get<int>()
                                  : finance::runPlan(*plan).payoffCount;
      const auto date = schedule::payoffDate(run.first, terms.period, payoffCount, dateRoutine);
      // Null when the payoff date cannot be reached from the first payment.
      figures["payoff_date"] = date ? ordered_json(dates::isoDate(*date)) : ordered_json(nullptr);
    }
  }

  if (options.schedule) {
    if (options.csv) {
      if (planRows) {
        writePlanScheduleCsv(out, *planRows, run.count);
      } else {
        writeScheduleCsv(out, cursor, run.count);
      }
    } else if (planRows) {
      writePlanScheduleJson(out, *figuresJson, *planRows, run.count);
    } else {
      writeScheduleJson(out, *figuresJson, cursor, run.count);
    }
    return 0;
  }

  // A report's heading needs today's date; when it cannot be had the message is built from that
  // environment variable's value, and the run ends with status 1.
  const auto today = todayDateText(dateRoutine);
  if (!today) {
    err << cli::messageLine(name, dates::todayFailure(std::getenv(dates::kTodayVariable)));
    return 1;
  }
  const schedule::ReportHeading heading{
      .todayText = *today,
      .title = run.title,
      .principal = terms.principal,
      .annualRate = terms.rate,
      .years = terms.years,
      .periodWord = std::string(payments.periodWord),
      .periodRateFactor = payments.periodRateFactor,
      .calculatedPayment = payments.calculatedPayment,
  };
  StreamPrinter standardOutput(out);
  std::unique_ptr<schedule::Printer> target;
  // When the factory gives no printer, the report goes to standard output.
  if (options.printer) target = printers(*options.printer);
  schedule::Printer& printer = target ? *target : standardOutput;
  // Nothing can interrupt a report here; Ctrl-C ends the program as usual.
  if (plan != nullptr) {
    schedule::printPlanSchedule(*plan, run.first, dateRoutine, run.count, heading, printer,
                                [] { return false; });
  } else {
    schedule::printSchedule(cursor, run.count, heading, printer, [] { return false; });
  }
  // Whichever printer was used, its failure is reported with status 1.
  if (printer.failed()) {
    // Standard output fails as it does for every other output; a printer
    // target is told as the screens tell it.
    err << cli::messageLine(
        name, target ? "Report not printed: " + printer.message() : printer.message());
    return 1;
  }
  return 0;
}

int runScheduleCommand(const finance::MortgageTerms& terms, const finance::PaymentResults& payments,
                       const ScheduleOptions& options, const calculator::CalculatorProfile& profile,
                       std::optional<ordered_json> figuresJson, std::ostream& out,
                       std::ostream& err, const schedule::PrinterFactory& printers,
                       const finance::PlanInput* plan) {
  // This overload checks dates with a DayCheck; the one above takes any DateRoutine.
  dates::DayCheck dateRoutine;
  return runScheduleCommand(terms, payments, options, profile, std::move(figuresJson), out, err,
                            dateRoutine, printers, plan);
}

}  // namespace calculator_cli
