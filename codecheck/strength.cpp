#include "codecheck/strength.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "codecheck/materials.h"
#include "engine/precision.h"

namespace rigel::codecheck {

namespace {

constexpr long double kUltimateStrain = 0.0035L; // eps_b2 of the concrete
constexpr long double kNmmPerKnm = 1e6L;
constexpr long double kNPerKn = 1e3L;

// 1 + 2k/200 for each k, worked out once: the same quotients the loop would take.
constexpr std::array<Extended, kInclinedSteps + 1> kDepthFactors = [] {
  std::array<Extended, kInclinedSteps + 1> f{};
  for (int k = 0; k <= kInclinedSteps; ++k)
    f[static_cast<std::size_t>(k)] = 1 + 2 * static_cast<Extended>(k) / kInclinedSteps;
  return f;
}();

// One zone's terms, and its figures at c = h0 * factor, in extended.
struct ZoneAt {
  Extended C, Qb, Qsw;
};

struct ZoneTerms {
  Extended H0, QbTerm, QbMin, QbMax, QswFactor, ShearN, LoadNMm;

  ZoneAt At(Extended factor) const {
    const Extended c = H0 * factor;
    return {c, std::clamp(QbTerm / c, QbMin, QbMax), QswFactor * std::min(c, 2 * H0)};
  }
};

// The same factors in doubles, for a first walk.
constexpr std::array<double, kInclinedSteps + 1> kDepthFactorsDouble = [] {
  std::array<double, kInclinedSteps + 1> f{};
  for (std::size_t k = 0; k < f.size(); ++k)
    f[k] = static_cast<double>(kDepthFactors[k]);
  return f;
}();

// The first largest u over every c, in extended as the definition's loop
// takes it, when the zone's figures are finite in doubles, Q, q, q_sw >= 0
// and Rbt b > 0; false otherwise (every c then to be tried).
//
// Over real c, u = c (Q - q c) / (A + F c^2) up to 2 h0 and
// c (Q - q c) / (A + 2 F h0 c) past it (A = 1.5 Rbt b h0^2, F = 0.75 q_sw);
// the sign of its slope, Q A - 2 q A c - Q F c^2 or Q A - 2 q A c - 2 q F h0 c^2,
// falls as c grows: u rises to one top and falls on each of the two spans
// (the clamp of Qb stays open below 3 h0; at 3 h0 it moves Qb by a rounding).
// A u in doubles is within some twenty roundings of 2^-53 of
// (Q + q c) / Qb of the real one (c itself a few roundings off, and u moves
// by at most 2 (Q + q c) / Qb per unit of relative change in c), one in
// extended much closer; the margin m is a thousand times both. So a walk in
// doubles from near each top may stop at the first c whose u is m under
// the largest met on that side: every c past it is smaller, in extended
// too, than that largest. Of the c walked only those within m of the
// largest in doubles are worked out in extended, in order, the first
// largest kept.
class Walk {
public:
  explicit Walk(const ZoneTerms& t)
      : h0_(static_cast<double>(t.H0)), a_(static_cast<double>(t.QbTerm)),
        f_(static_cast<double>(t.QswFactor)), shear_(static_cast<double>(t.ShearN)),
        load_(static_cast<double>(t.LoadNMm)),
        margin_(4e-12 * (shear_ + load_ * 3.01 * h0_) / static_cast<double>(t.QbMin)) {}

  bool Finite() const {
    return std::isfinite(h0_) && std::isfinite(a_) && std::isfinite(f_) &&
           std::isfinite(shear_) && std::isfinite(load_) && std::isfinite(margin_);
  }
  double Margin() const { return margin_; }
  double ValueAt(std::size_t k) const { return u_[k]; }

  double Value(std::size_t k) {
    const double c = h0_ * kDepthFactorsDouble[k];
    const double arm = k <= kInclinedSteps / 2 ? c : 2 * h0_;
    return u_[k] = (shear_ - load_ * c) / (a_ / c + f_ * arm);
  }

  // From `from` up to `last`, then down to `first`, on a span where u rises
  // to one top and falls: the largest met is always on the side walked from.
  // The k walked, first and last, and the largest.
  struct Walked {
    std::size_t Lo, Hi;
    double Top;
  };
  Walked Span(std::size_t first, std::size_t last, std::size_t from) {
    double top = Value(from);
    std::size_t hi = from;
    while (hi < last) {
      const double u = Value(++hi);
      if (u < top - margin_)
        break;
      top = std::max(top, u);
    }
    std::size_t lo = from;
    while (lo > first) {
      const double u = Value(--lo);
      if (u < top - margin_)
        break;
      top = std::max(top, u);
    }
    return {lo, hi, top};
  }

  // The k nearest the real top of c (Q - q c) / (A + g c + F c^2) within
  // [first, last]: any k would do, a good one shortens the walk.
  std::size_t NearestStep(double g, double f, std::size_t first, std::size_t last) const {
    // The positive root of (F Q + g q) c^2 + 2 q A c - Q A = 0.
    const double c = shear_ * a_ /
                     (load_ * a_ + std::sqrt(load_ * load_ * a_ * a_ +
                                             shear_ * a_ * (f * shear_ + g * load_)));
    const double k = (c / h0_ - 1) * (kInclinedSteps / 2);
    if (!(k > static_cast<double>(first)))
      return first;
    if (!(k < static_cast<double>(last)))
      return last;
    return static_cast<std::size_t>(std::lround(k));
  }

  double H0() const { return h0_; }
  double F() const { return f_; }

private:
  double h0_, a_, f_, shear_, load_, margin_;
  std::array<double, kInclinedSteps + 1> u_; // those walked
};

// Over k = 0 ... last: a span cut short keeps its one top.
bool WalkToTheLargest(const ZoneTerms& t, std::size_t last, ZoneAt& at, Extended& best) {
  if (!std::isfinite(t.QbMin) || !std::isfinite(t.QbMax) || !(t.H0 > 0) || !(t.QbMin > 0) ||
      !(t.QswFactor >= 0) || !(t.ShearN >= 0) || !(t.LoadNMm >= 0))
    return false;
  Walk w(t);
  if (!w.Finite())
    return false;
  constexpr std::size_t kMiddle = kInclinedSteps / 2; // c = 2 h0
  constexpr std::size_t kLast = kInclinedSteps;       // c = 3 h0
  const std::size_t middle = std::min(kMiddle, last);
  const Walk::Walked one = w.Span(0, middle, w.NearestStep(0, w.F(), 0, middle));
  double top = one.Top;
  Walk::Walked two{middle + 1, middle, top}; // none past the middle
  if (last > kMiddle) {
    const std::size_t end = std::min(last, kLast - 1);
    two = w.Span(kMiddle, end, w.NearestStep(2 * w.F() * w.H0(), 0, kMiddle, end));
    top = std::max(top, two.Top);
  }
  if (last == kLast)
    top = std::max(top, w.Value(kLast));
  if (!std::isfinite(top))
    return false;
  best = -std::numeric_limits<Extended>::infinity();
  const auto take = [&](std::size_t k) {
    if (!(w.ValueAt(k) >= top - w.Margin()))
      return;
    const ZoneAt here = t.At(kDepthFactors[k]);
    const Extended u = (t.ShearN - t.LoadNMm * here.C) / (here.Qb + here.Qsw);
    if (u > best) {
      best = u;
      at = here;
    }
  };
  for (std::size_t k = one.Lo; k <= one.Hi; ++k)
    take(k);
  for (std::size_t k = std::max(two.Lo, one.Hi + 1); k <= two.Hi; ++k)
    take(k);
  if (last == kLast)
    take(kLast);
  return true;
}

} // namespace

long double XiRExtended(double rsMpa) {
  return 0.8L / (1 + rsMpa / (kEsMpa * kUltimateStrain));
}

double XiR(double rsMpa) { return static_cast<double>(XiRExtended(rsMpa)); }

Bending BendingCapacity(double bMm, double h0Mm, double asMm2, double rbMpa, double rsMpa) {
  Bending r;
  const Extended xiR = XiRExtended(rsMpa);
  const Extended alphaR = xiR * (1 - xiR / 2);
  const Extended x =
      static_cast<Extended>(rsMpa) * asMm2 / (static_cast<Extended>(rbMpa) * bMm);
  const Extended xi = x / h0Mm;
  const Extended h0 = h0Mm;
  r.OverReinforced = xi > xiR;
  const Extended mUlt = r.OverReinforced
                            ? alphaR * rbMpa * bMm * h0 * h0
                            : static_cast<Extended>(rbMpa) * bMm * x * (h0 - x / 2);
  r.XiR = static_cast<double>(xiR);
  r.AlphaR = static_cast<double>(alphaR);
  r.XMm = static_cast<double>(x);
  r.Xi = static_cast<double>(xi);
  r.MUltKnM = static_cast<double>(mUlt / kNmmPerKnm);
  return r;
}

SteelDemand RequiredSteel(double momentKnM, double bMm, double h0Mm, double rbMpa,
                          double rsMpa) {
  SteelDemand r;
  const Extended h0 = h0Mm;
  const Extended alphaM =
      momentKnM * kNmmPerKnm / (static_cast<Extended>(rbMpa) * bMm * h0 * h0);
  const Extended xi = 1 - std::sqrt(1 - 2 * alphaM);
  r.AlphaM = static_cast<double>(alphaM);
  r.Xi = static_cast<double>(xi);
  r.AsMm2 = static_cast<double>(xi * rbMpa * bMm * h0 / rsMpa);
  r.WithinXiR = xi <= XiRExtended(rsMpa);
  return r;
}

double StripCapacityKn(double rbMpa, double bMm, double h0Mm) {
  return static_cast<double>(kStripFactor * rbMpa * bMm * h0Mm / kNPerKn);
}

InclinedZone InclinedSection(double shearKn, double designLoadKnM, double stepMm, double aswMm2,
                             double rswMpa, double rbtMpa, double bMm, double h0Mm,
                             double zoneMm) {
  InclinedZone z;
  z.ShearKn = shearKn;
  z.StepMm = stepMm;
  z.ZoneMm = zoneMm;
  const Extended h0 = h0Mm;
  const Extended rbtB = static_cast<Extended>(rbtMpa) * bMm;
  const Extended qsw = static_cast<Extended>(rswMpa) * aswMm2 / stepMm;
  const Extended qswMin = 0.25L * rbtB;
  z.StirrupsCount = qsw >= qswMin;

  // Qb = 1.5 Rbt b h0^2 / c within [0.5, 2.5] Rbt b h0; Qsw = 0.75 q_sw min(c, 2 h0).
  const ZoneTerms t{h0,
                    1.5L * rbtB * h0 * h0,
                    0.5L * rbtB * h0,
                    2.5L * rbtB * h0,
                    0.75L * (z.StirrupsCount ? qsw : 0),
                    shearKn * kNPerKn,
                    designLoadKnM};
  z.StirrupForceNMm = static_cast<double>(qsw);
  z.StirrupForceMinNMm = static_cast<double>(qswMin);
  // The c whose section ends within the zone: k = 0 ... last.
  std::size_t count = kDepthFactors.size();
  while (count > 0 && !(h0 * kDepthFactors[count - 1] <= zoneMm))
    --count;
  if (count == 0) {
    z.NoneFits = true;
    return z;
  }
  const std::size_t last = count - 1;
  Extended best = -std::numeric_limits<Extended>::infinity();
  ZoneAt at{h0, 0, 0};
  if (!WalkToTheLargest(t, last, at, best)) {
    for (std::size_t k = 0; k <= last; ++k) {
      const ZoneAt here = t.At(kDepthFactors[k]);
      const Extended u = (t.ShearN - t.LoadNMm * here.C) / (here.Qb + here.Qsw);
      if (u > best) {
        best = u;
        at = here;
      }
    }
  }
  // No c where the shear is positive: the zone carries none.
  z.NoPositiveShear = best < 0;
  z.Utilisation = z.NoPositiveShear ? 0 : static_cast<double>(best);
  z.GoverningCMm = static_cast<double>(at.C);
  z.ConcreteKn = static_cast<double>(at.Qb / kNPerKn);
  z.StirrupsKn = static_cast<double>(at.Qsw / kNPerKn);
  return z;
}

double StepMaxMm(double rbtMpa, double bMm, double h0Mm, double shearKn) {
  const Extended h0 = h0Mm;
  return static_cast<double>(static_cast<Extended>(rbtMpa) * bMm * h0 * h0 /
                             (shearKn * kNPerKn));
}

} // namespace rigel::codecheck
