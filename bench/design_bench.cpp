// The design by the code against the report of the same inputs, in one run:
// the goal is a design within 30 times the report's time. Also the mean over
// a sample of inputs, with the candidates each design checked.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "codecheck/design.h"
#include "commands/run_cli.h"
#include "report/run.h"

namespace {

using namespace rigel;
using namespace rigel::codecheck;

DesignInputs Defaults() {
  DesignInputs in;
  in.LengthCm = 720;
  in.Loads.LoadKnM = 130;
  return in;
}

// The whole result: the search, the check of the choice with its texts.
void BM_DesignByCodeDefaults(benchmark::State& state) {
  const DesignInputs in = Defaults();
  long examined = 0;
  for (auto _ : state) {
    const DesignResult r = DesignByCode(in, {});
    examined = r.CandidatesExamined;
    benchmark::DoNotOptimize(r);
  }
  state.counters["candidates_examined"] = static_cast<double>(examined);
}
BENCHMARK(BM_DesignByCodeDefaults)
    ->Name("design_by_code_defaults")
    ->Unit(benchmark::kMillisecond);

class NullBuffer : public std::streambuf {
protected:
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// rigel-cli report for the same inputs, in this process (no start-up).
void BM_ReportDefaults(benchmark::State& state) {
  const std::vector<std::string> args = {"report", "--length", "720", "--load", "130"};
  NullBuffer nullBuffer;
  std::ostream null(&nullBuffer);
  for (auto _ : state)
    if (cli::RunCli(args, null, null) != 0)
      state.SkipWithError("report failed");
}
BENCHMARK(BM_ReportDefaults)->Name("report_command_defaults")->Unit(benchmark::kMillisecond);

// Lengths 120 ... 1200 cm by 120 and loads 10 ... 1000 kN/m by 90.
std::vector<DesignInputs> DesignGrid() {
  std::vector<DesignInputs> grid;
  for (int L = kMinLengthCm; L <= kMaxLengthCm; L += 120) {
    for (int q = 10; q <= kMaxLoadKn; q += 90) {
      DesignInputs in = Defaults();
      in.LengthCm = L;
      in.Loads.LoadKnM = q;
      grid.push_back(in);
    }
  }
  return grid;
}

// Over that grid: the mean design and the mean and largest count of
// candidates checked.
void BM_DesignByCodeGrid(benchmark::State& state) {
  const std::vector<DesignInputs> grid = DesignGrid();
  long examined = 0;
  long most = 0;
  for (auto _ : state) {
    examined = 0;
    for (const DesignInputs& in : grid) {
      const DesignSearch s = SearchCheapest(in, DesignSpace{});
      examined += s.CandidatesExamined;
      most = std::max(most, s.CandidatesExamined);
      benchmark::DoNotOptimize(s);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(grid.size()));
  state.counters["candidates_per_design"] =
      static_cast<double>(examined) / static_cast<double>(grid.size());
  state.counters["candidates_most"] = static_cast<double>(most);
}
BENCHMARK(BM_DesignByCodeGrid)->Name("design_search_grid")->Unit(benchmark::kMillisecond);

// The whole design of each input of the same grid, ten alternatives asked
// for, one at a time: the median's goal is 1 ms of CPU (the mean here, with
// the grid's few inputs no section passes, runs above it).
void BM_DesignByCodeGridAlternatives(benchmark::State& state) {
  const std::vector<DesignInputs> grid = DesignGrid();
  DesignOptions options;
  options.Alternatives = 10;
  for (auto _ : state)
    for (const DesignInputs& in : grid)
      benchmark::DoNotOptimize(DesignByCode(in, options));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(grid.size()));
}
BENCHMARK(BM_DesignByCodeGridAlternatives)
    ->Name("design_by_code_grid_10_alternatives")
    ->Unit(benchmark::kMillisecond);

} // namespace
