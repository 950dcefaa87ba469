#include "codecheck/design_search.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "codecheck/check.h"
#include "codecheck/loads.h"
#include "codecheck/materials.h"
#include "codecheck/strength.h"

namespace rigel::codecheck {

namespace {

// The room the bounds on the checks leave, relative: far above the
// roundings between a bound's figures and the check's own (some 1e-16), far
// below what one bar or one step changes.
constexpr double kBoundRoom = 1e-9;

// One b, h and d: what all its counts of bars and steps share.
struct Family {
  int WidthMm = 0;
  int HeightMm = 0;
  int BarDiameterMm = 0;
  double StirrupCoverMm = 0;
  int FirstBars = 0;    // fewer bars cannot carry the moment
  int WidestStep = 0;   // no layout of the family allows a wider step
  double LeastCost = 0; // of FirstBars at WidestStep: no candidate costs less
};

// The checks the stirrup step does not enter: bending, the strip, the
// cracks, the deflection, the least reinforcement and the bars' detailing
// read b, h, the bars and the loads only; the legs and their diameter the
// bars and the stirrups.
bool PassesAlongTheSpan(const CheckFigures& f) {
  return f.BendingOk && f.StripOk && f.CrackLongOk && f.CrackShortOk && f.DeflectionOk &&
         f.MinReinforcementOk && f.DetailingOk && f.StirrupLegsOk;
}

BarRows RowsOf(const section::SectionLayout& l) {
  return l.Rows.size() > 1 ? BarRows::Two : BarRows::One;
}

// What a bar diameter fixes whatever b and h: the cover (c_exp, d and d_w)
// and the centroid of one row, c + d/2. No layout of the bars is lower
// than one row: a second row only lifts the centroid.
struct BarFigures {
  int DiameterMm = 0;
  double StirrupCoverMm = 0;
  double LowestCentroidMm = 0;
};

std::vector<BarFigures> BarFiguresOf(const DesignInputs& in) {
  std::vector<BarFigures> bars;
  for (const int d : kDesignBarDiameters) {
    const GivenSection s = CandidateSection(in, kDesignMaxWidthMm, kDesignMaxHeightMm,
                                            kDesignMinBars, d, BarRows::One, 0);
    const section::SectionLayout l = LayoutOf(s);
    bars.push_back({d, l.CoverMm - s.StirrupDiameterMm, l.CentroidDepthMm});
  }
  return bars;
}

// Every b, h and d that may hold a passing candidate, with its bounds.
std::vector<Family> Families(const DesignInputs& in, double steelPrice) {
  const Concrete& concrete = ConcreteOf(in.Concrete.Class);
  const double rb = static_cast<double>(kGammaB1 * concrete.RbMpa);
  const double rs = SteelOf(in.BarSteel).RsMpa;
  const double xiR = XiR(rs);
  const double alphaR = xiR * (1 - xiR / 2);
  const std::vector<BarFigures> barFigures = BarFiguresOf(in);
  std::vector<Family> families;
  families.reserve(4096);
  for (int b = kDesignMinWidthMm; b <= kDesignMaxWidthMm; b += kDesignSizeStepMm) {
    for (int h = kDesignMinHeightMm; h <= kDesignMaxHeightMm; h += kDesignSizeStepMm) {
      if (!ShapeAllowed(b, h))
        continue;
      // The loads take b and h alone (the self-weight).
      GivenSection s =
          CandidateSection(in, b, h, kDesignMinBars, kDesignBarDiameters[0], BarRows::One, 0);
      const Loads q = LoadsOf(s);
      for (const BarFigures& bar : barFigures) {
        const int d = bar.DiameterMm;
        // The family's deepest h0, as the check takes it (h - a_s rounds in
        // order, so no layout's h0 is above it).
        s.BarDiameterMm = d;
        s.StirrupDiameterMm = StirrupDiameterFor(d);
        const double h0 = DepthOf(h, bar.LowestCentroidMm);
        // The strip's capacity 0.3 Rb b h0 grows with h0: short of Q at the
        // deepest, short for every layout of the family.
        if (StripCapacityKn(rb, b, h0) * (1 + kBoundRoom) < q.ShearKn)
          continue;
        // M_ult <= alpha_R Rb b h0^2 for any bars: it is that when
        // over-reinforced, and Rb b x (h0 - x/2) grows with x up to
        // x = xi_R h0 otherwise; and it grows with h0.
        if (alphaR * rb * b * h0 * h0 / 1e6 * (1 + kBoundRoom) < q.MomentKnM)
          continue;
        // Fewer bars than the area that carries M at the deepest h0 fail
        // bending at every layout: M_ult grows with h0 at any As, and with
        // As (through x) up to xi_R h0, past which it stays at the
        // alpha_R Rb b h0^2 that the bound above found short when the area
        // needs more than xi_R.
        const SteelDemand need = RequiredSteel(q.MomentKnM, b, h0, rb, rs);
        double bars = std::ceil(need.AsMm2 * (1 - kBoundRoom) / BarAreaMm2(d));
        if (!(bars >= 0))
          bars = 0;
        Family f;
        f.WidthMm = b;
        f.HeightMm = h;
        f.BarDiameterMm = d;
        f.StirrupCoverMm = bar.StirrupCoverMm;
        f.FirstBars = std::max(kDesignMinBars, static_cast<int>(std::min(bars, 1e6)));
        // The steps allowed only shrink with h0 (0.5 h0 and 0.75 h0 round
        // in order): none of the family's layouts allows a wider one.
        for (const int step : kDesignSteps)
          if (StepAllowed(step, h0))
            f.WidestStep = step;
        if (f.WidestStep == 0)
          continue;
        // The cost never falls with N nor with a closer step (cost.h): no
        // candidate of the family costs less than this.
        s.BarCount = f.FirstBars;
        s.StirrupStepMm = f.WidestStep;
        f.LeastCost = CostOf(s, f.StirrupCoverMm, steelPrice).CostPerM;
        families.push_back(f);
      }
    }
  }
  return families;
}

// The stirrups' checks read b, h0, the loads and the stirrups, not the
// bars: within a family the steps that failed them are kept by h0.
class FailedSteps {
public:
  bool Failed(double h0, int step) const {
    for (const auto& [depth, steps] : failed_)
      if (depth == h0)
        return (steps & Bit(step)) != 0;
    return false;
  }
  void Add(double h0, int step) {
    for (auto& [depth, steps] : failed_) {
      if (depth == h0) {
        steps |= Bit(step);
        return;
      }
    }
    failed_.push_back({h0, Bit(step)});
  }

private:
  static unsigned Bit(int step) { return 1u << (step / kDesignSizeStepMm); }
  std::vector<std::pair<double, unsigned>> failed_;
};

} // namespace

// Families are taken cheapest bound first; within one, the counts of bars
// upwards and, for each, the steps downwards. Every bound skips only what
// costs more than the best found by over a tie, so all within a tie of the
// least are checked and Cheapest orders them. Nothing is assumed of how the
// checks move with N (a second row lowers h0, and its centroid changes with
// the parity of N), with d (the stirrup and the cover change with it) or
// with b and h (the self-weight grows with b h): each family is bounded on
// its own, by the bounds written where they are used.
DesignSearch SearchCheapest(const DesignInputs& in, double steelPrice) {
  std::vector<Family> families = Families(in, steelPrice);
  std::stable_sort(families.begin(), families.end(),
                   [](const Family& a, const Family& b) { return a.LeastCost < b.LeastCost; });

  DesignSearch search;
  double best = std::numeric_limits<double>::infinity();
  std::vector<Candidate> near; // passing, within a tie of the best when found
  for (const Family& fam : families) {
    // Sorted by the least cost: no candidate of this or any later family
    // comes within a tie of the best.
    if (fam.LeastCost > best + kCostTieM3)
      break;
    FailedSteps failed;
    for (int n = fam.FirstBars;; ++n) {
      GivenSection s = CandidateSection(in, fam.WidthMm, fam.HeightMm, n, fam.BarDiameterMm,
                                        BarRows::Auto, fam.WidestStep);
      const section::SectionLayout l = LayoutOf(s);
      // Rows only widen with N (the lower row holds ceil(N/2) of two): when N
      // fits neither in one row nor in two, no more bars do.
      if (!l.BarsFit)
        break;
      // The cost never falls with N nor with a closer step, and no layout
      // allows a step wider than the family's widest: every N' >= N at any
      // of its steps costs at least this.
      if (CostOf(s, fam.StirrupCoverMm, steelPrice).CostPerM > best + kCostTieM3)
        break;
      s.Rows = RowsOf(l);
      const double h0 = DepthOf(s.HeightMm, l.CentroidDepthMm);
      for (auto step = std::rbegin(kDesignSteps); step != std::rend(kDesignSteps); ++step) {
        if (!StepAllowed(*step, h0))
          continue;
        s.StirrupStepMm = *step;
        const SectionCost cost = CostOf(s, fam.StirrupCoverMm, steelPrice);
        // Every closer step costs at least this.
        if (cost.CostPerM > best + kCostTieM3)
          break;
        // Known to fail the stirrups' checks from another N of this h0.
        if (failed.Failed(h0, *step))
          continue;
        const CheckFigures f = ComputeCheck(s);
        ++search.CandidatesExamined;
        // None of these reads s_w: no other step mends them.
        if (!PassesAlongTheSpan(f))
          break;
        if (f.Ok) {
          near.push_back(
              {fam.WidthMm, fam.HeightMm, n, fam.BarDiameterMm, s.Rows, *step, cost});
          best = std::min(best, cost.CostPerM);
          break; // closer steps cost at least as much, and a tie takes the wider
        }
        failed.Add(h0, *step);
      }
    }
  }
  search.Best = Cheapest(near);
  return search;
}

} // namespace rigel::codecheck
