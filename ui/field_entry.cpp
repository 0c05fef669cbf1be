#include "ui/field_entry.hpp"

#include <cassert>

#include "text/utf8.hpp"
#include "ui/screen_block.hpp"

namespace ui {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A character a text field takes: printable, of any language ("Québec").
bool takesText(const Key& k) {
  if (k.ch == kWideChar) return text::isPrintable(k.wide);
  const auto u = static_cast<unsigned char>(k.ch);
  return u >= 0x20 && u <= 0x7E;
}

// Any content made into exactly n digits: longer keeps its low-order digits,
// shorter gets leading zeros, anything but a digit reads as zero.
std::string cleanDigits(std::string_view content, int n) {
  std::string out(static_cast<std::size_t>(n), '0');
  const auto size = static_cast<int>(content.size());
  for (int i = 0; i < n && i < size; ++i) {
    const char c = content[static_cast<std::size_t>(size - 1 - i)];
    out[static_cast<std::size_t>(n - 1 - i)] = isDigit(c) ? c : '0';
  }
  return out;
}

// One entry in progress. The buffer has one place per digit (digit fields)
// or per character (text fields).
//
// A digit field's buffer is always in one of two forms, so that what it shows
// is one number and only one:
//   * typed: the digits keyed so far from the first place, blanks after them
//     ("12345    " is 12,345.00 in an amount field);
//   * digit text: every place holds a digit and the point stands at its place
//     between the integer and fraction digits ("001234500" is 12,345.00).
// No edit ever leaves a blank between digits: a blank read as a zero would
// make the field take a number other than the one it shows.
class Entry {
 public:
  Entry(Console& console, Pos at, const FieldFormat& format, std::string& content,
        const KeyIntents& intents)
      : console_(console), at_(at), format_(format), content_(content), intents_(intents) {
    if (digits()) {
      content_ = cleanDigits(content_, format_.digitCount());
      places_ = format_.digitCount();
      const bool shownBlank =
          showField(format_, content_).find_first_not_of(' ') == std::string::npos;
      buffer_ = shownBlank ? blanks(places_) : std::u32string(content_.begin(), content_.end());
    } else {
      content_ = fitToWidth(content_, format_.textWidth);
      places_ = format_.textWidth;
      buffer_ = decodeUtf8(content_);
    }
  }

  KeyNumber run() {
    console_.put(at_, showField(format_, content_), format_.role);
    for (;;) {
      console_.setCursor(cursorAt(cursor_));
      Key k = console_.readKey();
      if (k.number == KeyNumber::None && k.ch == kExtendedLead) {
        k = console_.readKey();
        if (k.number == KeyNumber::None && k.ch != kEnterChar) {
          extendedKey(k.ch);
          continue;
        }
      }
      if (k.number != KeyNumber::None || k.ch == kEnterChar) {
        if (leavesWithoutAccepting(k.number) || !ambiguousDigits()) {
          finish();
          return k.number;
        }
        console_.bell();
        continue;
      }
      if (k.ch == kBackspaceChar || k.ch == '\x7f') {
        backspace();
      } else if (k.ch == kCtrlUChar) {
        erase();
      } else if (digits() && k.ch == '.') {
        point();
      } else if (digits() ? isDigit(k.ch) : takesText(k)) {
        type(k.ch == kWideChar ? k.wide : static_cast<char32_t>(static_cast<unsigned char>(k.ch)));
      } else {
        refuseCharacter(k.ch);
      }
    }
  }

 private:
  static std::u32string blanks(int n) { return std::u32string(static_cast<std::size_t>(n), U' '); }
  static std::u32string zeros(int n) { return std::u32string(static_cast<std::size_t>(n), U'0'); }

  bool digits() const { return format_.kind == FieldFormat::Kind::Digits; }
  bool withPoint() const {
    return digits() && format_.display == FieldFormat::Display::WithPoint &&
           format_.fractionDigits > 0;
  }

  // Digits from the first place up to the first blank.
  int length() const {
    const auto blank = buffer_.find(U' ');
    return blank == std::u32string::npos ? places_ : static_cast<int>(blank);
  }
  // A digit field whose every place holds a digit: it reads as digit text.
  bool digitText() const { return digits() && length() == places_; }
  // How far the cursor may go: in a text field or digit text to just past the
  // last place; in typed digits to just past the last digit, so nothing can be
  // typed after a blank.
  int cursorLimit() const { return digits() && !digitText() ? length() : places_; }

  // Screen column of a place; the place after the last is just past the field.
  CursorPos cursorAt(int place) const {
    const int shift = withPoint() && place >= format_.integerDigits ? 1 : 0;
    return {at_.line - 1, at_.column - 1 + place + shift};
  }

  // A character a field cannot take: the bell, and for a digit field the
  // reason, so that "600k" is never quietly taken as 600.00.
  void refuseCharacter(char c) {
    console_.bell();
    if (!digits()) return;
    if (format_.fractionDigits == 0) {
      console_.showMessage(kDigitsOnly);
    } else {
      console_.showMessage(c == ',' ? kUseAPoint : kDigitsAndOnePoint);
    }
  }

  void redraw() {
    std::u32string shown = buffer_;
    if (withPoint()) shown.insert(static_cast<std::size_t>(format_.integerDigits), 1, U'.');
    console_.put(at_, encodeUtf8(shown), format_.role);
  }

  void changed() {
    edited_ = true;
    redraw();
  }

  void startFresh() {
    if (!fresh_) return;
    fresh_ = false;
    if (digits()) {
      buffer_ = blanks(places_);
      cursor_ = 0;
    }
  }

  // Typing over the character at the cursor.
  void type(char32_t c) {
    startFresh();
    if (cursor_ >= places_) {
      console_.bell();
      return;
    }
    buffer_[static_cast<std::size_t>(cursor_++)] = c;
    changed();
  }

  // The point stands where the cursor is: the digits before it become the
  // integer places and the digits after it the first fraction places, so
  // "12345", <Left><Left>, "." is 123.45. The field then shows its digit text.
  void point() {
    if (format_.fractionDigits == 0) {
      refuseCharacter('.');
      return;
    }
    startFresh();
    const auto before = buffer_.substr(0, static_cast<std::size_t>(cursor_));
    const auto after = buffer_.substr(static_cast<std::size_t>(cursor_),
                                      static_cast<std::size_t>(length() - cursor_));
    // In digit text the point already stands at its place.
    if (digitText() || static_cast<int>(before.size()) > format_.integerDigits ||
        static_cast<int>(after.size()) > format_.fractionDigits) {
      console_.bell();
      return;
    }
    buffer_ = zeros(format_.integerDigits - static_cast<int>(before.size())) + before + after +
              zeros(format_.fractionDigits - static_cast<int>(after.size()));
    cursor_ = format_.integerDigits;
    changed();
  }

  void backspace() {
    fresh_ = false;
    if (cursor_ == 0) {
      console_.bell();
      return;
    }
    removeAt(cursor_ - 1);
  }

  void deleteUnderCursor() {
    fresh_ = false;
    if (cursor_ >= (digits() ? length() : places_)) {
      console_.bell();
      return;
    }
    removeAt(cursor_);
  }

  // Takes the character at `place` out and closes the gap. Text and typed
  // digits close from the right, a blank coming in at the end. Digit text
  // keeps its point where it stands: an integer digit's gap is closed by the
  // digits before it moving right (a zero comes in at the front), a fraction
  // digit's by the digits after it moving left (a zero comes in at the end).
  // So "001234500" without its 4 is "000123500": 12,345.00 becomes 1,235.00.
  // The cursor stays before the character that followed the one taken out.
  void removeAt(int place) {
    const auto at = static_cast<std::size_t>(place);
    if (!digitText()) {
      buffer_.erase(at, 1);
      buffer_.push_back(U' ');
      cursor_ = place;
    } else if (place < format_.integerDigits) {
      buffer_.erase(at, 1);
      buffer_.insert(buffer_.begin(), U'0');
      cursor_ = place + 1;
    } else {
      buffer_.erase(at, 1);
      buffer_.push_back(U'0');
      cursor_ = place;
    }
    changed();
  }

  void erase() {
    fresh_ = false;
    buffer_ = blanks(places_);
    cursor_ = 0;
    changed();
  }

  void extendedKey(char scan) {
    switch (scan) {
      case kScanLeft:
        fresh_ = false;
        if (cursor_ > 0) {
          --cursor_;
        } else {
          console_.bell();
        }
        break;
      case kScanRight:
        fresh_ = false;
        if (cursor_ < cursorLimit()) {
          ++cursor_;
        } else {
          console_.bell();
        }
        break;
      case kScanDelete:
        deleteUnderCursor();
        break;
      case kScanCtrlEnd:
        erase();
        break;
      default:
        console_.bell();
        break;
    }
  }

  // An entry that is not one number (see ambiguousDigits) is never read as
  // some other number when a key leaves the question: the field keeps what it
  // held before the edit.
  void finish() {
    if (edited_ && !ambiguousDigits()) content_ = digits() ? finishedDigits() : encodeUtf8(buffer_);
    console_.put(at_, showField(format_, content_), format_.role);
  }

  // Keys that leave the question (or the program) whatever the field holds:
  // those the question's table gives to anything but an answer or the bell.
  bool leavesWithoutAccepting(KeyNumber key) const {
    const Intent intent = intentOf(intents_, key);
    return intent != Intent::Accept && intent != Intent::Refuse;
  }

  // "100" in a rate field of two integer places is neither 100 % (too many whole
  // digits) nor the field's digit text (too few): accepting it as 10.000 % would
  // silently change what the user meant, so the entry stays open until it is a
  // whole number, has a point, or fills the field.
  bool ambiguousDigits() const {
    if (!digits() || !edited_) return false;
    const int keyed = length();
    return keyed > format_.integerDigits && keyed < places_;
  }

  // Typed digits are a whole number; digit text is itself; nothing is zero.
  // Never called on an ambiguous entry, so typed digits fit the integer places.
  std::string finishedDigits() const {
    const int keyed = length();
    assert(keyed == places_ || keyed <= format_.integerDigits);
    std::u32string out = buffer_;
    if (keyed < places_) {
      out = zeros(format_.integerDigits - keyed) +
            buffer_.substr(0, static_cast<std::size_t>(keyed)) + zeros(format_.fractionDigits);
    }
    return encodeUtf8(out);
  }

  Console& console_;
  Pos at_;
  const FieldFormat& format_;
  std::string& content_;
  const KeyIntents& intents_;
  std::u32string buffer_;
  int places_ = 0;
  int cursor_ = 0;
  bool fresh_ = true;  // the first digit keyed replaces the shown content
  bool edited_ = false;
};

}  // namespace

std::string showField(const FieldFormat& format, std::string_view content) {
  if (format.kind == FieldFormat::Kind::Text) return fitToWidth(content, format.textWidth);
  std::string d = cleanDigits(content, format.digitCount());
  if (format.blankWhenZero && d.find_first_not_of('0') == std::string::npos) {
    return std::string(static_cast<std::size_t>(format.width()), ' ');
  }
  if (format.display == FieldFormat::Display::WithPoint && format.fractionDigits > 0) {
    d.insert(static_cast<std::size_t>(format.integerDigits), 1, '.');
  }
  return d;
}

std::string emptyContent(const FieldFormat& format) {
  return std::string(
      static_cast<std::size_t>(format.kind == FieldFormat::Kind::Digits ? format.digitCount()
                                                                        : format.textWidth),
      format.kind == FieldFormat::Kind::Digits ? '0' : ' ');
}

KeyNumber enterField(Console& console, Pos at, const FieldFormat& format, std::string& content,
                     const KeyIntents& intents) {
  return Entry(console, at, format, content, intents).run();
}

}  // namespace ui
