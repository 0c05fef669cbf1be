/*
 * Drives enterField through a MemoryConsole fed by a key script, then checks the content stored,
 * the screen text, the bells rung and the keys left unread. Most tests are tables of cases run in
 * a loop under SCOPED_TRACE. A script without a final Enter makes the console throw
 * ScriptExhausted, so the entry stops mid-edit and the screen can be read as it stood. Field
 * positions are given one-based as line and column, while the cursor the console records is
 * zero-based.
 */
#include "ui/field_entry.hpp"

#include <gtest/gtest.h>

#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"

namespace ui {
namespace {

// Seven integer plus two fraction digits make nine places: 100,000.00 is "010000000".
constexpr FieldFormat kAmount = FieldFormat::digits(7, 2);
// Two integer plus three fraction digits make five places: 6.000 % is "06000".
constexpr FieldFormat kRate = FieldFormat::digits(2, 3);
constexpr FieldFormat kYears = FieldFormat::digits(2, 0);
constexpr FieldFormat kCount = FieldFormat::digits(4, 0);
// Same nine digits as kAmount but shown with a point, so it is ten columns wide.
constexpr FieldFormat kPointedAmount = FieldFormat::digits(7, 2, FieldFormat::Display::WithPoint);
constexpr FieldFormat kLetter = FieldFormat::text(1);
constexpr FieldFormat kHeading = FieldFormat::text(30);

// bells defaults to zero, so most rows leave it out and any unexpected bell fails the row.
struct Case {
  const char* name;
  FieldFormat format;
  const char* before;
  const char* script;
  const char* after;
  int bells = 0;
};

TEST(EnterField, KeyedDigitsBecomeTheDigitTextOfTheShape) {
  // Worked case: "12345678" at kAmount is eight whole digits, more than the seven integer places
  // but fewer than the nine places, so Enter and Down each ring (two bells) and the ninth digit
  // fills the field as its digit text. "100" at kRate rings once, and after <Backspace> the "10"
  // fits the two integer places, giving "10000".
  const Case cases[] = {
      {"whole dollars", kAmount, "000000000", "100000<Enter>", "010000000"},
      {"dollars and cents", kAmount, "000000000", "100000.00<Enter>", "010000000"},
      {"point and no cents", kAmount, "000000000", "100000.<Enter>", "010000000"},
      {"the digit text itself", kAmount, "000000000", "010000000<Enter>", "010000000"},
      {"largest amount", kAmount, "000000000", "9999999.99<Enter>", "999999999"},
      {"one cent", kAmount, "000000000", ".01<Enter>", "000000001"},
      {"one cent with a zero", kAmount, "000000000", "0.01<Enter>", "000000001"},
      {"rate whole percent", kRate, "00000", "6<Enter>", "06000"},
      {"rate with decimals", kRate, "00000", "6.000<Enter>", "06000"},
      {"rate half", kRate, "00000", "6.5<Enter>", "06500"},
      {"rate digit text", kRate, "00000", "06000<Enter>", "06000"},
      {"rate upper bound", kRate, "00000", "30<Enter>", "30000"},
      {"years one digit", kYears, "00", "5<Enter>", "05"},
      {"years two digits", kYears, "00", "25<Enter>", "25"},
      {"count", kCount, "0000", "12<Enter>", "0012"},
      // Used to be accepted as 1,234,567.80 (and "100" at a rate as 10.000 %).
      {"more whole digits than fit rings until the field is clear", kAmount, "000000000",
       "12345678<Enter><Down>9<Enter>", "123456789", 2},
      {"a rate of 100 is refused at the key, not read as 10", kRate, "00000",
       "100<Enter><Backspace><Enter>", "10000", 1},
      {"too many whole digits then a point rings", kRate, "00000", "100.<Enter><CtrlEnd>9.5<Enter>",
       "09500", 2},
      {"first digit replaces what was shown", kAmount, "000065432", "700<Enter>", "000070000"},
      {"enter alone keeps the content", kAmount, "000065432", "<Enter>", "000065432"},
      {"enter alone keeps zero", kAmount, "000000000", "<Enter>", "000000000"},
      {"ctrl-end empties to zero", kAmount, "000065432", "<CtrlEnd><Enter>", "000000000"},
      {"ctrl-end then keying", kRate, "07250", "<CtrlEnd>8<Enter>", "08000"},
      {"backspace takes the last digit back", kCount, "0000", "123<Backspace><Enter>", "0012"},
      {"typing over in place after moving", kAmount, "000065432", "<Right><Right><Right>9<Enter>",
       "000965432"},
      {"left and right then type", kYears, "25", "<Right><Left>3<Enter>", "35"},
      {"letters refused in a digit field", kYears, "00", "1x2<Enter>", "12", 1},
      {"point refused without fraction places", kYears, "00", "1.<Enter>", "01", 1},
      {"second point refused", kRate, "00000", "6.5.<Enter>", "06500", 1},
      {"point after too many integer digits refused", kAmount, "000000000",
       "12345678.<Enter>9<Enter>", "123456789", 2},
      {"typing past the end refused", kYears, "00", "123<Enter>", "12", 1},
      {"pointed display keys the same way", kPointedAmount, "000000000", "1500.5<Enter>",
       "000150050"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // keys() turns the script's <Name> tokens into the console's key reads.
    MemoryConsole console(keys(c.script));
    std::string content = c.before;
    // Every script here ends with a plain Enter, which returns KeyNumber::None rather than a table
    // key.
    EXPECT_EQ(enterField(console, {3, 62}, c.format, content), KeyNumber::None);
    EXPECT_EQ(content, c.after);
    EXPECT_EQ(console.bells(), c.bells);
    // No key may be left unread, so an Enter that was refused must be followed by more keys that
    // are consumed.
    EXPECT_EQ(console.keysLeft(), 0u);
  }
}

// Each edit as the field shows it just before Enter, and the digit text Enter
// then takes: always the number shown.
TEST(EnterField, EnterTakesExactlyTheNumberShown) {
  // Each case is run twice: once without Enter to read what the field shows, and once with Enter
  // to see what it stores. Example: "12345<Left><Backspace>" at kAmount leaves the cursor at place
  // 4 and takes out the 4, and the gap closes from the right to "1235     ". Enter then pads the
  // whole number to "000123500".
  const struct {
    const char* name;
    FieldFormat format;
    const char* before;
    const char* script;
    const char* shown;
    const char* after;
    int bells = 0;
  } cases[] = {
      // Used to show "123 5" and take 1,230,500.00.
      {"backspace in typed digits closes the gap", kAmount, "000000000", "12345<Left><Backspace>",
       "1235     ", "000123500"},
      // Used to take 1,204,500.00.
      {"backspace two back", kAmount, "000000000", "12345<Left><Left><Backspace>", "1245     ",
       "000124500"},
      // Used to show " 2345" and take 234,500.00.
      {"backspace at the front", kAmount, "000000000", "12345<Left><Left><Left><Left><Backspace>",
       "2345     ", "000234500"},
      {"delete under the cursor", kAmount, "000000000", "12345<Left><Delete>", "1234     ",
       "000123400"},
      {"delete at the front", kAmount, "000000000", "12345<Left><Left><Left><Left><Left><Delete>",
       "2345     ", "000234500"},
      {"delete past the last digit rings", kAmount, "000000000", "123<Delete>", "123      ",
       "000012300", 1},
      {"right stops after the last typed digit", kAmount, "000000000", "12<Left><Right><Right>3",
       "123      ", "000012300", 1},
      {"typing over a typed digit", kAmount, "000000000", "12345<Left><Left>9", "12395    ",
       "001239500"},
      {"a point between typed digits stands there", kAmount, "000000000", "12345<Left><Left>.",
       "000012345", "000012345"},
      {"a point leaving too many fraction digits rings", kAmount, "000000000",
       "12345<Left><Left><Left>.", "12345    ", "001234500", 1},
      {"ctrl-u empties, then a new amount", kAmount, "000065432", "<Right><CtrlU>7", "7        ",
       "000000700"},
      {"ctrl-u leaves zero", kAmount, "000065432", "<CtrlU>", "         ", "000000000"},
      {"integer digit out of digit text: the point stays", kAmount, "001234500",
       "<Right><Right><Right><Right><Right><Right><Backspace>", "000123500", "000123500"},
      {"delete in the integer digits of digit text", kAmount, "001234500",
       "<Right><Right><Right><Right><Right><Delete>", "000123500", "000123500"},
      {"fraction digit out of digit text", kAmount, "001234567",
       "<Right><Right><Right><Right><Right><Right><Right><Right><Backspace>", "001234570",
       "001234570"},
      {"delete in the fraction digits of digit text", kAmount, "001234567",
       "<Right><Right><Right><Right><Right><Right><Right><Delete>", "001234570", "001234570"},
      {"backspace after the point keeps it in place", kAmount, "000000000", "100000.<Backspace>",
       "001000000", "001000000"},
      {"nine digits are digit text: the last taken back becomes a zero", kAmount, "000000000",
       "123456789<Backspace>", "123456780", "123456780"},

      {"rate: the fraction digit taken back", kRate, "00000", "6.5<Backspace>", "06000", "06000"},
      {"rate: backspace in typed digits", kRate, "00000", "65<Left><Backspace>", "5    ", "05000"},
      {"rate: three whole digits made two", kRate, "00000", "100<Left><Left><Delete>", "10   ",
       "10000"},
      {"rate: a point put between typed digits", kRate, "00000", "65<Left>.", "06500", "06500"},
      {"rate: integer digit out of digit text", kRate, "06250", "<Right><Right><Backspace>",
       "00250", "00250"},
      {"rate: fixed after being refused", kRate, "00000", "1005<Left><Backspace><Enter><Delete>",
       "10   ", "10000", 1},

      // Used to take 200.
      {"count: backspace two back", kCount, "0000", "120<Left><Left><Backspace>", "20  ", "0020"},
      {"count: delete at the front", kCount, "0000", "120<Left><Left><Left><Delete>", "20  ",
       "0020"},
      {"count: delete in digit text", kCount, "0120", "<Right><Delete>", "0020", "0020"},
      {"count: backspace at the end of digit text", kCount, "0120",
       "<Right><Right><Right><Right><Backspace>", "0012", "0012"},
      {"count: all four typed, then one taken back", kCount, "0000", "1234<Backspace>", "0123",
       "0123"},
      {"count: backspace at the first place rings", kCount, "0000", "12<Left><Left><Backspace>",
       "12  ", "0012", 1},
  };
  // In digit text the point stays put: in "001234500" six Rights put the cursor at place 6, and
  // Backspace takes out place 5, the 4. That is an integer place (below 7), so a zero comes in at
  // the front, giving "000123500".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // width() counts the point column for pointed formats, so textAt reads the whole field.
    const int width = c.format.width();
    MemoryConsole editing(keys(c.script));
    std::string content = c.before;
    // Without Enter the console runs out of keys while the entry is still open, which freezes the
    // screen mid-edit.
    EXPECT_THROW(enterField(editing, {3, 62}, c.format, content), ScriptExhausted);
    EXPECT_EQ(editing.textAt({3, 62}, width), c.shown);
    EXPECT_EQ(editing.bells(), c.bells);

    // A fresh console and fresh content replay the same keys with Enter appended; the bell count
    // must match, so Enter itself rings nothing here.
    MemoryConsole entered(keys(std::string(c.script) + "<Enter>"));
    content = c.before;
    EXPECT_EQ(enterField(entered, {3, 62}, c.format, content), KeyNumber::None);
    EXPECT_EQ(content, c.after);
    EXPECT_EQ(entered.bells(), c.bells);
    EXPECT_EQ(entered.keysLeft(), 0u);
  }
}

TEST(EnterField, TextFieldsAreTypedOver) {
  // Text fields type over in place: "MY" replaces the first two characters of the heading. In
  // "Smith and Sons", nine Rights reach place 9, and four Backspaces take out places 8, 7, 6 and 5
  // ("and" and its leading blank), which leaves "Smith Sons".
  const Case cases[] = {
      {"letter", kLetter, " ", "W<Enter>", "W"},
      {"lower case stays", kLetter, " ", "w<Enter>", "w"},
      {"a refused letter typed over", kLetter, "X", "B<Enter>", "B"},
      {"past the end refused", kLetter, " ", "WB<Enter>", "W", 1},
      {"heading typed over", kHeading, "CANADIAN MORTGAGE CALCULATION ", "MY<Enter>",
       "MYNADIAN MORTGAGE CALCULATION "},
      {"heading erased then typed", kHeading, "CANADIAN MORTGAGE CALCULATION ",
       "<CtrlEnd>Smith<Enter>", "Smith                         "},
      {"backspace blanks", kHeading, "                              ", "Ab<Backspace><Enter>",
       "A                             "},
      {"digits and points are text here", kHeading, "                              ", "1.5%<Enter>",
       "1.5%                          "},
      {"control characters refused", kLetter, " ", "\t<Enter>", " ", 1},
      {"backspace closes up the text", kHeading, "Smith and Sons                ",
       "<Right><Right><Right><Right><Right><Right><Right><Right><Right><Backspace><Backspace>"
       "<Backspace><Backspace><Enter>",
       "Smith Sons                    "},
      {"delete closes up the text", kHeading, "CANADIAN MORTGAGE CALCULATION ", "<Delete><Enter>",
       "ANADIAN MORTGAGE CALCULATION  "},
      {"ctrl-u blanks the text", kHeading, "CANADIAN MORTGAGE CALCULATION ", "<CtrlU>X<Enter>",
       "X                             "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Text cases are placed at {9, 71} and do not check keysLeft.
    MemoryConsole console(keys(c.script));
    std::string content = c.before;
    EXPECT_EQ(enterField(console, {9, 71}, c.format, content), KeyNumber::None);
    EXPECT_EQ(content, c.after);
    EXPECT_EQ(console.bells(), c.bells);
  }
}

// Two digits fit the two integer places of kYears, so every table key listed ends the entry like
// Enter, stores "25" and returns its own number.
TEST(EnterField, TableKeyEndsTheEntryAsAnEnterWithItsNumber) {
  const struct {
    const char* script;
    KeyNumber number;
  } cases[] = {
      {"25<F2>", KeyNumber::F2},           {"25<ShiftF2>", KeyNumber::ShiftF2},
      {"25<Down>", KeyNumber::Down},       {"25<Up>", KeyNumber::Up},
      {"25<Esc>", KeyNumber::Esc},         {"25<PgUp>", KeyNumber::PgUp},
      {"25<PgDn>", KeyNumber::PgDn},       {"25<Home>", KeyNumber::Home},
      {"25<End>", KeyNumber::End},         {"25<F10>", KeyNumber::F10},
      {"25<ShiftF1>", KeyNumber::ShiftF1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    MemoryConsole console(keys(c.script));
    std::string years = "00";
    EXPECT_EQ(enterField(console, {7, 70}, kYears, years), c.number);
    EXPECT_EQ(years, "25");  // the field keeps what was keyed
    EXPECT_EQ(console.textAt({7, 70}, 2), "25");
    EXPECT_EQ(console.bells(), 0);
  }
  // These tie the expected numbers to the console's KeyNumber numbering checked in the console
  // tests.
  static_assert(static_cast<int>(KeyNumber::Down) == 19);
  static_assert(static_cast<int>(KeyNumber::ShiftF2) == 12);
}

// An entry with more whole digits than the field holds ("525" at a rate) used
// to end the program on Up, Esc, PgUp or F2: it was padded with a negative count.
TEST(EnterField, AnEntryThatIsNotOneNumberLeavesTheFieldAsItWas) {
  // "525" at kRate has three whole digits, more than two integer places and fewer than five
  // places, so it reads as no one number. A key that leaves the question returns at once, and the
  // content keeps its value from before the edit.
  const struct {
    const char* script;
    FieldFormat format;
    const char* before;
    KeyNumber leftBy;
  } cases[] = {
      {"525<Up>", kRate, "06000", KeyNumber::Up},
      {"123<Esc>", kRate, "00000", KeyNumber::Esc},
      {"525<PgUp>", kRate, "07250", KeyNumber::PgUp},
      {"525<F2>", kRate, "07250", KeyNumber::F2},
      {"12345678<Up>", kAmount, "010000000", KeyNumber::Up},
      {"12345678<Esc>", kPointedAmount, "000150050", KeyNumber::Esc},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    MemoryConsole console(keys(c.script));
    std::string content = c.before;
    EXPECT_EQ(enterField(console, {9, 62}, c.format, content), c.leftBy);
    EXPECT_EQ(content, c.before);
    // The screen is redrawn with the old content, not the digits that were keyed.
    EXPECT_EQ(console.textAt({9, 62}, c.format.width()), showField(c.format, c.before));
  }
}

// Each script ends on the refused character without Enter, so the message line can be read while
// the entry is still open.
TEST(EnterField, ACharacterANumberCannotTakeIsToldOnTheMessageLine) {
  const struct {
    const char* script;
    FieldFormat format;
    std::string_view message;
  } cases[] = {
      {"600k", kAmount, kDigitsAndOnePoint},
      {"4,", kRate, kUseAPoint},
      {"2x", kYears, kDigitsOnly},
      {"2.", kYears, kDigitsOnly},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    MemoryConsole console(keys(c.script));
    // The field starts empty (all zeros), so the first digit is the only one kept before the
    // refusal.
    std::string content = emptyContent(c.format);
    EXPECT_THROW(enterField(console, {9, 62}, c.format, content), ScriptExhausted);
    EXPECT_EQ(console.bells(), 1);
    // Only the message's own length is compared on the line numbered Console::kLines, which allows
    // whatever follows it on that line.
    EXPECT_EQ(console.lineText(Console::kLines).substr(0, c.message.size()), c.message);
  }
}

TEST(EnterField, ShowsTheContentAndPutsTheCursorInTheField) {
  MemoryConsole console(keys("1"));
  std::string principal = "000065432";
  EXPECT_THROW(enterField(console, {12, 62}, kAmount, principal), ScriptExhausted);
  // Before the first key the field showed its content with the cursor on its
  // first column; after "1" the fresh entry shows only the new digit.
  EXPECT_EQ(console.textAt({12, 62}, 9), "1        ");
  EXPECT_EQ(console.cursor(), (CursorPos{11, 62}));
  // content is a reference that is written only when the entry finishes, so the interrupted entry
  // leaves it unchanged.
  EXPECT_EQ(principal, "000065432");  // nothing stored until the entry ends
}

TEST(EnterField, ShowsTheEditedContentInItsShapeWhenTheEntryEnds) {
  MemoryConsole console(keys("100000<Enter>"));
  std::string principal = "000000000";
  enterField(console, {3, 62}, kAmount, principal);
  // The whole number 100000 is padded to seven integer places plus two fraction zeros.
  EXPECT_EQ(console.textAt({3, 62}, 9), "010000000");
  EXPECT_EQ(console.roleAt({3, 62}), Role::Plain);

  MemoryConsole pointed(keys("1500.5<Enter>"));
  std::string payment = "000000000";
  enterField(pointed, {10, 62}, kPointedAmount, payment);
  // "1500.5": the point at cursor 4 pads "1500" to seven integer places and "5" to two fraction
  // places, giving "000150050", shown with its point.
  EXPECT_EQ(pointed.textAt({10, 62}, 10), "0001500.50");
}

// The field's columns are filled with '#' first, so the test can see that the blank result really
// overwrote them.
TEST(EnterField, ZeroShowsBlankAndCtrlEndBlanksTheField) {
  MemoryConsole console(keys("<CtrlEnd><Enter>"));
  console.put({12, 62}, "#########", Role::Plain);
  std::string payment = "000065432";
  enterField(console, {12, 62}, kAmount, payment);
  EXPECT_EQ(payment, "000000000");
  // <CtrlEnd> marks the entry edited, so zero is stored, and blankWhenZero shows it as nine
  // blanks.
  EXPECT_EQ(console.textAt({12, 62}, 9), "         ");
}

TEST(EnterField, OtherExtendedKeysAreTakenWholeAndRefused) {
  // An extended key outside the table (here Insert, scan code 82) arrives as
  // two reads; neither may land in the field.
  MemoryConsole console({Key{'\0'}, Key{82}, Key{'4'}, Key{'\r'}});
  std::string years = "00";
  EXPECT_EQ(enterField(console, {7, 70}, kYears, years), KeyNumber::None);
  EXPECT_EQ(years, "04");
  EXPECT_EQ(console.bells(), 1);
}

TEST(ShowField, DigitTextOrBlankWhenZero) {
  EXPECT_EQ(showField(kAmount, "012345678"), "012345678");
  EXPECT_EQ(showField(kAmount, "000000000"), "         ");
  EXPECT_EQ(showField(kYears, "00"), "  ");
  EXPECT_EQ(showField(kPointedAmount, "010000000"), "0100000.00");
  // A zero pointed amount blanks all ten columns, including the point's.
  EXPECT_EQ(showField(kPointedAmount, "000000000"), "          ");
  EXPECT_EQ(showField(kLetter, "Wxyz"), "W");
  FieldFormat zeros = kCount;
  // With blankWhenZero off, zero shows as its digit text.
  zeros.blankWhenZero = false;
  EXPECT_EQ(showField(zeros, "0000"), "0000");
  EXPECT_EQ(emptyContent(kRate), "00000");
  EXPECT_EQ(emptyContent(kHeading), std::string(30, ' '));
}

}  // namespace
}  // namespace ui
