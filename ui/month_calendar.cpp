/*
 * Draws one month in a fixed box and runs a key loop over it. run saves the screen and hides the
 * cursor. On each pass it redraws the whole box with draw, reads a key, and either moves the month
 * by one month or one year, returns to the home month, or rings the bell. Leaving by Esc or Enter
 * restores the saved screen, characters, roles and cursor alike. draw reads only the month it is
 * given and today_, so redrawing every pass is harmless.
 */
#include "ui/month_calendar.hpp"

#include <array>
#include <string>

namespace ui {
namespace {

using ui::Pos;
using ui::Role;
namespace chr = std::chrono;

constexpr int kInner = MonthCalendar::kWidth - 2;  // 22 columns inside the borders
// inRange limits the shown year to these bounds; a move past them rings the bell and keeps the
// month.
constexpr int kFirstYear = 1, kLastYear = 9999;

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

std::string repeat(const char* piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The text is placed with half the spare width on the left and padded on the right. For example,
// "January 2027" (12 characters) in 22 columns gets 5 blanks on each side. Sizes are counted in
// bytes, which equal columns here because month names and digits are ASCII.
std::string centred(const std::string& text, int width) {
  const int left = (width - static_cast<int>(text.size())) / 2;
  std::string out(static_cast<std::size_t>(left), ' ');
  out += text;
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

// A blank is put before days below 10, so every day takes two columns. With the one-column marker
// before it, each day cell is 3 columns wide, matching " Su".
std::string twoDigits(unsigned day) {
  std::string s = day < 10 ? " " : "";
  return s + std::to_string(day);
}

// Only the year is checked; every month inside an allowed year is valid.
bool inRange(chr::year_month month) {
  return month.year() >= chr::year{kFirstYear} && month.year() <= chr::year{kLastYear};
}

}  // namespace

void MonthCalendar::draw(ui::Console& console, chr::year_month month) const {
  const int right = kLeft + kWidth - 1;
  const int bottom = kTop + kHeight - 1;
  console.put({kTop, kLeft}, "┌" + repeat("─", kInner) + "┐", Role::Label);
  // The inside is blanked on every draw so that the days of a longer month shown before do not
  // remain.
  for (int line = kTop + 1; line < bottom; ++line) {
    console.put({line, kLeft}, "│", Role::Label);
    console.put({line, kLeft + 1}, std::string(kInner, ' '), Role::Plain);
    console.put({line, right}, "│", Role::Label);
  }
  console.put({bottom, kLeft}, "└" + repeat("─", kInner) + "┘", Role::Label);

  const std::string title = std::string(kMonthNames[unsigned{month.month()} - 1]) + " " +
                            std::to_string(int{month.year()});
  console.put({kTop + 1, kLeft + 1}, centred(title, kInner), Role::Title);
  console.put({kTop + 2, kLeft + 1}, " Su Mo Tu We Th Fr Sa ", Role::Label);

  // lead is the weekday of the 1st, with 0 for Sunday; January 2027 starts on a Friday, so lead is
  // 5.
  const unsigned lead = chr::weekday{chr::sys_days{month / 1}}.c_encoding();  // 0 = Sunday
  const unsigned days = unsigned{(month / chr::last).day()};
  // Both year and month must match, so the '>' marker appears only in today's own month.
  const bool todaysMonth = today_.year() == month.year() && today_.month() == month.month();
  for (unsigned day = 1; day <= days; ++day) {
    const unsigned slot = lead + day - 1;
    const Pos at{kTop + 3 + static_cast<int>(slot / 7), kLeft + 1 + static_cast<int>(slot % 7) * 3};
    const bool isToday = todaysMonth && unsigned{today_.day()} == day;
    console.put(at, (isToday ? ">" : " ") + twoDigits(day), isToday ? Role::Result : Role::Plain);
  }

  // Short enough that the ASCII forms of the arrows ("Lt/Rt", "Up/Dn") still
  // fit inside the box.
  console.put({kTop + 9, kLeft + 1}, " PgUp PgDn ←→ Month", Role::Note);
  console.put({kTop + 10, kLeft + 1}, " ↑↓ Year Home Today", Role::Note);
  console.put({kTop + 11, kLeft + 1}, " Esc or Enter  Close", Role::Note);
}

void MonthCalendar::run(ui::Console& console) {
  const ui::SavedScreen saved = console.saveScreen();
  // When today_ is not a valid date, the home month falls back to January 2000.
  const chr::year_month home =
      today_.ok() ? today_.year() / today_.month() : chr::year{2000} / chr::January;
  chr::year_month month = home;
  console.setCursor(ui::CursorPos::hidden());
  for (;;) {
    draw(console, month);
    ui::Key k = console.readKey();
    chr::year_month next = month;
    if (k.number == ui::KeyNumber::Esc ||
        (k.number == ui::KeyNumber::None && k.ch == ui::kEnterChar)) {
      break;
    }
    // An extended key arrives as a lead character followed by a scan code. Left and right scan
    // codes become PgUp and PgDn; any other scan code reaches the default case and rings the bell.
    if (k.number == ui::KeyNumber::None && k.ch == ui::kExtendedLead) {
      k = console.readKey();
      if (k.number == ui::KeyNumber::None && k.ch == ui::kScanLeft) {
        k.number = ui::KeyNumber::PgUp;
      } else if (k.number == ui::KeyNumber::None && k.ch == ui::kScanRight) {
        k.number = ui::KeyNumber::PgDn;
      }
    }
    switch (k.number) {
      case ui::KeyNumber::PgUp:
        next = month - chr::months{1};
        break;
      case ui::KeyNumber::PgDn:
        next = month + chr::months{1};
        break;
      case ui::KeyNumber::Up:
        next = month - chr::years{1};
        break;
      case ui::KeyNumber::Down:
        next = month + chr::years{1};
        break;
      case ui::KeyNumber::Home:
        next = home;
        break;
      case ui::KeyNumber::Esc:
        console.restoreScreen(saved);
        return;
      // The month stays as it is; continue skips the range check, and the next pass redraws the
      // same month.
      default:
        console.bell();
        continue;
    }
    // Chrono month arithmetic carries across years: PgUp from January 2027 gives December 2026.
    if (inRange(next)) {
      month = next;
    } else {
      console.bell();
    }
  }
  console.restoreScreen(saved);
}

}  // namespace ui
