#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "decimal/fixed_decimal.hpp"

namespace dates {

// The 103-character parameter area handed to the date routine. Every call starts from
// 103 '0' characters; the caller writes the function code and the inputs, the routine
// writes its outputs at fixed offsets. Each output has a named accessor so no caller
// ever spells an offset.
//
// Example:
//   DateBlock block;                 // all '0'
//   block.setFunction(DateBlock::kCheckDate);
//   block.setDate("01312027");
//   routine.call(block);
//   if (block.succeeded()) show(block.dateText());   // "Jan. 31, 2027"
struct DateBlock {
  static constexpr std::size_t kSize = 103;

  // Function codes.
  static constexpr char kCheckDate = '1';
  static constexpr char kAddDays = '5';
  static constexpr char kToday = '6';
  static constexpr char kSuccess = '0';

  // Offsets and lengths (0-based).
  static constexpr std::size_t kFunctionAt = 0;
  static constexpr std::size_t kStatusAt = 1;
  static constexpr std::size_t kSecondTextAt = 10, kSecondTextLen = 9;
  static constexpr std::size_t kDateAt = 19, kDateLen = 8;
  static constexpr std::size_t kDayAt = 21, kDayLen = 2;
  static constexpr std::size_t kDateTextAt = 34, kDateTextLen = 13;
  static constexpr std::size_t kLastDayDateAt = 71, kLastDayDateLen = 8;
  static constexpr std::size_t kLastDayAt = 73, kLastDayLen = 2;
  static constexpr std::size_t kLastDayTextAt = 79, kLastDayTextLen = 13;
  static constexpr std::size_t kDaysToAddAt = 92, kDaysToAddLen = 5;

  DateBlock() { reset(); }

  // All 103 characters back to '0', as before every call.
  void reset() { chars.fill('0'); }

  char function() const { return chars[kFunctionAt]; }
  void setFunction(char code) { chars[kFunctionAt] = code; }

  char status() const { return chars[kStatusAt]; }
  void setStatus(char s) { chars[kStatusAt] = s; }
  bool succeeded() const { return status() == kSuccess; }

  std::string_view secondText() const { return view(kSecondTextAt, kSecondTextLen); }
  void setSecondText(std::string_view text) { put(kSecondTextAt, kSecondTextLen, text); }

  // MMDDYYYY.
  std::string_view date() const { return view(kDateAt, kDateLen); }
  void setDate(std::string_view mmddyyyy) { put(kDateAt, kDateLen, mmddyyyy); }
  std::string_view day() const { return view(kDayAt, kDayLen); }

  std::string_view dateText() const { return view(kDateTextAt, kDateTextLen); }
  void setDateText(std::string_view text) { put(kDateTextAt, kDateTextLen, text); }

  std::string_view lastDayDate() const { return view(kLastDayDateAt, kLastDayDateLen); }
  void setLastDayDate(std::string_view mmddyyyy) { put(kLastDayDateAt, kLastDayDateLen, mmddyyyy); }
  // The number of days in the resulting date's month.
  std::string_view lastDay() const { return view(kLastDayAt, kLastDayLen); }

  std::string_view lastDayText() const { return view(kLastDayTextAt, kLastDayTextLen); }
  void setLastDayText(std::string_view text) { put(kLastDayTextAt, kLastDayTextLen, text); }

  // Five digits with leading zeros.
  std::string_view daysToAdd() const { return view(kDaysToAddAt, kDaysToAddLen); }
  void setDaysToAdd(std::string_view five) { put(kDaysToAddAt, kDaysToAddLen, five); }
  // 0..99999; a count outside that range is clamped, the routine then refuses an out of
  // range result rather than wrapping.
  void setDaysToAdd(int days) {
    if (days < 0) days = 0;
    if (days > 99999) days = 99999;
    std::string digits(kDaysToAddLen, '0');
    for (std::size_t i = kDaysToAddLen; i-- > 0;) {
      digits[i] = static_cast<char>('0' + days % 10);
      days /= 10;
    }
    setDaysToAdd(std::string_view(digits));
  }

  std::string_view text() const { return std::string_view(chars.data(), chars.size()); }

  std::array<char, kSize> chars{};

 private:
  std::string_view view(std::size_t at, std::size_t len) const {
    return std::string_view(chars.data() + at, len);
  }
  // Writes exactly len characters: a shorter text is padded with blanks, a longer one cut.
  void put(std::size_t at, std::size_t len, std::string_view text) {
    for (std::size_t i = 0; i < len; ++i) chars[at + i] = i < text.size() ? text[i] : ' ';
  }
};

// The date routine seen through its one call. The programs use DayCheck
// (dates/day_check.hpp); tests may supply their own.
class DateRoutine {
 public:
  virtual ~DateRoutine() = default;
  virtual void call(DateBlock& block) = 0;
};

// The digits of a date part ("07", "2027") as a number, read by the decimal
// parser every digit text goes through; -1 when it is empty or holds
// anything but digits.
inline int digitsValue(std::string_view text) {
  const auto value = text.empty() ? std::nullopt : decimal::wholeNumber(text);
  return value && *value <= 99'999'999 ? static_cast<int>(*value) : -1;
}

}  // namespace dates
