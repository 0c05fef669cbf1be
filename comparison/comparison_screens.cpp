/*
 * Lays out the mortgage and loan comparison screens as tables of screen blocks and form steps, and
 * gathers each program's tables into one ComparisonScreens value. A block lists, in drawing order,
 * what a redraw puts on the screen: erasures, fixed labels, and fields that read a state member
 * directly or through a show function. A form step names where a question is entered, its field
 * format, the state member it edits, and the comparison_form functions that check it, ask it
 * afresh and accept it. The same Pos constant feeds a question's block and its step, so the echoed
 * field and the typing cursor stay at the same spot. The loan tables repeat the mortgage's without
 * the period question, with every line below the years moved three lines up.
 */
#include "comparison/comparison_screens.hpp"

#include "comparison/profile.hpp"
#include "decimal/edit_mask.hpp"

namespace comparison {

using ui::EraseLine;
using ui::EraseScreen;
using ui::Role;
using ui::Text;
using Field = ui::Field<ComparisonState>;
using Block = ui::ScreenBlock<ComparisonState>;

// The result lines format numbers taken from the state through the decimal edit masks, not the
// typed text; for example, balanceCountText shows the parsed count where balanceCountEcho shows
// the entry.
std::string calculatedPaymentText(const ComparisonState& state) {
  return decimal::kAmountMask.format(state.own.payment);
}

std::string balanceCountText(const ComparisonState& state) {
  return decimal::kCountMask.format(state.balanceCountValue());
}

// ownBalance is only set by showOwnBalance, and this text is drawn only on the balance line that
// showOwnBalance draws after setting it.
std::string ownBalanceText(const ComparisonState& state) {
  return decimal::kAmountMask.format(state.ownBalance);
}

namespace {

// The answers as their entry fields show them: a zero digit field is blank.
std::string principalEcho(const ComparisonState& s) {
  return ui::showField(kPrincipalField, s.principal);
}
std::string rateEcho(const ComparisonState& s) { return ui::showField(kRateField, s.rate); }
std::string yearsEcho(const ComparisonState& s) { return ui::showField(kYearsField, s.years); }
std::string balanceCountEcho(const ComparisonState& s) {
  return ui::showField(kBalanceCountField, s.balanceCount);
}
std::string dollarStepEcho(const ComparisonState& s) {
  return ui::showField(kDollarStepField, s.dollarStep);
}
std::string rateStepEcho(const ComparisonState& s) {
  return ui::showField(kRateStepField, s.rateStep);
}

// The tables keep one screen item a line, so they read like the layouts.
// clang-format off

// ---- The mortgage comparison ----

// Where each answer is entered: its block draws the field there and its
// question asks there.
constexpr ui::Pos kMortgagePrincipalAt{3, 65};
// Positions are line then column, on the same line numbers the EraseLine entries use; start plus
// width puts the last column of most answers at 71, for example principal 65 + 7 − 1, while both
// rate fields end at 70.
constexpr ui::Pos kMortgageRateAt{5, 66};
constexpr ui::Pos kMortgageYearsAt{7, 70};
constexpr ui::Pos kMortgagePeriodAt{9, 71};
// The balance question sits two lines below the payment line at 12, and its 4-wide field starts at
// 68 to end at 71.
constexpr ui::Pos kMortgageBalanceCountAt{14, 68};
constexpr ui::Pos kMortgageDollarStepAt{16, 67};
constexpr ui::Pos kMortgageRateStepAt{18, 66};
constexpr ui::Pos kMortgageAnswerAt{20, 71};

// EraseScreen makes this the full redraw of the input screen, and the dates are drawn as Note
// fields straight from their state members at the two top corners.
const Block kMortgageInput = {
    EraseScreen{},
    Field{.at = {1, 1}, .width = 13, .value = &ComparisonState::todayText, .role = Role::Note},
    Text{.at = {1, 22}, .text = kMortgageComparisonTitle, .role = Role::Title},
    Field{.at = {1, 70}, .width = 9, .value = &ComparisonState::todaySecond, .role = Role::Note},
    Text{.at = {3, 9}, .text = "Principal Amount of Mortgage  ...................", .role = Role::Label},
    Field{.at = kMortgagePrincipalAt, .width = 7, .role = Role::Plain, .show = principalEcho},
    Text{.at = {5, 9}, .text = "Annual Interest Rate (5% - 30%)  ................", .role = Role::Label},
    Field{.at = kMortgageRateAt, .width = 5, .role = Role::Plain, .show = rateEcho},
    Text{.at = {7, 9}, .text = "Amortization Period in Years  ...................", .role = Role::Label},
    Field{.at = kMortgageYearsAt, .width = 2, .role = Role::Plain, .show = yearsEcho},
    Text{.at = {9, 9}, .text = "Payment Period - (W)eekly     (M)onthly  ........", .role = Role::Label},
    Field{.at = kMortgagePeriodAt, .width = 1, .value = &ComparisonState::period, .role = Role::Plain},
    Text{.at = {10, 26}, .text = "(B)i-weekly  (S)emi-monthly", .role = Role::Label},
    Text{.at = {23, 1}, .text = "<Esc>Exit To MAIN MENU <CtrlEnd>Erase Entry", .role = Role::Note},
    Text{.at = {23, 45}, .text = "<F2>Calendar", .role = Role::Note},
    Text{.at = {24, 1}, .text = "<↓↑>Correct Entries <PgUp>Restart Calculation", .role = Role::Note},
};

// Each line block starts by erasing its own line, so drawing it again replaces whatever was there;
// the payment field at column 60 is 12 wide, the same as the balance result below it.
const Block kMortgagePaymentLine = {
    EraseLine{.line = 12},
    Text{.at = {12, 9}, .text = "Calculated Payments  ............................", .role = Role::Label},
    Field{.at = {12, 60}, .width = 12, .role = Role::Result, .show = calculatedPaymentText},
};

const Block kMortgageBalanceQuestion = {
    EraseLine{.line = 14},
    Text{.at = {14, 9}, .text = "Calculate Balance after how many payments?  .....", .role = Role::Label},
    Field{.at = kMortgageBalanceCountAt, .width = 4, .role = Role::Plain, .show = balanceCountEcho},
};

const Block kMortgageBalanceLine = {
    EraseLine{.line = 14},
    Text{.at = {14, 9}, .text = "Balance after", .role = Role::Label},
    Field{.at = {14, 23}, .width = 4, .role = Role::Result, .show = balanceCountText},
    Text{.at = {14, 28}, .text = "payments  ....................", .role = Role::Label},
    Field{.at = {14, 60}, .width = 12, .role = Role::Result, .show = ownBalanceText},
};

const Block kMortgageDollarQuestion = {
    EraseLine{.line = 16},
    Text{.at = {16, 9}, .text = "Dollar Difference for Comparison  ...............", .role = Role::Label},
    Field{.at = kMortgageDollarStepAt, .width = 5, .role = Role::Plain, .show = dollarStepEcho},
};

const Block kMortgageRateStepQuestion = {
    EraseLine{.line = 18},
    Text{.at = {18, 9}, .text = "Interest Difference for Comparison (incr 1/8%)  .", .role = Role::Label},
    Field{.at = kMortgageRateStepAt, .width = 5, .role = Role::Plain, .show = rateStepEcho},
};

// The one-wide answer field reads state.answer, which askDisplayOrRestart sets to a single space
// before drawing, so the answer spot is blank each time the prompt is drawn.
const Block kMortgagePrompt = {
    EraseLine{.line = 20},
    Text{.at = {20, 9}, .text = "Press <D>isplay or <R>estart Comparison  ........", .role = Role::Label},
    Field{.at = kMortgageAnswerAt, .width = 1, .value = &ComparisonState::answer, .role = Role::Plain},
};

// ---- The loan comparison: no period question, everything below the years
// three lines higher ----

constexpr ui::Pos kLoanPrincipalAt{3, 65};
constexpr ui::Pos kLoanRateAt{5, 66};
constexpr ui::Pos kLoanYearsAt{7, 70};
// Columns match the mortgage's, and each line is the mortgage's minus three: balance 14 to 11,
// dollar step 16 to 13, rate step 18 to 15, prompt 20 to 17.
constexpr ui::Pos kLoanBalanceCountAt{11, 68};
constexpr ui::Pos kLoanDollarStepAt{13, 67};
constexpr ui::Pos kLoanRateStepAt{15, 66};
constexpr ui::Pos kLoanAnswerAt{17, 71};

const Block kLoanInput = {
    EraseScreen{},
    Field{.at = {1, 1}, .width = 13, .value = &ComparisonState::todayText, .role = Role::Note},
    Text{.at = {1, 24}, .text = kLoanComparisonTitle, .role = Role::Title},
    Field{.at = {1, 70}, .width = 9, .value = &ComparisonState::todaySecond, .role = Role::Note},
    Text{.at = {3, 9}, .text = "Principal Amount of Loan  .......................", .role = Role::Label},
    Field{.at = kLoanPrincipalAt, .width = 7, .role = Role::Plain, .show = principalEcho},
    Text{.at = {5, 9}, .text = "Annual Interest Rate (5% -30%)  .................", .role = Role::Label},
    Field{.at = kLoanRateAt, .width = 5, .role = Role::Plain, .show = rateEcho},
    Text{.at = {7, 9}, .text = "Amortization Period in Years  ...................", .role = Role::Label},
    Field{.at = kLoanYearsAt, .width = 2, .role = Role::Plain, .show = yearsEcho},
    Text{.at = {23, 1}, .text = "<Esc>Exit To MAIN MENU <CtrlEnd>Erase Entry", .role = Role::Note},
    Text{.at = {23, 45}, .text = "<F2>Calendar", .role = Role::Note},
    Text{.at = {24, 1}, .text = "<↓↑>Correct Entries <PgUp>Restart Calculation", .role = Role::Note},
};

const Block kLoanPaymentLine = {
    EraseLine{.line = 9},
    Text{.at = {9, 9}, .text = "Calculated Payments  ............................", .role = Role::Label},
    Field{.at = {9, 60}, .width = 12, .role = Role::Result, .show = calculatedPaymentText},
};

const Block kLoanBalanceQuestion = {
    EraseLine{.line = 11},
    Text{.at = {11, 9}, .text = "Calculate Balance after how many payments?  .....", .role = Role::Label},
    Field{.at = kLoanBalanceCountAt, .width = 4, .role = Role::Plain, .show = balanceCountEcho},
};

const Block kLoanBalanceLine = {
    EraseLine{.line = 11},
    Text{.at = {11, 9}, .text = "Balance after", .role = Role::Label},
    Field{.at = {11, 23}, .width = 4, .role = Role::Result, .show = balanceCountText},
    Text{.at = {11, 28}, .text = "payments  ....................", .role = Role::Label},
    Field{.at = {11, 60}, .width = 12, .role = Role::Result, .show = ownBalanceText},
};

const Block kLoanDollarQuestion = {
    EraseLine{.line = 13},
    Text{.at = {13, 9}, .text = "Dollar Difference for Comparison  ...............", .role = Role::Label},
    Field{.at = kLoanDollarStepAt, .width = 5, .role = Role::Plain, .show = dollarStepEcho},
};

const Block kLoanRateStepQuestion = {
    EraseLine{.line = 15},
    Text{.at = {15, 9}, .text = "Interest Difference for Comparison (incr 1/8%)  .", .role = Role::Label},
    Field{.at = kLoanRateStepAt, .width = 5, .role = Role::Plain, .show = rateStepEcho},
};

const Block kLoanPrompt = {
    EraseLine{.line = 17},
    Text{.at = {17, 9}, .text = "Press <D>isplay or <R>estart Comparison  ........", .role = Role::Label},
    Field{.at = kLoanAnswerAt, .width = 1, .value = &ComparisonState::answer, .role = Role::Plain},
};

// clang-format on

// The questions of the mortgage comparison in the order they are asked. The last three and the
// prompt draw their own line each time they are asked; Up clears the lines of what the question led
// to.
const ComparisonStep kMortgageForm[] = {
    {.id = Ask::Principal,
     .at = kMortgagePrincipalAt,
     .format = kPrincipalField,
     .entry = entry<&ComparisonState::principal>,
     .check = principalRefusal,
     .up = ComparisonGo::ending(ui::FormEnd::Restart)},
    {.id = Ask::Rate,
     .at = kMortgageRateAt,
     .format = kRateField,
     .entry = entry<&ComparisonState::rate>,
     .check = rateRefusal},
    {.id = Ask::Years,
     .at = kMortgageYearsAt,
     .format = kYearsField,
     .entry = entry<&ComparisonState::years>,
     .check = yearsRefusal},
    {.id = Ask::Period,
     .at = kMortgagePeriodAt,
     .format = kPeriodField,
     .entry = entry<&ComparisonState::period>,
     .check = periodRefusal,
     .accept = showOwnPayment},
    {.id = Ask::BalanceCount,
     .at = kMortgageBalanceCountAt,
     .format = kBalanceCountField,
     .entry = entry<&ComparisonState::balanceCount>,
     .ask = askBalanceCountAfresh,
     .check = balanceCountRefusal,
     .accept = showOwnBalance,
     .upErases = {12, 14}},
    {.id = Ask::DollarStep,
     .at = kMortgageDollarStepAt,
     .format = kDollarStepField,
     .entry = entry<&ComparisonState::dollarStep>,
     .keys = &ui::kBellKeysAcceptedIntents,
     .ask = askDollarStepAfresh,
     .check = dollarStepRefusal,
     .upErases = {16, 16}},
    {.id = Ask::RateStep,
     .at = kMortgageRateStepAt,
     .format = kRateStepField,
     .entry = entry<&ComparisonState::rateStep>,
     .keys = &ui::kBellKeysAcceptedIntents,
     .ask = askRateStepAfresh,
     .check = rateStepRefusal,
     .upErases = {18, 18}},
    {.id = Ask::Prompt,
     .kind = ui::StepKind::Key,
     .cursor = ui::CursorPos::at(kMortgageAnswerAt),
     .answers = displayOrRestart,
     .keys = &ui::kDownRefusedIntents,
     .ask = askDisplayOrRestart,
     .accept = showGridOrRestart,
     .upErases = {20, 20}},
};

// The loan comparison's: no period, so the terms are complete with the years.
const ComparisonStep kLoanForm[] = {
    {.id = Ask::Principal,
     .at = kLoanPrincipalAt,
     .format = kPrincipalField,
     .entry = entry<&ComparisonState::principal>,
     .check = principalRefusal,
     .up = ComparisonGo::ending(ui::FormEnd::Restart)},
    {.id = Ask::Rate,
     .at = kLoanRateAt,
     .format = kRateField,
     .entry = entry<&ComparisonState::rate>,
     .check = rateRefusal},
    {.id = Ask::Years,
     .at = kLoanYearsAt,
     .format = kYearsField,
     .entry = entry<&ComparisonState::years>,
     .check = yearsRefusal,
     .accept = showOwnPayment},
    {.id = Ask::BalanceCount,
     .at = kLoanBalanceCountAt,
     .format = kBalanceCountField,
     .entry = entry<&ComparisonState::balanceCount>,
     .ask = askBalanceCountAfresh,
     .check = balanceCountRefusal,
     .accept = showOwnBalance,
     .upErases = {9, 11}},
    {.id = Ask::DollarStep,
     .at = kLoanDollarStepAt,
     .format = kDollarStepField,
     .entry = entry<&ComparisonState::dollarStep>,
     .keys = &ui::kBellKeysAcceptedIntents,
     .ask = askDollarStepAfresh,
     .check = dollarStepRefusal,
     .upErases = {13, 13}},
    {.id = Ask::RateStep,
     .at = kLoanRateStepAt,
     .format = kRateStepField,
     .entry = entry<&ComparisonState::rateStep>,
     .keys = &ui::kBellKeysAcceptedIntents,
     .ask = askRateStepAfresh,
     .check = rateStepRefusal,
     .upErases = {15, 15}},
    {.id = Ask::Prompt,
     .kind = ui::StepKind::Key,
     .cursor = ui::CursorPos::at(kLoanAnswerAt),
     .answers = displayOrRestart,
     .keys = &ui::kDownRefusedIntents,
     .ask = askDisplayOrRestart,
     .accept = showGridOrRestart,
     .upErases = {17, 17}},
};

}  // namespace

const ComparisonScreens kMortgageScreens = {
    .inputScreen = kMortgageInput,
    .form = kMortgageForm,
    .paymentLine = kMortgagePaymentLine,
    .balanceQuestion = kMortgageBalanceQuestion,
    .balanceLine = kMortgageBalanceLine,
    .dollarQuestion = kMortgageDollarQuestion,
    .rateStepQuestion = kMortgageRateStepQuestion,
    .promptLine = kMortgagePrompt,
    .pleaseWaitAt = {22, 20},
    .gridTitleAt = {1, 22},
};

const ComparisonScreens kLoanScreens = {
    .inputScreen = kLoanInput,
    .form = kLoanForm,
    .paymentLine = kLoanPaymentLine,
    .balanceQuestion = kLoanBalanceQuestion,
    .balanceLine = kLoanBalanceLine,
    .dollarQuestion = kLoanDollarQuestion,
    .rateStepQuestion = kLoanRateStepQuestion,
    .promptLine = kLoanPrompt,
    .pleaseWaitAt = {20, 20},
    .gridTitleAt = {1, 24},
};

}  // namespace comparison
