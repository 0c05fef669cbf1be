#pragma once

// Letter case of ASCII text: program names, key names, the answer letters of
// the screens. Only A-Z and a-z change; every other byte (UTF-8 included)
// stays as it is, whatever the locale.

#include <string>
#include <string_view>

namespace text {

//   upperCase('p') == 'P'; upperCase('7') == '7'
constexpr char upperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char lowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

//   lowerCase("NESTCALC") == "nestcalc"
inline std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = lowerCase(c);
  return lower;
}

// The letter a one-letter answer field holds, in upper case; a blank for an
// empty one.
//   answerLetter("p") == 'P'; answerLetter("") == ' '
constexpr char answerLetter(std::string_view answer) {
  return upperCase(answer.empty() ? ' ' : answer.front());
}

static_assert(answerLetter("d") == 'D' && answerLetter("") == ' ');
static_assert(upperCase('a') == 'A' && upperCase('Z') == 'Z' && upperCase('1') == '1');
static_assert(lowerCase('Q') == 'q' && lowerCase('q') == 'q' && lowerCase('.') == '.');

}  // namespace text
