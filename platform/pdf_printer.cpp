#include "platform/pdf_printer.hpp"

#include <fcntl.h>
#include <hpdf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "decimal/edit_mask.hpp"
#include "finance/payment.hpp"
#include "schedule/chart_scale.hpp"
#include "text/ascii.hpp"
#include "text/utf8.hpp"

namespace platform {

namespace {

// ---- Text ------------------------------------------------------------------------------

// The characters of Windows-1252 from 0x80 to 0x9F, by code point; 0 where the code page
// has a hole.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Calls `each` with every character of `utf8` and its bytes; a byte that does not start
// a well-formed sequence (stray, cut short, overlong, a surrogate) comes as one U+FFFD.
template <class Each>
void forEachCharacter(std::string_view utf8, Each each) {
  while (!utf8.empty()) {
    const text::Utf8Sequence sequence = text::firstSequence(utf8);
    if (!sequence.wellFormed) {
      each(U'\uFFFD', std::string_view());
      utf8.remove_prefix(1);
      continue;
    }
    each(sequence.code, utf8.substr(0, sequence.length));
    utf8.remove_prefix(sequence.length);
  }
}

char windows1252(char32_t c) {
  if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i) {
    if (kWindows1252High[i] != 0 && kWindows1252High[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// "May.  1, 2046" -> "May. 1, 2046": a date text pads its day for the report's columns.
std::string collapsedBlanks(std::string text) {
  for (auto at = text.find("  "); at != std::string::npos; at = text.find("  ")) {
    text.erase(at, 1);
  }
  return text;
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// 196853.00 -> "$196,853.00"; -5.00 -> "-$5.00".
template <class Decimal>
std::string dollarsAndCents(const Decimal& value) {
  std::string text = decimal::groupedText(value);
  text.insert(value.isNegative() ? 1 : 0, "$");
  return text;
}

// A stored amount as a chart coordinate, straight from its cents: the quotient
// of two numbers a double holds exactly is the double nearest the amount, as
// reading its decimal text would give, for any amount below 2^53 cents.
template <class Decimal>
double dollars(const Decimal& value) {
  return static_cast<double>(value.scaled()) /
         static_cast<double>(decimal::detail::kPow10[Decimal::kFractionDigits]);
}

// ---- Dates -----------------------------------------------------------------------------

// Months from `first` to `date`, counted in average months so that weekly and bi-weekly
// rows fall where their dates are.
double monthsBetween(const std::chrono::year_month_day& first,
                     const std::chrono::year_month_day& date) {
  constexpr double kDaysPerMonth = 365.2425 / 12;
  const auto days = (std::chrono::sys_days(date) - std::chrono::sys_days(first)).count();
  return static_cast<double>(days) / kDaysPerMonth;
}

// The date `months` calendar months after `first`, at the month's last day when the day
// does not exist there: "01/31/2027" + 1 -> "02/28/2027".
std::string dateAfterMonths(const std::chrono::year_month_day& first, int months) {
  auto date = first + std::chrono::months{months};
  if (!date.ok()) date = date.year() / date.month() / std::chrono::last;
  char text[16];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
  return text;
}

// ---- The document ----------------------------------------------------------------------

// Letter, in points.
constexpr float kPageWidth = 612;
constexpr float kPageHeight = 792;

// The report pages: 11-point Courier is 6.6 points a column, so 79 columns take 521.4
// points; a left margin of exactly 7 columns (46.2 points) leaves 44.4 on the right and
// keeps the text on a grid of whole columns from the paper's edge, which is what lets a
// fixed-pitch text extraction (pdftotext -layout -fixed 6.6) give back every line
// column for column. 12 points a line give the 60 lines 720 points between half-inch
// margins.
constexpr float kTextSize = 11;
constexpr float kLeading = 12;
constexpr float kColumnWidth = kTextSize * 0.6f;
constexpr int kMarginColumns = 7;
constexpr float kTextLeft = kMarginColumns * kColumnWidth;
constexpr float kFirstBaseline = kPageHeight - 36 - 10;

// The chart's plot area.
constexpr float kPlotLeft = 110;
constexpr float kPlotRight = 560;
constexpr float kPlotBottom = 330;
constexpr float kPlotTop = 660;

struct Colour {
  float r, g, b;
};
constexpr Colour kBalanceColour{0.05f, 0.30f, 0.70f};
constexpr Colour kInterestColour{0.80f, 0.25f, 0.05f};
constexpr Colour kGridColour{0.82f, 0.82f, 0.82f};
constexpr Colour kRenewalColour{0.30f, 0.30f, 0.30f};

void drawText(HPDF_Page page, HPDF_Font font, float size, float x, float y,
              const std::string& utf8) {
  const std::string text = toWindows1252(utf8);
  HPDF_Page_BeginText(page);
  HPDF_Page_SetFontAndSize(page, font, size);
  HPDF_Page_TextOut(page, x, y, text.c_str());
  HPDF_Page_EndText(page);
}

float textWidth(HPDF_Page page, HPDF_Font font, float size, const std::string& utf8) {
  HPDF_Page_SetFontAndSize(page, font, size);
  return HPDF_Page_TextWidth(page, toWindows1252(utf8).c_str());
}

void drawCentred(HPDF_Page page, HPDF_Font font, float size, float centre, float y,
                 const std::string& utf8) {
  drawText(page, font, size, centre - textWidth(page, font, size, utf8) / 2, y, utf8);
}

void line(HPDF_Page page, float x1, float y1, float x2, float y2) {
  HPDF_Page_MoveTo(page, x1, y1);
  HPDF_Page_LineTo(page, x2, y2);
  HPDF_Page_Stroke(page);
}

void stroke(HPDF_Page page, Colour colour, float width) {
  HPDF_Page_SetRGBStroke(page, colour.r, colour.g, colour.b);
  HPDF_Page_SetLineWidth(page, width);
}

void addReportPage(HPDF_Doc pdf, HPDF_Font courier, const std::vector<std::string>& lines) {
  HPDF_Page page = HPDF_AddPage(pdf);
  HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_LETTER, HPDF_PAGE_PORTRAIT);
  HPDF_Page_BeginText(page);
  HPDF_Page_SetFontAndSize(page, courier, kTextSize);
  // Each line is one string from the margin, its blanks included, moved down by
  // the leading: in a fixed-pitch font every character then stands at its own
  // column, so a reader that rebuilds the layout from positions (text
  // extraction, search) finds every figure in its column, and a page costs one
  // text operator a line instead of one placement a word, which is what the
  // compression of a long report's pages spends its time on.
  HPDF_Page_SetTextLeading(page, kLeading);
  HPDF_Page_MoveTextPos(page, kTextLeft, kFirstBaseline + kLeading);
  for (const std::string& line : lines) {
    const std::string text = toWindows1252(line.substr(0, line.find_last_not_of(' ') + 1));
    if (text.empty()) {
      HPDF_Page_MoveToNextLine(page);
    } else {
      HPDF_Page_ShowTextNextLine(page, text.c_str());
    }
  }
  HPDF_Page_EndText(page);
}

void addChartPage(HPDF_Doc pdf, HPDF_Font sans, HPDF_Font bold, const PdfPrinter::Chart& chart) {
  HPDF_Page page = HPDF_AddPage(pdf);
  HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_LETTER, HPDF_PAGE_PORTRAIT);
  constexpr float kCentre = kPageWidth / 2;
  drawCentred(page, bold, 16, kCentre, 730, chart.title);
  const PdfPrinter::PlanChart* plan = chart.plan ? &*chart.plan : nullptr;
  // A plan's chart compares two balances; the interest would crowd them.
  drawCentred(page, sans, 11, kCentre, 710,
              plan != nullptr ? "Balance with and without the prepayments"
                              : "Balance and cumulative interest");

  double lastMonths = 0;
  double topDollars = 0;
  for (const auto& p : chart.points) {
    lastMonths = std::max(lastMonths, p.months);
    topDollars = std::max({topDollars, p.balance, plan != nullptr ? 0 : p.interest});
  }
  if (plan != nullptr) {
    for (const auto& p : plan->withoutPrepayments) {
      lastMonths = std::max(lastMonths, p.months);
      topDollars = std::max(topDollars, p.balance);
    }
  }
  const schedule::AxisTicks xTicks = schedule::monthTicks(lastMonths);
  const schedule::AxisTicks yTicks = schedule::dollarTicks(topDollars);
  const auto xAt = [&](double months) {
    return kPlotLeft + static_cast<float>(months / xTicks.last()) * (kPlotRight - kPlotLeft);
  };
  const auto yAt = [&](double amount) {
    return kPlotBottom + static_cast<float>(amount / yTicks.last()) * (kPlotTop - kPlotBottom);
  };

  // Grid lines and tick labels.
  stroke(page, kGridColour, 0.5f);
  HPDF_Page_SetRGBFill(page, 0, 0, 0);
  for (const double v : yTicks.values) {
    line(page, kPlotLeft, yAt(v), kPlotRight, yAt(v));
    const std::string label = schedule::dollarLabel(v);
    drawText(page, sans, 9, kPlotLeft - 6 - textWidth(page, sans, 9, label), yAt(v) - 3, label);
  }
  const auto& first = chart.firstDate;
  for (const double v : xTicks.values) {
    line(page, xAt(v), kPlotBottom, xAt(v), kPlotTop);
    drawCentred(page, sans, 9, xAt(v), kPlotBottom - 14, schedule::timeLabel(v, xTicks.step));
    if (first) {
      drawCentred(page, sans, 7, xAt(v), kPlotBottom - 25,
                  dateAfterMonths(*first, static_cast<int>(v)));
    }
  }
  const bool inMonths = xTicks.step < 6;
  std::string xTitle = inMonths ? "Months from the first payment" : "Years from the first payment";
  if (first) xTitle += " (" + dateAfterMonths(*first, 0) + ")";
  drawCentred(page, sans, 10, (kPlotLeft + kPlotRight) / 2, kPlotBottom - 42, xTitle);
  drawText(page, sans, 10, kPlotLeft - 60, kPlotTop + 14, "Dollars");

  // The axes.
  stroke(page, Colour{0, 0, 0}, 1);
  line(page, kPlotLeft, kPlotBottom, kPlotRight, kPlotBottom);
  line(page, kPlotLeft, kPlotBottom, kPlotLeft, kPlotTop);

  // The series. A single row still shows, as a short dash.
  HPDF_Page_SetLineJoin(page, HPDF_ROUND_JOIN);
  const auto series = [&](Colour colour, const auto& points, auto value) {
    if (points.empty()) return;
    stroke(page, colour, 1.6f);
    HPDF_Page_MoveTo(page, xAt(points.front().months), yAt(value(points.front())));
    if (points.size() == 1) {
      HPDF_Page_LineTo(page, xAt(points.front().months) + 2, yAt(value(points.front())));
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
      HPDF_Page_LineTo(page, xAt(points[i].months), yAt(value(points[i])));
    }
    HPDF_Page_Stroke(page);
  };
  const auto balance = [](const auto& p) { return p.balance; };
  const std::vector<std::pair<Colour, std::string>> legend =
      plan != nullptr
          ? std::vector<std::pair<Colour, std::string>>{{kBalanceColour, "With the prepayments"},
                                                        {kInterestColour, "Without them"}}
          : std::vector<std::pair<Colour, std::string>>{{kBalanceColour, "Balance"},
                                                        {kInterestColour, "Cumulative interest"}};
  if (plan != nullptr) {
    // The renewals first, under the balances: a dashed line at each, its rate on top.
    constexpr HPDF_UINT16 kDash[] = {4, 3};
    for (const auto& renewal : plan->renewals) {
      stroke(page, kRenewalColour, 0.8f);
      HPDF_Page_SetDash(page, kDash, 2, 0);
      line(page, xAt(renewal.months), kPlotBottom, xAt(renewal.months), kPlotTop);
      HPDF_Page_SetDash(page, nullptr, 0, 0);
      drawCentred(page, sans, 8, xAt(renewal.months), kPlotTop + 4, renewal.label);
    }
    series(kInterestColour, plan->withoutPrepayments, balance);
    series(kBalanceColour, chart.points, balance);
  } else {
    series(kBalanceColour, chart.points, balance);
    series(kInterestColour, chart.points, [](const auto& p) { return p.interest; });
  }

  // The legend, under the axis title.
  const float legendY = kPlotBottom - 66;
  float x = kPlotLeft + 60;
  for (const auto& [colour, name] : legend) {
    stroke(page, colour, 2.5f);
    line(page, x, legendY + 3, x + 24, legendY + 3);
    drawText(page, sans, 10, x + 30, legendY, name);
    x += 30 + textWidth(page, sans, 10, name) + 40;
  }
  if (plan != nullptr && !plan->renewals.empty()) {
    constexpr HPDF_UINT16 kDash[] = {4, 3};
    stroke(page, kRenewalColour, 0.8f);
    HPDF_Page_SetDash(page, kDash, 2, 0);
    line(page, x + 12, legendY - 2, x + 12, legendY + 10);
    HPDF_Page_SetDash(page, nullptr, 0, 0);
    drawText(page, sans, 10, x + 22, legendY, "Renewal (new rate)");
  }

  // The figures, one line each, smaller if one would not fit: a plan's payoff and saving
  // first, then the figures of the printed rows.
  std::vector<std::string> lines;
  if (plan != nullptr) lines = plan->lines;
  lines.push_back(chart.summary);
  float y = kPlotBottom - 100;
  for (const std::string& text : lines) {
    float size = 10;
    while (size > 6 && textWidth(page, sans, size, text) > kPageWidth - 72) size -= 0.5f;
    drawCentred(page, sans, size, kCentre, y, text);
    y -= 16;
  }
}

// libharu reports errors through a handler; the first one is kept and the document is
// then thrown away.
void recordError(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
  auto* first = static_cast<std::pair<HPDF_STATUS, HPDF_STATUS>*>(data);
  if (first->first == HPDF_OK) *first = {error, detail};
}

struct DocDeleter {
  void operator()(HPDF_Doc pdf) const { HPDF_Free(pdf); }
};

// The whole document as bytes, or an empty string with `error` set.
std::string renderDocument(const std::vector<PdfPrinter::Report>& reports,
                           const std::string& creator, std::string& error) {
  std::pair<HPDF_STATUS, HPDF_STATUS> failure{HPDF_OK, HPDF_OK};
  std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocDeleter> pdf(HPDF_New(recordError, &failure));
  if (!pdf) {
    error = "cannot make a PDF: out of memory";
    return {};
  }
  HPDF_SetCompressionMode(pdf.get(), HPDF_COMP_ALL);
  HPDF_Font courier = HPDF_GetFont(pdf.get(), "Courier", "WinAnsiEncoding");
  HPDF_Font sans = HPDF_GetFont(pdf.get(), "Helvetica", "WinAnsiEncoding");
  HPDF_Font bold = HPDF_GetFont(pdf.get(), "Helvetica-Bold", "WinAnsiEncoding");

  std::string title;
  for (const auto& report : reports) {
    if (report.pages.empty()) continue;
    if (title.empty()) title = report.chart.title;
    for (const auto& page : report.pages) addReportPage(pdf.get(), courier, page);
    if (report.charted && !report.chart.points.empty()) {
      addChartPage(pdf.get(), sans, bold, report.chart);
    }
  }
  // The document information is written as UTF-16 text strings we encode ourselves, so
  // the title keeps every character of the heading, even those the page fonts lack.
  // libharu's own UTF-8 conversion stops at U+FFFF (an emoji became a blank), so the
  // bytes go in as they are, as a string object of the document's information.
  const auto setInfo = [&](const char* key, const std::string& utf8) {
    std::string bytes = toPdfTextString(utf8);
    HPDF_Dict_Add(pdf->info, key,
                  HPDF_Binary_New(pdf->mmgr, reinterpret_cast<HPDF_BYTE*>(bytes.data()),
                                  static_cast<HPDF_UINT>(bytes.size())));
  };
  setInfo("Title", title);
  setInfo("Creator", creator);

  if (failure.first == HPDF_OK) HPDF_SaveToStream(pdf.get());
  std::string bytes;
  if (failure.first == HPDF_OK) {
    bytes.resize(HPDF_GetStreamSize(pdf.get()));
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ReadFromStream(pdf.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    bytes.resize(size);
  }
  if (failure.first != HPDF_OK) {
    char code[64];
    std::snprintf(code, sizeof code, "cannot make the PDF (libharu error 0x%04X)",
                  static_cast<unsigned>(failure.first));
    error = code;
    return {};
  }
  return bytes;
}

std::string describeErrno(std::string_view name, int error) {
  return "cannot write PDF \"" + std::string(name) + "\": " + std::strerror(error);
}

// The folder part of a path, with its slash: "a/b.pdf" -> "a/", "b.pdf" -> "".
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Where a PDF target's bytes go once symbolic links are followed: writing a link's
// target keeps the link, as a text target written through a link does.
struct Destination {
  std::string path;     // the target itself, or the file its links end at
  bool exists = false;  // `path` is there (`info` then describes it)
  struct stat info {};
  int error = 0;  // why the target cannot be known (a loop of links, a file as a folder)
};

Destination destinationOf(const std::string& target) {
  Destination where{.path = target};
  constexpr int kMostLinks = 40;  // as the kernel allows in one path
  for (int links = 0;; ++links) {
    if (::lstat(where.path.c_str(), &where.info) != 0) {
      // Not there (a dangling link included): the file is made under that name.
      if (errno != ENOENT) where.error = errno;
      return where;
    }
    if (!S_ISLNK(where.info.st_mode)) {
      where.exists = true;
      return where;
    }
    if (links == kMostLinks) {
      where.error = ELOOP;
      return where;
    }
    char link[PATH_MAX];
    const ssize_t n = ::readlink(where.path.c_str(), link, sizeof link);
    if (n <= 0 || n == static_cast<ssize_t>(sizeof link)) {
      where.error = n < 0 ? errno : ENAMETOOLONG;
      return where;
    }
    const std::string to(link, static_cast<std::size_t>(n));
    // A relative link is read from the folder the link is in.
    where.path = to.front() == '/' ? to : folderOf(where.path) + to;
  }
}

// Writes `bytes` to a new file beside `path` and renames it over `path` once it is
// complete and on disk. Returns 0 or the errno of the failure; on failure the temporary
// file is gone and `path` is as it was. A file that is replaced (`replacing`, else null)
// passes its permissions on, so a private report stays private; a new file gets the
// usual ones (0666 and the umask).
int replaceFile(const std::string& path, const std::string& bytes, const struct stat* replacing) {
  const std::string folder = folderOf(path);
  std::string temporary;
  int fd = -1;
  // A short name of its own, not the target's with more added: a target name of up to
  // 255 bytes, the most a folder takes, must work. O_EXCL: never write through a name
  // someone else prepared (a link, another run's file).
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = folder + ".report-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) +
                ".pdf.tmp";
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return errno;
  const auto failed = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return error;
  };
  if (replacing != nullptr && ::fchmod(fd, replacing->st_mode & 0777) != 0) return failed(errno);

  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A file-size limit is EFBIG here, like a full disk, since the programs ignore
    // SIGXFSZ.
    if (n <= 0) return failed(n < 0 ? errno : EIO);
    done += static_cast<std::size_t>(n);
  }
  // On disk before the rename, so a crash leaves the old file or the new one, never a
  // torn one.
  if (::fsync(fd) != 0) return failed(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return error;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return error;
  }
  return 0;
}

}  // namespace

bool isPdfTarget(std::string_view target) {
  if (target.empty() || target.front() == '|' || target.size() < 4) return false;
  return text::lowerCase(target.substr(target.size() - 4)) == ".pdf";
}

std::string toWindows1252(std::string_view utf8) {
  // A report line is printable ASCII, which the code page keeps as it is.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
    return std::string(utf8);
  }
  std::string text;
  text.reserve(utf8.size());
  forEachCharacter(utf8, [&](char32_t c, std::string_view) { text += windows1252(c); });
  return text;
}

std::string toPdfTextString(std::string_view utf8) {
  std::string bytes = "\xFE\xFF";
  const auto unit = [&](char32_t u) {
    bytes += static_cast<char>(u >> 8);
    bytes += static_cast<char>(u & 0xFF);
  };
  forEachCharacter(utf8, [&](char32_t c, std::string_view valid) {
    if (valid.empty()) {
      unit(U'?');
    } else if (c < 0x10000) {
      unit(c);
    } else {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  });
  return bytes;
}

PdfPrinter::PdfPrinter(std::string path, std::string creator)
    : path_(std::move(path)), creator_(std::move(creator)) {}

void PdfPrinter::open() {
  out_.close();  // a FIFO or a device that had not taken the last document gets no more
  clearFailure();
  page_.clear();
  reports_.emplace_back();
  open_ = true;
}

void PdfPrinter::writeLine(std::string_view line) {
  if (!open_) return;
  page_.emplace_back(line);
  if (page_.size() < static_cast<std::size_t>(schedule::kPageLines)) return;
  // A page without a mark on it is the report's closing page, which only feeds paper.
  const bool blank = std::all_of(page_.begin(), page_.end(), [](const std::string& l) {
    return l.find_first_not_of(' ') == std::string::npos;
  });
  if (!blank) reports_.back().pages.push_back(std::move(page_));
  page_.clear();
}

void PdfPrinter::close() {
  if (!open_) return;
  open_ = false;
  const bool blank = std::all_of(page_.begin(), page_.end(), [](const std::string& l) {
    return l.find_first_not_of(' ') == std::string::npos;
  });
  if (!blank) reports_.back().pages.push_back(std::move(page_));
  page_.clear();
  // A report that printed nothing leaves the file as it is (or not made at all).
  if (reports_.back().pages.empty()) {
    reports_.pop_back();
    return;
  }
  writeDocument();
}

void PdfPrinter::abandon() {
  if (out_.isOpen()) {
    // A FIFO or device that had not taken the whole document by then.
    if (!out_.empty()) {
      fail("printing to \"" + path_ + "\" was stopped before it took the whole report");
    }
    out_.close();
  }
  if (!open_) return;
  open_ = false;
  page_.clear();
  reports_.pop_back();
}

void PdfPrinter::writeDocument() {
  const Destination where = destinationOf(path_);
  if (where.error != 0) {
    fail(describeErrno(path_, where.error));
    return;
  }
  const bool stream = where.exists && !S_ISREG(where.info.st_mode) && !S_ISDIR(where.info.st_mode);
  // A file is replaced by the whole document of the run; a FIFO or a device passes each
  // document on as it comes, so it gets this report alone.
  std::vector<Report> streamed;
  if (stream) {
    streamed.push_back(std::move(reports_.back()));
    reports_.pop_back();
  }
  std::string error;
  const std::string bytes = renderDocument(stream ? streamed : reports_, creator_, error);
  if (!error.empty()) {
    fail(error + " for \"" + path_ + "\"");
    return;
  }
  if (stream) {
    sendDocument(where.path, bytes);
    return;
  }
  if (where.exists && S_ISDIR(where.info.st_mode)) {
    fail(describeErrno(path_, EISDIR));
    return;
  }
  // A file the user may not write is refused, as a text target is, though the folder
  // would let a new file take its name.
  if (where.exists && ::faccessat(AT_FDCWD, where.path.c_str(), W_OK, AT_EACCESS) != 0) {
    fail(describeErrno(path_, errno));
    return;
  }
  if (const int failure = replaceFile(where.path, bytes, where.exists ? &where.info : nullptr)) {
    fail(describeErrno(path_, failure));
  }
}

void PdfPrinter::sendDocument(const std::string& path, const std::string& bytes) {
  // Opened without waiting, as a text target is: a FIFO nobody reads is a failure at
  // once, and a reader that stops reading is waited for only in settle()'s steps.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat info {};
    if (error == ENXIO && ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) {
      fail("cannot write PDF \"" + path_ + "\": no program is reading from it");
    } else {
      fail(describeErrno(path_, error));
    }
    return;
  }
  out_.attach(fd);
  if (const int error = out_.write(bytes)) streamFailed(error);
  settle(std::chrono::milliseconds(0));
}

bool PdfPrinter::settle(std::chrono::milliseconds wait) {
  if (!out_.isOpen()) return true;
  if (const int error = out_.flush(wait)) {
    streamFailed(error);
    return true;
  }
  if (!out_.empty()) return false;
  // All taken: the end of the document for the reader.
  if (const int error = out_.close()) fail(describeErrno(path_, error));
  return true;
}

void PdfPrinter::streamFailed(int error) {
  fail(describeErrno(path_, error));
  out_.close();
}

void PdfPrinter::reportStarted(const schedule::ReportHeading& heading,
                               const schedule::ScheduleCursor& start) {
  if (reports_.empty()) return;
  Report& report = reports_.back();
  report.chart.title = trimmed(heading.title);
  const bool dated = start.dateText.find_first_not_of(' ') != std::string::npos;
  report.chart.firstDate = dated ? std::optional(start.paymentDate) : std::nullopt;
  report.paymentInUse = start.paymentInUse;
  report.principal = heading.principal;
  report.annualRate = heading.annualRate;
  report.periodWord = trimmed(heading.periodWord);
  report.paymentsPerYear = finance::paymentsPerYear(start.period);
  report.firstNumber = start.paymentNumber + 1;
}

double PdfPrinter::Report::monthsOf(int number,
                                    std::optional<std::chrono::year_month_day> paymentDate) const {
  // Without dates, rows are spaced by the payment period.
  return chart.firstDate && paymentDate ? monthsBetween(*chart.firstDate, *paymentDate)
                                        : (number - firstNumber) * 12.0 / paymentsPerYear;
}

void PdfPrinter::rowPrinted(const schedule::ScheduleRow& row,
                            std::optional<std::chrono::year_month_day> paymentDate) {
  if (reports_.empty()) return;
  Report& report = reports_.back();
  report.printed.add(row);
  report.chart.points.push_back({report.monthsOf(row.number, paymentDate), dollars(row.balance),
                                 dollars(report.printed.interest)});
}

void PdfPrinter::planFigures(const schedule::PlanFigures& figures) {
  if (reports_.empty()) return;
  Report& report = reports_.back();
  PlanChart plan;
  for (const schedule::DatedBalance& b : figures.withoutPrepayments) {
    plan.withoutPrepayments.push_back(
        {report.monthsOf(b.number, b.paymentDate), dollars(b.balance)});
  }
  // A renewal stands where the payment it follows was charted; one beyond the printed
  // rows is not on the chart.
  for (const finance::RenewalResult& r : figures.summary.plan.renewals) {
    const int index = r.afterPayment - report.firstNumber;
    if (index < 0 || index >= static_cast<int>(report.chart.points.size())) continue;
    plan.renewals.push_back({report.chart.points[static_cast<std::size_t>(index)].months,
                             trimmed(r.rate.toString()) + "%"});
  }
  const finance::PlanSummary& s = figures.summary;
  if (s.plan.stall) {
    plan.lines.push_back("This plan is never paid off: its payment repays nothing");
  } else {
    const auto when = trimmed(figures.payoffDateText);
    plan.lines.push_back("Paid off with payment " + std::to_string(s.plan.payoffCount) +
                         (when.empty() ? "" : " on " + collapsedBlanks(when)) + ", after " +
                         schedule::durationWords(s.plan.time.years, s.plan.time.months));
  }
  if (!s.stall()) {
    plan.lines.push_back("Interest saved " + dollarsAndCents(s.interestSaved) +
                         ", payments saved " + std::to_string(s.paymentsSaved) + ", time saved " +
                         schedule::durationWords(s.yearsSaved, s.monthsSaved) +
                         ", against the same mortgage without the prepayments");
  }
  report.chart.plan = std::move(plan);
}

void PdfPrinter::reportFinished(const schedule::ScheduleTotals& printed) {
  if (reports_.empty()) return;
  Report& report = reports_.back();
  const std::size_t rows = report.chart.points.size();
  // A plan's rate and payment change at its renewals: the summary names the first ones.
  const std::string first = report.chart.plan ? "First " : "";
  report.chart.summary =
      "Principal " + dollarsAndCents(report.principal) + "    " + first +
      (first.empty() ? "Rate " : "rate ") + trimmed(report.annualRate.toString()) + "%    " +
      report.periodWord + "    " + first + (first.empty() ? "Payment " : "payment ") +
      dollarsAndCents(report.paymentInUse) + "    Total interest of " + std::to_string(rows) +
      (rows == 1 ? " payment " : " payments ") + dollarsAndCents(printed.interest);
  report.charted = true;
}

}  // namespace platform
