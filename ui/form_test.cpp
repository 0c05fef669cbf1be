/*
 * Drives runForm with scripted keys on a MemoryConsole and a RecordingCalendar, then checks the
 * screen, the flow's fields, the bells and the keys left. Each section builds a small const table:
 * an order form with fields, a step without a question and a single key; a pair whose whole check
 * sends a refusal back to a field; a form run inside a step; a pick list and pages; a list of
 * repeated rows; and tables the engine rejects. A script that runs dry at a waiting question ends
 * the run with ScriptExhausted, after which a test reads where the cursor waits.
 */
#include "ui/form.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "decimal/fixed_decimal.hpp"
#include "ui/key_script.hpp"
#include "ui/memory_console.hpp"

namespace ui {
namespace {

// ------------------------------------------------------------ a small order form

enum class Q : std::uint8_t { Name, Count, Total, Confirm };
using OrderGo = Go<Q>;

// A name, a count from 1 to 12, its total computed, then Y or N: Y ends the
// form, N asks the name again. Each hook notes that it ran.
struct Order {
  explicit Order(MemoryConsole& screen) : console(screen) {}
  MemoryConsole& console;
  // Eight blanks, the width of the text(8) name field; nameRefusal refuses a name of blanks only,
  // so Enter on an untouched name rings.
  std::string name = std::string(8, ' ');
  // Two digits for the digits(2, 0) count field; countOf reads "00" as 0, below the allowed 1, so
  // an untouched count is refused.
  std::string count = "00";
  // Each hook that notes itself appends here, so a test sees how often arrive and ask ran and in
  // what order.
  std::vector<std::string> ran;
  // Starts at F10, which no script here presses, so finding None or Down afterwards shows
  // nameAccepted stored the accepting key.
  KeyNumber acceptedWith = KeyNumber::F10;  // the key that accepted the name
};

// Reads the count text as a whole number, or 0 when it does not read as one, so unreadable text
// falls under countRefusal's lower limit; "03" gives 3.
int countOf(const Order& o) { return static_cast<int>(decimal::wholeNumber(o.count).value_or(0)); }

std::string& nameEntry(Order& o) { return o.name; }
std::string& countEntry(Order& o) { return o.count; }
Refusal nameRefusal(const Order& o) {
  if (o.name.find_first_not_of(' ') == std::string::npos) return "A name is needed";
  return std::nullopt;
}
Refusal countRefusal(const Order& o) {
  // Both ends are allowed: "01" and "12" pass, "00" and "13" are refused.
  if (countOf(o) < 1 || countOf(o) > 12) return "The count must be 1 to 12";
  return std::nullopt;
}
void arriveCount(Order& o) { o.ran.push_back("arrive"); }
// Draws its key note on the message line, as a question may on a terminal
// of 24 lines: a refusal must still be read over it.
void askCount(Order& o) {
  o.ran.push_back("ask");
  o.console.put({25, 1}, "<Esc>Leave the count", Role::Note);
}
OrderGo nameAccepted(Order& o, const Key& key) {
  // Enter arrives here as KeyNumber::None, Down as Down.
  o.acceptedWith = key.number;
  return OrderGo::next();
}
OrderGo addUp(Order& o, const Key&) {
  o.console.put({7, 1}, "Total " + std::to_string(countOf(o) * 5), Role::Result);
  return OrderGo::next();
}
bool yesOrNo(char c) { return c == 'Y' || c == 'N'; }
OrderGo confirm(Order&, const Key& key) {
  // Only Y or N reach here, since yesOrNo rings at anything else; N goes to the name, arriving
  // anew.
  return key.ch == 'Y' ? OrderGo::ending(FormEnd::Done) : OrderGo::to(Q::Name);
}

// Up at the name ends the form as Restart rather than Back; the count rings at Down through its
// own key table; Total has no question and only computes; Confirm's Up skips Total to reach the
// count.
constexpr Step<Order, Q> kOrderForm[] = {
    {.id = Q::Name,
     .at = {3, 10},
     .format = FieldFormat::text(8),
     .entry = nameEntry,
     .check = nameRefusal,
     .accept = nameAccepted,
     .up = OrderGo::ending(FormEnd::Restart)},
    {.id = Q::Count,
     .at = {5, 10},
     .format = FieldFormat::digits(2, 0),
     .entry = countEntry,
     .keys = &kDownRefusedIntents,
     .arrive = arriveCount,
     .ask = askCount,
     .check = countRefusal},
    {.id = Q::Total, .kind = StepKind::Nothing, .accept = addUp},
    {.id = Q::Confirm,
     .kind = StepKind::Key,
     .cursor = {7, 19},
     .answers = yesOrNo,
     .accept = confirm,
     .upErases = {7, 7},
     .up = OrderGo::to(Q::Count)},
};

// Bundles a console fed with the script, a calendar that counts its runs, and the order; order is
// declared after console, so it binds to a console already built.
struct OrderRun {
  explicit OrderRun(std::string_view script) : console(keys(script)) {}
  FormEnd run() { return runForm(console, calendar, order, kOrderForm); }
  MemoryConsole console;
  RecordingCalendar calendar;
  Order order{console};
};

// Where the cursor waits in a field placed at `at`: one less on each coordinate, so a field at {5,
// 10} waits at {4, 9}.
constexpr CursorPos waitingAt(Pos at) { return {at.line - 1, at.column - 1}; }

TEST(Form, AsksItsRowsInOrderUntilAStepEndsIt) {
  // Trace: the name takes "Ann", the count 3, Total draws 15, and Y ends the form as Done with no
  // key left.
  OrderRun r("Ann<Enter>3<Enter>Y");
  EXPECT_EQ(r.run(), FormEnd::Done);
  EXPECT_EQ(r.order.name, "Ann     ");
  EXPECT_EQ(r.order.count, "03");
  EXPECT_EQ(r.console.textAt({7, 1}, 8), "Total 15");
  // The count was answered at its first attempt, so it arrived and asked once each.
  EXPECT_EQ(r.order.ran, (std::vector<std::string>{"arrive", "ask"}));
  EXPECT_EQ(r.order.acceptedWith, KeyNumber::None);
  EXPECT_EQ(r.console.bells(), 0);
  EXPECT_EQ(r.console.keysLeft(), 0u);
}

TEST(Form, LeavingKeysEndItAtEveryKindOfQuestion) {
  struct Case {
    std::string_view where, prefix;
  };
  constexpr Case kCases[] = {
      {"a text field", ""},
      {"a digit field", "Ann<Enter>"},
      {"a single key", "Ann<Enter>3<Enter>"},
  };
  for (const auto& c : kCases) {
    // Each leaving key is tried at the name, the count and the confirm key, the prefix carrying
    // the form to that question.
    for (const auto& [key, end] :
         {std::pair{"<Esc>", FormEnd::Exit}, std::pair{"<PgUp>", FormEnd::Restart}}) {
      SCOPED_TRACE(std::string(c.where) + " " + key);
      // A "Z" follows the leaving key and must stay unread; "Ann<Enter><Esc>Z" ends at the count
      // with one key left.
      OrderRun r(std::string(c.prefix) + key + "Z");
      EXPECT_EQ(r.run(), end);
      EXPECT_EQ(r.console.keysLeft(), 1u);  // nothing after the leaving key was read
      EXPECT_EQ(r.console.bells(), 0);
    }
  }
  // Up where the row says the form ends.
  OrderRun first("Ann<Up>");
  // The name row's up is ending(Restart), so Up there gives Restart, not the Back a first row
  // gives by default.
  EXPECT_EQ(first.run(), FormEnd::Restart);
  // The typed text stays in the flow even though Up, not Enter, left the field.
  EXPECT_EQ(first.order.name, "Ann     ");
}

TEST(Form, RefusalRingsAsksAgainAndSaysWhyAfterTheQuestionIsDrawn) {
  // The count 13 is refused; the script then runs out while the count is asked again.
  OrderRun r("Ann<Enter>13<Enter>");
  EXPECT_THROW(r.run(), ScriptExhausted);
  EXPECT_EQ(r.console.bells(), 1);
  // The reason lies over askCount's note because it is told after the second ask.
  EXPECT_EQ(r.console.textAt({25, 1}, 25), "The count must be 1 to 12");
  // Asked again: `ask` once more, `arrive` not.
  EXPECT_EQ(r.order.ran, (std::vector<std::string>{"arrive", "ask", "ask"}));
  EXPECT_EQ(r.console.cursor(), waitingAt({5, 10}));
  EXPECT_EQ(r.console.textAt({5, 10}, 2), "13");  // kept for correcting

  // Two refusals: Enter on the blank name, then 13; 12 passes and Y ends the form.
  OrderRun corrected("<Enter>Ann<Enter>13<Enter>12<Enter>Y");
  EXPECT_EQ(corrected.run(), FormEnd::Done);
  EXPECT_EQ(corrected.console.bells(), 2);
}

TEST(Form, CalendarAndBellKeysAskTheSameQuestionAgain) {
  // F2 and F1 at the name; F1, F2 and Down (refused by the count's table) at the count.
  OrderRun r("Ann<F2><F1><Enter>4<F1><F2><Down>");
  EXPECT_THROW(r.run(), ScriptExhausted);
  // F2 at the name and F2 at the count each run the calendar; F1 twice and Down at the count ring
  // three times.
  EXPECT_EQ(r.calendar.runs(), 2);
  EXPECT_EQ(r.console.bells(), 3);
  // At the count: arrive once, then ask at its first attempt and again after F1, F2 and Down, four
  // asks in all.
  EXPECT_EQ(r.order.ran, (std::vector<std::string>{"arrive", "ask", "ask", "ask", "ask"}));
  EXPECT_EQ(r.console.cursor(), waitingAt({5, 10}));
  // The typed 4 survives the three repeated asks.
  EXPECT_EQ(r.order.count, "04");
}

TEST(Form, UpClearsTheLinesOfItsRowAndGoesWhereItSays) {
  OrderRun r("Ann<Enter>3<Enter><Up>");
  EXPECT_THROW(r.run(), ScriptExhausted);
  EXPECT_EQ(r.console.lineText(7), std::string(80, ' '));
  EXPECT_EQ(r.console.cursor(), waitingAt({5, 10}));
  // Going to the count with Go::to arrives anew, so arrive runs a second time.
  EXPECT_EQ(r.order.ran, (std::vector<std::string>{"arrive", "ask", "arrive", "ask"}));

  // The row before by default, showing what it holds.
  OrderRun twice("Ann<Enter>3<Enter><Up><Up>");
  // A second Up, at the count, takes the default previous row: the name, redrawn with what it
  // holds.
  EXPECT_THROW(twice.run(), ScriptExhausted);
  EXPECT_EQ(twice.console.cursor(), waitingAt({3, 10}));
  EXPECT_EQ(twice.console.textAt({3, 10}, 8), "Ann     ");
}

TEST(Form, SingleKeyTakesOnlyItsAnswers) {
  // A letter, an arrow (one key in two reads), Enter and a bell key ring once each.
  OrderRun r("Ann<Enter>3<Enter>x<Left><Enter><F3>N");
  EXPECT_THROW(r.run(), ScriptExhausted);
  // x, Left (its second code read too), Enter as '\r' and F3 each ring; N is answered and leads
  // back to the name.
  EXPECT_EQ(r.console.bells(), 4);
  EXPECT_EQ(r.console.cursor(), waitingAt({3, 10}));  // N: the name again

  OrderRun waiting("Ann<Enter>3<Enter>");
  EXPECT_THROW(waiting.run(), ScriptExhausted);
  // The confirm key's cursor stands at {7, 19} as its row gives it, with no waitingAt shift.
  EXPECT_EQ(waiting.console.cursor(), (CursorPos{7, 19}));
}

TEST(Form, AcceptSeesWhichKeyAccepted) {
  for (const auto& [script, key] :
       {std::pair{"Ann<Enter>", KeyNumber::None}, std::pair{"Ann<Down>", KeyNumber::Down}}) {
    SCOPED_TRACE(script);
    OrderRun r(script);
    EXPECT_THROW(r.run(), ScriptExhausted);
    EXPECT_EQ(r.order.acceptedWith, key);
    EXPECT_EQ(r.console.cursor(), waitingAt({5, 10}));
  }
}

// ------------------------------------------------- a step without a question

enum class D : std::uint8_t { First, Second, Whole };
// Two 2-digit answers checked together once both are keyed.
struct Pair {
  MemoryConsole& console;
  std::string first = "00";
  std::string second = "00";
};
std::string& firstEntry(Pair& p) { return p.first; }
std::string& secondEntry(Pair& p) { return p.second; }
void drawPair(Pair& p) { p.console.put({10, 1}, "Pair", Role::Label); }
Refusal sumRefusal(const Pair& p) {
  // Compares the texts as keyed, so "05" and "05" are refused.
  if (p.first == p.second) return "The two must differ";
  return std::nullopt;
}
// A refusal of the pair leads back to the second field, arriving anew, where the reason is then
// told.
Go<D> backToSecond(const Pair&) { return Go<D>::to(D::Second); }

// The last row has no question: its check runs as soon as the second field is accepted, so it must
// name where a refusal leads.
constexpr Step<Pair, D> kPairForm[] = {
    {.id = D::First,
     .at = {10, 10},
     .format = FieldFormat::digits(2, 0),
     .entry = firstEntry,
     .ask = drawPair},
    {.id = D::Second, .at = {10, 13}, .format = FieldFormat::digits(2, 0), .entry = secondEntry},
    {.id = D::Whole, .kind = StepKind::Nothing, .check = sumRefusal, .refused = backToSecond},
};

TEST(Form, CheckWithoutAQuestionLeadsWhereItsRowSays) {
  // Trace: 5 and 5 are refused at Whole, ringing once at the second field; 6 makes "06", Whole
  // passes, and the form ends Done past its last row.
  MemoryConsole console(keys("5<Enter>5<Enter>6<Enter>"));
  RecordingCalendar calendar;
  Pair pair{console};
  EXPECT_EQ(runForm(console, calendar, pair, kPairForm), FormEnd::Done);
  EXPECT_EQ(console.bells(), 1);
  EXPECT_EQ(pair.second, "06");
  // Up at the first row leads out of the form.
  MemoryConsole up(keys("<Up>"));
  Pair other{up};
  // The first row's up is the default previous, which leads out of the form as Back.
  EXPECT_EQ(runForm(up, calendar, other, kPairForm), FormEnd::Back);

  MemoryConsole told(keys("5<Enter>5<Enter>"));
  Pair same{told};
  EXPECT_THROW(runForm(told, calendar, same, kPairForm), ScriptExhausted);
  // The reason is on the message line while the second field waits for a new answer.
  EXPECT_EQ(told.textAt({25, 1}, 19), "The two must differ");
  EXPECT_EQ(told.cursor(), waitingAt({10, 13}));
}

// ------------------------------------------------------------- a form in a form

enum class O : std::uint8_t { Name, Pair, After };
// Holds an inner pair flow on the same console and calendar, so the Pair step can run kPairForm as
// a form of its own.
struct Outer {
  Outer(MemoryConsole& screen, RecordingCalendar& calendars)
      : console(screen), calendar(calendars) {}
  MemoryConsole& console;
  RecordingCalendar& calendar;
  std::string name = std::string(4, ' ');
  // Built after console in declaration order, so it receives a reference already bound.
  Pair pair{console};
  std::vector<std::string> ran;
};
std::string& outerName(Outer& o) { return o.name; }
// Returns the inner form's end, which the engine reads as the step's key: Done accepts; Back,
// Restart and Exit leave.
FormEnd askPair(Outer& o) { return runForm(o.console, o.calendar, o.pair, kPairForm); }
// Runs only when the inner form ended Done.
Go<O> pairDone(Outer& o, const Key&) {
  o.ran.push_back("pair done");
  return Go<O>::next();
}
void arriveAfter(Outer& o) { o.ran.push_back("after"); }

constexpr Step<Outer, O> kOuterForm[] = {
    {.id = O::Name, .at = {3, 10}, .format = FieldFormat::text(4), .entry = outerName},
    {.id = O::Pair,
     .kind = StepKind::Form,
     .run = askPair,
     .accept = pairDone,
     .upErases = {10, 10}},
    {.id = O::After, .kind = StepKind::Nothing, .arrive = arriveAfter},
};

TEST(Form, AStepMayAskAFormOfItsOwn) {
  struct Case {
    std::string_view script;
    FormEnd end;
    std::vector<std::string> ran;
  };
  // PgUp or Esc inside the pair ends the outer form the same way, and neither pairDone nor
  // arriveAfter runs.
  const Case kCases[] = {
      {"ab<Enter>1<Enter>2<Enter>", FormEnd::Done, {"pair done", "after"}},
      {"ab<Enter>1<Enter><PgUp>", FormEnd::Restart, {}},
      {"ab<Enter>1<Enter><Esc>", FormEnd::Exit, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.script);
    MemoryConsole console(keys(c.script));
    RecordingCalendar calendar;
    Outer outer{console, calendar};
    EXPECT_EQ(runForm(console, calendar, outer, kOuterForm), c.end);
    EXPECT_EQ(outer.ran, c.ran);
    EXPECT_EQ(console.keysLeft(), 0u);
  }
  // Its Back is Up at this step: the row's lines cleared, the name again.
  MemoryConsole console(keys("ab<Enter><Up>"));
  RecordingCalendar calendar;
  Outer outer{console, calendar};
  // The inner form's first row has no row before it, so its Up gives Back, which the outer step
  // treats as its own Up.
  EXPECT_THROW(runForm(console, calendar, outer, kOuterForm), ScriptExhausted);
  EXPECT_EQ(console.lineText(10), std::string(80, ' '));
  EXPECT_EQ(console.cursor(), waitingAt({3, 10}));
}

// ----------------------------------------------------------------- a pick list

enum class P : std::uint8_t { Pick };
// A three-item pick list whose highlight moves with Up and Down and whose Enter picks.
struct Picker {
  explicit Picker(MemoryConsole& screen) : console(screen) {}
  MemoryConsole& console;
  int highlighted = 0;
  std::string picked;
  int arrivals = 0;
};
void arrivePick(Picker& p) { ++p.arrivals; }
// Draws the highlighted index at {1, 1}; the engine calls it after each move.
void showPick(Picker& p) { p.console.put({1, 1}, std::to_string(p.highlighted), Role::Result); }
// Only Enter answers; any other character rings.
bool enterOnly(char c) { return c == kEnterChar; }
// Appends the highlighted index and returns again, so the same question is asked without arriving
// anew.
Go<P> pick(Picker& p, const Key&) {
  p.picked += std::to_string(p.highlighted);
  return Go<P>::again();
}
// The usual keys, with Up as Previous and Down as Next.
constexpr KeyIntents kPickIntents =
    with(with(kUsualIntents, {KeyNumber::Up}, Intent::Previous), {KeyNumber::Down}, Intent::Next);
constexpr Step<Picker, P> kPickForm[] = {
    {.id = P::Pick,
     .kind = StepKind::Key,
     .answers = enterOnly,
     .choice = &Picker::highlighted,
     .choices = 3,
     .moved = showPick,
     .keys = &kPickIntents,
     .arrive = arrivePick,
     .accept = pick},
};

TEST(Form, PickListMovesRoundItsItems) {
  // Trace from 0: Down to 1, Enter picks 1; Up to 0, Up wraps to 2, Enter picks 2; Down wraps to
  // 0, then 1, then 2, Enter picks 2; Esc leaves as Exit.
  MemoryConsole console(keys("<Down><Enter><Up><Up><Enter><Down><Down><Down><Enter><Esc>"));
  RecordingCalendar calendar;
  Picker picker{console};
  EXPECT_EQ(runForm(console, calendar, picker, kPickForm), FormEnd::Exit);
  EXPECT_EQ(picker.picked, "122");
  EXPECT_EQ(picker.arrivals, 1);  // Go::again asks again without arriving anew
  EXPECT_EQ(console.textAt({1, 1}, 1), "2");
  // The step names no cursor, so it stays hidden.
  EXPECT_TRUE(console.cursor().isHidden());
  EXPECT_EQ(console.bells(), 0);

  // Where a step has no pick list, the two keys only ring.
  MemoryConsole plain(keys("<Down><Esc>"));
  Order order{plain};
  // This count field names no choice, so Down, read as Next, only rings once before Esc.
  constexpr Step<Order, Q> kCountOnly[] = {{.id = Q::Count,
                                            .at = {5, 10},
                                            .format = FieldFormat::digits(2, 0),
                                            .entry = countEntry,
                                            .keys = &kPickIntents}};
  EXPECT_EQ(runForm(plain, calendar, order, kCountOnly), FormEnd::Exit);
  EXPECT_EQ(plain.bells(), 1);
}

// Pages: as many as the flow says, turned both ways, never round; Esc leaves them.
struct Pages {
  explicit Pages(MemoryConsole& screen) : console(screen) {}
  MemoryConsole& console;
  // Reported through pageCount at each move instead of a fixed choices.
  int count = 3;
  int page = 0;
  std::string shown;  // every page drawn, in order
};
int pageCount(const Pages& p) { return p.count; }
// Called by ask, so every attempt, a refused move included, appends the page shown.
void showPage(Pages& p) { p.shown += std::to_string(p.page); }
// No answers, so any character rings; with wrapsRound false a move before page 0 or past page 2
// rings; its up ends the form as Done.
constexpr Step<Pages, P> kPagesForm[] = {
    {.id = P::Pick,
     .kind = StepKind::Key,
     .choice = &Pages::page,
     .choicesOf = pageCount,
     .wrapsRound = false,
     .keys = &kPagingIntents,
     .ask = showPage,
     .up = Go<P>::ending(FormEnd::Done)},
};

TEST(Form, PagesTurnBothWaysAndStopAtTheirEnds) {
  // Trace: 0 drawn; PgUp at 0 rings, 0 again; PgDn 1, PgDn 2; PgDn at the last rings, 2 again;
  // PgUp 1; Up and Down ring, 1 twice more; Esc leaves with Done.
  MemoryConsole console(keys("<PgUp><PgDn><PgDn><PgDn><PgUp><Up><Down><Esc>"));
  RecordingCalendar calendar;
  Pages pages{console};
  EXPECT_EQ(runForm(console, calendar, pages, kPagesForm), FormEnd::Done);
  // A ring at either end (and at Up and Down) draws the same page again.
  EXPECT_EQ(pages.shown, "00122111");
  EXPECT_EQ(console.bells(), 4);
}

// ---------------------------------------------------------- repeated rows

// Lump sums: after which payment, and how much, one pair a line from line 10,
// until a blank payment number ends the list; then a note.
enum class L : std::uint8_t { Title, After, Amount, Note };
// Up to three pairs of a payment number and an amount; row is the entry the engine is asking.
struct Lumps {
  MemoryConsole& console;
  std::string title = std::string(4, ' ');
  std::array<std::string, 3> after{"0000", "0000", "0000"};
  std::array<std::string, 3> amount{"00000", "00000", "00000"};
  // Written by the engine before each entry; the entry functions index the arrays with it.
  int row = 0;
  // Set only when a blank payment number leaves the list; stays 0 when all three entries are
  // filled.
  int entries = 0;  // how many pairs the list ended with
};
std::string& titleEntry(Lumps& l) { return l.title; }
std::string& afterEntry(Lumps& l) { return l.after[static_cast<std::size_t>(l.row)]; }
std::string& amountEntry(Lumps& l) { return l.amount[static_cast<std::size_t>(l.row)]; }
Go<L> blankEndsTheList(Lumps& l, const Key&) {
  // A payment number of "0000" ends the list: at entry 2, entries becomes 2 and Go::pastList goes
  // to the note.
  if (afterEntry(l) != "0000") return Go<L>::next();
  l.entries = l.row;
  return Go<L>::pastList();
}
Refusal amountRefusal(const Lumps& l) {
  // An amount of all zeros is refused and the same entry is asked again.
  if (l.amount[static_cast<std::size_t>(l.row)] == "00000") return "An amount is needed";
  return std::nullopt;
}
bool anyKey(char) { return true; }

// After and Amount make one entry, three entries at most, each one line below the last; the note
// follows the list.
constexpr Step<Lumps, L> kLumpForm[] = {
    {.id = L::Title, .at = {3, 10}, .format = FieldFormat::text(4), .entry = titleEntry},
    {.id = L::After,
     .at = {10, 10},
     .format = FieldFormat::digits(4, 0),
     .entry = afterEntry,
     .accept = blankEndsTheList,
     .list = {.steps = 2, .entries = 3, .lineStep = 1, .index = &Lumps::row}},
    {.id = L::Amount,
     .at = {10, 20},
     .format = FieldFormat::digits(5, 0),
     .entry = amountEntry,
     .check = amountRefusal},
    {.id = L::Note, .kind = StepKind::Key, .cursor = {19, 0}, .answers = anyKey},
};

struct LumpRun {
  explicit LumpRun(std::string_view script) : console(keys(script)) {}
  FormEnd run() { return runForm(console, calendar, lumps, kLumpForm); }
  MemoryConsole console;
  RecordingCalendar calendar;
  Lumps lumps{console};
};

TEST(Form, ListAsksItsRowsForEachEntryOneLineLower) {
  LumpRun r("ab<Enter>12<Enter>500<Enter>24<Enter>700<Enter><Enter>x");
  EXPECT_EQ(r.run(), FormEnd::Done);
  EXPECT_EQ(r.lumps.entries, 2);
  EXPECT_EQ(r.lumps.after, (std::array<std::string, 3>{"0012", "0024", "0000"}));
  EXPECT_EQ(r.lumps.amount, (std::array<std::string, 3>{"00500", "00700", "00000"}));
  EXPECT_EQ(r.console.textAt({10, 10}, 4), "0012");
  EXPECT_EQ(r.console.textAt({11, 20}, 5), "00700");
  EXPECT_EQ(r.console.textAt({12, 10}, 4), "    ");  // the blank that ended it

  // Every entry filled: the row after the list follows the last.
  LumpRun full("ab<Enter>1<Enter>1<Enter>2<Enter>2<Enter>3<Enter>3<Enter>x");
  // With all three entries filled, the engine leaves after the third amount because entry 2 plus 1
  // reaches entries.
  EXPECT_EQ(full.run(), FormEnd::Done);
  EXPECT_EQ(full.lumps.amount[2], "00003");
  EXPECT_EQ(full.console.bells(), 0);
}

TEST(Form, UpWalksBackThroughTheEntriesOfAList) {
  struct Case {
    std::string_view ups;
    Pos waitingAt;
  };
  // From the note, Up goes to the step that left the list, at entry 2; from an entry's first step,
  // to the amount of the entry before; within an entry, to the step before; from entry 0's first
  // step, out to the title.
  constexpr Case kCases[] = {
      {"<Up>", {12, 10}},                     // from the note: the blank that ended the list
      {"<Up><Up>", {11, 20}},                 // the amount of the entry before
      {"<Up><Up><Up>", {11, 10}},             // its payment number
      {"<Up><Up><Up><Up>", {10, 20}},         // the first entry
      {"<Up><Up><Up><Up><Up><Up>", {3, 10}},  // before the list
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.ups);
    LumpRun r("ab<Enter>12<Enter>500<Enter>24<Enter>700<Enter><Enter>" + std::string(c.ups));
    EXPECT_THROW(r.run(), ScriptExhausted);
    EXPECT_EQ(r.console.cursor(), waitingAt(c.waitingAt));
  }
  // Coming into the list again from the row before starts at its first entry.
  LumpRun again("ab<Enter>12<Enter>500<Enter>24<Enter><Up><Up><Up><Up><Enter>");
  EXPECT_THROW(again.run(), ScriptExhausted);
  EXPECT_EQ(again.console.cursor(), waitingAt({10, 10}));
  EXPECT_EQ(again.lumps.row, 0);
}

// A form that jumps over its list (as answers filled in before it may) and
// names the entry Up should come back to.
Go<L> overTheList(Lumps& l, const Key&) {
  // Names entry 1 before jumping over the list to the note.
  l.row = 1;
  return Go<L>::to(L::Note);
}

TEST(Form, UpIntoAListTheFormJumpedOverComesToTheEntryTheFlowNames) {
  // The title jumps over the list; the list rows and the note are those of kLumpForm.
  constexpr Step<Lumps, L> kJumping[] = {
      {.id = L::Title,
       .at = {3, 10},
       .format = FieldFormat::text(4),
       .entry = titleEntry,
       .accept = overTheList},
      kLumpForm[1],
      kLumpForm[2],
      kLumpForm[3],
  };
  MemoryConsole console(keys("ab<Enter><Up>"));
  RecordingCalendar calendar;
  Lumps lumps{console};
  EXPECT_THROW(runForm(console, calendar, lumps, kJumping), ScriptExhausted);
  EXPECT_EQ(console.cursor(), waitingAt({11, 10}));
  EXPECT_EQ(lumps.row, 1);
}

TEST(Form, ARefusalInAListAsksTheSameEntryAgain) {
  // Entry 1's amount is left at "00000" and refused.
  LumpRun r("ab<Enter>12<Enter>500<Enter>24<Enter><Enter>");
  EXPECT_THROW(r.run(), ScriptExhausted);
  EXPECT_EQ(r.console.bells(), 1);
  EXPECT_EQ(r.console.textAt({25, 1}, 19), "An amount is needed");
  // Asked again at entry 1, one line below entry 0's amount.
  EXPECT_EQ(r.console.cursor(), waitingAt({11, 20}));
}

// --------------------------------------------------------------- faulty tables

TEST(Form, AFaultyTableIsAnErrorNotAQuestion) {
  // Two keys, neither read, because the faulty table is rejected first.
  MemoryConsole console(keys("5<Enter>"));
  RecordingCalendar calendar;
  Pair pair{console};
  constexpr Step<Pair, D> kNoWayBack[] = {
      {.id = D::Whole, .kind = StepKind::Nothing, .check = sumRefusal}};
  // Rejected when the run is built: a Nothing step with a check but no refused.
  EXPECT_THROW(runForm(console, calendar, pair, kNoWayBack), std::logic_error);
  // Valid when built; Up then names D::Whole, which no row has, and the search for it faults.
  constexpr Step<Pair, D> kNoSuchRow[] = {{.id = D::First,
                                           .at = {10, 10},
                                           .format = FieldFormat::digits(2, 0),
                                           .entry = firstEntry,
                                           .up = Go<D>::to(D::Whole)}};
  MemoryConsole up(keys("<Up>"));
  EXPECT_THROW(runForm(up, calendar, pair, kNoSuchRow), std::logic_error);
  EXPECT_EQ(console.keysLeft(), 2u);  // no question was asked
}

}  // namespace
}  // namespace ui
