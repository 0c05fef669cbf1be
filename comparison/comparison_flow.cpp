#include "comparison/comparison_flow.hpp"

#include <array>
#include <cassert>

#include "comparison/comparison_screens.hpp"
#include "comparison/grid_screen.hpp"
#include "decimal/ascii.hpp"
#include "finance/terms.hpp"
#include "ui/field_entry.hpp"
#include "ui/key_intents.hpp"
#include "ui/question.hpp"
#include "ui/screen_block.hpp"
#include "ui/today.hpp"

namespace comparison {
namespace {

using ui::Intent;

// What a question enters and how it treats its answer; the same in both
// programs, so only the places differ between the profiles.
struct AskRule {
  std::string ComparisonState::*field;
  ui::FieldFormat format;
  const ui::KeyIntents* intents;
  // The value goes back to 0 and the question's line is drawn again every
  // time it is asked (after a refusal, the bell, F2, or coming back with
  // Up); the other questions keep what was typed so it can be corrected.
  bool startsFromZero;
  ui::Refusal (*check)(const ComparisonState&);
};

ui::Refusal principalOk(const ComparisonState& s) {
  return finance::amountRefusal("The principal", s.principalDollars() == 0);
}

ui::Refusal rateOk(const ComparisonState& s) { return finance::rateRefusal(s.annualRate()); }

ui::Refusal yearsOk(const ComparisonState& s) { return finance::yearsRefusal(s.yearCount()); }

ui::Refusal periodOk(const ComparisonState& s) { return finance::periodRefusal(s.period); }

ui::Refusal balanceCountOk(const ComparisonState& s) {
  return finance::balanceCountRefusal(s.balanceCountValue(), s.own.totalPayments);
}

ui::Refusal dollarStepOk(const ComparisonState& s) {
  return finance::amountRefusal("The dollar difference", s.dollarStepValue() == 0);
}

// The grid's rates step in eighths of a percent.
ui::Refusal rateStepOk(const ComparisonState& s) {
  return finance::rateStepRefusal(s.rateStepValue());
}

// At the two differences the keys that elsewhere only sound the bell end
// the entry like Enter.
constexpr std::array<AskRule, 7> kRules = {{
    {&ComparisonState::principal, kPrincipalField, &ui::kUsualIntents, false, principalOk},
    {&ComparisonState::rate, kRateField, &ui::kUsualIntents, false, rateOk},
    {&ComparisonState::years, kYearsField, &ui::kUsualIntents, false, yearsOk},
    {&ComparisonState::period, kPeriodField, &ui::kUsualIntents, false, periodOk},
    {&ComparisonState::balanceCount, kBalanceCountField, &ui::kUsualIntents, true, balanceCountOk},
    {&ComparisonState::dollarStep, kDollarStepField, &ui::kBellKeysAcceptedIntents, true,
     dollarStepOk},
    {&ComparisonState::rateStep, kRateStepField, &ui::kBellKeysAcceptedIntents, true, rateStepOk},
}};

const AskRule& ruleOf(Ask ask) { return kRules[static_cast<std::size_t>(ask)]; }

finance::Compounding compoundingOf(const ComparisonProfile& profile) { return profile.compounding; }

// The period words of the grid heading, padded to 12.
std::string periodWordOf(finance::PaymentPeriod period) {
  switch (period) {
    case finance::PaymentPeriod::Weekly:
      return "Weekly      ";
    case finance::PaymentPeriod::BiWeekly:
      return "Bi-Weekly   ";
    case finance::PaymentPeriod::SemiMonthly:
      return "Semi-Monthly";
    case finance::PaymentPeriod::Monthly:
      break;
  }
  return "Monthly     ";
}

void eraseLines(ui::Console& console, int first, int last) {
  for (int line = first; first > 0 && line <= last; ++line) ui::clearLine(console, line);
}

// The terms are complete: the user's own payment, shown on its line.
void showOwnPayment(ui::Console& console, ComparisonState& state,
                    const ComparisonProfile& profile) {
  state.periodWord = periodWordOf(state.paymentPeriod());
  state.own = finance::paymentOfOne(state.principalDollars(), state.annualRate(), state.yearCount(),
                                    state.paymentPeriod(), compoundingOf(profile));
  ui::showScreenBlock(console, profile.screens->paymentLine, state);
}

// A balance count other than 0: the user's balance after N payments
// replaces the question on its line.
void showOwnBalance(ui::Console& console, ComparisonState& state,
                    const ComparisonProfile& profile) {
  const int n = state.balanceCountValue();
  if (n == 0) return;  // no balance wanted: the question stays on its line
  const auto start = finance::GridMoney::cut(decimal::Working(state.principalDollars()));
  state.ownBalance =
      finance::balanceAfter(start, state.own.payment, state.own.factors.periodRateFactor, n);
  ui::showScreenBlock(console, profile.screens->balanceLine, state);
}

enum class PromptEnd : std::uint8_t { Display, Back, Restart, Exit };

// The Display/Restart prompt takes one key, not echoed, with the cursor
// waiting at the answer's place: D or R in either case. Down and the other
// bell keys of the table are refused like any other key.
PromptEnd askDisplayOrRestart(ui::Console& console, ComparisonState& state,
                              const ComparisonProfile& profile, Services& services) {
  const ComparisonScreens& screens = *profile.screens;
  const ui::Answer answer = ui::askKey(
      console, services.calendar, {screens.answerAt.line - 1, screens.answerAt.column - 1},
      ui::kDownRefusedIntents,
      [](char c) {
        const char letter = decimal::upperCase(c);
        return letter == 'D' || letter == 'R';
      },
      [&] {
        state.answer = " ";
        ui::showScreenBlock(console, screens.promptLine, state);
      });
  switch (answer.intent) {
    case Intent::Exit:
      return PromptEnd::Exit;
    case Intent::Back:
      return PromptEnd::Back;
    case Intent::Accept:
      if (decimal::upperCase(answer.key.ch) == 'D') return PromptEnd::Display;
      break;
    default:
      break;
  }
  return PromptEnd::Restart;
}

void showGrid(ui::Console& console, const ComparisonState& state,
              const ComparisonProfile& profile) {
  const ComparisonScreens& screens = *profile.screens;
  ui::showText(console, screens.pleaseWaitAt, kPleaseWait, ui::Role::Result);
  console.setCursor(ui::CursorPos::hidden());
  console.flush();  // on the terminal while the grid is computed
  const finance::ComparisonGrid grid =
      finance::buildComparisonGrid(state.inputs(compoundingOf(profile)));
  const comparison::GridHeading heading{.title = profile.title,
                                        .titleAt = screens.gridTitleAt,
                                        .todayText = state.todayText,
                                        .todaySecond = state.todaySecond,
                                        .years = state.yearCount(),
                                        .periodWord = state.periodWord,
                                        .balanceCount = state.balanceCountValue()};
  comparison::showGridAndWait(console, heading, grid);
}

}  // namespace

CycleEnd runComparisonCycle(ui::Console& console, ComparisonState& state,
                            const ComparisonProfile& profile, Services& services) {
  assert(profile.screens != nullptr && "a screen program needs its profile's screens");
  const ComparisonScreens& screens = *profile.screens;
  state.startCycle(profile.asksPaymentPeriod);
  ui::showScreenBlock(console, screens.inputScreen, state);

  std::size_t i = 0;
  for (;;) {
    if (i == screens.questions.size()) {
      switch (askDisplayOrRestart(console, state, profile, services)) {
        case PromptEnd::Display:
          showGrid(console, state, profile);
          return CycleEnd::Finished;
        case PromptEnd::Restart:
          return CycleEnd::Restart;
        case PromptEnd::Exit:
          return CycleEnd::Exit;
        case PromptEnd::Back:
          ui::clearLine(console, screens.answerAt.line);
          --i;
          continue;
      }
    }

    const QuestionPlace& q = screens.questions[i];
    const AskRule& rule = ruleOf(q.ask);
    std::string& answer = state.*rule.field;
    const ui::Answer asked = ui::askQuestion(
        console, services.calendar, {.at = q.at, .format = rule.format, .intents = rule.intents},
        answer, [&] { return rule.check(state); },
        [&] {
          if (!rule.startsFromZero) return;
          answer = ui::emptyContent(rule.format);
          if (q.line != nullptr) ui::showScreenBlock(console, *q.line, state);
        });
    switch (asked.intent) {
      case Intent::Exit:
        return CycleEnd::Exit;
      case Intent::Back:
        if (i == 0) return CycleEnd::Restart;
        eraseLines(console, q.eraseFirst, q.eraseLast);
        --i;
        break;
      case Intent::Accept:
        if (q.completesTerms) showOwnPayment(console, state, profile);
        if (q.ask == Ask::BalanceCount) showOwnBalance(console, state, profile);
        ++i;
        break;
      default:
        return CycleEnd::Restart;
    }
  }
}

int run(ui::Console& console, const ComparisonProfile& profile, Services& services) {
  const auto today = ui::readToday(console, services.dateRoutine);
  if (!today) return kDateRoutineFailed;
  ComparisonState state;
  state.todayText = today->dateText;
  state.todaySecond = today->secondText;
  while (runComparisonCycle(console, state, profile, services) != CycleEnd::Exit) {
  }
  return 0;
}

}  // namespace comparison
