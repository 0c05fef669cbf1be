/*
 * Asks one question or one single-key prompt as a loop. The calendar and refused keys are handled
 * on the spot, and only intents the flow must act on are returned. askQuestion enters the field
 * and maps the ending key to an intent; on Accept it runs check, and a refusal is kept and shown
 * on the next pass, after before has drawn. askKey reads a single key itself and decides character
 * keys with answers.
 */
#include "ui/question.hpp"

#include <utility>

namespace ui {

bool actOnTheSpot(Console& console, CalendarRunner& calendar, Intent intent) {
  switch (intent) {
    case Intent::Calendar:
      calendar.run(console);
      return true;
    case Intent::Refuse:
      console.bell();
      return true;
    case Intent::Accept:
    case Intent::Back:
    case Intent::Restart:
    case Intent::Exit:
    case Intent::Previous:
    case Intent::Next:
      // These intents fall through to return false, handing them back to the caller.
      break;
  }
  return false;
}

Answer askQuestion(Console& console, CalendarRunner& calendar, const Question& question,
                   std::string& content, const std::function<Refusal()>& check,
                   const std::function<void()>& before) {
  // A refusal is told after `before` has drawn what the question needs, so
  // nothing it draws covers the message.
  Refusal told;
  for (;;) {
    if (before) before();
    // std::exchange empties told, so each refusal is shown exactly once.
    if (told) refuseAnswer(console, *std::exchange(told, std::nullopt));
    const KeyNumber key =
        enterField(console, question.at, question.format, content, *question.intents);
    const Intent intent = intentOf(*question.intents, key);
    if (actOnTheSpot(console, calendar, intent)) continue;
    // The character is always kEnterChar, and the number is the key that ended the field, so a
    // flow can tell Down from Enter.
    const Answer answer{.intent = intent, .key = Key{kEnterChar, key}};
    // Back, Restart, Exit, Previous and Next are returned without calling check.
    if (intent != Intent::Accept || !check) return answer;
    if (const Refusal refusal = check()) {
      told = refusal;
      continue;
    }
    return answer;
  }
}

Answer askKey(Console& console, CalendarRunner& calendar, CursorPos cursor,
              const KeyIntents& intents, const std::function<bool(char)>& answers,
              const std::function<void()>& before) {
  for (;;) {
    if (before) before();
    console.setCursor(cursor);
    const Key key = console.readKey();
    Intent intent = intentOf(intents, key.number);
    if (key.number == KeyNumber::None) {
      // The scan code after an extended lead is read and discarded, so it can never count as an
      // answer; the pair then becomes Refuse and rings the bell.
      if (key.ch == kExtendedLead) console.readKey();
      intent = key.ch != kExtendedLead && answers(key.ch) ? Intent::Accept : Intent::Refuse;
    }
    if (actOnTheSpot(console, calendar, intent)) continue;
    return {.intent = intent, .key = key};
  }
}

}  // namespace ui
