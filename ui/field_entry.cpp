#include "ui/field_entry.hpp"

#include <algorithm>

#include "ui/screen_block.hpp"

namespace ui {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isPrintable(char c) {
  const auto u = static_cast<unsigned char>(c);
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

// The digits of `digits` right-aligned into `places` places with leading zeros.
std::string rightAlign(std::string_view digits, int places) {
  std::string out(static_cast<std::size_t>(places), '0');
  std::copy(digits.begin(), digits.end(), out.end() - static_cast<long>(digits.size()));
  return out;
}

// One entry in progress. The buffer has one place per digit (digit fields)
// or per character (text fields); a blank in a digit place is a place not
// keyed yet.
class Entry {
 public:
  Entry(Console& console, Pos at, const FieldFormat& format, std::string& content)
      : console_(console), at_(at), format_(format), content_(content) {
    if (digits()) {
      content_ = cleanDigits(content_, format_.digitCount());
      places_ = format_.digitCount();
      const bool shownBlank =
          showField(format_, content_).find_first_not_of(' ') == std::string::npos;
      buffer_ = shownBlank ? std::string(static_cast<std::size_t>(places_), ' ') : content_;
    } else {
      content_ = fitToWidth(content_, format_.textWidth);
      places_ = format_.textWidth;
      buffer_ = content_;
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
      } else if (digits() && k.ch == '.') {
        point();
      } else if (digits() ? isDigit(k.ch) : isPrintable(k.ch)) {
        type(k.ch);
      } else {
        console_.bell();
      }
    }
  }

 private:
  bool digits() const { return format_.kind == FieldFormat::Kind::Digits; }
  bool withPoint() const {
    return digits() && format_.display == FieldFormat::Display::WithPoint &&
           format_.fractionDigits > 0;
  }

  // Screen column of a place; the place after the last is just past the field.
  CursorPos cursorAt(int place) const {
    const int shift = withPoint() && place >= format_.integerDigits ? 1 : 0;
    return {at_.line - 1, at_.column - 1 + place + shift};
  }

  void redraw() {
    std::string shown = buffer_;
    if (withPoint()) shown.insert(static_cast<std::size_t>(format_.integerDigits), 1, '.');
    console_.put(at_, shown, format_.role);
  }

  void startFresh() {
    if (!fresh_) return;
    fresh_ = false;
    if (digits()) {
      buffer_.assign(static_cast<std::size_t>(places_), ' ');
      cursor_ = 0;
    }
  }

  void type(char c) {
    startFresh();
    if (cursor_ >= places_) {
      console_.bell();
      return;
    }
    buffer_[static_cast<std::size_t>(cursor_++)] = c;
    edited_ = true;
    redraw();
  }

  // The integer places take the digits keyed so far; the fraction follows.
  void point() {
    if (format_.fractionDigits == 0 || pointKeyed_) {
      console_.bell();
      return;
    }
    startFresh();
    std::string before;
    for (int i = 0; i < cursor_; ++i) {
      const char c = buffer_[static_cast<std::size_t>(i)];
      if (c != ' ') before.push_back(c);
    }
    if (static_cast<int>(before.size()) > format_.integerDigits) {
      console_.bell();
      return;
    }
    buffer_ = rightAlign(before, format_.integerDigits) +
              std::string(static_cast<std::size_t>(format_.fractionDigits), '0');
    cursor_ = format_.integerDigits;
    pointKeyed_ = true;
    edited_ = true;
    redraw();
  }

  void backspace() {
    fresh_ = false;
    if (cursor_ == 0) {
      console_.bell();
      return;
    }
    buffer_[static_cast<std::size_t>(--cursor_)] = ' ';
    edited_ = true;
    redraw();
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
        if (cursor_ < places_) {
          ++cursor_;
        } else {
          console_.bell();
        }
        break;
      case kScanCtrlEnd:
        fresh_ = false;
        buffer_.assign(static_cast<std::size_t>(places_), ' ');
        cursor_ = 0;
        pointKeyed_ = false;
        edited_ = true;
        redraw();
        break;
      default:
        console_.bell();
        break;
    }
  }

  void finish() {
    if (edited_) content_ = digits() ? finishedDigits() : buffer_;
    console_.put(at_, showField(format_, content_), format_.role);
  }

  // Keys that leave the question (or the program) whatever the field holds.
  static bool leavesWithoutAccepting(KeyNumber key) {
    return key == KeyNumber::Esc || key == KeyNumber::PgUp || key == KeyNumber::Up ||
           key == KeyNumber::F2;
  }

  // How many digits were keyed from the first place with only blanks after them,
  // without a point; 0 when the field holds anything else.
  int keyedRun() const {
    if (!digits() || !edited_ || pointKeyed_) return 0;
    const auto keyed = static_cast<int>(
        std::find_if(buffer_.begin(), buffer_.end(), [](char c) { return !isDigit(c); }) -
        buffer_.begin());
    const bool restBlank =
        std::all_of(buffer_.begin() + keyed, buffer_.end(), [](char c) { return c == ' '; });
    return restBlank ? keyed : 0;
  }

  // "100" in a rate field of two integer places is neither 100 % (too many whole
  // digits) nor the field's digit text (too few): accepting it as 10.000 % would
  // silently change what the user meant, so the entry stays open until it is a
  // whole number, has a point, or fills the field.
  bool ambiguousDigits() const {
    const int keyed = keyedRun();
    return keyed > format_.integerDigits && keyed < places_;
  }

  // Digits keyed from the first place and not filling the field, without a
  // point, are a whole number; otherwise the places are the digit text, a
  // blank place reading as zero.
  std::string finishedDigits() const {
    const int keyed = keyedRun();
    if (keyed > 0 && keyed < places_ && keyed <= format_.integerDigits) {
      return rightAlign(std::string_view(buffer_).substr(0, static_cast<std::size_t>(keyed)),
                        format_.integerDigits) +
             std::string(static_cast<std::size_t>(format_.fractionDigits), '0');
    }
    std::string out = buffer_;
    std::replace(out.begin(), out.end(), ' ', '0');
    return out;
  }

  Console& console_;
  Pos at_;
  const FieldFormat& format_;
  std::string& content_;
  std::string buffer_;
  int places_ = 0;
  int cursor_ = 0;
  bool fresh_ = true;  // the first digit keyed replaces the shown content
  bool edited_ = false;
  bool pointKeyed_ = false;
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

KeyNumber enterField(Console& console, Pos at, const FieldFormat& format, std::string& content) {
  return Entry(console, at, format, content).run();
}

}  // namespace ui
