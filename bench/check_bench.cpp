// The check by SP 63.13330.2018: one section's figures (what a design search
// calls), the same without placing each bar (what a table calls), the same
// with its findings and basis texts, and, for scale, the bisecting design of
// the same inputs; over a sample of the whole input space, so the costs are
// its mean.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "codecheck/check.h"
#include "codecheck/from_design.h"
#include "report/run.h"

namespace {

using namespace rigel;

struct Design {
  std::int32_t q, L, gradeIndex;
  bool twoRows;
  codecheck::GivenSection section;
};

// Uniform over lengths, loads, list grades and rows, from a fixed seed.
const std::vector<Design>& Sample() {
  static const std::vector<Design> sample = [] {
    std::vector<Design> s;
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    auto next = [&x](std::uint32_t n) {
      x = x * 6364136223846793005ull + 1442695040888963407ull;
      return static_cast<std::int32_t>((x >> 33) % n);
    };
    for (int i = 0; i < 4096; ++i) {
      Design d{kMinLoadKn + next(kMaxLoadKn - kMinLoadKn + 1),
               kMinLengthCm + next(kMaxLengthCm - kMinLengthCm + 1),
               next(6),
               next(2) == 1,
               {}};
      const RunResult r = CalculateDesign(d.q, d.L, d.gradeIndex, d.twoRows);
      TRigelInput input;
      input.LengthCm = d.L;
      input.LoadKn = d.q;
      input.GradeIndex = d.gradeIndex;
      d.section = codecheck::FromDesign(input, r, d.twoRows, section::Exposure::Indoor);
      s.push_back(d);
    }
    return s;
  }();
  return sample;
}

void Figures(benchmark::State& state) {
  for (auto _ : state)
    for (const Design& d : Sample())
      benchmark::DoNotOptimize(codecheck::ComputeCheck(d.section));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Sample().size()));
}

void TableFigures(benchmark::State& state) {
  for (auto _ : state)
    for (const Design& d : Sample())
      benchmark::DoNotOptimize(codecheck::ComputeCheckFigures(d.section));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Sample().size()));
}

void WithTexts(benchmark::State& state) {
  for (auto _ : state)
    for (const Design& d : Sample())
      benchmark::DoNotOptimize(codecheck::CheckSection(d.section, ","));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Sample().size()));
}

void DesignAlone(benchmark::State& state) {
  for (auto _ : state)
    for (const Design& d : Sample())
      benchmark::DoNotOptimize(CalculateDesign(d.q, d.L, d.gradeIndex, d.twoRows));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Sample().size()));
}

} // namespace

BENCHMARK(Figures)->Name("check_figures")->Unit(benchmark::kMillisecond);
BENCHMARK(TableFigures)->Name("check_table_figures")->Unit(benchmark::kMillisecond);
BENCHMARK(WithTexts)->Name("check_with_texts")->Unit(benchmark::kMillisecond);
BENCHMARK(DesignAlone)->Name("design_bisecting")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
