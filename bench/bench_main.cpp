// The trial-by-trial search (as the window runs it), the hoisted loop the
// table used before (bench/baseline_table.*) and the bisecting search the
// batch uses, and the table's throughput with its CSV (its searches
// warm-started along the load), all measured in one run so the ratios at the
// end compare like with like on a shared machine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "bench/baseline_table.h"
#include "commands/run_cli.h"
#include "commands/table/plan.h"
#include "engine/bars.h"
#include "engine/formulas.h"
#include "engine/grades.h"
#include "report/run.h"
#include "tables/table_rows.h"

namespace {

using namespace rigel;

struct Input {
  std::int32_t q, L, gradeIndex;
  bool twoRows;
};

double Offset(bool twoRows) { return RebarOffsetFor(twoRows); }

// The baseline: the run as the window makes it, counting the retries.
long Straightforward(const Input& in) {
  TRigelInput input;
  input.LengthCm = in.L;
  input.LoadKn = in.q;
  input.GradeIndex = in.gradeIndex;
  TRigelState state;
  SetRows(state, in.twoRows);
  long rejected = 0;
  const RunResult r = RunCalculation(input, state, [&rejected] { ++rejected; });
  benchmark::DoNotOptimize(r);
  benchmark::DoNotOptimize(ChooseBarRow(r.SteelArea));
  return rejected;
}

long Hoisted(const Input& in) {
  const bench::BaselineDesign d =
      bench::BaselineDesignFast(in.q, in.L, ConcreteRb(in.gradeIndex), Offset(in.twoRows));
  benchmark::DoNotOptimize(d);
  return d.RejectedTrials;
}

long Bisecting(const Input& in) {
  const RunResult r = CalculateDesign(in.q, in.L, in.gradeIndex, in.twoRows);
  benchmark::DoNotOptimize(r);
  return r.RejectedTrials;
}

// Uniform over lengths, loads, list grades and rows, from a fixed seed, so
// the mean cost per design is the whole input space's.
const std::vector<Input>& Sample() {
  static const std::vector<Input> sample = [] {
    std::vector<Input> s;
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    auto next = [&x](std::uint32_t n) {
      x = x * 6364136223846793005ull + 1442695040888963407ull;
      return static_cast<std::int32_t>((x >> 33) % n);
    };
    for (int i = 0; i < 4096; ++i) {
      const std::int32_t L = kMinLengthCm + next(kMaxLengthCm - kMinLengthCm + 1);
      const std::int32_t q = kMinLoadKn + next(kMaxLoadKn - kMinLoadKn + 1);
      s.push_back({q, L, next(6), next(2) == 1});
    }
    return s;
  }();
  return sample;
}

const Input kWorstCase{1000, 1200, 5, false}; // 217 rejected trials
const Input kFirstTrial{130, 720, -1, false}; // accepted at once

using DesignFn = long (*)(const Input&);

void Single(benchmark::State& state, DesignFn design, const Input& in) {
  for (auto _ : state)
    benchmark::DoNotOptimize(design(in));
  state.SetItemsProcessed(state.iterations());
}

void OverSample(benchmark::State& state, DesignFn design) {
  const std::vector<Input>& sample = Sample();
  long trials = 0;
  for (auto _ : state)
    for (const Input& in : sample)
      trials += design(in);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sample.size()));
  state.counters["trials_per_design"] =
      static_cast<double>(trials) / static_cast<double>(state.iterations() * sample.size());
}

class NullBuffer : public std::streambuf {
protected:
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// The table's share of the input space: 99 lengths x every load x 6 grades x
// 2 rows, the loads walked in order as the whole table walks them.
constexpr const char* kTableLengths = "120:1200:11";
constexpr const char* kTableLoads = "1:1000";

tables::TablePlan BenchPlan() {
  cli::TableOptions o;
  o.length = kTableLengths;
  o.load = kTableLoads;
  return cli::PlanFrom(o);
}

// The table's rows with their CSV text on one thread, with no writer and no
// sink, as the table made them before (hoisted loop) and now (the search
// warm-started along the load).
using FillFn = void (*)(const tables::TablePlan&, std::size_t, std::size_t, tables::Block&,
                        tables::StepTexts&);

void TableRows(benchmark::State& state, FillFn fill) {
  const tables::TablePlan plan = BenchPlan();
  tables::Block block;
  tables::StepTexts steps;
  constexpr std::size_t kPairsPerBlock = 100;
  for (auto _ : state)
    for (std::size_t first = 0; first < plan.Pairs(); first += kPairsPerBlock) {
      fill(plan, first, std::min(first + kPairsPerBlock, plan.Pairs()), block, steps);
      benchmark::DoNotOptimize(block.data.get());
    }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(plan.Pairs() * plan.DesignsPerPair()));
}

// The whole command over the same plan, CSV text included, into a sink that
// drops it.
void BM_Table(benchmark::State& state) {
  const std::string threads = std::to_string(state.range(0));
  const std::vector<std::string> args = {"table",  "--length",     kTableLengths,
                                         "--load", kTableLoads,    "--threads",
                                         threads,  "--no-progress"};
  const tables::TablePlan plan = BenchPlan();
  const auto designs = static_cast<std::int64_t>(plan.Pairs() * plan.DesignsPerPair());
  NullBuffer nullBuffer;
  std::ostream null(&nullBuffer);
  for (auto _ : state)
    if (cli::RunCli(args, null, null) != 0)
      state.SkipWithError("table failed");
  state.SetItemsProcessed(state.iterations() * designs);
}

// The usual console output, then the ratios between runs of this process.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto items = run.counters.find("items_per_second");
      if (items != run.counters.end())
        perSecond_[run.benchmark_name()] = items->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nRatios within this run (designs per second):\n");
    Ratio("worst case, bisecting / trial by trial", "worst_case_bisecting",
          "worst_case_trial_by_trial");
    Ratio("worst case, bisecting / hoisted loop", "worst_case_bisecting", "worst_case_hoisted");
    Ratio("first trial, bisecting / trial by trial", "first_trial_bisecting",
          "first_trial_trial_by_trial");
    Ratio("sample, bisecting / trial by trial", "sample_bisecting", "sample_trial_by_trial");
    Ratio("sample, bisecting / hoisted loop", "sample_bisecting", "sample_hoisted");
    Ratio("table rows with CSV, one thread, now / hoisted loop", "table_rows_now",
          "table_rows_hoisted");
    Ratio("table command, one thread / hoisted loop's rows (goal 2.2x)", "table_null_sink_cpu",
          "table_rows_hoisted");
    const double table = Find("table_null_sink_cpu");
    const double sample = Find("sample_bisecting");
    if (table > 0 && sample > 0)
      std::printf("  table command, one thread: %.0f designs per CPU second, %.3f us per "
                  "design with its CSV (bisecting search alone: %.3f us)\n"
                  "  full input space at that rate: %.1f s of one core\n",
                  table, 1e6 / table, 1e6 / sample, 12972000.0 / table);
    if (const double wall = Find("table_null_sink_wall"); wall > 0)
      std::printf("  table, %u threads: %.0f designs per wall second\n",
                  std::max(1u, std::thread::hardware_concurrency()), wall);
  }

private:
  double Find(const std::string& key) const {
    for (const auto& [name, rate] : perSecond_)
      if (name.find(key) != std::string::npos)
        return rate;
    return 0;
  }
  void Ratio(const char* label, const std::string& num, const std::string& den) const {
    const double a = Find(num), b = Find(den);
    if (a > 0 && b > 0)
      std::printf("  %s: %.2fx (%.3f us vs %.3f us per design)\n", label, a / b, 1e6 / a,
                  1e6 / b);
  }
  std::map<std::string, double> perSecond_;
};

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RegisterBenchmark("worst_case_trial_by_trial", Single, Straightforward,
                               kWorstCase);
  benchmark::RegisterBenchmark("worst_case_hoisted", Single, Hoisted, kWorstCase);
  benchmark::RegisterBenchmark("worst_case_bisecting", Single, Bisecting, kWorstCase);
  benchmark::RegisterBenchmark("first_trial_trial_by_trial", Single, Straightforward,
                               kFirstTrial);
  benchmark::RegisterBenchmark("first_trial_bisecting", Single, Bisecting, kFirstTrial);
  benchmark::RegisterBenchmark("sample_trial_by_trial", OverSample, Straightforward)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("sample_hoisted", OverSample, Hoisted)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("sample_bisecting", OverSample, Bisecting)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("table_rows_hoisted", TableRows, bench::BaselineFillBlock)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("table_rows_now", TableRows, tables::FillBlock)
      ->Unit(benchmark::kMillisecond);
  // One thread on process CPU time is the table's per-core rate; all the
  // machine's threads on the wall clock is what a user waits.
  benchmark::RegisterBenchmark("table_null_sink_cpu", BM_Table)
      ->Arg(1)
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("table_null_sink_wall", BM_Table)
      ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime()
      ->UseRealTime();

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
