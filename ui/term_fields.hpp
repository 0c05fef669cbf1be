#pragma once
// The entry fields of the terms, shaped by the term table: every screen asks a
// rate, an amount or a count in the same field, and that field holds what the
// command lines take.

#include "finance/terms.hpp"
#include "ui/field_entry.hpp"

namespace ui {

// A digit field of the term's own digits.
//   termField(finance::kRateShape) == FieldFormat::digits(2, 3)
constexpr FieldFormat termField(const finance::TermShape& shape,
                                FieldFormat::Display display = FieldFormat::Display::DigitText) {
  return FieldFormat::digits(shape.integerDigits, shape.fractionDigits, display);
}

inline constexpr FieldFormat kAmountField = termField(finance::kAmountShape);
inline constexpr FieldFormat kDollarsField = termField(finance::kDollarsShape);
inline constexpr FieldFormat kRateField = termField(finance::kRateShape);
inline constexpr FieldFormat kYearsField = termField(finance::kYearsShape);
inline constexpr FieldFormat kPaymentCountField = termField(finance::kPaymentCountShape);
inline constexpr FieldFormat kPeriodField = FieldFormat::text(1);  // W, B, M or S

}  // namespace ui
