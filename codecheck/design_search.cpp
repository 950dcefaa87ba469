#include "codecheck/design_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "codecheck/check.h"
#include "codecheck/flange.h"
#include "codecheck/flanged_strength.h"
#include "codecheck/loads.h"
#include "codecheck/materials.h"
#include "codecheck/strength.h"
#include "section/layout.h"

namespace rigel::codecheck {

namespace {

// The room the bounds on the checks leave, relative: far above the
// roundings between a bound's figures and the check's own (some 1e-16), far
// below what one bar or one step changes.
constexpr double kBoundRoom = 1e-9;

constexpr int kMmPerCm = 10;

constexpr int kHeights = (kDesignMaxHeightMm - kDesignMinHeightMm) / kDesignSizeStepMm + 1;

int HeightIndex(int heightMm) { return (heightMm - kDesignMinHeightMm) / kDesignSizeStepMm; }

// One b, h and d: what all its counts of bars and steps share.
struct Family {
  int Index = 0; // in the order the families are made: the tie of equal bounds
  int WidthMm = 0;
  int HeightMm = 0;
  int BarDiameterMm = 0;
  int TopCount = 0; // the compression bars, none or N' of d'
  int TopDiameterMm = 0;
  double StirrupCoverMm = 0;
  int FirstBars = 0;    // fewer bars cannot carry the moment
  int LastBars = 0;     // more are over-reinforced at every layout (when not allowed)
  int WidestStep = 0;   // no layout of the family allows a wider step
  double LeastCost = 0; // no candidate of the family costs less
};

// The checks the stirrup step does not enter: bending, the strip, the
// cracks, the deflection, the least reinforcement and the bars' detailing
// read b, h, the bars and the loads only; the legs and their diameter the
// bars and the stirrups.
bool PassesAlongTheSpan(const CheckFigures& f) {
  return f.BendingOk && f.StripOk && f.CrackLongOk && f.CrackShortOk && f.DeflectionOk &&
         f.MinReinforcementOk && f.DetailingOk && f.StirrupLegsOk;
}

// N bars as LayoutOf lays them with the rows left to it (one row when they
// fit across, else two), without placing each bar.
struct Laid {
  bool Fits = false;
  BarRows Rows = BarRows::One;
  int Lower = 0; // bars in the lower row
  double CentroidMm = 0;
};

Laid LayOut(const GivenSection& s) {
  const section::RowsPlan one =
      section::PlanRows(s.BarCount, s.BarDiameterMm, false, s.Where, s.StirrupDiameterMm);
  if (section::RowFitsIn(one.Lower, s.BarDiameterMm, one.CoverMm, one.ClearSpacingMm,
                         s.WidthMm))
    return {true, BarRows::One, one.Lower, one.CentroidDepthMm};
  const section::RowsPlan two =
      section::PlanRows(s.BarCount, s.BarDiameterMm, true, s.Where, s.StirrupDiameterMm);
  return {section::RowFitsIn(two.Lower, s.BarDiameterMm, two.CoverMm, two.ClearSpacingMm,
                             s.WidthMm),
          BarRows::Two, two.Lower, two.CentroidDepthMm};
}

// No count of N' >= N bars stands on fewer legs than this: the lower row
// holds N' or ceil(N'/2) >= ceil(N/2) bars, and a candidate on fewer than
// two legs is none.
int LeastLegsFrom(int widthMm, int barCount) {
  return StirrupLegsFor(widthMm, std::max(kMinStirrupLegs, (barCount + 1) / 2));
}

// What a bar diameter and the stirrup it takes fix whatever b and h: the
// cover (c_exp, d and d_w) and the centroid of one row, c + d/2. No layout
// of the bars is lower than one row: a second row only lifts the centroid.
struct BarFigures {
  double StirrupCoverMm = 0;
  double LowestCentroidMm = 0;
};

// By d, for a beam up to 800 mm deep and for a deeper one (d_w >= 8).
struct BarTable {
  std::array<BarFigures, std::size(kDesignBarDiameters)> Shallow, Deep;
};

BarTable BarFiguresOf(const DesignInputs& in) {
  BarTable t;
  for (std::size_t i = 0; i < std::size(kDesignBarDiameters); ++i) {
    const int d = kDesignBarDiameters[i];
    for (const int h : {kDesignMinHeightMm, kDesignMaxHeightMm}) {
      const GivenSection s =
          CandidateSection(in, kDesignMaxWidthMm, h, kDesignMinBars, d, BarRows::One, 0);
      const section::SectionLayout l = LayoutOf(s);
      (h > kDeepBeamMm ? t.Deep : t.Shallow)[i] = {l.CoverMm - s.StirrupDiameterMm,
                                                   l.CentroidDepthMm};
    }
  }
  return t;
}

// One b and h of the space: its concrete and formwork, what every family
// of it costs at least (the steel costs nothing less than nothing).
struct Shape {
  int WidthMm = 0;
  int HeightMm = 0;
  double LeastCost = 0;
};

// The families of each b and h, made when the search reaches its shape.
class FamilyMaker {
public:
  FamilyMaker(const DesignInputs& in, const DesignSpace& space)
      : in_(in), space_(space), bars_(BarFiguresOf(in)) {
    const Concrete& concrete = ConcreteOf(in.Concrete.Class);
    rb_ = static_cast<double>(kGammaB1 * concrete.RbMpa);
    rs_ = SteelOf(in.BarSteel).RsMpa;
    xiR_ = XiR(rs_);
    alphaR_ = xiR_ * (1 - xiR_ / 2);
  }

  // Every b and h of the space, cheapest first. The cost with no bars and
  // no legs is b h + k_fw (b + 2 h), and the cost never falls as N or the
  // legs grow (cost.h): no family of the shape costs less.
  std::vector<Shape> Shapes() const {
    std::vector<Shape> shapes;
    for (const int b : WidthsOf(space_)) {
      for (int h = kDesignMinHeightMm; h <= kDesignMaxHeightMm; h += kDesignSizeStepMm) {
        if (!HeightAllowed(space_, b, h) || !SlabAllows(in_, b, h))
          continue;
        GivenSection s = CandidateSection(in_, b, h, 0, kDesignBarDiameters[0], BarRows::One,
                                          kDesignSteps[0]);
        s.StirrupLegs = 0;
        shapes.push_back({b, h, CostOf(s, 0, space_.Price).CostPerM});
      }
    }
    std::stable_sort(shapes.begin(), shapes.end(),
                     [](const Shape& x, const Shape& y) { return x.LeastCost < y.LeastCost; });
    return shapes;
  }

  // Every d of the shape, and every set of compression bars tried, that may
  // hold a passing candidate, with its bounds.
  void Add(const Shape& shape, std::vector<Family>& families) {
    const int b = shape.WidthMm;
    const int h = shape.HeightMm;
    const double rb = rb_;
    // The loads take b and h alone (the self-weight).
    GivenSection s =
        CandidateSection(in_, b, h, kDesignMinBars, kDesignBarDiameters[0], BarRows::One, 0);
    const Loads q = LoadsOf(s);
    // The flange counted reads b, h and the span: one for the shape.
    if (in_.Slab)
      flange_ = CountFlange(*in_.Slab, b, h, in_.LengthCm * kMmPerCm);
    const auto& bars = h > kDeepBeamMm ? bars_.Deep : bars_.Shallow;
    for (std::size_t i = 0; i < bars.size(); ++i) {
      const int d = kDesignBarDiameters[i];
      const BarFigures& bar = bars[i];
      // The family's deepest h0, as the check takes it (h - a_s rounds in
      // order, so no layout's h0 is above it).
      s.BarDiameterMm = d;
      s.StirrupDiameterMm = StirrupDiameterFor(d, h);
      const double h0 = DepthOf(h, bar.LowestCentroidMm);
      // The strip's capacity 0.3 Rb b h0 grows with h0: short of Q at the
      // deepest, short for every layout of the family. The web alone takes
      // the shear, flange or not.
      if (StripCapacityKn(rb, b, h0) * (1 + kBoundRoom) < q.ShearKn)
        continue;
      s.TopBars.reset();
      AddFamily(s, q, bar, h0, families);
      if (!space_.CompressionBars)
        continue;
      // The compression bars that fit on the web; their cover takes d_w.
      for (const int topD : kDesignTopDiameters) {
        for (const int topN : kDesignTopCounts) {
          s.TopBars = CompressionBars{topN, topD, {}};
          if (LayTopRow(*s.TopBars, in_.BarSteel, b, in_.Where, s.StirrupDiameterMm).Fits)
            AddFamily(s, q, bar, h0, families);
        }
      }
    }
  }

private:
  // The family of s's b, h, d and compression bars, unless its bounds show
  // that none of its candidates passes.
  void AddFamily(GivenSection& s, const Loads& q, const BarFigures& bar, double h0,
                 std::vector<Family>& families) {
    const int b = static_cast<int>(s.WidthMm);
    const int d = s.BarDiameterMm;
    const DesignSpace& space = space_;
    const std::optional<Bound> bound =
        s.Slab || s.TopBars ? FlangedBound(s, q, h0) : RectangleBound(b, d, q, h0);
    if (!bound)
      return;
    Family f;
    f.WidthMm = b;
    f.HeightMm = static_cast<int>(s.HeightMm);
    f.BarDiameterMm = d;
    if (s.TopBars) {
      f.TopCount = s.TopBars->Count;
      f.TopDiameterMm = s.TopBars->DiameterMm;
    }
    f.StirrupCoverMm = bar.StirrupCoverMm;
    f.FirstBars = bound->FirstBars;
    f.LastBars = bound->LastBars;
    if (f.LastBars < f.FirstBars)
      return;
    // The steps allowed only shrink with h0 (0.5 h0 and 0.75 h0 round
    // in order): none of the family's layouts allows a wider one.
    for (const int step : kDesignSteps)
      if (StepAllowed(step, h0))
        f.WidestStep = step;
    if (f.WidestStep == 0)
      return;
    // The cost never falls with N nor with the legs, nor with a closer
    // step (cost.h), and the formwork and the compression bars are the
    // family's: no candidate costs less than FirstBars at the widest step on
    // the least legs.
    s.BarCount = f.FirstBars;
    s.StirrupStepMm = f.WidestStep;
    s.StirrupLegs = LeastLegsFrom(b, f.FirstBars);
    f.LeastCost = CostOf(s, f.StirrupCoverMm, space.Price).CostPerM;
    f.Index = made_++;
    families.push_back(f);
  }

  // The counts of bars a family may pass with: no fewer than FirstBars
  // carry the moment, no more than LastBars stay within xi_R (when
  // over-reinforcement is not allowed).
  struct Bound {
    int FirstBars = 0;
    int LastBars = 0;
  };

  // A rectangle with tension bars alone.
  std::optional<Bound> RectangleBound(int b, int d, const Loads& q, double h0) const {
    const double rb = rb_, rs = rs_, xiR = xiR_, alphaR = alphaR_;
    // M_ult <= alpha_R Rb b h0^2 for any bars: it is that when
    // over-reinforced, and Rb b x (h0 - x/2) grows with x up to
    // x = xi_R h0 otherwise; and it grows with h0.
    if (alphaR * rb * b * h0 * h0 / 1e6 * (1 + kBoundRoom) < q.MomentKnM)
      return std::nullopt;
    // Fewer bars than the area that carries M at the deepest h0 fail
    // bending at every layout: M_ult grows with h0 at any As, and with
    // As (through x) up to xi_R h0, past which it stays at the
    // alpha_R Rb b h0^2 that the bound above found short when the area
    // needs more than xi_R.
    const SteelDemand need = RequiredSteel(q.MomentKnM, b, h0, rb, rs);
    double first = std::ceil(need.AsMm2 * (1 - kBoundRoom) / BarAreaMm2(d));
    if (!(first >= 0))
      first = 0;
    Bound r;
    r.FirstBars = std::max(kDesignMinBars, static_cast<int>(std::min(first, 1e6)));
    // xi = Rs N A1 / (Rb b h0) is least at the deepest h0: N bars past
    // xi_R there are past it at every layout, and so are more bars.
    r.LastBars = std::numeric_limits<int>::max();
    if (!space_.AllowOverReinforced) {
      const double most =
          std::floor(xiR * rb * b * h0 * (1 + kBoundRoom) / (rs * BarAreaMm2(d)));
      r.LastBars = static_cast<int>(std::min(most, 1e6));
    }
    return r;
  }

  // With the flange counted (b'f, h'f; b and 0 without a slab) and the
  // compression bars (C' = Rsc A's at a'; 0 without them), plain(T, h0) the
  // capacity of the section without the compression bars at the bars'
  // force T = Rs As:
  // - plain grows with T (x grows with T, continuously from the flange into
  //   the web, and the moment with x up to xi_R h0, where it stays) and
  //   with h0 at any T (x does not read h0; the cap xi_R h0 only rises);
  // - plain <= alpha_R Rb b'f h0^2: the flange's rectangle up to xi_R h0,
  //   and in the web h'f < x <= xi_R h0 gives h'f (h0 - h'f/2) <=
  //   x (h0 - x/2) <= alpha_R h0^2 for the overhangs;
  // - with the compression bars counted (x >= 2a') M_ult is
  //   plain(T - C') + C' (h0 - a') <= plain(T) + C' (h0 - a'); not counted
  //   (x < 2a'), x > 0 gives (T - C') (h0 - a') <= plain(T - C'), the
  //   forces' arms being at least h0 - x/2 > h0 - a', so Rs As (h0 - a') <=
  //   plain(T) + C' (h0 - a') too, x <= 0 the more so: while within xi_R,
  //   M_ult <= plain(T) + C' (h0 - a') at every layout of the family, at
  //   the deepest h0.
  // - Over-reinforced with x capped below 2a', M_ult takes Rs As (h0 - a'),
  //   which grows with As without end: with compression bars and
  //   over-reinforcement allowed, only M_ult <= max(plain(T), T (h0 - a')) +
  //   C' (h0 - a') holds, and no bound on the moment for any bars.
  // - x = (T - C' - Rb (b'f - b) h'f) / (Rb b) in the web, (T - C') /
  //   (Rb b'f) in the flange, both rising with T: x <= xi_R h0 holds for
  //   T <= C' + Rb (b xi_R h0 + (b'f - b) min(h'f, xi_R h0)), and past it at
  //   the deepest h0 is past it at every layout.
  std::optional<Bound> FlangedBound(const GivenSection& s, const Loads& q, double h0) const {
    const double rb = rb_, rs = rs_, xiR = xiR_, alphaR = alphaR_;
    const double b = s.WidthMm;
    const double bf = flange_ && s.Slab ? flange_->WidthMm : b;
    const double hf = flange_ && s.Slab ? flange_->ThicknessMm : 0;
    double topForce = 0, topArm = 0; // C' (N) and h0 - a' (mm)
    if (s.TopBars) {
      const TopRow top = LayTopRow(*s.TopBars, in_.BarSteel, b, in_.Where, s.StirrupDiameterMm);
      topForce = top.RscMpa * top.AsMm2;
      topArm = h0 - top.DepthMm;
    }
    const bool unbounded = s.TopBars && space_.AllowOverReinforced;
    const double topMoment = topForce * topArm / 1e6;
    if (!unbounded &&
        (alphaR * rb * bf * h0 * h0 / 1e6 + topMoment) * (1 + kBoundRoom) < q.MomentKnM)
      return std::nullopt;
    const double one = BarAreaMm2(s.BarDiameterMm);
    const double rest = q.MomentKnM - topMoment * (1 + kBoundRoom);
    double first = 0;
    if (rest > 0) {
      const FlangedSteelDemand need = RequiredSteelFlanged(rest, b, bf, hf, h0, rb, rs);
      first = std::ceil(need.Demand.AsMm2 * (1 - kBoundRoom) / one);
      if (!(first >= 0))
        first = 0;
      if (unbounded && topArm > 0)
        first = std::min(first, std::ceil(rest * 1e6 * (1 - kBoundRoom) / (rs * one * topArm)));
    }
    Bound r;
    r.FirstBars = std::max(kDesignMinBars, static_cast<int>(std::min(first, 1e6)));
    r.LastBars = std::numeric_limits<int>::max();
    if (!space_.AllowOverReinforced) {
      const double zone = xiR * h0;
      const double most =
          std::floor((topForce + rb * (b * zone + (bf - b) * std::min(hf, zone))) *
                     (1 + kBoundRoom) / (rs * one));
      r.LastBars = static_cast<int>(std::min(most, 1e6));
    }
    return r;
  }

private:
  const DesignInputs& in_;
  const DesignSpace& space_;
  BarTable bars_;
  double rb_ = 0, rs_ = 0, xiR_ = 0, alphaR_ = 0;
  std::optional<CountedFlange> flange_; // of the shape being made
  int made_ = 0;
};

// The stirrups' checks read b, h0, the loads and the stirrups, not the
// bars: within a family the steps that failed them are kept by h0 and the
// legs.
class FailedSteps {
public:
  bool Failed(double h0, int legs, int step) const {
    for (const Entry& e : failed_)
      if (e.Depth == h0 && e.Legs == legs)
        return (e.Steps & Bit(step)) != 0;
    return false;
  }
  void Add(double h0, int legs, int step) {
    for (Entry& e : failed_) {
      if (e.Depth == h0 && e.Legs == legs) {
        e.Steps |= Bit(step);
        return;
      }
    }
    failed_.push_back({h0, legs, Bit(step)});
  }

private:
  struct Entry {
    double Depth;
    int Legs;
    unsigned Steps;
  };
  static unsigned Bit(int step) { return 1u << (step / kDesignSizeStepMm); }
  std::vector<Entry> failed_;
};

// The least cost found at each height, and of them the count-th least:
// a candidate dearer than both (by over a tie) is neither its height's
// cheapest nor among the first count listed.
class Bests {
public:
  explicit Bests(int count) : count_(count) { least_.fill(kNone); }

  double Limit(int heightMm) const {
    return std::min(least_[static_cast<std::size_t>(HeightIndex(heightMm))], kth_) + kCostTieM3;
  }
  double Kth() const { return kth_ + kCostTieM3; }

  void Add(int heightMm, double cost) {
    double& least = least_[static_cast<std::size_t>(HeightIndex(heightMm))];
    if (cost >= least)
      return;
    least = cost;
    std::array<double, kHeights> sorted = least_;
    const auto kth = sorted.begin() + (std::min(count_, kHeights) - 1);
    std::nth_element(sorted.begin(), kth, sorted.end());
    kth_ = *kth;
  }

private:
  static constexpr double kNone = std::numeric_limits<double>::infinity();
  int count_;
  std::array<double, kHeights> least_{};
  double kth_ = kNone;
};

} // namespace

std::vector<Candidate> ListAlternatives(const std::vector<Candidate>& passing, int count) {
  const std::optional<Candidate> answer = Cheapest(passing);
  if (!answer || count < 1)
    return {};
  std::array<std::vector<Candidate>, kHeights> byHeight;
  for (const Candidate& c : passing)
    byHeight[static_cast<std::size_t>(HeightIndex(c.HeightMm))].push_back(c);
  std::vector<Candidate> list;
  for (const std::vector<Candidate>& v : byHeight)
    if (!v.empty() && v.front().HeightMm != answer->HeightMm)
      list.push_back(*Cheapest(v));
  std::sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
    return std::pair(a.Cost.CostPerM, a.HeightMm) < std::pair(b.Cost.CostPerM, b.HeightMm);
  });
  // Costs within a tie are equal: the lower height first.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::size_t i = 1; i < list.size(); ++i) {
      if (list[i].HeightMm < list[i - 1].HeightMm &&
          list[i].Cost.CostPerM - list[i - 1].Cost.CostPerM <= kCostTieM3) {
        std::swap(list[i], list[i - 1]);
        swapped = true;
      }
    }
  }
  list.insert(list.begin(), *answer);
  if (list.size() > static_cast<std::size_t>(count))
    list.resize(static_cast<std::size_t>(count));
  return list;
}

// Families are taken cheapest bound first; within one, the counts of bars
// upwards and, for each, the steps downwards. Every bound skips only what
// costs more, by over a tie, than both the cheapest found at its height and
// the alternatives' last, so every candidate within a tie of a listed
// height's least is checked and ListAlternatives orders them. Nothing is
// assumed of how the checks move with N (a second row lowers h0, and its
// centroid changes with the parity of N), with d (the stirrup and the cover
// change with it) or with b and h (the self-weight grows with b h): each
// family is bounded on its own, by the bounds written where they are used.
DesignSearch SearchCheapest(const DesignInputs& in, const DesignSpace& space,
                            int alternatives) {
  alternatives = std::clamp(alternatives, 1, kMaxAlternatives);
  // The shapes cheapest first, and a heap of the families of those reached,
  // cheapest bound on top: a shape's families are made only when its bound
  // comes below every family's made so far, and most never are.
  FamilyMaker maker(in, space);
  const std::vector<Shape> shapes = maker.Shapes();
  std::size_t nextShape = 0;
  std::vector<Family> families;
  const auto later = [](const Family& a, const Family& b) {
    return a.LeastCost != b.LeastCost ? a.LeastCost > b.LeastCost : a.Index > b.Index;
  };

  DesignSearch search;
  Bests bests(alternatives);
  std::vector<Candidate> near; // passing, within a tie of their height's least when found
  for (;;) {
    while (nextShape < shapes.size() && shapes[nextShape].LeastCost <= bests.Kth() &&
           (families.empty() || shapes[nextShape].LeastCost <= families.front().LeastCost)) {
      const std::size_t made = families.size();
      maker.Add(shapes[nextShape++], families);
      for (std::size_t i = made; i < families.size(); ++i)
        std::push_heap(families.begin(), families.begin() + static_cast<long>(i) + 1, later);
    }
    if (families.empty())
      break;
    std::pop_heap(families.begin(), families.end(), later);
    const Family fam = families.back();
    families.pop_back();
    // Taken by the least bound: no candidate of this or any later family,
    // nor of a shape not reached, comes within a tie of the alternatives'
    // last.
    if (fam.LeastCost > bests.Kth())
      break;
    if (fam.LeastCost > bests.Limit(fam.HeightMm))
      continue;
    FailedSteps failed;
    for (int n = fam.FirstBars; n <= fam.LastBars; ++n) {
      GivenSection s = CandidateSection(in, fam.WidthMm, fam.HeightMm, n, fam.BarDiameterMm,
                                        BarRows::Auto, fam.WidestStep);
      if (fam.TopCount > 0)
        s.TopBars = CompressionBars{fam.TopCount, fam.TopDiameterMm, {}};
      const Laid l = LayOut(s);
      // Rows only widen with N (the lower row holds ceil(N/2) of two): when N
      // fits neither in one row nor in two, no more bars do.
      if (!l.Fits)
        break;
      // The cost never falls with N nor with the legs nor with a closer
      // step, and no layout allows a step wider than the family's widest:
      // every N' >= N at any of its steps costs at least this.
      s.StirrupLegs = LeastLegsFrom(fam.WidthMm, n);
      if (CostOf(s, fam.StirrupCoverMm, space.Price).CostPerM > bests.Limit(fam.HeightMm))
        break;
      s.Rows = l.Rows;
      s.StirrupLegs = StirrupLegsFor(fam.WidthMm, l.Lower);
      if (s.StirrupLegs < kMinStirrupLegs)
        continue;
      const double h0 = DepthOf(s.HeightMm, l.CentroidMm);
      for (auto step = std::rbegin(kDesignSteps); step != std::rend(kDesignSteps); ++step) {
        if (!StepAllowed(*step, h0))
          continue;
        s.StirrupStepMm = *step;
        const SectionCost cost = CostOf(s, fam.StirrupCoverMm, space.Price);
        // Every closer step costs at least this.
        if (cost.CostPerM > bests.Limit(fam.HeightMm))
          break;
        // Known to fail the stirrups' checks from another N of this h0.
        if (failed.Failed(h0, s.StirrupLegs, *step))
          continue;
        // The rows are set and the bars fit: the figures need not place them.
        const CheckFigures f = ComputeCheckFigures(s);
        ++search.CandidatesExamined;
        // xi and the checks along the span do not read s_w: no other step
        // mends them.
        if ((f.Bend.OverReinforced && !space.AllowOverReinforced) || !PassesAlongTheSpan(f))
          break;
        if (f.Ok) {
          near.push_back({fam.WidthMm, fam.HeightMm, n, fam.BarDiameterMm, s.Rows, *step, cost,
                          fam.TopCount, fam.TopDiameterMm});
          bests.Add(fam.HeightMm, cost.CostPerM);
          break; // closer steps cost at least as much, and a tie takes the wider
        }
        failed.Add(h0, s.StirrupLegs, *step);
      }
    }
  }
  search.Best = Cheapest(near);
  search.Alternatives = ListAlternatives(near, alternatives);
  return search;
}

} // namespace rigel::codecheck
