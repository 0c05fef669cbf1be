// The comparison grid as the programs build it: the widest case (99 years
// weekly, so N reaches 5,148 for each of the 63 cells, at the largest
// principal and step) and an everyday 25-year monthly grid.
#include <benchmark/benchmark.h>

#include "finance/comparison_grid.hpp"

namespace {

finance::ComparisonInputs gridInputs(std::int64_t principal, std::string_view rate, int years,
                                     finance::PaymentPeriod period, int n, std::int64_t dollarStep,
                                     std::string_view rateStep) {
  return {.principal = principal,
          .rate = decimal::Rate::cut(*decimal::Working::parse(rate)),
          .years = years,
          .period = period,
          .balanceCount = n,
          .dollarStep = dollarStep,
          .rateStep = decimal::Rate::cut(*decimal::Working::parse(rateStep)),
          .compounding = finance::Compounding::SemiAnnual};
}

void BM_WorstCaseGrid(benchmark::State& state) {
  // 30% with a step of 0.125 keeps five rows in use; 17.5% with a step of
  // 1.5 keeps all nine, so both shapes are measured.
  const auto in = gridInputs(9'999'999, state.range(0) == 0 ? "30.000" : "17.500", 99,
                             finance::PaymentPeriod::Weekly, 5148, 99'999,
                             state.range(0) == 0 ? "0.125" : "1.500");
  for (auto _ : state) {
    benchmark::DoNotOptimize(finance::buildComparisonGrid(in));
  }
}
BENCHMARK(BM_WorstCaseGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MonthlyGrid25Years(benchmark::State& state) {
  const auto in =
      gridInputs(250'000, "6.000", 25, finance::PaymentPeriod::Monthly, 300, 10'000, "0.250");
  for (auto _ : state) {
    benchmark::DoNotOptimize(finance::buildComparisonGrid(in));
  }
}
BENCHMARK(BM_MonthlyGrid25Years)->Unit(benchmark::kMicrosecond);

void BM_PaymentOfOne(benchmark::State& state) {
  const auto rate = decimal::Rate::cut(*decimal::Working::parse("10.000"));
  for (auto _ : state) {
    benchmark::DoNotOptimize(finance::paymentOfOne(
        100'000, rate, 25, finance::PaymentPeriod::Weekly, finance::Compounding::SemiAnnual));
  }
}
BENCHMARK(BM_PaymentOfOne)->Unit(benchmark::kMicrosecond);

}  // namespace
