// The design by the code against the original method's section over a grid
// of inputs: the share where a passing section exists, the medians of the
// concrete and the steel of both, and the time. Grade 400 (B30), A400 bars
// and stirrups, indoors, the check's options at their defaults; the
// original's section in one row. Run on request:
//   rigel_design_grid [LENGTH_STEP_CM [LOAD_STEP_KN [STEEL_PRICE [ALTERNATIVES
//                     [SLAB_MM SPACING_MM [COMPRESSION_BARS]]]]]]
// (default 120 and 90: lengths 120 ... 1200, loads 10 ... 1000; no slab: a
// slab SLAB_MM thick, as wide as the crossbars' spacing SPACING_MM, is cast
// with every candidate; COMPRESSION_BARS 1 tries bars at the top).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "codecheck/check.h"
#include "codecheck/cost.h"
#include "codecheck/design.h"
#include "codecheck/from_design.h"
#include "engine/grades.h"
#include "report/run.h"

using namespace rigel;
using namespace rigel::codecheck;

namespace {

double Median(std::vector<double> v) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

double Pct(std::size_t n, std::size_t of) { return of ? 100.0 * n / of : 0; }

} // namespace

int main(int argc, char** argv) {
  const int lengthStep = argc > 1 ? std::atoi(argv[1]) : 120;
  const int loadStep = argc > 2 ? std::atoi(argv[2]) : 90;
  const double price = argc > 3 ? std::atof(argv[3]) : kDefaultSteelPrice;
  const int alternatives = argc > 4 ? std::atoi(argv[4]) : 1;
  const int slabMm = argc > 5 ? std::atoi(argv[5]) : 0;
  const int spacingMm = argc > 6 ? std::atoi(argv[6]) : 0;
  const bool compressionBars = argc > 7 && std::atoi(argv[7]) == 1;
  if (lengthStep < 1 || loadStep < 1 || !(price > 0) || price > kMaxSteelPrice ||
      alternatives < 1 || alternatives > kMaxAlternatives || slabMm < 0 ||
      (slabMm > 0 && spacingMm < kDesignMaxWidthMm)) {
    std::fprintf(stderr, "rigel_design_grid: [LENGTH_STEP_CM [LOAD_STEP_KN [STEEL_PRICE "
                         "[ALTERNATIVES [SLAB_MM SPACING_MM [COMPRESSION_BARS]]]]]]\n");
    return 2;
  }
  const std::int32_t grade = GradeItemIndex("400");
  std::size_t inputs = 0, found = 0, originalOk = 0, originalPasses = 0, both = 0;
  std::vector<double> concrete, steel, origConcrete, origSteel, concreteRatio, steelRatio,
      costRatio, cost, origCost, spanOverDepth;
  std::size_t twoRows = 0;
  // The wall clock and this process's CPU time: on a shared machine the
  // second is what a design costs.
  std::vector<double> millis, cpuMillis, examined;
  for (int L = kMinLengthCm; L <= kMaxLengthCm; L += lengthStep) {
    for (int q = 10; q <= kMaxLoadKn; q += loadStep) {
      ++inputs;
      DesignInputs in;
      in.LengthCm = L;
      in.Loads.LoadKnM = q;
      in.Concrete = ClassForGrade(grade);
      if (slabMm > 0)
        in.Slab = Flange{static_cast<double>(spacingMm), static_cast<double>(slabMm),
                         static_cast<double>(spacingMm)};
      DesignOptions o;
      o.Space.Price.Steel = price;
      o.Space.CompressionBars = compressionBars;
      o.Alternatives = alternatives;
      const auto start = std::chrono::steady_clock::now();
      const std::clock_t cpuStart = std::clock();
      const DesignResult d = DesignByCode(in, o);
      cpuMillis.push_back(1000.0 * static_cast<double>(std::clock() - cpuStart) /
                          CLOCKS_PER_SEC);
      millis.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      examined.push_back(static_cast<double>(d.CandidatesExamined));
      found += d.Found;
      if (d.Found) {
        twoRows += d.Check.Figures.RowCount > 1;
        spanOverDepth.push_back(10.0 * L / d.Section.HeightMm);
      }

      TRigelInput input;
      input.LengthCm = L;
      input.LoadKn = q;
      input.GradeIndex = grade;
      const RunResult r = CalculateDesign(q, L, grade, false);
      if (!r.Ok())
        continue;
      ++originalOk;
      const GivenSection original = FromDesign(input, r, false, section::Exposure::Indoor);
      originalPasses += ComputeCheck(original).Ok;
      if (!d.Found)
        continue;
      ++both;
      const SectionCost c = CostOf(original, o.Space.Price);
      concrete.push_back(d.Cost.ConcreteM3PerM);
      steel.push_back(d.Cost.SteelKgPerM);
      origConcrete.push_back(c.ConcreteM3PerM);
      origSteel.push_back(c.SteelKgPerM);
      concreteRatio.push_back(d.Cost.ConcreteM3PerM / c.ConcreteM3PerM);
      steelRatio.push_back(d.Cost.SteelKgPerM / c.SteelKgPerM);
      costRatio.push_back(d.Cost.CostPerM / c.CostPerM);
      cost.push_back(d.Cost.CostPerM);
      origCost.push_back(c.CostPerM);
    }
  }
  double total = 0, cpuTotal = 0;
  for (const double t : millis)
    total += t;
  for (const double t : cpuMillis)
    cpuTotal += t;
  std::printf("grid: lengths %d ... %d cm by %d, loads 10 ... %d kN/m by %d; grade 400 (B30), "
              "A400, indoors, steel price %g, alternatives %d\n",
              kMinLengthCm, kMaxLengthCm, lengthStep, kMaxLoadKn, loadStep, price,
              alternatives);
  if (slabMm > 0 || compressionBars)
    std::printf("slab %d mm at %d mm spacing; compression bars %s\n", slabMm, spacingMm,
                compressionBars ? "tried" : "not tried");
  std::printf("inputs %zu; a passing section exists for %zu (%.1f %%)\n", inputs, found,
              Pct(found, inputs));
  std::printf("original method: %zu designed, of which %zu (%.1f %%) pass the check\n",
              originalOk, originalPasses, Pct(originalPasses, originalOk));
  std::printf("where both exist (%zu), per metre of beam, median:\n", both);
  std::printf("  concrete: by the code %.4f m3, original %.4f m3, ratio %.3f\n",
              Median(concrete), Median(origConcrete), Median(concreteRatio));
  std::printf("  steel:    by the code %.2f kg, original %.2f kg, ratio %.3f\n", Median(steel),
              Median(origSteel), Median(steelRatio));
  std::printf("  cost:     by the code %.4f m3, original %.4f m3, ratio %.3f\n", Median(cost),
              Median(origCost), Median(costRatio));
  std::printf("of the passing answers: %.1f %% in two rows, median l/h %.2f\n",
              Pct(twoRows, found), Median(spanOverDepth));
  std::printf("time, wall: %.1f ms in all, per design median %.2f ms, largest %.2f ms\n", total,
              Median(millis), *std::max_element(millis.begin(), millis.end()));
  std::printf("time, CPU:  %.1f ms in all, per design median %.2f ms, largest %.2f ms\n",
              cpuTotal, Median(cpuMillis),
              *std::max_element(cpuMillis.begin(), cpuMillis.end()));
  std::printf("candidates checked per design: median %.0f, largest %.0f\n", Median(examined),
              *std::max_element(examined.begin(), examined.end()));
  return 0;
}
