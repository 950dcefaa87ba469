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

Extended XiRExtended(double rsMpa) { return 0.8L / (1 + rsMpa / (kEsMpa * kUltimateStrain)); }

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

// The first largest u over every c, in extended as the definition's loop
// takes it, when the zone's figures are finite, Q, q, q_sw >= 0 and
// Rbt b > 0; false otherwise (every c then to be tried).
//
// Over real c, u = c (Q - q c) / (A + F c^2) up to 2 h0 and
// c (Q - q c) / (A + 2 F h0 c) past it (A = 1.5 Rbt b h0^2, F = 0.75 q_sw);
// the sign of its slope, Q A - 2 q A c - Q F c^2 or Q A - 2 q A c - 2 q F h0 c^2,
// falls as c grows: u rises to one top and falls on each of the two spans
// (the clamp of Qb stays open below 3 h0, so c = 3 h0 is taken apart). Each
// computed u is within e of its real value (some ten roundings of 2^-64 of
// (Q + q c) / Qb; e is a thousand times that), so a walk from near the top
// may stop at the first c whose u is 2e under the largest met: every c past
// it is smaller than that largest, and only the c walked can hold it.
struct Walk {
  const ZoneTerms& T;
  Extended Margin;
  std::array<Extended, kInclinedSteps + 1> U; // those walked

  Walk(const ZoneTerms& t, Extended margin) : T(t), Margin(margin) {}

  Extended Value(std::size_t k) {
    const ZoneAt at = T.At(kDepthFactors[k]);
    return U[k] = (T.ShearN - T.LoadNMm * at.C) / (at.Qb + at.Qsw);
  }

  // From `from` up to `last`, then down to `first`, on a span where u rises
  // to one top and falls: the largest met is always on the side walked from.
  // The k walked, first and last.
  std::pair<std::size_t, std::size_t> Span(std::size_t first, std::size_t last,
                                           std::size_t from) {
    Extended top = Value(from);
    std::size_t hi = from;
    while (hi < last) {
      const Extended u = Value(++hi);
      if (u < top - Margin)
        break;
      top = std::max(top, u);
    }
    std::size_t lo = from;
    while (lo > first) {
      const Extended u = Value(--lo);
      if (u < top - Margin)
        break;
      top = std::max(top, u);
    }
    return {lo, hi};
  }
};

// The k nearest the real top of c (Q - q c) / (A + g c + F c^2) within
// [first, last]: any k would do, a good one shortens the walk.
std::size_t NearestStep(double shear, double load, double a, double g, double f, double h0,
                        std::size_t first, std::size_t last) {
  // The positive root of (F Q + g q) c^2 + 2 q A c - Q A = 0.
  const double c =
      shear * a /
      (load * a + std::sqrt(load * load * a * a + shear * a * (f * shear + g * load)));
  const double k = (c / h0 - 1) * (kInclinedSteps / 2);
  if (!(k > static_cast<double>(first)))
    return first;
  if (!(k < static_cast<double>(last)))
    return last;
  return static_cast<std::size_t>(std::lround(k));
}

bool WalkToTheLargest(const ZoneTerms& t, ZoneAt& at, Extended& best) {
  const bool finite = std::isfinite(t.H0) && std::isfinite(t.QbTerm) &&
                      std::isfinite(t.QbMin) && std::isfinite(t.QbMax) &&
                      std::isfinite(t.QswFactor) && std::isfinite(t.ShearN) &&
                      std::isfinite(t.LoadNMm);
  if (!finite || !(t.H0 > 0) || !(t.QbMin > 0) || !(t.QswFactor >= 0) || !(t.ShearN >= 0) ||
      !(t.LoadNMm >= 0))
    return false;
  const Extended margin = 2e-16L * (t.ShearN + t.LoadNMm * 3.01L * t.H0) / t.QbMin;
  if (!std::isfinite(margin))
    return false;
  constexpr std::size_t kMiddle = kInclinedSteps / 2; // c = 2 h0
  constexpr std::size_t kLast = kInclinedSteps;       // c = 3 h0
  const double h0 = static_cast<double>(t.H0);
  const double a = static_cast<double>(t.QbTerm);
  const double f = static_cast<double>(t.QswFactor);
  const double shear = static_cast<double>(t.ShearN);
  const double load = static_cast<double>(t.LoadNMm);
  Walk w{t, margin};
  const auto [lo1, hi1] = w.Span(0, kMiddle, NearestStep(shear, load, a, 0, f, h0, 0, kMiddle));
  const auto [lo2, hi2] = w.Span(
      kMiddle, kLast - 1, NearestStep(shear, load, a, 2 * f * h0, 0, h0, kMiddle, kLast - 1));
  w.Value(kLast);
  best = -std::numeric_limits<Extended>::infinity();
  std::size_t governing = kLast;
  const auto take = [&](std::size_t k) {
    if (w.U[k] > best) {
      best = w.U[k];
      governing = k;
    }
  };
  for (std::size_t k = lo1; k <= hi1; ++k)
    take(k);
  for (std::size_t k = lo2; k <= hi2; ++k)
    take(k);
  take(kLast);
  at = t.At(kDepthFactors[governing]);
  return true;
}

} // namespace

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
  return static_cast<double>(0.3L * rbMpa * bMm * h0Mm / kNPerKn);
}

InclinedZone InclinedSection(double shearKn, double designLoadKnM, double stepMm, double aswMm2,
                             double rswMpa, double rbtMpa, double bMm, double h0Mm) {
  InclinedZone z;
  z.ShearKn = shearKn;
  z.StepMm = stepMm;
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
  Extended best = -std::numeric_limits<Extended>::infinity();
  ZoneAt at{h0, 0, 0};
  if (!WalkToTheLargest(t, at, best)) {
    for (const Extended factor : kDepthFactors) {
      const ZoneAt here = t.At(factor);
      const Extended u = (t.ShearN - t.LoadNMm * here.C) / (here.Qb + here.Qsw);
      if (u > best) {
        best = u;
        at = here;
      }
    }
  }
  z.StirrupForceNMm = static_cast<double>(qsw);
  z.StirrupForceMinNMm = static_cast<double>(qswMin);
  z.Utilisation = static_cast<double>(best);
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
