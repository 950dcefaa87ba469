// Every accepted input through the calculation and the report:
// 1081 lengths x 1000 loads x 6 list grades x 2 rows choices. Checks that
// each search ends within 217 rejected trials with a step of at least 0.05 m
// and that each report has 19 lines with no NaN or infinity rendered in it.
//   rigel_sweep [threads [last length]]   (a last length below 1200 times a part)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/grades.h"
#include "report/report.h"
#include "report/run.h"

namespace {

using namespace rigel;

// The final step is the accumulated sum of 0.25 - 0.05 - ..., so it may lie
// a rounding error either side of the decimal it stands for.
constexpr double kMinStepM = 0.05 - 1e-12;
constexpr long kMaxRejections = 217;

struct Where {
  int Length = 0, Load = 0, Grade = 0, Rows = 0;
  auto operator<=>(const Where&) const = default;
};

std::string Text(const Where& w) {
  return "L=" + std::to_string(w.Length) + " q=" + std::to_string(w.Load) +
         " grade=" + std::string(kGradeItems[w.Grade]) + " rows=" + std::to_string(w.Rows);
}

struct Tally {
  long Designs = 0;
  long Failures = 0;
  long MaxRejections = -1;
  Where MaxRejectionsAt;
  long MaxRejectionsCount = 0; // designs reaching the maximum
  double MinStep = 1;
  Where MinStepAt;
  std::vector<std::string> FirstFailures;

  void Fail(const Where& w, const std::string& what) {
    if (FirstFailures.size() < 20)
      FirstFailures.push_back(Text(w) + ": " + what);
    ++Failures;
  }

  void Merge(const Tally& t) {
    Designs += t.Designs;
    Failures += t.Failures;
    if (t.MaxRejections > MaxRejections) {
      MaxRejections = t.MaxRejections;
      MaxRejectionsAt = t.MaxRejectionsAt;
      MaxRejectionsCount = 0;
    }
    if (t.MaxRejections == MaxRejections) {
      MaxRejectionsCount += t.MaxRejectionsCount;
      MaxRejectionsAt = std::min(MaxRejectionsAt, t.MaxRejectionsAt);
    }
    // Threads finish in any order; the smallest input wins a tie.
    if (t.MinStep < MinStep || (t.MinStep == MinStep && t.MinStepAt < MinStepAt)) {
      MinStep = t.MinStep;
      MinStepAt = t.MinStepAt;
    }
    for (const std::string& f : t.FirstFailures)
      if (FirstFailures.size() < 20)
        FirstFailures.push_back(f);
  }
};

bool RendersNonFinite(const std::string& line) {
  for (const char* bad : {"nan", "inf", "NAN", "INF", "NaN", "Inf"})
    if (line.find(bad) != std::string::npos)
      return true;
  return false;
}

void Design(const Where& w, Tally& t) {
  TRigelInput input;
  input.LengthCm = w.Length;
  input.LoadKn = w.Load;
  input.GradeIndex = w.Grade;
  input.GradeText = std::string(kGradeItems[w.Grade]);
  TRigelState state;
  SetRows(state, w.Rows == 2);
  long rejections = 0;
  const RunResult r = RunCalculation(input, state, [&rejections] { ++rejections; });
  ++t.Designs;
  if (!r.Ok()) {
    t.Fail(w, "error: " + r.ErrorText);
    return;
  }
  if (rejections > kMaxRejections)
    t.Fail(w, std::to_string(rejections) + " rejected trials");
  if (rejections > t.MaxRejections) {
    t.MaxRejections = rejections;
    t.MaxRejectionsAt = w;
    t.MaxRejectionsCount = 0;
  }
  if (rejections == t.MaxRejections)
    ++t.MaxRejectionsCount;
  if (!(r.Step >= kMinStepM))
    t.Fail(w, "step " + std::to_string(r.Step));
  if (r.Step < t.MinStep) {
    t.MinStep = r.Step;
    t.MinStepAt = w;
  }
  const std::vector<std::string> lines = BuildReport(input, r, ",");
  if (lines.size() != kReportLineCount)
    t.Fail(w, std::to_string(lines.size()) + " report lines");
  for (const std::string& line : lines)
    if (RendersNonFinite(line))
      t.Fail(w, "report line \"" + line + "\"");
}

} // namespace

int main(int argc, char** argv) {
  const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1]))
                                    : std::max(1u, std::thread::hardware_concurrency());
  const int lastLength = argc > 2 ? std::atoi(argv[2]) : kMaxLengthCm;
  const long expected = static_cast<long>(lastLength - kMinLengthCm + 1) *
                        (kMaxLoadKn - kMinLoadKn + 1) * kGradeItems.size() * 2;
  const auto start = std::chrono::steady_clock::now();

  std::atomic<int> nextLength{kMinLengthCm};
  std::mutex merge;
  Tally total;
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < threads; ++i)
    pool.emplace_back([&] {
      Tally t;
      for (int L; (L = nextLength++) <= lastLength;)
        for (int q = kMinLoadKn; q <= kMaxLoadKn; ++q)
          for (int g = 0; g < static_cast<int>(kGradeItems.size()); ++g)
            for (int rows = 1; rows <= 2; ++rows)
              Design({L, q, g, rows}, t);
      const std::lock_guard<std::mutex> lock(merge);
      total.Merge(t);
    });
  for (std::thread& t : pool)
    t.join();

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const std::string& f : total.FirstFailures)
    std::printf("FAIL %s\n", f.c_str());
  std::printf("designs: %ld (every report built and checked)\n", total.Designs);
  std::printf("max rejected trials: %ld, first at %s, reached by %ld designs\n",
              total.MaxRejections, Text(total.MaxRejectionsAt).c_str(),
              total.MaxRejectionsCount);
  std::printf("min final step: %.17g m, first at %s\n", total.MinStep,
              Text(total.MinStepAt).c_str());
  std::printf("failures: %ld\n", total.Failures);
  std::printf("time: %.1f s on %u threads\n", seconds, threads);
  return total.Failures == 0 && total.Designs == expected ? 0 : 1;
}
