#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/calendar_runner.hpp"
#include "ui/console.hpp"
#include "ui/field_entry.hpp"
#include "ui/form.hpp"
#include "ui/key_intents.hpp"

namespace ui {

// How a question ended, as far as the flow is concerned: its intent is one of
// Accept, Back, Restart or Exit (the calendar and the refused keys never leave
// a question), and the key that ended it (Down and Enter both accept, but a
// flow may treat them apart).
struct Answer {
  Intent intent = Intent::Accept;
  Key key;
};

// One question of a flow: a field, where it stands, and what its keys mean.
// Every question of every program is asked through askQuestion, so what a key
// does at a question is decided by its key table and acted on in one place.
//
// Example:
//   const Question years{.at = {7, 70}, .format = FieldFormat::digits(2, 0)};
//   Answer a = askQuestion(console, calendar, years, state.years, [&] {
//     return finance::yearsRefusal(wholeNumber(state.years));
//   });
struct Question {
  Pos at;              // the field's first column
  FieldFormat format;  // its shape and how it is shown
  const KeyIntents* intents = &kUsualIntents;
};

// Does what an intent that stays at the question means: F2 runs the calendar,
// a refused key sounds the bell. Returns true when the intent is one of those
// (the question is asked again), false when the flow must act on it.
bool actOnTheSpot(Console& console, CalendarRunner& calendar, Intent intent);

// Enters the field until its key means Accept with an answer `check` lets
// through, or Back, Restart or Exit. An answer `check` refuses sounds the bell
// and its reason stands on the message line until the next key. `before`, when given, runs before
// every attempt: the first, and each after the calendar, a refused key or a refused answer (a
// question that starts again from zero, or draws its line again).
Answer askQuestion(Console& console, CalendarRunner& calendar, const Question& question,
                   std::string& content, const std::function<Refusal()>& check = {},
                   const std::function<void()>& before = {});

// A single-key prompt: no field, the cursor waiting at `cursor`. A key of the
// function key table means what `intents` says; a character key (Enter
// included, as '\r') is an answer when `answers` takes it and the bell
// otherwise. An extended key outside the table is one key press in two reads,
// both taken, so its scan code never answers the prompt (Insert reads 'R').
// `before` runs before every attempt, as for askQuestion.
Answer askKey(Console& console, CalendarRunner& calendar, CursorPos cursor,
              const KeyIntents& intents, const std::function<bool(char)>& answers,
              const std::function<void()>& before = {});

}  // namespace ui
