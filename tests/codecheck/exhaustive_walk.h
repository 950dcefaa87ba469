#pragma once

// Every candidate of the design's space checked in full, with no bound,
// and the cheapest picked as the definition orders them: what the search
// must find.
#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "codecheck/candidates.h"
#include "codecheck/check.h"
#include "codecheck/cost.h"

namespace rigel::codecheck::testing_support {

inline std::optional<Candidate> ExhaustiveCheapest(const DesignInputs& in, double steelPrice) {
  std::vector<Candidate> passing;
  for (int b = kDesignMinWidthMm; b <= kDesignMaxWidthMm; b += kDesignSizeStepMm) {
    for (int h = kDesignMinHeightMm; h <= kDesignMaxHeightMm; h += kDesignSizeStepMm) {
      if (!(1.5 * b <= h && h <= 3.5 * b))
        continue;
      for (const int d : kDesignBarDiameters) {
        for (int n = 2;; ++n) {
          GivenSection s = CandidateSection(in, b, h, n, d, BarRows::Auto, 0);
          bool fits = false;
          for (const int step : kDesignSteps) {
            s.StirrupStepMm = step;
            const CheckFigures f = ComputeCheck(s);
            fits = f.BarsFit;
            if (!fits)
              break;
            if (step <= 0.5 * f.DepthMm && step <= 300 && 2 * step <= 0.75 * f.DepthMm &&
                2 * step <= 500 && f.Ok)
              passing.push_back({b, h, n, d, f.RowCount > 1 ? BarRows::Two : BarRows::One, step,
                                 CostOf(s, steelPrice)});
          }
          if (!fits)
            break;
        }
      }
    }
  }
  if (passing.empty())
    return std::nullopt;
  double least = passing.front().Cost.CostPerM;
  for (const Candidate& c : passing)
    least = std::min(least, c.Cost.CostPerM);
  // Smaller h, smaller b, larger d, larger s_w, fewer bars.
  const auto order = [](const Candidate& c) {
    return std::tuple(c.HeightMm, c.WidthMm, -c.BarDiameterMm, -c.StepMm, c.BarCount);
  };
  std::optional<Candidate> best;
  for (const Candidate& c : passing)
    if (c.Cost.CostPerM <= least + 1e-12 && (!best || order(c) < order(*best)))
      best = c;
  return best;
}

// Empty when both found the same candidate at the same cost, or both none.
inline std::string Difference(const std::optional<Candidate>& search,
                              const std::optional<Candidate>& walk) {
  const auto text = [](const std::optional<Candidate>& c) {
    if (!c)
      return std::string("none");
    return std::to_string(c->WidthMm) + "x" + std::to_string(c->HeightMm) + " " +
           std::to_string(c->BarCount) + "d" + std::to_string(c->BarDiameterMm) +
           (c->Rows == BarRows::Two ? " in 2 rows" : " in 1 row") + " @" +
           std::to_string(c->StepMm);
  };
  const bool same =
      search.has_value() == walk.has_value() &&
      (!walk ||
       (search->WidthMm == walk->WidthMm && search->HeightMm == walk->HeightMm &&
        search->BarCount == walk->BarCount && search->BarDiameterMm == walk->BarDiameterMm &&
        search->Rows == walk->Rows && search->StepMm == walk->StepMm &&
        search->Cost.CostPerM == walk->Cost.CostPerM));
  return same ? std::string() : "search " + text(search) + ", every candidate " + text(walk);
}

} // namespace rigel::codecheck::testing_support
