#pragma once
// The one seam between the programs and the terminal. Everything above it
// (screen blocks, field entry, the flows) is pure and is tested on the
// in-memory console; only platform/ talks to ncurses.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// A screen position as every layout is written: line 1..25, column 1..80.
//   console.put({1, 30}, "TITLE", Role::Title);
struct Pos {
  int line;    // 1..25
  int column;  // 1..80
  friend bool operator==(const Pos&, const Pos&) = default;
};

// A cursor position, counted from 0 (row 0..24, column 0..79). A different type
// from Pos so the two never mix; {255, 255} hides the cursor.
//   console.setCursor({19, 70});            // an answer at line 20, column 71
//   console.setCursor(CursorPos::at({20, 71}));
//   console.setCursor(CursorPos::hidden());
struct CursorPos {
  int row;     // 0..24, or 255 when hidden
  int column;  // 0..79, or 255 when hidden
  static constexpr CursorPos hidden() { return {255, 255}; }
  // The cursor on a screen position.
  static constexpr CursorPos at(Pos place) { return {place.line - 1, place.column - 1}; }
  constexpr bool isHidden() const { return row == 255 && column == 255; }
  friend bool operator==(const CursorPos&, const CursorPos&) = default;
};

// What a text is on the screen; only the terminal console maps a role to a look.
enum class Role : std::uint8_t {
  Title,
  Label,
  Note,
  SummaryLabel,
  Result,
  GridValue,
  Plain,
  Blank
};

// The position of a key in the function key table (1-based), or None (0) for
// Enter and every key not in the table.
enum class KeyNumber : std::uint8_t {
  None = 0,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  ShiftF1,
  ShiftF2,
  Esc,
  Home,
  End,
  PgUp,
  PgDn,
  Up,
  Down,
};
inline constexpr int kKeyNumberCount = 20;  // None plus the 19 table keys

// Characters of the PC keyboard as readKey delivers them.
inline constexpr char kEnterChar = '\r';     // Enter, and every key of the table
inline constexpr char kExtendedLead = '\0';  // first of the two reads of an extended key

// Scan codes (the second read after '\0') of the editing keys that are not in
// the function key table. Field entry acts on them; elsewhere they are
// ordinary non-table keys reported with KeyNumber::None.
inline constexpr char kScanLeft = 75;
inline constexpr char kScanRight = 77;
inline constexpr char kScanDelete = 83;
inline constexpr char kScanCtrlEnd = 117;
inline constexpr char kBackspaceChar = 8;
inline constexpr char kCtrlUChar = 21;  // empties a field, as Ctrl-End does
// The scan code of an Alt key the PC keyboard has no code for (Alt with an
// accented letter, with a function key): still one extended key outside the
// table, which no screen acts on.
inline constexpr char kScanAltOther = static_cast<char>(0xFF);

// A character beyond ASCII (é, ß, —) as Key::ch; the character itself is in
// Key::wide. Only text fields take such characters; everywhere else they are
// a key with no meaning, as any other letter would be.
inline constexpr char kWideChar = static_cast<char>(0xFF);

// One key as readKey reports it: a table key gives '\r' and its number, Enter
// gives '\r' with None, any other key its character with None. An extended key
// outside the table arrives as two keys: '\0', then its scan code.
//   Key{'\r', KeyNumber::F2}          // F2
//   Key{'7'}                          // the digit 7
//   Key{kWideChar, KeyNumber::None, U'é'}
struct Key {
  char ch = kEnterChar;
  KeyNumber number = KeyNumber::None;
  char32_t wide = 0;  // the character when ch is kWideChar, else 0
  friend bool operator==(const Key&, const Key&) = default;
};

// A key held with Alt, other than a digit (Alt-1..Alt-0 stand for F1..F10),
// as the PC keyboard gives it: an extended key outside the function key table,
// '\0' then the scan code of the key (Alt-X is 0, 45; Alt-Enter 0, 28).
// Upper and lower case give the same key. So a screen treats it like any key
// outside the table (the bell at a question), never as Esc or as the letter.
//   altKey(U'x') == {Key{'\0'}, Key{45}}
std::array<Key, 2> altKey(char32_t ch);

// Ends the program cleanly when the terminal is gone (hung up, closed). The
// mains catch it after the console has restored what it can, and end as a
// hangup ends a program.
struct EndOfInput : std::runtime_error {
  EndOfInput() : std::runtime_error("end of input") {}
};

// The user asked to quit with Ctrl-C (signal 2), or the program was told to
// end by a signal (terminate, hangup). The mains end with status 130 for
// Ctrl-C, and by the same signal otherwise, after the terminal is restored.
struct Interrupted : std::runtime_error {
  explicit Interrupted(int signalNumber = 2)
      : std::runtime_error("interrupted"), signal(signalNumber) {}
  int signal;
};

// The contents of the 80 x 25 screen and the cursor, as saved before an
// overlay (the calendar) and put back after it.
struct ScreenCell {
  char32_t ch = U' ';  // one code point, one column
  Role role = Role::Blank;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};
struct SavedScreen {
  static constexpr int kLines = 25, kColumns = 80;
  std::vector<ScreenCell> cells;  // kLines * kColumns, line by line
  CursorPos cursor = CursorPos::hidden();
  friend bool operator==(const SavedScreen&, const SavedScreen&) = default;
};

// The console the programs draw on and read keys from. Text is UTF-8 and every
// code point takes one column ("◄╝" is two columns). Drawing past column 80 is
// cut off.
//   console.clear();
//   console.put({12, 15}, "Error In DATE Routine.", Role::Note);
//   console.setCursor(CursorPos::hidden());
//   Key k = console.readKey();
class Console {
 public:
  static constexpr int kLines = 25, kColumns = 80;

  virtual ~Console() = default;
  // The whole screen blank.
  virtual void clear() = 0;
  // Blanks `line` from `fromColumn` to column 80.
  virtual void eraseLine(int line, int fromColumn) = 0;
  virtual void put(Pos at, std::string_view text, Role role) = 0;
  virtual void setCursor(CursorPos at) = 0;
  // Blocks until a key arrives. May throw EndOfInput or Interrupted (terminal)
  // or ScriptExhausted (in-memory console). A message on the message line
  // goes at this key: what it covered is put back before the key is returned.
  Key readKey();
  // Whether a key is waiting, without taking it.
  virtual bool keyWaiting() = 0;
  virtual void bell() = 0;
  // The screen as it is now, and putting such a copy back exactly.
  virtual SavedScreen saveScreen() const = 0;
  virtual void restoreScreen(const SavedScreen& saved) = 0;
  // Lends the terminal to another program started in it (the main menu runs
  // the calculators this way) and takes it back when that program has ended:
  // the screen is then painted again, whole, from this console's copy. No
  // drawing and no key reads between the two. A console that is no terminal
  // has nothing to lend, hence the empty defaults.
  //   console.handOver();
  //   const ProgramEnd end = launcher.run(program, arguments);
  //   console.takeBack();
  virtual void handOver() {}
  virtual void takeBack() {}
  // Gets what was drawn onto the screen now, before a long computation. The
  // terminal console otherwise sends it only when it waits for a key.
  //   showText(console, at, "Please Wait...", Role::Result);
  //   console.flush();
  virtual void flush() {}
  // Whether the screen shows the few characters outside ASCII the screens
  // use (the arrows and Enter sign of the key-help lines, the calendar's
  // box). A console that does not shows asciiFallback of every text instead:
  // the choice is made here, once, for every screen.
  virtual bool unicode() const { return true; }

  // The lines the terminal really shows: 25, or 24 on a terminal of 24 lines
  // (line 25 is then kept but drawn nowhere).
  virtual int lines() const { return kLines; }

  // Shows a message until the next key: why an answer was refused, where a
  // report went. It stands on line 25 when the terminal has it, otherwise on
  // line 24, over the key note, which comes back at the next key. A message
  // wider than the screen wraps at word boundaries onto the line above; one
  // too long even for two lines is shortened at a word boundary, with "...".
  //   console.showMessage("5.000 % to 30.000 %");
  void showMessage(std::string_view text);

 protected:
  // The next key, blocking: what readKey returns.
  virtual Key nextKey() = 0;

 private:
  // A screen line a message covers, as it was before.
  struct CoveredLine {
    int line;
    std::vector<ScreenCell> cells;
  };
  void clearMessage();
  std::vector<CoveredLine> covered_;
};

// The lines a message takes on a screen `width` columns wide: one when it
// fits, else broken at blanks into at most `maxLines`; the last one cut at a
// blank and ended with "..." when the text is longer still. A single word
// wider than a line is cut at the line's end.
//   wrapMessage("At most 1,300 payments", 80, 2) == {"At most 1,300 payments"}
std::vector<std::string> wrapMessage(std::string_view text, int width, int maxLines);

// A text as a terminal without those characters shows it: "↓↑" becomes
// "Down/Up" (so "<↓↑>" is "<Down/Up>"), "◄╝" "Enter", "↑↓" "Up/Dn", "←→" "Lt/Rt", the box lines
// "+", "-" and "|", and any other character outside ASCII "?", so every
// column still holds one character.
//   asciiFallback("<◄╝>Continue") == "<Enter>Continue"
std::string asciiFallback(std::string_view text);

// Decodes UTF-8 into code points, one per screen column. Invalid bytes become
// U+FFFD so a bad text can never shift the columns after it by more than one;
// a whole sequence that spells no character (an overlong form, a surrogate)
// still takes one column, as its code point.
std::u32string decodeUtf8(std::string_view text);
// Encodes code points as UTF-8.
std::string encodeUtf8(std::u32string_view text);

}  // namespace ui
