#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "ui/console.hpp"

namespace ui {

// What a flow does with the key that ended an entry.
enum class Intent : std::uint8_t {
  Accept,    // check the answer and go on (Enter, Down)
  Back,      // the previous question (Up)
  Restart,   // a new cycle with a blank form (PgUp)
  Exit,      // end the program (Esc)
  Calendar,  // run the calendar, then the same entry again (F2)
  Refuse,    // the bell, then the same entry again
  Previous,  // a pick list: the item above (Up on the main menu)
  Next,      // a pick list: the item below (Down on the main menu)
};

// The meaning of every KeyNumber, indexed by the number. Each step of a form
// names its table (ui/form.hpp) and the form engine acts on the intent.
//   intentOf(kUsualIntents, KeyNumber::PgUp) == Intent::Restart
using KeyIntents = std::array<Intent, kKeyNumberCount>;

constexpr Intent intentOf(const KeyIntents& intents, KeyNumber key) {
  return intents[static_cast<std::size_t>(key)];
}

// The same table with some keys given another meaning.
//   constexpr KeyIntents kPaymentIntents = with(kUsualIntents, {KeyNumber::Down}, Intent::Refuse);
constexpr KeyIntents with(KeyIntents intents, std::initializer_list<KeyNumber> changed,
                          Intent intent) {
  for (KeyNumber key : changed) intents[static_cast<std::size_t>(key)] = intent;
  return intents;
}

// The same table where every key that would only sound the bell is taken as
// an answer instead, as some questions want.
constexpr KeyIntents acceptingBellKeys(KeyIntents intents) {
  for (Intent& intent : intents) {
    if (intent == Intent::Refuse) intent = Intent::Accept;
  }
  return intents;
}

// The pattern all four programs share: Enter and Down accept, Up goes back,
// PgUp restarts, Esc ends, F2 runs the calendar, every other table key
// (F1, F3..F10, Shift-F1, Shift-F2, Home, End, PgDn) sounds the bell.
inline constexpr KeyIntents kUsualIntents = [] {
  KeyIntents t{};
  t.fill(Intent::Refuse);
  t[static_cast<std::size_t>(KeyNumber::None)] = Intent::Accept;
  t[static_cast<std::size_t>(KeyNumber::Down)] = Intent::Accept;
  t[static_cast<std::size_t>(KeyNumber::Up)] = Intent::Back;
  t[static_cast<std::size_t>(KeyNumber::PgUp)] = Intent::Restart;
  t[static_cast<std::size_t>(KeyNumber::Esc)] = Intent::Exit;
  t[static_cast<std::size_t>(KeyNumber::F2)] = Intent::Calendar;
  return t;
}();

// Entries where Down is refused with the bell (the payment and the balance
// count of the calculators).
inline constexpr KeyIntents kDownRefusedIntents =
    with(kUsualIntents, {KeyNumber::Down}, Intent::Refuse);

// Entries where the bell keys end the entry like Enter (the differences of
// the comparison programs).
inline constexpr KeyIntents kBellKeysAcceptedIntents = acceptingBellKeys(kUsualIntents);

// Pages that turn both ways (a schedule shown on the screen): Enter and
// PgDn the next page, PgUp the page before, Esc leaves the pages for the
// screen they were opened from, F2 the calendar; Up, Down and the other keys
// of the table ring.
inline constexpr KeyIntents kPagingIntents = [] {
  KeyIntents t = with(kUsualIntents, {KeyNumber::Up, KeyNumber::Down}, Intent::Refuse);
  t[static_cast<std::size_t>(KeyNumber::PgDn)] = Intent::Next;
  t[static_cast<std::size_t>(KeyNumber::PgUp)] = Intent::Previous;
  t[static_cast<std::size_t>(KeyNumber::Esc)] = Intent::Back;
  return t;
}();

}  // namespace ui
