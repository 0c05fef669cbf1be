#include "cli/typed_values.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "text/ascii.hpp"

namespace cli {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The refusal of a decimal comma, with the figure as it should be typed
// when that is plain: "4,39" -> "use a point for decimals (4.39)".
std::string decimalComma(std::string_view figure, Unit unit) {
  std::string refusal = "use a point for decimals";
  const auto commas = std::count(figure.begin(), figure.end(), ',');
  if (commas == 1 && figure.find('.') == std::string_view::npos) {
    std::string pointed(figure);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    refusal += " (" + pointed + ")";
  }
  if (unit != Unit::Percent) refusal += "; a comma only groups thousands, as in 600,000";
  return refusal;
}

// Whether every comma of `figure` groups thousands: it comes after a digit
// and before the point, and exactly three digits follow it before the next
// comma, the point or the end.
bool commasGroupThousands(std::string_view figure) {
  const std::size_t point = std::min(figure.find('.'), figure.size());
  for (std::size_t at = figure.find(','); at != std::string_view::npos;
       at = figure.find(',', at + 1)) {
    if (at == 0 || at > point || !isDigit(figure[at - 1])) return false;
    const std::size_t end = at + 4;
    if (end > point) return false;
    for (std::size_t k = at + 1; k < end; ++k) {
      if (!isDigit(figure[k])) return false;
    }
    if (end < point && figure[end] != ',') return false;
  }
  return true;
}

}  // namespace

PlainFigure plainFigure(std::string_view typed, Unit unit) {
  std::string_view figure = typed;
  if (unit == Unit::Money && figure.starts_with('$')) figure.remove_prefix(1);
  if (unit == Unit::Percent && figure.ends_with('%')) {
    figure.remove_suffix(1);
    while (figure.ends_with(' ')) figure.remove_suffix(1);
  }
  if (figure.find(',') == std::string_view::npos) return {std::string(figure), {}};
  if (unit == Unit::Percent || !commasGroupThousands(figure)) {
    return {std::nullopt, decimalComma(figure, unit)};
  }
  std::string plain;
  std::copy_if(figure.begin(), figure.end(), std::back_inserter(plain),
               [](char c) { return c != ','; });
  return {std::move(plain), {}};
}

std::optional<finance::PaymentPeriod> readPeriod(std::string_view typed) {
  using finance::PaymentPeriod;
  if (typed.size() == 1) return finance::parsePaymentPeriod(typed[0]);
  static constexpr std::array<std::pair<std::string_view, PaymentPeriod>, 6> kWords{{
      {"weekly", PaymentPeriod::Weekly},
      {"biweekly", PaymentPeriod::BiWeekly},
      {"bi-weekly", PaymentPeriod::BiWeekly},
      {"monthly", PaymentPeriod::Monthly},
      {"semimonthly", PaymentPeriod::SemiMonthly},
      {"semi-monthly", PaymentPeriod::SemiMonthly},
  }};
  const std::string word = text::lowerCase(typed);
  for (const auto& [name, period] : kWords) {
    if (word == name) return period;
  }
  return std::nullopt;
}

}  // namespace cli
