#include "calculator/calculator_flow.hpp"

#include <string>

#include "calculator/amortization_output.hpp"
#include "calculator/calculator_screens.hpp"
#include "finance/balance.hpp"
#include "finance/payment.hpp"
#include "finance/terms.hpp"
#include "ui/key_intents.hpp"
#include "ui/question.hpp"
#include "ui/screen_block.hpp"
#include "ui/today.hpp"

namespace calculator {
namespace {

using ui::Intent;

// What each question of the form enters and how its answer is checked; where
// it stands and what comes before and after it differ between the profiles
// (CalculatorScreens). The payment and the balance count refuse Down.
struct CalculatorQuestion {
  EntrySpot CalculatorScreens::*spot;
  std::string CalculatorState::*field;
  const ui::KeyIntents* intents;
  ui::Refusal (*check)(const CalculatorState&);
};

ui::Refusal principalRefusal(const CalculatorState& s) {
  return finance::amountRefusal("The principal", decimal::Money::fromDigits(s.principal).isZero());
}
ui::Refusal rateRefusal(const CalculatorState& s) {
  return finance::rateRefusal(decimal::Rate::fromDigits(s.rate));
}
ui::Refusal yearsRefusal(const CalculatorState& s) { return finance::yearsRefusal(s.yearCount()); }
ui::Refusal periodRefusal(const CalculatorState& s) { return finance::periodRefusal(s.period); }
ui::Refusal paymentRefusal(const CalculatorState& s) {
  return finance::paymentRefusal(s.payments, decimal::Money::fromDigits(s.paymentEntry));
}
ui::Refusal balanceCountRefusal(const CalculatorState& s) {
  return finance::balanceCountRefusal(s.balanceCountValue(), s.payments.totalPayments);
}

const CalculatorQuestion kPrincipal{&CalculatorScreens::principal, &CalculatorState::principal,
                                    &ui::kUsualIntents, principalRefusal};
const CalculatorQuestion kRate{&CalculatorScreens::rate, &CalculatorState::rate, &ui::kUsualIntents,
                               rateRefusal};
const CalculatorQuestion kYears{&CalculatorScreens::years, &CalculatorState::years,
                                &ui::kUsualIntents, yearsRefusal};
const CalculatorQuestion kPeriod{&CalculatorScreens::period, &CalculatorState::period,
                                 &ui::kUsualIntents, periodRefusal};
const CalculatorQuestion kPayment{&CalculatorScreens::payment, &CalculatorState::paymentEntry,
                                  &ui::kDownRefusedIntents, paymentRefusal};
const CalculatorQuestion kBalanceCount{&CalculatorScreens::balanceCount,
                                       &CalculatorState::balanceCount, &ui::kDownRefusedIntents,
                                       balanceCountRefusal};

// One calculation cycle as a walk over its steps. Each step is one question (or the
// calculation between two of them); Up moves back along the steps without redrawing
// the form, so the earlier answer is entered again with what it holds.
class Cycle {
 public:
  Cycle(ui::Console& console, CalculatorState& state, const CalculatorProfile& profile,
        Services& services)
      : console_(console),
        state_(state),
        profile_(profile),
        screens_(*profile.screens),
        services_(services) {}

  CycleEnd run() {
    state_.startCycle();
    if (!profile_.asksPaymentPeriod) {
      // Without a period question every payment is monthly.
      state_.period = "M";
      state_.paymentPeriod = finance::PaymentPeriod::Monthly;
    }
    ui::showScreenBlock(console_, screens_.inputForm, state_);
    showPrintOutcome(console_, state_);

    FlowStep step = FlowStep::Principal;
    for (;;) {
      Intent intent = Intent::Accept;
      switch (step) {
        case FlowStep::Principal:
          intent = ask(kPrincipal);
          // Up at the first question starts over, as PgUp does.
          if (intent == Intent::Back) intent = Intent::Restart;
          if (intent == Intent::Accept) step = FlowStep::Rate;
          break;
        case FlowStep::Rate:
          intent = ask(kRate);
          if (intent == Intent::Back) step = FlowStep::Principal;
          if (intent == Intent::Accept) step = FlowStep::Years;
          break;
        case FlowStep::Years:
          intent = ask(kYears);
          if (intent == Intent::Back) step = FlowStep::Rate;
          if (intent == Intent::Accept) {
            step = profile_.asksPaymentPeriod ? FlowStep::Period : FlowStep::Calculation;
          }
          break;
        case FlowStep::Period:
          intent = ask(kPeriod, screens_.periodEntryBlanks);
          if (intent == Intent::Back) step = FlowStep::Years;
          if (intent == Intent::Accept) {
            state_.paymentPeriod = *finance::parsePaymentPeriod(state_.period[0]);
            step = FlowStep::Calculation;
          }
          break;
        case FlowStep::Calculation:
          calculate();
          step = FlowStep::Payment;
          break;
        case FlowStep::Payment:
          intent = ask(kPayment);
          if (intent == Intent::Back) step = goBack(screens_.backFromPayment);
          if (intent == Intent::Accept) {
            finance::acceptEnteredPayment(state_.payments,
                                          decimal::Money::fromDigits(state_.paymentEntry));
            step = FlowStep::BalanceCount;
            askBalanceAgain();
          }
          break;
        case FlowStep::BalanceCount:
          intent = ask(kBalanceCount);
          if (intent == Intent::Back) step = goBack(screens_.backFromBalanceCount);
          if (intent == Intent::Accept) {
            showBalance();
            step = FlowStep::Output;
          }
          break;
        case FlowStep::Output:
          switch (runAmortizationOutput(console_, state_, profile_, services_)) {
            case ui::FormEnd::Exit:
              intent = Intent::Exit;
              break;
            case ui::FormEnd::Done:
            case ui::FormEnd::Restart:
              intent = Intent::Restart;
              break;
            case ui::FormEnd::Back:
              askBalanceAgain();
              step = FlowStep::BalanceCount;
              break;
          }
          break;
      }
      if (intent == Intent::Exit) {
        state_.amortizationChoice = "E";
        return CycleEnd::Exit;
      }
      if (intent == Intent::Restart) return CycleEnd::Restart;
    }
  }

 private:
  // Asks one question until its answer is accepted or its key leaves it (Back, Restart,
  // Exit). `blankFirst` is blanked before every attempt.
  Intent ask(const CalculatorQuestion& q, LineRange blankFirst = {}) {
    const EntrySpot& spot = screens_.*q.spot;
    return ui::askQuestion(
               console_, services_.calendar,
               {.at = spot.at, .format = spot.format, .intents = q.intents}, state_.*q.field,
               [&] { return q.check(state_); }, [&] { blank(blankFirst); })
        .intent;
  }

  // The payments for the accepted terms. The payment lines show while the entry is still
  // zero (blank); only then does the suggested payment, where there is one, fill it.
  void calculate() {
    state_.paymentEntry = ui::emptyContent(screens_.payment.format);
    state_.payments = finance::calculatePayments(state_.terms(), profile_.compounding);
    ui::showScreenBlock(console_, screens_.paymentLines, state_);
    if (profile_.offersSuggestedPayment && state_.payments.suggestedPayment) {
      state_.paymentEntry = state_.payments.suggestedPayment->digits();
    }
  }

  // A fresh balance question: its lines blank, the count back to none, no answer yet.
  void askBalanceAgain() {
    blank(screens_.beforeBalanceBlanks);
    state_.balanceCount = ui::emptyContent(screens_.balanceCount.format);
    state_.balanceSummary = finance::BalanceSummary{};
    ui::showScreenBlock(console_, screens_.balanceQuestion, state_);
  }

  // A count of none goes straight on to the amortization prompt.
  void showBalance() {
    const int n = state_.balanceCountValue();
    if (n == 0) return;
    state_.balanceSummary = finance::calculateBalance(
        decimal::Money::fromDigits(state_.principal), state_.payments.periodRateFactor,
        state_.payments.paymentInUse, state_.paymentPeriod, n);
    ui::showScreenBlock(console_, screens_.balanceAnswer, state_);
    // The fields of '*' then stand for no payoff at all, not for a figure too
    // wide for its field: say so.
    if (state_.balanceSummary.neverRepaid) console_.showMessage(finance::kNeverRepaid);
  }

  FlowStep goBack(const BackMove& move) {
    blank(move.blank);
    return move.to;
  }

  void blank(LineRange lines) {
    for (int line = lines.first; line <= lines.last; ++line) ui::clearLine(console_, line);
  }

  ui::Console& console_;
  CalculatorState& state_;
  const CalculatorProfile& profile_;
  const CalculatorScreens& screens_;
  Services& services_;
};

}  // namespace

CycleEnd runCalculationCycle(ui::Console& console, CalculatorState& state,
                             const CalculatorProfile& profile, Services& services) {
  return Cycle(console, state, profile, services).run();
}

int run(ui::Console& console, const CalculatorProfile& profile, Services& services) {
  const auto today = ui::readToday(console, services.dateRoutine);
  if (!today) return kDateRoutineFailed;
  CalculatorState state;
  state.todayText = today->dateText;
  state.todaySecond = today->secondText;
  while (runCalculationCycle(console, state, profile, services) == CycleEnd::Restart) {
  }
  return 0;
}

}  // namespace calculator
