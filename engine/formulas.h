#pragma once

#include <cmath>
#include <cstdint>

#include "engine/constants.h"
#include "engine/precision.h"
#include "engine/records.h"

// The design quantities of a simply supported crossbar under a uniform load.
// Each is evaluated left to right in extended precision, exactly in the order
// written, and rounded to double once on return. h0 = h - a is formed afresh
// in each formula that needs it. Units: M kN*m, Q kN, h, b and h0 m, As mm2,
// the stirrup forces kN/m, V m3. Defined here so a search's trials inline
// them; inlining changes no operation and no rounding.
namespace rigel {

namespace detail {

// The load factors of the design load, applied one after the other.
inline Extended DesignLoad(std::int32_t q) {
  return (static_cast<Extended>(q) * kLoadFactor1) * kLoadFactor2;
}

} // namespace detail

inline Extended CalcEffectiveDepth(double h, const TRigelState& state) {
  return static_cast<Extended>(h) - state.RebarOffset;
}

// Mid-span moment q*l^2/8 with l = L/100 m.
inline double CalcMoment(std::int32_t q, std::int32_t L) {
  const Extended l = L;
  return static_cast<double>(l * l * detail::DesignLoad(q) / 8 / 10000);
}

// Support reaction of the same beam.
inline double CalcShear(std::int32_t q, std::int32_t L) {
  return static_cast<double>(detail::DesignLoad(q) * (static_cast<Extended>(L) / 100) / 2);
}

inline Extended CalcHeightRoot(double M, double Rb) {
  const Extended x = M / ((kHeightFactor * Rb) * 1000);
  return std::exp(std::log(x) * kOneThird);
}

// The delta joins the root in extended; the sum is rounded once.
inline double CalcHeightFromRoot(Extended root, const TRigelState& state) {
  return static_cast<double>(root + state.HeightAdd);
}

// Cube root of the moment term, taken as exp(ln x / 3), plus the search's delta.
inline double CalcHeight(double M, double Rb, const TRigelState& state) {
  return CalcHeightFromRoot(CalcHeightRoot(M, Rb), state);
}

// The section is always twice as high as it is wide.
inline double CalcWidth(double h) {
  return static_cast<double>(static_cast<Extended>(h) * kWidthPerHeight);
}

inline double CalcAlphaM(double M, double h, double b, double Rb, const TRigelState& state) {
  const Extended h0 = CalcEffectiveDepth(h, state);
  return static_cast<double>(M / (((h0 * h0 * Rb) * 1000) * b));
}

inline double CalcXi(double alphaM) {
  return static_cast<double>(1 - std::sqrt(1 - 2 * static_cast<Extended>(alphaM)));
}

// Tension steel area for steel of design strength kRsMpa.
inline double CalcAs(double Rb, double b, double xi, double h, const TRigelState& state) {
  const Extended h0 = CalcEffectiveDepth(h, state);
  return static_cast<double>(((((static_cast<Extended>(Rb) * b) * xi) * h0) / kRsMpa) *
                             1000000);
}

// The stirrup legs of one step, cm2.
inline Extended StirrupAreaCm2() {
  return (kStirrupLegs * static_cast<Extended>(kStirrupBarAreaMm2)) / 100;
}

// The stirrups of one step at kRswKnM2; 1/10000 takes cm2 to m2.
inline double CalcQsw(double s) {
  const Extended cm2ToM2 = 1.0L / 10000;
  return static_cast<double>(cm2ToM2 * (StirrupAreaCm2() * kRswKnM2) / s);
}

inline double CalcQswMin(double b) { return static_cast<double>((kQswMinFactor * b) / 2); }

// Shear carried by the concrete; h0^2/h0 is deliberately not simplified.
inline double CalcQb(double h, double b, const TRigelState& state) {
  const Extended h0 = CalcEffectiveDepth(h, state);
  return static_cast<double>(((h0 * h0 * (kQbFactor * b)) * 1000) / (h0 * 2));
}

inline double CalcQswReq(double rest, double h, const TRigelState& state) {
  const Extended h0 = CalcEffectiveDepth(h, state);
  return static_cast<double>(rest / (h0 * 2));
}

inline double CalcVolume(std::int32_t L, double h, double b) {
  return static_cast<double>((static_cast<Extended>(L) / 100) * (static_cast<Extended>(h) * b));
}

inline double LoadKgf(std::int32_t q) {
  return static_cast<double>(static_cast<Extended>(q) * kKgfPerKn);
}

} // namespace rigel
