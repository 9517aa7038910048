// Helper costs: a suffix text beside the plain number text it is made of,
// the money and duration texts, and one frame of the fixed-step ticker.
#include "Engine/Text/NumberText.h"
#include "Helpers/CustomFixedUpdate.h"
#include "Helpers/NumberFormatter.h"

#include <benchmark/benchmark.h>

namespace {

// Amounts a gold counter shows, from hundreds to billions.
constexpr double kAmounts[] = {742, 1500, 2675, 98'304, 1'234'567, 45'000'000, 7'300'000'000};

void BM_Minify(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(NumberFormatter::Minify(kAmounts[i++ % std::size(kAmounts)]));
}
BENCHMARK(BM_Minify);

void BM_PlainDoubleText(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(Engine::NumberText::FormatDouble(kAmounts[i++ % std::size(kAmounts)]));
}
BENCHMARK(BM_PlainDoubleText);

void BM_FormatMoney(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        NumberFormatter::FormatMoney(static_cast<std::int64_t>(kAmounts[i++ % std::size(kAmounts)]), false));
}
BENCHMARK(BM_FormatMoney);

void BM_FormatTimeString(benchmark::State& state) {
  std::int64_t seconds = 0;
  for (auto _ : state) benchmark::DoNotOptimize(NumberFormatter::FormatTimeString(seconds++ * 37, false));
}
BENCHMARK(BM_FormatTimeString);

// One 60 Hz frame of a 50 Hz ticker with a real-time budget.
void BM_CustomFixedUpdateFrame(benchmark::State& state) {
  int steps = 0;
  Vexa::CustomFixedUpdate ticker([&](float) { ++steps; }, 50.0f, 0.01f);
  for (auto _ : state) ticker.Update(1.0f / 60.0f);
  benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_CustomFixedUpdateFrame);

} // namespace
