#pragma once

#include <string>
#include <string_view>

#include "ui/console.hpp"
#include "ui/key_intents.hpp"

namespace ui {

// How a field is entered and shown.
//
// Digit fields hold the digit text of a FixedDecimal shape (integerDigits +
// fractionDigits digits, no point, leading zeros: principal 100,000.00 in a
// 7 + 2 field is "010000000"). Text fields hold exactly `width` characters.
//
// Keying a digit field (what a key script types):
//   * The field starts showing its content. The first digit typed starts a
//     fresh entry: the field is blanked and the digit goes to its first column.
//     (Move with <Left>/<Right> first to type over the content in place.)
//   * The digits typed are a whole number as long as they fit the integer
//     digits and the field is not filled: principal "100000" is 100,000.00
//     ("010000000"), rate "6" is 6.000 ("06000"), years "5" is "05", count
//     "12" is "0012".
//   * '.' (fields with fraction digits only) stands where the cursor is: the
//     digits before it go to the integer places, those after it to the
//     fraction, and the field shows its digit text: "100000.00" and "100000."
//     are 100,000.00, rate "6.5" is 6.500, "0.01" is 0.01; "12345", <Left>,
//     <Left>, "." is 123.45.
//   * Filling every digit place types the digit text itself: "010000000" is
//     100,000.00, "06000" is 6.000.
//   * More whole digits than the integer places, without a point and not
//     filling the field ("100" at a rate), mean neither: Enter, Down and the
//     other accepting keys ring the bell and the entry stays open; the keys
//     that leave the question (Esc, PgUp, Up and F2 in the usual table) still
//     leave it, and the field keeps what it held before the edit: such an
//     entry is never read as some other number.
//   * What the field shows is what it takes: no edit leaves a blank between
//     digits. <Backspace> takes out the digit before the cursor and <Delete>
//     the one under it, and the gap closes: "12345", <Left>, <Backspace> shows
//     "1235" and is 1,235.00. In digit text the point keeps its place: an
//     integer digit taken out lets the digits before it move right, a fraction
//     digit the digits after it move left, a zero coming in ("001234500"
//     without its 4 is "000123500", 1,235.00).
//   * <Left>/<Right> move: over typed digits up to just past the last one,
//     over digit text up to just past the field.
//   * <CtrlEnd> or <CtrlU> empties the entry: the field holds zero.
//   * A non-digit is refused with the bell and its reason on the message line
//     (kUseAPoint for a comma, kDigitsAndOnePoint or kDigitsOnly otherwise);
//     typing past the end of the field is refused with the bell.
// So, for the calculators: keys("100000<Enter>6<Enter>25<Enter>W<Enter>")
// or keys("100000.00<Enter>6.000<Enter>25<Enter>W<Enter>") or
// keys("010000000<Enter>06000<Enter>25<Enter>W<Enter>") all give
// principal 100,000.00, rate 6.000, 25 years, weekly payments.
//
// Keying a text field: printable characters replace the character at the
// cursor and move it right (typing over); past the end the bell sounds.
// <CtrlEnd> or <CtrlU> blanks the whole field; <Backspace> takes out the
// character before the cursor and <Delete> the one under it, the rest of the
// field closing up; <Left>/<Right> move. Printable characters of any
// language are taken ("Prêt — Québec"), one place each; control characters
// are refused with the bell.
//
//   constexpr FieldFormat kPrincipalField = FieldFormat::digits(7, 2);
//   constexpr FieldFormat kPeriodField = FieldFormat::text(1);
struct FieldFormat {
  enum class Kind : std::uint8_t { Digits, Text };
  // How a digit field is shown: its digit text ("010000000"), or with the
  // point between integer and fraction digits ("0100000.00", one column more).
  enum class Display : std::uint8_t { DigitText, WithPoint };

  Kind kind = Kind::Text;
  int integerDigits = 0;      // digit fields
  int fractionDigits = 0;     // digit fields
  int textWidth = 0;          // text fields
  bool blankWhenZero = true;  // a zero digit field shows as blanks
  Display display = Display::DigitText;
  Role role = Role::Plain;

  static constexpr FieldFormat digits(int integerDigits, int fractionDigits,
                                      Display display = Display::DigitText) {
    FieldFormat f;
    f.kind = Kind::Digits;
    f.integerDigits = integerDigits;
    f.fractionDigits = fractionDigits;
    f.display = display;
    return f;
  }
  static constexpr FieldFormat text(int width) {
    FieldFormat f;
    f.kind = Kind::Text;
    f.textWidth = width;
    return f;
  }

  // Number of digits of a digit field.
  constexpr int digitCount() const { return integerDigits + fractionDigits; }
  // Columns the field takes on the screen.
  constexpr int width() const {
    if (kind == Kind::Text) return textWidth;
    return digitCount() + (display == Display::WithPoint && fractionDigits > 0 ? 1 : 0);
  }
};

// Why a digit field refuses a character.
inline constexpr std::string_view kDigitsAndOnePoint = "Digits and one point only";
inline constexpr std::string_view kUseAPoint = "Use a point for decimals";
inline constexpr std::string_view kDigitsOnly = "Digits only";

// A field with its content, for callers that keep them together.
//   FieldEntry years{FieldFormat::digits(2, 0), "00"};
//   KeyNumber k = enterField(console, {7, 70}, years);
struct FieldEntry {
  FieldFormat format;
  std::string content;  // digit text of the shape, or exactly width characters
};

// The content as the field shows it, exactly format.width() columns.
//   showField(FieldFormat::digits(7, 2), "010000000") == "010000000"
//   showField(FieldFormat::digits(2, 0), "00") == "  "
std::string showField(const FieldFormat& format, std::string_view content);

// The zero (digit field) or blank (text field) content of a format.
std::string emptyContent(const FieldFormat& format);

// Enters one field at `at`: shows the content, places the cursor in the field
// and takes keys until Enter (returns KeyNumber::None) or a key of the function
// key table (returns its number; it acts as an Enter, so the field keeps what
// was edited). When it returns, `content` holds the edited digit text or text
// and the field shows it. See FieldFormat for the keys. `intents` is the
// question's key table: a key it gives to anything but Accept or Refuse (Back,
// Restart, Exit, the calendar) leaves the field whatever it holds; the others
// must end a readable answer.
KeyNumber enterField(Console& console, Pos at, const FieldFormat& format, std::string& content,
                     const KeyIntents& intents = kUsualIntents);

inline KeyNumber enterField(Console& console, Pos at, FieldEntry& field,
                            const KeyIntents& intents = kUsualIntents) {
  return enterField(console, at, field.format, field.content, intents);
}

}  // namespace ui
