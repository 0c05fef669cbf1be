#include "calculator/calculator_flow.hpp"

#include <string>

#include "calculator/amortization_output.hpp"
#include "calculator/calculator_screens.hpp"
#include "finance/balance.hpp"
#include "finance/payment.hpp"
#include "ui/calendar_runner.hpp"
#include "ui/field_entry.hpp"
#include "ui/key_intents.hpp"
#include "ui/screen_block.hpp"
#include "ui/today.hpp"

namespace calculator {
namespace {

using ui::Intent;

// Digit texts of one shape compare like their numbers, so the range checks compare text.
bool rateInRange(const std::string& rate) { return rate >= "05000" && rate <= "30000"; }

bool allZeros(const std::string& digits) {
  return digits.find_first_not_of('0') == std::string::npos;
}

int wholeNumber(const std::string& digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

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
          intent = ask(screens_.principal, state_.principal, ui::kUsualIntents, {},
                       [&] { return !allZeros(state_.principal); });
          // Up at the first question starts over, as PgUp does.
          if (intent == Intent::Back) intent = Intent::Restart;
          if (intent == Intent::Accept) step = FlowStep::Rate;
          break;
        case FlowStep::Rate:
          intent = ask(screens_.rate, state_.rate, ui::kUsualIntents, {},
                       [&] { return rateInRange(state_.rate); });
          if (intent == Intent::Back) step = FlowStep::Principal;
          if (intent == Intent::Accept) step = FlowStep::Years;
          break;
        case FlowStep::Years:
          intent = ask(screens_.years, state_.years, ui::kUsualIntents, {},
                       [&] { return !allZeros(state_.years); });
          if (intent == Intent::Back) step = FlowStep::Rate;
          if (intent == Intent::Accept) {
            step = profile_.asksPaymentPeriod ? FlowStep::Period : FlowStep::Calculation;
          }
          break;
        case FlowStep::Period:
          intent = ask(screens_.period, state_.period, ui::kUsualIntents,
                       screens_.periodEntryBlanks, [&] { return acceptPeriod(); });
          if (intent == Intent::Back) step = FlowStep::Years;
          if (intent == Intent::Accept) step = FlowStep::Calculation;
          break;
        case FlowStep::Calculation:
          calculate();
          step = FlowStep::Payment;
          break;
        case FlowStep::Payment:
          intent = ask(screens_.payment, state_.paymentEntry, ui::kDownRefusedIntents, {}, [&] {
            return finance::acceptEnteredPayment(state_.payments,
                                                 decimal::Money::fromDigits(state_.paymentEntry));
          });
          if (intent == Intent::Back) step = goBack(screens_.backFromPayment);
          if (intent == Intent::Accept) step = FlowStep::BalanceCount;
          if (intent == Intent::Accept) askBalanceAgain();
          break;
        case FlowStep::BalanceCount:
          intent = ask(
              screens_.balanceCount, state_.balanceCount, ui::kDownRefusedIntents, {},
              [&] { return wholeNumber(state_.balanceCount) <= state_.payments.totalPayments; });
          if (intent == Intent::Back) step = goBack(screens_.backFromBalanceCount);
          if (intent == Intent::Accept) {
            showBalance();
            step = FlowStep::Output;
          }
          break;
        case FlowStep::Output:
          switch (runAmortizationOutput(console_, state_, profile_, services_)) {
            case CycleEnd::Exit:
              intent = Intent::Exit;
              break;
            case CycleEnd::Restart:
              intent = Intent::Restart;
              break;
            case CycleEnd::BackToBalance:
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
  // Enters one field until it ends with an accepted answer or with a key that leaves the
  // question (Back, Restart, Exit). F2 runs the calendar and a refused key or answer
  // sounds the bell; both then ask the same question again with what the field holds.
  // `blankFirst` is blanked before every attempt.
  template <class Check>
  Intent ask(const EntrySpot& spot, std::string& content, const ui::KeyIntents& intents,
             LineRange blankFirst, Check check) {
    for (;;) {
      blank(blankFirst);
      const Intent intent =
          ui::intentOf(intents, ui::enterField(console_, spot.at, spot.format, content));
      switch (intent) {
        case Intent::Calendar:
          services_.calendar.run(console_);
          break;
        case Intent::Refuse:
          console_.bell();
          break;
        case Intent::Accept:
          if (check()) return Intent::Accept;
          console_.bell();
          break;
        case Intent::Back:
        case Intent::Restart:
        case Intent::Exit:
          return intent;
      }
    }
  }

  bool acceptPeriod() {
    const auto period = finance::parsePaymentPeriod(state_.period[0]);
    if (!period) return false;
    state_.paymentPeriod = *period;
    return true;
  }

  // The payments for the accepted terms. The payment lines show while the entry is still
  // zero (blank); only then does the suggested payment, where there is one, fill it.
  void calculate() {
    const auto compounding = profile_.compoundingPerYear == 12 ? finance::Compounding::Monthly
                                                               : finance::Compounding::SemiAnnual;
    state_.paymentEntry = ui::emptyContent(screens_.payment.format);
    state_.payments = finance::calculatePayments(state_.terms(), compounding);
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
    const int n = wholeNumber(state_.balanceCount);
    if (n == 0) return;
    state_.balanceSummary = finance::calculateBalance(
        decimal::Money::fromDigits(state_.principal), state_.payments.periodRateFactor,
        state_.payments.paymentInUse, state_.paymentPeriod, n);
    ui::showScreenBlock(console_, screens_.balanceAnswer, state_);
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
