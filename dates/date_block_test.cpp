/*
 * Tests for DateBlock's layout. They check that reset restores every character, that each setter
 * writes at its offset within the 103-character text, and that the integer day count is clamped to
 * five digits.
 */
#include "dates/date_block.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dates {
namespace {

// The writes come before reset, so the check proves that reset restores all 103 characters, not
// only the untouched ones.
TEST(DateBlock, ResetFillsAllCharactersWithZeroDigits) {
  DateBlock block;
  block.setFunction('5');
  block.setDateText("Jan. 31, 2027");
  block.reset();
  EXPECT_EQ(block.text(), std::string(103, '0'));
}

// day() and lastDay() have no setters. They read characters 3-4 of the MMDDYYYY fields, so
// "02282027" gives "28".
TEST(DateBlock, FieldsSitAtTheirOffsets) {
  DateBlock block;
  block.setFunction('1');
  block.setStatus('7');
  block.setSecondText("Wednesday");
  block.setDate("02282027");
  block.setDateText("Feb. 28, 2027");
  block.setLastDayDate("02282027");
  block.setLastDayText("Feb. 28, 2027");
  block.setDaysToAdd(31);
  const std::string_view t = block.text();
  EXPECT_EQ(t[0], '1');
  EXPECT_EQ(t[1], '7');
  EXPECT_EQ(t.substr(10, 9), "Wednesday");
  EXPECT_EQ(t.substr(19, 8), "02282027");
  EXPECT_EQ(block.day(), "28");
  EXPECT_EQ(t.substr(34, 13), "Feb. 28, 2027");
  EXPECT_EQ(t.substr(71, 8), "02282027");
  EXPECT_EQ(block.lastDay(), "28");
  EXPECT_EQ(t.substr(79, 13), "Feb. 28, 2027");
  EXPECT_EQ(t.substr(92, 5), "00031");
  // Characters between the fields stay as reset.
  EXPECT_EQ(t.substr(2, 8), "00000000");
  EXPECT_EQ(t.substr(27, 7), "0000000");
  EXPECT_EQ(t.substr(97), "000000");
}

// The count 123456 is clamped to 99999, and -4 to 0, both padded to five digits.
TEST(DateBlock, DaysToAddIsClampedToFiveDigits) {
  DateBlock block;
  block.setDaysToAdd(123456);
  EXPECT_EQ(block.daysToAdd(), "99999");
  block.setDaysToAdd(-4);
  EXPECT_EQ(block.daysToAdd(), "00000");
}

}  // namespace
}  // namespace dates
