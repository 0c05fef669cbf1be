// The costs that decide whether the decimal representation is fast enough:
// one payment calculation, the longest payoff run, and the raw balance steps
// of the widest comparison grid (63 cells x 5,148 payments).
#include <benchmark/benchmark.h>

#include "decimal/fixed_decimal.hpp"
#include "finance/balance.hpp"
#include "finance/payment.hpp"

namespace {

using decimal::Money;
using decimal::Rate;
using decimal::RateFactor;
using finance::PaymentPeriod;

void BM_CalculatePayments(benchmark::State& state) {
  const finance::MortgageTerms terms{Money::fromDigits("010000000"), Rate::fromDigits("06000"), 25,
                                     PaymentPeriod::Weekly};
  for (auto _ : state) {
    benchmark::DoNotOptimize(finance::calculatePayments(terms));
  }
}
BENCHMARK(BM_CalculatePayments)->Unit(benchmark::kMicrosecond);

// 99 years of weekly payments with the calculated payment: 5,148 payments.
void BM_BalanceRun99YearsWeekly(benchmark::State& state) {
  const finance::MortgageTerms terms{Money::fromDigits("010000000"), Rate::fromDigits("06000"), 99,
                                     PaymentPeriod::Weekly};
  const finance::PaymentResults r = finance::calculatePayments(terms);
  for (auto _ : state) {
    const auto summary = finance::calculateBalance(terms.principal, r.periodRateFactor,
                                                   r.paymentInUse, terms.period, r.totalPayments);
    benchmark::DoNotOptimize(summary);
  }
}
BENCHMARK(BM_BalanceRun99YearsWeekly)->Unit(benchmark::kMicrosecond);

// The grid's inner loop on its own: 63 cells, 5,148 steps each, three stores
// per step, with the principals and rates a 99-year weekly grid would use.
void BM_GridBalanceSteps63x5148(benchmark::State& state) {
  using Wide = decimal::WidePayment;
  struct Cell {
    Wide principal, payment;
    RateFactor rate;
  };
  std::vector<Cell> cells;
  for (int k = 0; k < 7; ++k) {
    for (int j = 0; j < 9; ++j) {
      const Rate rate = Rate::cut(decimal::Working(5 + 3 * j));
      const auto f = finance::paymentFactors(rate, 99, 52, finance::Compounding::SemiAnnual);
      const Wide principal = Wide::cut(decimal::Working(70'000 + 10'000 * k));
      cells.push_back({principal,
                       finance::paymentFor(principal, f.periodRateFactor, f.annuityDivisor),
                       f.periodRateFactor});
    }
  }
  for (auto _ : state) {
    for (const Cell& c : cells) {
      Wide balance = c.principal;
      for (int n = 0; n < 5148; ++n) {
        const Wide interest = Wide::rounded(balance * c.rate);
        const Wide principalPart = Wide::cut(c.payment - interest);
        balance = Wide::cut(balance - principalPart);
      }
      benchmark::DoNotOptimize(balance);
    }
  }
  state.SetItemsProcessed(state.iterations() * 63 * 5148);
}
BENCHMARK(BM_GridBalanceSteps63x5148)->Unit(benchmark::kMillisecond);

}  // namespace
