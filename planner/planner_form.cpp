/*
 * Defines the mortgage planner form as a table of steps that the ui engine runs from top to
 * bottom, plus the blocks that draw its questions screen and its result screen. Each step names
 * where its entry sits, how it is edited, how it is checked and what accepting it does, and all
 * steps read and write the one PlannerState held in the PlannerFlow. The calculation step must run
 * before the payment and lump questions, because they check against the payments it stores. The
 * plan step runs the plan once and keeps its summary for the result screen, the chart and the
 * schedule. planOf is the one place where the answers are turned into a plan input.
 */
#include "planner/planner_form.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "calculator/calculator_screens.hpp"
#include "decimal/edit_mask.hpp"
#include "finance/balance.hpp"
#include "finance/payment.hpp"
#include "finance/terms.hpp"
#include "planner/balance_chart.hpp"
#include "schedule/plan_report.hpp"
#include "text/ascii.hpp"
#include "ui/field_entry.hpp"

namespace planner {
namespace {

using calculator::kAmountEntry;
using calculator::kCountEntry;
using calculator::kPeriodEntry;
using calculator::kRateEntry;
using calculator::kYearsEntry;
using ui::EraseScreen;
using ui::Role;
using ui::Text;
using Field = ui::Field<PlannerState>;
using Go = ui::Go<PlannerStep>;
using Step = PlannerStep;

// --- Where the questions stand ---
// The terms at the calculator's columns, one line apart; the payment lines,
// the two amounts on top of it, then the two lists side by side.
constexpr ui::Pos kPrincipalAt{3, 62};
constexpr ui::Pos kRateAt{4, 66};
constexpr ui::Pos kYearsAt{5, 70};
constexpr ui::Pos kPeriodAt{6, 71};
// The suggested payment is shown one line above the payment question and is drawn only after the
// calculation step, not as part of the questions screen.
constexpr int kSuggestedLine = 8;
constexpr ui::Pos kPaymentAt{9, 62};
constexpr ui::Pos kExtraAt{10, 62};
constexpr ui::Pos kYearlyLumpAt{11, 62};
constexpr int kFirstListLine = 15;  // the first entry of both lists
constexpr ui::Pos kLumpAfterAt{kFirstListLine, 12};
constexpr ui::Pos kLumpAmountAt{kFirstListLine, 24};
constexpr ui::Pos kRenewalYearAt{kFirstListLine, 50};
constexpr ui::Pos kRenewalRateAt{kFirstListLine, 60};
// Cleared when the period is asked: the payment lines and everything they
// lead to are then out of date.
constexpr ui::LineRange kPaymentLines{kSuggestedLine, kPaymentAt.line};

// --- Where the result stands ---
constexpr int kValueColumn = 60;  // amounts right-aligned in 12 columns, as on the calculator
constexpr int kValueWidth = 12;
constexpr int kFirstRenewalLine = 6;
constexpr int kPayoffLine = 12;
constexpr int kPayoffDateLine = 17;
constexpr int kSavedLine = 19;
constexpr ui::Pos kPromptAt{22, 9};

// The first rate and every renewal rate are held to this same range.
const finance::RateRange& kRates = finance::kPlanRateRange;

// A count of zero stands for a blank entry, and the list checks and planOf treat it as the end of
// a list.
int count(const std::string& digits) { return PlannerState::countOf(digits); }
decimal::Money money(const std::string& digits) { return decimal::Money::fromDigits(digits); }

// Pads on the left only, and never cuts: "1,234" at width 8 becomes "   1,234", while text as long
// as the width or longer comes back unchanged.
std::string rightAligned(const std::string& text, int width) {
  const auto w = static_cast<std::size_t>(width);
  return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

// True when the payment is left blank or still equals the suggested payment, and then the plan
// uses its own payment instead of an entered one. When there is no suggested payment, only a blank
// entry counts as keeping it.
bool keepsSuggested(const PlannerState& s) {
  const decimal::Money entered = money(s.paymentEntry);
  return entered.isZero() ||
         (s.payments.suggestedPayment && entered == *s.payments.suggestedPayment);
}

// --- The entries, as the engine edits them ---
template <std::string PlannerState::*Member>
std::string& entry(PlannerFlow& flow) {
  return flow.state.*Member;
}
std::string& lumpAfter(PlannerFlow& f) {
  // Indexes by the list's current row, which must lie within the array; the list settings in the
  // table keep it below kListRows.
  return f.state.lumps[static_cast<std::size_t>(f.lumpRow)].after;
}
std::string& lumpAmount(PlannerFlow& f) {
  return f.state.lumps[static_cast<std::size_t>(f.lumpRow)].amount;
}
std::string& renewalYear(PlannerFlow& f) {
  return f.state.renewals[static_cast<std::size_t>(f.renewalRow)].year;
}
std::string& renewalRate(PlannerFlow& f) {
  return f.state.renewals[static_cast<std::size_t>(f.renewalRow)].rate;
}

// --- The checks ---
ui::Refusal principalRefusal(const PlannerFlow& f) {
  // Only a zero principal is refused; amountRefusal builds the wording from the name and that
  // flag.
  return finance::amountRefusal("The principal", money(f.state.principal).isZero());
}
ui::Refusal rateRefusal(const PlannerFlow& f) {
  return finance::rateRefusal(decimal::Rate::fromDigits(f.state.rate), kRates);
}
ui::Refusal yearsRefusal(const PlannerFlow& f) {
  return finance::yearsRefusal(f.state.yearCount());
}
ui::Refusal periodRefusal(const PlannerFlow& f) { return finance::periodRefusal(f.state.period); }

// An amount of one's own must repay the loan: more than the first period's
// interest, which is what the plan's own start says.
ui::Refusal paymentRefusal(const PlannerFlow& f) {
  // Only an amount of the user's own is tested, by starting the plan with it. A blank or unchanged
  // entry goes through.
  if (keepsSuggested(f.state)) return std::nullopt;
  finance::PlanInput plan;
  plan.terms = f.state.terms();
  plan.kind = finance::PaymentKind::Entered;
  plan.entered = money(f.state.paymentEntry);
  const finance::PlanCursor start = finance::startPlan(plan);
  if (!start.stall) return std::nullopt;
  return "The payment must be more than the first period's interest " +
         decimal::groupedText(start.stall->interest);
}

ui::Refusal lumpAfterRefusal(const PlannerFlow& f) {
  const PlannerState& s = f.state;
  const auto row = static_cast<std::size_t>(f.lumpRow);
  // Zero ends the list and is always accepted. Other numbers must lie within the total payments
  // stored by the calculation step. A number is compared only with the rows above it: with 12 in
  // the first row, typing 12 again in the second row is refused as "Payment 12 already has a lump
  // sum".
  const int after = count(s.lumps[row].after);
  if (after == 0) return std::nullopt;  // ends the list
  if (auto refusal = finance::balanceCountRefusal(after, s.payments.totalPayments)) return refusal;
  for (std::size_t i = 0; i < row; ++i) {
    if (count(s.lumps[i].after) == after) {
      return "Payment " + std::to_string(after) + " already has a lump sum";
    }
  }
  return std::nullopt;
}
ui::Refusal lumpAmountRefusal(const PlannerFlow& f) {
  const auto row = static_cast<std::size_t>(f.lumpRow);
  return finance::amountRefusal("The lump sum", money(f.state.lumps[row].amount).isZero());
}

ui::Refusal renewalYearRefusal(const PlannerFlow& f) {
  const PlannerState& s = f.state;
  const auto row = static_cast<std::size_t>(f.renewalRow);
  const int year = count(s.renewals[row].year);
  if (year == 0) return std::nullopt;  // ends the list
  // A renewal must fall before the last year: with a 25-year amortization, 25 is refused with "1
  // to 24 years".
  if (year >= s.yearCount()) {
    return "A renewal comes before the end of the " + std::to_string(s.yearCount()) +
           "-year amortization: 1 to " + std::to_string(s.yearCount() - 1) + " years";
  }
  // Years must rise strictly down the list: after a renewal at 5, typing 5 is refused as "later
  // than 5 years". Only the row just above is compared.
  if (row > 0 && year <= count(s.renewals[row - 1].year)) {
    return "Each renewal comes after the one before: later than " +
           std::to_string(count(s.renewals[row - 1].year)) + " years";
  }
  return std::nullopt;
}
ui::Refusal renewalRateRefusal(const PlannerFlow& f) {
  const auto row = static_cast<std::size_t>(f.renewalRow);
  return finance::rateRefusal(decimal::Rate::fromDigits(f.state.renewals[row].rate), kRates);
}

// The plan is run once here and kept for the result screen; a run that
// cannot end is refused with the figures that stop it.
ui::Refusal planRefusal(const PlannerFlow& f) {
  PlannerState& s = f.state;
  // The summary is overwritten on every run, so after a refusal it still holds the stalled plan,
  // and planRefused and toStalledRenewal read that plan.
  s.summary = finance::summarizePlan(planOf(s));
  s.payoffDateText.clear();  // of the plan before, if any
  const auto stall = s.summary.stall();
  if (!stall) return std::nullopt;
  const std::string figures = "payment " + decimal::groupedText(stall->payment) +
                              " does not exceed the interest " +
                              decimal::groupedText(stall->interest);
  // A stall at the start reads "The payment X does not exceed the interest Y: never repaid". A
  // stall at a renewal after 5 years at 7.5 reads "After 5 years at 7.5 % the payment X does not
  // exceed the interest Y".
  std::string reason = stall->afterYears == 0
                           ? "The " + figures + ": never repaid"
                           : "After " + std::to_string(stall->afterYears) + " years at " +
                                 stall->rate.toString() + " % the " + figures;
  if (stall->withoutPrepayments) reason += " (without the prepayments)";
  return reason;
}

// Where a plan that never repays is corrected: the payment at the start, the
// renewal's rate at a renewal (StallAt picks the renewal's entry).
Go planRefused(const PlannerFlow& f) {
  const auto stall = f.state.summary.stall();
  // A stall at year zero comes from the payment itself, so the user goes back to that question.
  if (!stall || stall->afterYears == 0) return Go::to(Step::Payment);
  return Go::to(Step::StallAt);
}
Go toStalledRenewal(PlannerFlow& f, const ui::Key&) {
  const PlannerState& s = f.state;
  const auto stall = s.summary.stall();
  // Points the renewal row at the renewal whose year equals the stall's year. When no renewal
  // matches, the row stays where it was.
  for (std::size_t i = 0; i < s.renewalCount(); ++i) {
    if (stall && count(s.renewals[i].year) == stall->afterYears) f.renewalRow = static_cast<int>(i);
  }
  return Go::to(Step::RenewalRate);
}

// --- What accepting does ---

// Answers filled in before the form (from the command line) open at their
// result, as if each question had been answered; Up from the renewals then
// comes back to the lump list's blank entry, as after typing them.
Go opening(PlannerFlow& f, const ui::Key&) {
  // The flag is cleared at once, so only the first pass through this step jumps to the plan.
  if (!f.state.opensAtResult) return Go::next();
  f.state.opensAtResult = false;
  // With 2 lumps this is row 2, the blank entry after them. With a full list it is the last row,
  // since no blank row is left.
  f.lumpRow = static_cast<int>(std::min(f.state.lumpCount(), kListRows - 1));
  return Go::to(Step::Plan);
}

Go takePeriod(PlannerFlow& f, const ui::Key&) {
  // The optional is dereferenced unchecked, so this relies on periodRefusal having accepted the
  // letter first.
  f.state.paymentPeriod = *finance::parsePaymentPeriod(f.state.period[0]);
  return Go::next();
}

void showSuggested(PlannerFlow& f);

Go calculate(PlannerFlow& f, const ui::Key&) {
  PlannerState& s = f.state;
  // Uses semi-annual compounding, the same as planOf, so the suggested figure matches the plan
  // that is run.
  s.payments = finance::calculatePayments(s.terms(), finance::Compounding::SemiAnnual);
  const auto suggested = s.payments.suggestedPayment.value_or(s.payments.calculatedPayment);
  // The entry is prefilled with the suggested payment (the calculated one when there is none), so
  // ENTER keeps it and keepsSuggested holds.
  s.paymentEntry = suggested.digits();
  showSuggested(f);
  return Go::next();
}

// A list's blank entry ends it; the entries after it are dropped, on the
// screen too, so what shows is what the plan uses.
template <class Entry, std::size_t N>
void dropFrom(std::array<Entry, N>& entries, int row) {
  // Every entry from the blank one to the end of the array is reset to an empty Entry.
  for (auto i = static_cast<std::size_t>(row); i < N; ++i) entries[i] = Entry{};
}

void redrawLists(PlannerFlow& f);

Go lumpAfterAccepted(PlannerFlow& f, const ui::Key&) {
  // A number moves on to its amount. A blank clears this row and the ones below, redraws both
  // lists and leaves the list.
  if (count(lumpAfter(f)) != 0) return Go::next();
  dropFrom(f.state.lumps, f.lumpRow);
  redrawLists(f);
  return Go::pastList();
}
Go renewalYearAccepted(PlannerFlow& f, const ui::Key&) {
  if (count(renewalYear(f)) != 0) return Go::next();
  dropFrom(f.state.renewals, f.renewalRow);
  redrawLists(f);
  return Go::pastList();
}

void showResult(PlannerFlow& f);
// At the result Enter starts a new plan, C shows the chart, D displays the
// schedule and P prints it.
bool isChartKey(char c) { return text::upperCase(c) == 'C'; }
std::optional<PlanOutput> outputOf(char c) {
  switch (text::upperCase(c)) {
    // The PlanOutput values are the key letters themselves, compared after upper-casing, so
    // lower-case keys work too.
    case static_cast<char>(PlanOutput::Display):
      return PlanOutput::Display;
    case static_cast<char>(PlanOutput::Print):
      return PlanOutput::Print;
    default:
      return std::nullopt;
  }
}
bool resultAnswers(char c) {
  // Only these keys count as answers at the result, and resultKey handles each of them.
  return c == ui::kEnterChar || isChartKey(c) || outputOf(c).has_value();
}

// The balance chart over the whole screen until any key; the result screen
// is then drawn again as it was, as the question is asked again.
void showChart(PlannerFlow& f) {
  ui::Console& console = f.console;
  // The chart is drawn from the same plan and stored summary that the result shows, with the
  // console's unicode setting passed through.
  const BalanceChartInput input = chartInputOf(planOf(f.state), f.state.summary, console.unicode());
  console.clear();
  const std::vector<std::string> lines = balanceChart(input);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    console.put({static_cast<int>(i) + 1, 1}, lines[i], Role::Result);
  }
  console.setCursor(ui::CursorPos::hidden());
  // An extended key is two reads; both are taken so none is left behind.
  const ui::Key key = console.readKey();
  if (key.number == ui::KeyNumber::None && key.ch == ui::kExtendedLead) console.readKey();
}

Go resultKey(PlannerFlow& f, const ui::Key& key) {
  // D or P remembers which output was asked for and hands over to the output step. C shows the
  // chart. Every other answer, which resultAnswers limits to ENTER, restarts the plan.
  if (const auto output = outputOf(key.ch)) {
    f.output = *output;
    return Go::to(Step::Output);
  }
  if (!isChartKey(key.ch)) return Go::ending(ui::FormEnd::Restart);
  showChart(f);
  // Asking the result step again redraws the screen the chart covered.
  return Go::again();
}

// The schedule, then the result again however it ended but PgUp and Esc.
ui::FormEnd runOutput(PlannerFlow& f) {
  // The output kind chosen at the result decides whether the schedule is displayed or printed.
  return runPlanOutput(f.console, f.state, f.services, f.output);
}
Go backToResult(PlannerFlow&, const ui::Key&) { return Go::to(Step::Result); }

// Back from the result to the questions: the questions screen again, waiting
// at the renewal list's blank entry (or its last one when it is full).
Go review(PlannerFlow& f, const ui::Key&) {
  // The suggested lines are not part of the questions block, so they are drawn again separately.
  ui::showScreenBlock(f.console, kQuestionsScreen, f.state);
  showSuggested(f);
  // min keeps the row inside the list: it is the blank entry after the last renewal, or the last
  // row when the list is full.
  f.renewalRow = static_cast<int>(std::min(f.state.renewalCount(), kListRows - 1));
  return Go::to(Step::RenewalYear);
}

// --- The screens ---

std::string shownPrincipal(const PlannerState& s) {
  // Each shown answer uses the same entry format it was typed in, so redrawn values look as they
  // did when edited.
  return ui::showField(kAmountEntry, s.principal);
}
std::string shownRate(const PlannerState& s) { return ui::showField(kRateEntry, s.rate); }
std::string shownYears(const PlannerState& s) { return ui::showField(kYearsEntry, s.years); }
std::string shownPayment(const PlannerState& s) {
  return ui::showField(kAmountEntry, s.paymentEntry);
}
std::string shownExtra(const PlannerState& s) { return ui::showField(kAmountEntry, s.extra); }
std::string shownYearlyLump(const PlannerState& s) {
  return ui::showField(kAmountEntry, s.yearlyLump);
}
std::string shownSuggested(const PlannerState& s) {
  // Falls back to the calculated payment when there is none suggested, the same choice calculate
  // makes.
  return decimal::kAmountMask.format(
      s.payments.suggestedPayment.value_or(s.payments.calculatedPayment));
}
template <std::size_t K>
std::string shownLumpAfter(const PlannerState& s) {
  return ui::showField(kCountEntry, s.lumps[K].after);
}
template <std::size_t K>
std::string shownLumpAmount(const PlannerState& s) {
  return ui::showField(kAmountEntry, s.lumps[K].amount);
}
template <std::size_t K>
std::string shownRenewalYear(const PlannerState& s) {
  return ui::showField(kYearsEntry, s.renewals[K].year);
}
template <std::size_t K>
std::string shownRenewalRate(const PlannerState& s) {
  return ui::showField(kRateEntry, s.renewals[K].rate);
}

template <std::size_t K>
void addListRow(PlannerBlock& block) {
  // Row K of both lists shares one screen line, K lines below the first entry. The widths 4, 9, 2
  // and 5 match the count, amount, years and rate formats.
  const int line = kFirstListLine + static_cast<int>(K);
  block.push_back(Field{.at = {line, kLumpAfterAt.column}, .width = 4, .show = shownLumpAfter<K>});
  block.push_back(
      Field{.at = {line, kLumpAmountAt.column}, .width = 9, .show = shownLumpAmount<K>});
  block.push_back(
      Field{.at = {line, kRenewalYearAt.column}, .width = 2, .show = shownRenewalYear<K>});
  block.push_back(
      Field{.at = {line, kRenewalRateAt.column}, .width = 5, .show = shownRenewalRate<K>});
}
template <std::size_t... K>
void addListRows(PlannerBlock& block, std::index_sequence<K...>) {
  (addListRow<K>(block), ...);
}

// Today's date and weekday around the title, and the keys of the screen.
void addFrame(PlannerBlock& block) {
  // Both date fields read stored text, so the frame shows whatever the state holds when it is
  // drawn.
  block.push_back(
      Field{.at = {1, 1}, .width = 13, .value = &PlannerState::todayText, .role = Role::Note});
  block.push_back(Text{{1, 30}, kPlannerTitle, Role::Title});
  block.push_back(
      Field{.at = {1, 70}, .width = 9, .value = &PlannerState::todaySecond, .role = Role::Note});
  block.push_back(Text{{23, 1}, "<Esc>Exit To MAIN MENU <CtrlEnd>Erase Entry", Role::Note});
  block.push_back(Text{{23, 45}, "<F2>Calendar", Role::Note});
  block.push_back(Text{{24, 1}, "<↓↑>Correct Entries <PgUp>Restart Plan", Role::Note});
}

PlannerBlock questionsScreen() {
  // Every question screen starts by erasing the screen. The period field shows the raw letter, not
  // a formatted value.
  PlannerBlock b = {
      EraseScreen{},
      Text{{3, 9}, "Principal Amount of Mortgage  ...................", Role::Label},
      Field{.at = kPrincipalAt, .width = 9, .show = shownPrincipal},
      Text{{4, 9}, "Annual Interest Rate (1% - 30%)  ................", Role::Label},
      Field{.at = kRateAt, .width = 5, .show = shownRate},
      Text{{5, 9}, "Amortization Period in Years  ...................", Role::Label},
      Field{.at = kYearsAt, .width = 2, .show = shownYears},
      Text{{6, 9}, "Payment Period - (W)eekly     (M)onthly  ........", Role::Label},
      Field{.at = kPeriodAt, .width = 1, .value = &PlannerState::period},
      Text{{7, 26}, "(B)i-weekly  (S)emi-monthly", Role::Label},
      Text{{10, 9}, "Extra with every payment (ENTER: none)  .........", Role::Label},
      Field{.at = kExtraAt, .width = 9, .show = shownExtra},
      Text{{11, 9}, "Lump sum every year (ENTER: none)  ..............", Role::Label},
      Field{.at = kYearlyLumpAt, .width = 9, .show = shownYearlyLump},
      Text{{13, 9}, "One-off lump sums", Role::Label},
      Text{{13, 45}, "Renewals", Role::Label},
      Text{{14, 9}, "After payment  Amount", Role::Label},
      Text{{14, 45}, "After year    New rate", Role::Label},
      Text{{21, 9}, "ENTER on an empty payment number or year ends its list", Role::Note},
  };
  // Both lists get kListRows rows, all drawn even when blank.
  addListRows(b, std::make_index_sequence<kListRows>{});
  addFrame(b);
  return b;
}

const PlannerBlock kSuggestedLines = {
    Text{{kSuggestedLine, 9}, "Suggested Payment  ..............................", Role::Label},
    Field{.at = {kSuggestedLine, kValueColumn},
          .width = kValueWidth,
          .role = Role::Result,
          .show = shownSuggested},
    Text{{kPaymentAt.line, 9}, "Enter your payment or press ENTER to use  .......", Role::Label},
    Field{.at = kPaymentAt, .width = 9, .show = shownPayment},
};

void showSuggested(PlannerFlow& f) { ui::showScreenBlock(f.console, kSuggestedLines, f.state); }

void redrawLists(PlannerFlow& f) {
  // Rebuilds only the list fields and draws them, so entries reset by dropFrom show as blank.
  PlannerBlock rows;
  addListRows(rows, std::make_index_sequence<kListRows>{});
  ui::showScreenBlock(f.console, rows, f.state);
}

// --- The result's figures ---

std::string shownPaymentInUse(const PlannerState& s) {
  // Picks the payment through planOf, so the figure shown is the one the plan ran with.
  const finance::PlanInput plan = planOf(s);
  const decimal::Money payment =
      plan.kind == finance::PaymentKind::Entered
          ? plan.entered
          : s.payments.suggestedPayment.value_or(s.payments.calculatedPayment);
  return rightAligned(decimal::groupedText(payment), kValueWidth);
}
template <std::size_t K>
std::string shownRenewal(const PlannerState& s) {
  const auto& renewals = s.summary.plan.renewals;
  // Lines past the renewals in the stored plan show nothing, which blanks out lines left over from
  // an earlier plan.
  if (K >= renewals.size()) return {};
  const finance::RenewalResult& r = renewals[K];
  // Each figure right-aligned under its heading.
  return rightAligned(std::to_string(r.afterYears), 13) + "  " +
         rightAligned(r.rate.toString() + " %", 8) + "  " +
         rightAligned(decimal::groupedText(r.balance), 12) + "  " +
         rightAligned(decimal::groupedText(r.payment), 13);
}
template <std::size_t... K>
void addRenewalLines(PlannerBlock& block, std::index_sequence<K...>) {
  (block.push_back(Field{.at = {kFirstRenewalLine + static_cast<int>(K), 9},
                         .width = 62,
                         .role = Role::Result,
                         .show = shownRenewal<K>}),
   ...);
}
std::string shownPayoff(const PlannerState& s) {
  return rightAligned(std::to_string(s.summary.plan.payoffCount), kValueWidth);
}
std::string shownPayoffTime(const PlannerState& s) {
  // The payoff count and the payment period are turned into years and months.
  const finance::PayoffTime time = finance::payoffTime(s.summary.plan.payoffCount, s.paymentPeriod);
  return rightAligned(schedule::durationWords(time.years, time.months), 20);
}
std::string shownTotalPaid(const PlannerState& s) {
  return rightAligned(decimal::groupedText(s.summary.plan.totalPaid), kValueWidth);
}
std::string shownTotalInterest(const PlannerState& s) {
  return rightAligned(decimal::groupedText(s.summary.plan.totalInterest), kValueWidth);
}
std::string shownTotalPrepaid(const PlannerState& s) {
  return rightAligned(decimal::groupedText(s.summary.plan.totalPrepaid), kValueWidth);
}
std::string shownPaymentsSaved(const PlannerState& s) {
  return rightAligned(std::to_string(s.summary.paymentsSaved), kValueWidth);
}
// Signed: a plan that takes longer shows "-1 year 3 months", in the words of the
// plan's report.
std::string shownTimeSaved(const PlannerState& s) {
  const bool later = s.summary.paymentsSaved < 0;
  // The sign comes from paymentsSaved; years and months are shown as magnitudes with the minus
  // placed in front.
  return rightAligned((later ? "-" : "") + schedule::durationWords(std::abs(s.summary.yearsSaved),
                                                                   std::abs(s.summary.monthsSaved)),
                      20);
}
// Once a starting date is given: "Paid off on  .....  Jun. 12, 2045".
std::string shownPayoffDate(const PlannerState& s) {
  // Stays blank until payoffDateText is set; planRefusal clears it for every new plan.
  if (s.payoffDateText.empty()) return {};
  return "Paid off on  .................................... " +
         rightAligned(s.payoffDateText, kValueWidth + 1);
}
Field payoffDateField() {
  // One definition shared by the result screen and showPayoffLine, so the line can be redrawn
  // alone in the same place.
  return Field{
      .at = {kPayoffDateLine, 9}, .width = 63, .role = Role::Result, .show = shownPayoffDate};
}
std::string shownInterestSaved(const PlannerState& s) {
  return rightAligned(decimal::groupedText(s.summary.interestSaved), kValueWidth);
}

PlannerBlock resultScreen() {
  // The five payoff and total lines follow one another from this line.
  const int line = kPayoffLine;
  PlannerBlock b = {
      EraseScreen{},
      Text{{3, 9}, "Payment  ........................................", Role::Label},
      Field{.at = {3, kValueColumn},
            .width = kValueWidth,
            .role = Role::Result,
            .show = shownPaymentInUse},
      Text{{5, 9}, "Renewal after  New rate  Balance then    New payment", Role::Label},
      Text{{line, 9}, "Paid off with payment  .........................", Role::Label},
      Field{.at = {line, kValueColumn},
            .width = kValueWidth,
            .role = Role::Result,
            .show = shownPayoff},
      Text{{line + 1, 9}, "Paid off after  ...........................", Role::Label},
      Field{.at = {line + 1, 52}, .width = 20, .role = Role::Result, .show = shownPayoffTime},
      Text{{line + 2, 9}, "Total paid  .....................................", Role::Label},
      Field{.at = {line + 2, kValueColumn},
            .width = kValueWidth,
            .role = Role::Result,
            .show = shownTotalPaid},
      Text{{line + 3, 9}, "Total interest  .................................", Role::Label},
      Field{.at = {line + 3, kValueColumn},
            .width = kValueWidth,
            .role = Role::Result,
            .show = shownTotalInterest},
      Text{{line + 4, 9}, "Total prepaid  ..................................", Role::Label},
      Field{.at = {line + 4, kValueColumn},
            .width = kValueWidth,
            .role = Role::Result,
            .show = shownTotalPrepaid},
      Text{{kSavedLine - 1, 9}, "Against the same mortgage without prepayments", Role::Label},
      Text{{kSavedLine, 9}, "Payments saved  .................................", Role::Label},
      Field{.at = {kSavedLine, kValueColumn},
            .width = kValueWidth,
            .role = Role::Result,
            .show = shownPaymentsSaved},
      Text{{kSavedLine + 1, 9}, "Time saved  ................................", Role::Label},
      Field{.at = {kSavedLine + 1, 52}, .width = 20, .role = Role::Result, .show = shownTimeSaved},
      Text{{kSavedLine + 2, 9}, "Interest saved  .................................", Role::Label},
      Field{.at = {kSavedLine + 2, kValueColumn},
            .width = kValueWidth,
            .role = Role::Result,
            .show = shownInterestSaved},
      Text{kPromptAt, "New plan: ENTER  Questions: Up  Chart: C  Schedule: (D)isplay (P)rint",
           Role::Label},
      payoffDateField(),
  };
  // Renewal lines are added after the fixed lines, one per possible list entry.
  addRenewalLines(b, std::make_index_sequence<kListRows>{});
  addFrame(b);
  return b;
}

// A prepayment can only cost more through a renewal: the payment is then
// recalculated on the plan's lower balance and repays more slowly.
constexpr std::string_view kCostsMore =
    "Saving below 0: renewed on a lower balance, the payment repays more slowly";

void showResult(PlannerFlow& f) {
  // A negative saving in either payments or interest brings up the note explaining how a
  // prepayment can cost more.
  ui::showScreenBlock(f.console, kResultScreen, f.state);
  const finance::PlanSummary& s = f.state.summary;
  if (s.paymentsSaved < 0 || s.interestSaved < decimal::WideMoney{}) {
    f.console.showMessage(kCostsMore);
  }
  // Where the last report went says more than the note, and is told once.
  if (!f.state.printOutcome.empty()) {
    // Cleared once shown, so the outcome of the last report appears only on the first redraw after
    // it.
    f.console.showMessage(f.state.printOutcome);
    f.state.printOutcome.clear();
  }
}

// Steps are listed in the order they are asked; Go::next carries on to the following row, and
// Go::to jumps to a named step. The Nothing steps ask nothing and only run their accept or check.
constexpr PlannerRow kRows[] = {
    {.id = Step::Opening, .kind = ui::StepKind::Nothing, .accept = opening},
    {.id = Step::Principal,
     .at = kPrincipalAt,
     .format = kAmountEntry,
     .entry = entry<&PlannerState::principal>,
     .check = principalRefusal,
     .up = Go::ending(ui::FormEnd::Restart)},
    {.id = Step::Rate,
     .at = kRateAt,
     .format = kRateEntry,
     .entry = entry<&PlannerState::rate>,
     .check = rateRefusal},
    {.id = Step::Years,
     .at = kYearsAt,
     .format = kYearsEntry,
     .entry = entry<&PlannerState::years>,
     .check = yearsRefusal},
    {.id = Step::Period,
     .at = kPeriodAt,
     .format = kPeriodEntry,
     .entry = entry<&PlannerState::period>,
     .clears = kPaymentLines,
     .check = periodRefusal,
     .accept = takePeriod},
    {.id = Step::Calculation, .kind = ui::StepKind::Nothing, .accept = calculate},
    // Up from the payment skips the calculation back to the period.
    {.id = Step::Payment,
     .at = kPaymentAt,
     .format = kAmountEntry,
     .entry = entry<&PlannerState::paymentEntry>,
     .keys = &ui::kDownRefusedIntents,
     .check = paymentRefusal,
     .up = Go::to(Step::Period)},
    {.id = Step::Extra,
     .at = kExtraAt,
     .format = kAmountEntry,
     .entry = entry<&PlannerState::extra>},
    {.id = Step::YearlyLump,
     .at = kYearlyLumpAt,
     .format = kAmountEntry,
     .entry = entry<&PlannerState::yearlyLump>},
    {.id = Step::LumpAfter,
     .at = kLumpAfterAt,
     .format = kCountEntry,
     .entry = lumpAfter,
     .check = lumpAfterRefusal,
     .accept = lumpAfterAccepted,
     .list = {.steps = 2,
              .entries = static_cast<int>(kListRows),
              .lineStep = 1,
              .index = &PlannerFlow::lumpRow}},
    {.id = Step::LumpAmount,
     .at = kLumpAmountAt,
     .format = kAmountEntry,
     .entry = lumpAmount,
     .check = lumpAmountRefusal},
    {.id = Step::RenewalYear,
     .at = kRenewalYearAt,
     .format = kYearsEntry,
     .entry = renewalYear,
     .check = renewalYearRefusal,
     .accept = renewalYearAccepted,
     .list = {.steps = 2,
              .entries = static_cast<int>(kListRows),
              .lineStep = 1,
              .index = &PlannerFlow::renewalRow}},
    {.id = Step::RenewalRate,
     .at = kRenewalRateAt,
     .format = kRateEntry,
     .entry = renewalRate,
     .check = renewalRateRefusal},
    {.id = Step::Plan, .kind = ui::StepKind::Nothing, .check = planRefusal, .refused = planRefused},
    // Enter or PgUp: a new plan; C: the chart; D, P: the schedule; Up: the
    // questions again; Esc leaves.
    {.id = Step::Result,
     .kind = ui::StepKind::Key,
     .cursor = ui::CursorPos::hidden(),
     .answers = resultAnswers,
     .keys = &ui::kDownRefusedIntents,
     .ask = showResult,
     .accept = resultKey,
     .up = Go::to(Step::Review)},
    // D or P at the result: Up at the starting date comes back to the result.
    {.id = Step::Output,
     .kind = ui::StepKind::Form,
     .run = runOutput,
     .accept = backToResult,
     .up = Go::to(Step::Result)},
    {.id = Step::Review, .kind = ui::StepKind::Nothing, .accept = review},
    {.id = Step::StallAt, .kind = ui::StepKind::Nothing, .accept = toStalledRenewal},
};

}  // namespace

// Builds the plan from the answers as they stand. Only the entries before each list's blank count,
// with zero-count rows left out, and compounding is semi-annual as in calculate.
finance::PlanInput planOf(const PlannerState& s) {
  finance::PlanInput plan;
  plan.terms = s.terms();
  plan.compounding = finance::Compounding::SemiAnnual;
  // A kept suggestion uses the plan's own payment: the suggested one when there is one, otherwise
  // the calculated one.
  if (keepsSuggested(s)) {
    plan.kind = s.payments.suggestedPayment ? finance::PaymentKind::Suggested
                                            : finance::PaymentKind::Calculated;
  } else {
    plan.kind = finance::PaymentKind::Entered;
    plan.entered = money(s.paymentEntry);
  }
  plan.extra = money(s.extra);
  plan.yearlyLump = money(s.yearlyLump);
  for (std::size_t i = 0; i < s.lumpCount(); ++i) {
    plan.lumps.push_back({count(s.lumps[i].after), money(s.lumps[i].amount)});
  }
  for (std::size_t i = 0; i < s.renewalCount(); ++i) {
    plan.renewals.push_back(
        {count(s.renewals[i].year), decimal::Rate::fromDigits(s.renewals[i].rate)});
  }
  return plan;
}

void showPayoffLine(ui::Console& console, const PlannerState& state) {
  // Redraws only the payoff date line, leaving the rest of the result screen as it is.
  const PlannerBlock line = {payoffDateField()};
  ui::showScreenBlock(console, line, state);
}

// Both screens are built once at start-up, after kSuggestedLines above, and are reused on every
// draw.
const PlannerBlock kQuestionsScreen = questionsScreen();
const PlannerBlock kResultScreen = resultScreen();
const std::span<const PlannerRow> kPlannerForm = kRows;

}  // namespace planner
