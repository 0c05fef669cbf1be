#pragma once
// The question engine: every screen flow of the programs is a const table of
// steps run by runForm. A step says where its question is, what its keys mean,
// how its answer is checked, what accepting it computes, which lines Up erases
// and where Up goes; the engine alone acts on the keys that leave a question
// (Up, PgUp, Esc), on Enter and the other accepting keys, on F2 and on the
// bell keys. A flow adds a question by adding a row, never a case.
//
// Instead of one function per screen with its own loop and its own "how it
// ended" type, a flow is data the engine walks, so a mend to the way a
// question ends is made once for every program.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ui/calendar_runner.hpp"
#include "ui/console.hpp"
#include "ui/field_entry.hpp"
#include "ui/key_intents.hpp"
#include "ui/screen_block.hpp"

namespace ui {

// Why an answer is refused, in plain words with the limit in figures
// ("5.000 % to 30.000 %"); nothing when it is accepted.
using Refusal = std::optional<std::string>;

// Refuses an answer: the bell, and the reason on the message line until the next key.
void refuseAnswer(Console& console, const std::string& reason);

// Lines first..last, each cleared with 80 blanks. Empty (nothing cleared) when last < first.
//   LineRange{19, 20}   // the two print set-up lines
struct LineRange {
  int first = 0;
  int last = -1;
};

// Clears every line of the range.
void clearLines(Console& console, LineRange lines);

// How a form ended; what a step that runs a form of its own hears back.
enum class FormEnd : std::uint8_t {
  Done,     // past its last step, or a step ended it so
  Back,     // Up where the form's first question leads out of it: the question before the form
  Restart,  // PgUp, or a step that ends in a new calculation: a blank form
  Exit,     // Esc, or a step that ends the program
};

// Where a form goes from a step: returned by a step's accept and refused
// functions, and written in a row as where Up goes.
//   Go<Ask>::next()                    the following row
//   Go<Ask>::previous()                the row before (out of the form, as Back, at the first)
//   Go<Ask>::to(Ask::Period)           that row, arriving anew
//   Go<Ask>::again()                   the same question again, as after the bell
//   Go<Ask>::pastList()                out of the list the step is in (a blank entry ends it)
//   Go<Ask>::ending(FormEnd::Restart)  the form ends so
template <class Id>
struct Go {
  enum class Kind : std::uint8_t { Next, Previous, Step, Again, PastList, End };
  Kind kind = Kind::Next;
  Id step{};                    // Step: the row's id
  FormEnd end = FormEnd::Done;  // End: how the form ends

  static constexpr Go next() { return Go{}; }
  static constexpr Go previous() { return Go{.kind = Kind::Previous}; }
  static constexpr Go to(Id id) { return Go{.kind = Kind::Step, .step = id}; }
  static constexpr Go again() { return Go{.kind = Kind::Again}; }
  static constexpr Go pastList() { return Go{.kind = Kind::PastList}; }
  static constexpr Go ending(FormEnd how) { return Go{.kind = Kind::End, .end = how}; }
};

// What a step asks.
enum class StepKind : std::uint8_t {
  Field,    // a field entered at `at` (see enterField for the keys inside it)
  Key,      // one key, not echoed, the cursor waiting at `cursor`
  Nothing,  // no question: `check` and `accept` run at once (a calculation, a whole-date check)
  Form,     // `run` asks questions of its own, usually another form, and says how they ended
};

// Repeated rows: the first step of a list names how many steps after it
// (itself included) make one entry, and the engine asks them for entry 0,
// then again for entry 1, and so on, each entry `lineStep` lines lower. The
// entry being asked is written into `Flow::*index`, so the hooks know which
// one it is. After the last step of an entry comes the next entry, or the row
// after the list once there are `entries`; a step's accept may leave the list
// earlier with Go::pastList() (a blank first field, say). Up at the first step
// of an entry goes to the last step of the one before; Up from the row after
// the list comes back to the step that left it (to its first step, at the
// entry `index` names, when the form went past the list with Go::to).
//   .list = {.steps = 2, .entries = 10, .lineStep = 1, .index = &PlanFlow::lumpRow}
template <class Flow>
struct ListRows {
  int steps = 0;               // the steps of one entry, this one first; 0: no list starts here
  int entries = 0;             // how many entries at most
  int lineStep = 0;            // lines between one entry and the next
  int Flow::*index = nullptr;  // where the engine writes the entry being asked, from 0
};

// One row of a form. `Flow` is whatever the hooks work on (the console, the
// program's state, its profile); `Id` names the rows, so Up and Go::to name
// them and a typo does not compile. Every hook is a plain function, so a form
// is a const table that reads like the description of the questions.
//
// Example (the years of a calculator: a 2-digit field, Up goes to the rate):
//   {.id = CalculatorStep::Years,
//    .at = {7, 70},
//    .format = FieldFormat::digits(2, 0),
//    .entry = entry<&CalculatorState::years>,
//    .check = yearsRefusal,
//    .up = Go<CalculatorStep>::to(CalculatorStep::Rate)}
template <class Flow, class Id>
struct Step {
  Id id{};  // the row's name
  StepKind kind = StepKind::Field;

  // --- Field: where the answer is keyed, its shape, and the text it edits ---
  Pos at{0, 0};
  FieldFormat format{};
  std::string& (*entry)(Flow&) = nullptr;

  // --- Key: where the cursor waits and which characters answer ---
  CursorPos cursor = CursorPos::hidden();
  bool (*answers)(char) = nullptr;  // Enter arrives as '\r'; nullptr: no character answers
  // A pick list: Intent::Previous and Intent::Next move `Flow::*choice`
  // round `choices` items, `moved` draws the change, and the question is
  // asked again. A list only the flow knows the length of (the pages of a
  // schedule) names `choicesOf` instead; one that must not wrap round says
  // so, and a move past its first or last item is the bell.
  int Flow::*choice = nullptr;
  int choices = 0;
  int (*choicesOf)(const Flow&) = nullptr;
  bool wrapsRound = true;
  void (*moved)(Flow&) = nullptr;

  // --- Form: the questions the step asks through something of its own ---
  FormEnd (*run)(Flow&) = nullptr;

  // --- What the keys mean and what the step does ---
  const KeyIntents* keys = &kUsualIntents;
  void (*arrive)(Flow&) = nullptr;  // each time the form comes to the step (not when asked again)
  LineRange clears{};               // cleared before every attempt, before `ask`
  void (*ask)(Flow&) = nullptr;     // before every attempt: draw the question, start it afresh
  Refusal (*check)(const Flow&) = nullptr;  // an accepted answer's check; a refusal says why
  // Where a refused answer leads; nullptr: the same question again. A step
  // without a question (Nothing) must name it.
  Go<Id> (*refused)(const Flow&) = nullptr;
  // What accepting computes and where the form goes next (the key says
  // which accepting key it was); nullptr: the next row.
  Go<Id> (*accept)(Flow&, const Key&) = nullptr;
  LineRange upErases{};            // cleared when Up leaves the step
  Go<Id> up = Go<Id>::previous();  // where Up goes

  ListRows<Flow> list{};  // the first step of repeated rows
};

// Runs a form from its first row until it ends. Returns how it ended: Done
// past its last row (or when a step says so), Back when Up leads out of it,
// Restart for PgUp, Exit for Esc.
//
// What the engine does at each step, in order: `arrive` when it comes to the
// step; then, for each attempt, `clears`, `ask`, the refusal of the last
// attempt (bell and reason, after `ask` has drawn so nothing covers it), and
// the question. The key that ends it means what the step's key table says:
//   Calendar  the calendar runs, then the same question again
//   Refuse    the bell, then the same question again
//   Previous, Next  the pick list moves and `moved` runs (the bell where there is
//                   no list), then the same question again
//   Back      `upErases` cleared, then where `up` goes
//   Restart, Exit   the form ends so
//   Accept    `check`; a refusal leads where `refused` says, else `accept` decides
// A Form step's own end counts as its leaving key (Back, Restart, Exit) or
// its accepting one (Done).
//
// Example:
//   CalculatorFlow flow{.console = console, .state = state, ...};
//   const FormEnd end = runForm(console, services.calendar, flow, kMortgageForm);
template <class Flow, class Id>
FormEnd runForm(Console& console, CalendarRunner& calendar, Flow& flow,
                std::span<const Step<Flow, Id>> steps);

template <class Flow, class Id, std::size_t N>
FormEnd runForm(Console& console, CalendarRunner& calendar, Flow& flow,
                const Step<Flow, Id> (&steps)[N]) {
  return runForm(console, calendar, flow, std::span<const Step<Flow, Id>>(steps));
}

// ------------------------------------------------------------------ the engine

namespace form_detail {

inline constexpr std::size_t kNone = static_cast<std::size_t>(-1);

template <class Flow, class Id>
class FormRun {
 public:
  FormRun(Console& console, CalendarRunner& calendar, Flow& flow,
          std::span<const Step<Flow, Id>> steps)
      : console_(console),
        calendar_(calendar),
        flow_(flow),
        steps_(steps),
        listOf_(steps.size(), kNone),
        leftFrom_(steps.size(), kNone) {
    for (std::size_t i = 0; i < steps_.size(); ++i) {
      const Step<Flow, Id>& s = steps_[i];
      if (s.kind == StepKind::Field && s.entry == nullptr) fault("a field step without its entry");
      if (s.kind == StepKind::Form && s.run == nullptr) fault("a form step without its run");
      if (s.kind == StepKind::Nothing && s.check != nullptr && s.refused == nullptr) {
        fault("a step without a question must say where its refusal leads");
      }
      if (s.list.steps <= 0) continue;
      const auto count = static_cast<std::size_t>(s.list.steps);
      if (s.list.index == nullptr || s.list.entries <= 0 || i + count > steps_.size()) {
        fault("a list needs an index, entries and its steps");
      }
      for (std::size_t k = i; k < i + count; ++k) {
        if (listOf_[k] != kNone) fault("lists do not nest");
        listOf_[k] = i;
      }
    }
  }

  FormEnd run() {
    std::size_t i = 0;
    bool arriving = true;
    enterList(0);
    while (i < steps_.size()) {
      const Go<Id> go = visit(i, arriving);
      arriving = true;
      switch (go.kind) {
        case Go<Id>::Kind::Next:
          i = next(i);
          break;
        case Go<Id>::Kind::Previous:
          if (!previous(i)) return end(FormEnd::Back);
          break;
        case Go<Id>::Kind::Step:
          i = find(go.step);
          break;
        case Go<Id>::Kind::Again:
          arriving = false;
          break;
        case Go<Id>::Kind::PastList:
          i = pastList(i);
          break;
        case Go<Id>::Kind::End:
          return end(go.end);
      }
    }
    return end(FormEnd::Done);
  }

 private:
  [[noreturn]] static void fault(const char* what) {
    throw std::logic_error(std::string("form table: ") + what);
  }

  // One visit of step i: attempts until a key or an answer leads elsewhere.
  Go<Id> visit(std::size_t i, bool arriving) {
    const Step<Flow, Id>& s = steps_[i];
    if (arriving && s.arrive != nullptr) s.arrive(flow_);
    for (;;) {
      clearLines(console_, s.clears);
      if (s.ask != nullptr) s.ask(flow_);
      tellRefusal();
      Key key;
      Intent intent = Intent::Accept;
      switch (s.kind) {
        case StepKind::Field: {
          const KeyNumber number =
              enterField(console_, shifted(i, s.at), s.format, s.entry(flow_), *s.keys);
          key = Key{kEnterChar, number};
          intent = intentOf(*s.keys, number);
          break;
        }
        case StepKind::Key:
          key = readAnswerKey(i, s, intent);
          break;
        case StepKind::Form:
          intent = intentOfEnd(s.run(flow_));
          break;
        case StepKind::Nothing:
          break;
      }
      switch (intent) {
        case Intent::Calendar:
          calendar_.run(console_);
          continue;
        case Intent::Refuse:
          console_.bell();
          continue;
        case Intent::Previous:
        case Intent::Next:
          movePick(s, intent);
          continue;
        case Intent::Back:
          clearLines(console_, s.upErases);
          return s.up;
        case Intent::Restart:
          return Go<Id>::ending(FormEnd::Restart);
        case Intent::Exit:
          return Go<Id>::ending(FormEnd::Exit);
        case Intent::Accept:
          break;
      }
      if (s.check != nullptr) {
        if (Refusal refusal = s.check(flow_)) {
          told_ = std::move(refusal);
          if (s.refused == nullptr) continue;
          return s.refused(flow_);
        }
      }
      return s.accept != nullptr ? s.accept(flow_, key) : Go<Id>::next();
    }
  }

  // A single key: a key of the function key table means what the table says;
  // a character is an answer when the step takes it, else the bell. An
  // extended key outside the table is one key press in two reads, both taken,
  // so its scan code never answers (Insert reads 'R').
  Key readAnswerKey(std::size_t i, const Step<Flow, Id>& s, Intent& intent) {
    CursorPos cursor = s.cursor;
    if (!cursor.isHidden()) cursor.row += shift(i);
    console_.setCursor(cursor);
    const Key key = console_.readKey();
    intent = intentOf(*s.keys, key.number);
    if (key.number == KeyNumber::None) {
      if (key.ch == kExtendedLead) console_.readKey();
      const bool answers = key.ch != kExtendedLead && s.answers != nullptr && s.answers(key.ch);
      intent = answers ? Intent::Accept : Intent::Refuse;
    }
    return key;
  }

  static Intent intentOfEnd(FormEnd end) {
    switch (end) {
      case FormEnd::Back:
        return Intent::Back;
      case FormEnd::Restart:
        return Intent::Restart;
      case FormEnd::Exit:
        return Intent::Exit;
      case FormEnd::Done:
        break;
    }
    return Intent::Accept;
  }

  void movePick(const Step<Flow, Id>& s, Intent intent) {
    const int count = s.choicesOf != nullptr ? s.choicesOf(flow_) : s.choices;
    if (s.choice == nullptr || count <= 0) {
      console_.bell();
      return;
    }
    int& at = flow_.*s.choice;
    int to = at + (intent == Intent::Next ? 1 : -1);
    if (to < 0 || to >= count) {
      if (!s.wrapsRound) {
        console_.bell();
        return;
      }
      to = (to + count) % count;
    }
    at = to;
    if (s.moved != nullptr) s.moved(flow_);
  }

  void tellRefusal() {
    if (told_) refuseAnswer(console_, *std::exchange(told_, std::nullopt));
  }

  FormEnd end(FormEnd how) {
    tellRefusal();
    return how;
  }

  // --- Lists ---

  bool startsList(std::size_t i) const { return i < steps_.size() && listOf_[i] == i; }
  int& entryOf(std::size_t start) { return flow_.*(steps_[start].list.index); }
  std::size_t afterList(std::size_t start) const {
    return start + static_cast<std::size_t>(steps_[start].list.steps);
  }
  // Lines a step of a list stands below its row: its entry times the list's step.
  int shift(std::size_t i) {
    const std::size_t start = listOf_[i];
    if (start == kNone) return 0;
    return entryOf(start) * steps_[start].list.lineStep;
  }
  Pos shifted(std::size_t i, Pos at) { return {at.line + shift(i), at.column}; }

  // Coming into a list from the row before it starts at its first entry.
  void enterList(std::size_t i) {
    if (startsList(i)) entryOf(i) = 0;
  }

  std::size_t next(std::size_t i) {
    const std::size_t start = listOf_[i];
    if (start != kNone && i + 1 == afterList(start)) {
      if (entryOf(start) + 1 < steps_[start].list.entries) {
        ++entryOf(start);
        return start;
      }
      return leave(start, i);
    }
    enterList(i + 1);
    return i + 1;
  }

  std::size_t pastList(std::size_t i) {
    const std::size_t start = listOf_[i];
    if (start == kNone) fault("Go::pastList() from a step outside a list");
    return leave(start, i);
  }

  std::size_t leave(std::size_t start, std::size_t from) {
    leftFrom_[start] = from;
    const std::size_t after = afterList(start);
    enterList(after);
    return after;
  }

  // Moves i to the step before it; false when there is none (Up leads out of the form).
  bool previous(std::size_t& i) {
    const std::size_t start = listOf_[i];
    if (start == i && entryOf(start) > 0) {
      --entryOf(start);
      i = afterList(start) - 1;
      return true;
    }
    if (i == 0) return false;
    const std::size_t before = listOf_[i - 1];
    if (before != kNone && before != start) {
      // Back where the list was left; a list the form went past without
      // asking (a Go::to over it) is entered at its first step, at the entry
      // the flow names.
      i = leftFrom_[before] != kNone ? leftFrom_[before] : before;
      return true;
    }
    --i;
    return true;
  }

  std::size_t find(Id id) const {
    for (std::size_t i = 0; i < steps_.size(); ++i) {
      if (steps_[i].id == id) return i;
    }
    fault("Go::to() names no row of the form");
  }

  Console& console_;
  CalendarRunner& calendar_;
  Flow& flow_;
  std::span<const Step<Flow, Id>> steps_;
  std::vector<std::size_t> listOf_;    // the first step of the list each step is in
  std::vector<std::size_t> leftFrom_;  // per list: the step that left it last
  Refusal told_;                       // told at the next attempt, after its `ask`
};

}  // namespace form_detail

template <class Flow, class Id>
FormEnd runForm(Console& console, CalendarRunner& calendar, Flow& flow,
                std::span<const Step<Flow, Id>> steps) {
  return form_detail::FormRun<Flow, Id>(console, calendar, flow, steps).run();
}

}  // namespace ui
