#include "codecheck/candidates.h"

#include <algorithm>

#include "codecheck/check.h"
#include "codecheck/construction.h"
#include "engine/precision.h"

namespace rigel::codecheck {

std::vector<int> WidthsOf(const DesignSpace& space) {
  if (space.WidthMm)
    return {*space.WidthMm};
  std::vector<int> widths;
  for (int b = space.MinWidthMm; b <= kDesignMaxWidthMm; b += kDesignSizeStepMm)
    widths.push_back(b);
  return widths;
}

bool HeightAllowed(const DesignSpace& space, int widthMm, int heightMm) {
  if (space.MaxHeightMm && heightMm > *space.MaxHeightMm)
    return false;
  // b <= h <= 4 b in whole numbers: a crossbar as wide as its columns.
  if (space.WidthMm)
    return widthMm <= heightMm && heightMm <= 4 * widthMm;
  return ShapeAllowed(widthMm, heightMm);
}

bool ShapeAllowed(int widthMm, int heightMm) {
  // 1.5 b <= h <= 3.5 b in whole numbers.
  return 3 * widthMm <= 2 * heightMm && 2 * heightMm <= 7 * widthMm;
}

bool SlabAllows(const DesignInputs& in, int widthMm, int heightMm) {
  if (!in.Slab)
    return true;
  const Flange& f = *in.Slab;
  return widthMm <= f.WidthMm && f.ThicknessMm < heightMm &&
         (!f.CrossbarSpacingMm || widthMm <= *f.CrossbarSpacingMm);
}

int StirrupLegsFor(int widthMm) {
  if (widthMm <= 350)
    return 2;
  return widthMm <= 600 ? 3 : 4;
}

int StirrupLegsFor(int widthMm, int lowerRowBars) {
  return std::min(StirrupLegsFor(widthMm), lowerRowBars);
}

int LowerRowBars(int barCount, BarRows rows) {
  return rows == BarRows::Two ? (barCount + 1) / 2 : barCount;
}

int StirrupDiameterFor(int barDiameterMm, int heightMm) {
  for (const int d : kStirrupDiameters)
    if (4 * d >= barDiameterMm && (heightMm <= kDeepBeamMm || d >= kDeepBeamStirrupMm))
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
  s.StirrupLegs = StirrupLegsFor(widthMm, LowerRowBars(barCount, rows));
  s.StirrupDiameterMm = StirrupDiameterFor(barDiameterMm, heightMm);
  s.StirrupStepMm = stepMm;
  s.Concrete = in.Concrete;
  s.BarSteel = in.BarSteel;
  s.StirrupSteel = in.StirrupSteel;
  s.Where = in.Where;
  s.LengthCm = in.LengthCm;
  s.Loads = in.Loads;
  s.Slab = in.Slab;
  return s;
}

double DepthOf(double heightMm, double barsDepthMm) {
  return static_cast<double>(static_cast<Extended>(heightMm) - barsDepthMm);
}

GivenSection SectionOf(const DesignInputs& in, const Candidate& c) {
  GivenSection s = CandidateSection(in, c.WidthMm, c.HeightMm, c.BarCount, c.BarDiameterMm,
                                    c.Rows, c.StepMm);
  if (c.TopCount > 0)
    s.TopBars = CompressionBars{c.TopCount, c.TopDiameterMm, {}};
  return s;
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
  if (a.BarCount != b.BarCount)
    return a.BarCount < b.BarCount;
  if (a.TopCount != b.TopCount)
    return a.TopCount < b.TopCount;
  return a.TopDiameterMm < b.TopDiameterMm;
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

namespace {

// The compression bars of most area that fit on the section, the larger d'
// among equal areas; none when the space does not try them or none fit.
std::optional<CompressionBars> LargestTopBars(const GivenSection& s, const DesignSpace& space) {
  std::optional<CompressionBars> best;
  double bestArea = 0;
  if (!space.CompressionBars)
    return best;
  for (const int d : kDesignTopDiameters) {
    for (const int n : kDesignTopCounts) {
      const CompressionBars bars{n, d, {}};
      const double area = n * BarAreaMm2(d);
      if (area >= bestArea &&
          LayTopRow(bars, s.BarSteel, s.WidthMm, s.Where, s.StirrupDiameterMm).Fits) {
        bestArea = area;
        best = bars;
      }
    }
  }
  return best;
}

} // namespace

std::optional<Candidate> LargestCandidate(const DesignInputs& in, const DesignSpace& space) {
  // The shape of most concrete, the wider among equal areas.
  int b = 0, h = 0;
  for (const int width : WidthsOf(space))
    for (int height = kDesignMinHeightMm; height <= kDesignMaxHeightMm;
         height += kDesignSizeStepMm)
      if (HeightAllowed(space, width, height) && SlabAllows(in, width, height) &&
          width * height >= b * h)
        b = width, h = height;
  if (h == 0)
    return std::nullopt;
  std::optional<Candidate> best;
  double bestArea = -1;
  const int step = kDesignSteps[0];
  for (const int d : kDesignBarDiameters) {
    const std::optional<CompressionBars> top = LargestTopBars(
        CandidateSection(in, b, h, kDesignMinBars, d, BarRows::One, step), space);
    for (int n = kDesignMinBars;; ++n) {
      GivenSection s = CandidateSection(in, b, h, n, d, BarRows::Auto, step);
      s.TopBars = top;
      const section::SectionLayout l = LayoutOf(s);
      if (!l.BarsFit)
        break;
      s.Rows = l.Rows.size() > 1 ? BarRows::Two : BarRows::One;
      s.StirrupLegs = StirrupLegsFor(b, LowerRowBars(n, s.Rows));
      if (s.StirrupLegs < kMinStirrupLegs)
        continue;
      if (!space.AllowOverReinforced && ComputeCheck(s).Bend.OverReinforced)
        continue;
      const double area = n * BarAreaMm2(d);
      if (area >= bestArea) { // the larger d among equal areas: d ascends
        bestArea = area;
        best = Candidate{b, h, n, d, s.Rows, step, CostOf(s, space.Price)};
        if (top) {
          best->TopCount = top->Count;
          best->TopDiameterMm = top->DiameterMm;
        }
      }
    }
  }
  return best;
}

} // namespace rigel::codecheck
