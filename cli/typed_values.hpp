#pragma once

// Figures and words as people type them on a command line, made plain for
// the exact parsers: "$600,000" is an amount, "4.39%" a rate, "bi-weekly" a
// payment period. The rules live here once, so every option of every
// program reads them alike.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "finance/payment.hpp"

namespace cli {

// What a figure is, which decides the marks it may carry.
enum class Unit : std::uint8_t {
  Count,    // a plain number: years, a number of payments; thousands may be grouped
  Money,    // an amount: a leading '$' and thousands grouped with commas
  Percent,  // a rate: a trailing '%'; a comma is never a thousands mark here
};

// The plain digit text of a typed figure, or why it cannot be one.
//
// Example: plainFigure("$600,000.00", Unit::Money).text == "600000.00"
//          plainFigure("600,00", Unit::Money).refusal == "use a point for decimals ..."
struct PlainFigure {
  std::optional<std::string> text;  // digits and points as typed, the marks taken off
  std::string refusal;              // when text is empty: what to type instead
};

// Takes off the marks `unit` allows: for Money a leading '$'; for Money and
// Count the commas that group thousands, each followed by exactly three
// digits before the point; for Percent a trailing '%', blanks before it
// allowed ("4.39 %"). Any other comma is a decimal comma, refused with a
// reason that says "use a point for decimals". What is left is not checked
// further: the caller's parser decides whether it is a number.
PlainFigure plainFigure(std::string_view typed, Unit unit);

// A payment period as a person names it: the letters W, B, M and S, or the
// words weekly, biweekly, monthly and semimonthly, either case, with or
// without the hyphen (bi-weekly, semi-monthly).
//
// Example: readPeriod("Bi-Weekly") == PaymentPeriod::BiWeekly; readPeriod("yearly") == nullopt
std::optional<finance::PaymentPeriod> readPeriod(std::string_view typed);

// The accepted period names in words, for refusals and --help.
inline constexpr std::string_view kPeriodWords =
    "weekly, biweekly, monthly or semimonthly, or W, B, M or S (either case)";

}  // namespace cli
