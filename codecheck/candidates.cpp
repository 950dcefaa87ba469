#include "codecheck/candidates.h"

#include <algorithm>

#include "codecheck/check.h"
#include "codecheck/construction.h"
#include "engine/precision.h"

namespace rigel::codecheck {

bool ShapeAllowed(int widthMm, int heightMm) {
  // 1.5 b <= h <= 3.5 b in whole numbers.
  return 3 * widthMm <= 2 * heightMm && 2 * heightMm <= 7 * widthMm;
}

int StirrupLegsFor(int widthMm) {
  if (widthMm <= 350)
    return 2;
  return widthMm <= 600 ? 3 : 4;
}

int StirrupDiameterFor(int barDiameterMm) {
  for (const int d : kStirrupDiameters)
    if (4 * d >= barDiameterMm)
      return d;
  return kStirrupDiameters[std::size(kStirrupDiameters) - 1];
}

bool StepAllowed(int stepMm, double depthMm) { return StepsWithinRules(stepMm, depthMm); }

GivenSection CandidateSection(const DesignInputs& in, int widthMm, int heightMm, int barCount,
                              int barDiameterMm, BarRows rows, int stepMm) {
  GivenSection s;
  s.WidthMm = widthMm;
  s.HeightMm = heightMm;
  s.BarCount = barCount;
  s.BarDiameterMm = barDiameterMm;
  s.Rows = rows;
  s.StirrupLegs = StirrupLegsFor(widthMm);
  s.StirrupDiameterMm = StirrupDiameterFor(barDiameterMm);
  s.StirrupStepMm = stepMm;
  s.Concrete = in.Concrete;
  s.BarSteel = in.BarSteel;
  s.StirrupSteel = in.StirrupSteel;
  s.Where = in.Where;
  s.LengthCm = in.LengthCm;
  s.Loads = in.Loads;
  return s;
}

double DepthOf(double heightMm, double barsDepthMm) {
  return static_cast<double>(static_cast<Extended>(heightMm) - barsDepthMm);
}

GivenSection SectionOf(const DesignInputs& in, const Candidate& c) {
  return CandidateSection(in, c.WidthMm, c.HeightMm, c.BarCount, c.BarDiameterMm, c.Rows,
                          c.StepMm);
}

bool ComesFirst(const Candidate& a, const Candidate& b) {
  if (a.HeightMm != b.HeightMm)
    return a.HeightMm < b.HeightMm;
  if (a.WidthMm != b.WidthMm)
    return a.WidthMm < b.WidthMm;
  if (a.BarDiameterMm != b.BarDiameterMm)
    return a.BarDiameterMm > b.BarDiameterMm;
  if (a.StepMm != b.StepMm)
    return a.StepMm > b.StepMm;
  return a.BarCount < b.BarCount;
}

std::optional<Candidate> Cheapest(const std::vector<Candidate>& passing) {
  if (passing.empty())
    return std::nullopt;
  double least = passing.front().Cost.CostPerM;
  for (const Candidate& c : passing)
    least = std::min(least, c.Cost.CostPerM);
  const Candidate* best = nullptr;
  for (const Candidate& c : passing)
    if (c.Cost.CostPerM <= least + kCostTieM3 && (!best || ComesFirst(c, *best)))
      best = &c;
  return *best;
}

Candidate LargestCandidate(const DesignInputs& in, double steelPrice) {
  Candidate best;
  double bestArea = -1;
  const int step = kDesignSteps[0];
  for (const int d : kDesignBarDiameters) {
    for (int n = kDesignMinBars;; ++n) {
      GivenSection s = CandidateSection(in, kDesignMaxWidthMm, kDesignMaxHeightMm, n, d,
                                        BarRows::Auto, step);
      const section::SectionLayout l = LayoutOf(s);
      if (!l.BarsFit)
        break;
      const double area = n * BarAreaMm2(d);
      if (area >= bestArea) { // the larger d among equal areas: d ascends
        bestArea = area;
        best = {kDesignMaxWidthMm,
                kDesignMaxHeightMm,
                n,
                d,
                l.Rows.size() > 1 ? BarRows::Two : BarRows::One,
                step,
                {}};
      }
    }
  }
  best.Cost = CostOf(SectionOf(in, best), steelPrice);
  return best;
}

} // namespace rigel::codecheck
