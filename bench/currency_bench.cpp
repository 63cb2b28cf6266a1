// Money arithmetic as document and ledger calculations use it: sums,
// fixed-point products, percentages and rounding to cents.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "utils/currency.h"

namespace {

// Gives the same amounts on every run, in ten-thousandths: i = 0 is -500.0000 and i = 1 is
// -499.2081. The remainder first wraps at i = 1263, so the 1024 amounts used here rise evenly to
// 310.1137 and cover both signs.
std::vector<Currency> amounts(std::size_t n)
{
    std::vector<Currency> v;
    v.reserve(n);
    for (std::size_t i = 0; i < n; ++i) v.emplace_back(tagCY{static_cast<std::int64_t>(i * 7919 % 10000000) - 5000000});
    return v;
}

// The sum starts anew in each pass and is handed to DoNotOptimize, without which the compiler
// could drop the additions. Reporting 1024 items per pass makes the rate one per addition.
void BM_Sum(benchmark::State& state)
{
    const auto v = amounts(1024);
    for (auto _ : state) {
        Currency sum;
        for (const Currency& a : v) sum += a;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Sum);

void BM_QuantityTimesPrice(benchmark::State& state)
{
    const auto v = amounts(1024);
    const Currency quantity(3, 2500);
    for (auto _ : state) {
        for (const Currency& price : v) benchmark::DoNotOptimize(price * quantity);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_QuantityTimesPrice);

void BM_Divide(benchmark::State& state)
{
    const auto v = amounts(1024);
    const Currency divisor(7, 1234);
    for (auto _ : state) {
        for (const Currency& a : v) benchmark::DoNotOptimize(a / divisor);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Divide);

void BM_TaxRoundedToCents(benchmark::State& state)
{
    const auto v = amounts(1024);
    const Currency rate(19);
    for (auto _ : state) {
        for (const Currency& net : v) {
            Currency tax = net.GetPercent(rate, 1);
            tax.Round(2, 0, 1);
            benchmark::DoNotOptimize(tax);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_TaxRoundedToCents);

// Round changes its object in place, so each amount is copied first and every pass rounds the same
// unrounded values.
void BM_CurrRoundToFiveCents(benchmark::State& state)
{
    const auto v = amounts(1024);
    for (auto _ : state) {
        for (const Currency& a : v) {
            Currency r = a;
            r.Round(2, 0, 5);
            benchmark::DoNotOptimize(r);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_CurrRoundToFiveCents);

void BM_ToStr(benchmark::State& state)
{
    // The first 256 amounts run from -500.0000 to -298.0655, so only negative values are
    // formatted, each into the same buffer.
    const auto v = amounts(256);
    char buffer[qvx::kCurrTextSize];
    for (auto _ : state) {
        for (const Currency& a : v) benchmark::DoNotOptimize(a.ToStr(buffer, 2, 1));
    }
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_ToStr);

}  // namespace

BENCHMARK_MAIN();
