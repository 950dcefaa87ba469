#pragma once

#include "codecheck/given_section.h"

// What a metre of beam costs, counted in cubic metres of concrete.
namespace rigel::codecheck {

// k_s: the price of a tonne of steel in cubic metres of concrete.
inline constexpr double kDefaultSteelPrice = 12;
inline constexpr double kMaxSteelPrice = 1000; // valid prices are (0, 1000]
// k_fw: the price of a square metre of formwork in cubic metres of concrete.
inline constexpr double kDefaultFormworkPrice = 0.15;
inline constexpr double kMaxFormworkPrice = 1000; // valid prices are [0, 1000]

struct Prices {
  double Steel = kDefaultSteelPrice;
  double Formwork = kDefaultFormworkPrice;
};

// The mass of a metre of bar from the assortment, kg; 0 for a diameter not
// in it.
double BarMassKgPerM(int diameterMm);

// With a slab, h - h'f in place of h in the concrete and the formwork: the
// web below the slab.
struct SectionCost {
  double ConcreteM3PerM = 0; // b h
  double FormworkM2PerM = 0; // b + 2 h: the bottom and both sides
  double SteelKgPerM = 0;    // G: the bottom bars, the stirrups, the compression bars
  double CostPerM = 0;       // C = b h + k_fw (b + 2 h) + k_s G / 1000
};

// G = N m(d) + legs ((h - 2 c_w) / 1000) m(d_w) (750 / s_w) + N' m(d'): a stirrup every
// s_w over half the span and every 2 s_w over the other half. c_w is the
// stirrups' cover (the bars' cover less d_w). Every operation takes
// non-negative operands and rounding keeps order, so the C computed never
// falls as N or the legs grow and never grows as s_w grows, to the last bit:
// the design search's bounds lean on that.
SectionCost CostOf(const GivenSection& s, double stirrupCoverMm, const Prices& price);

// The same with the cover the bars of the section are laid with.
SectionCost CostOf(const GivenSection& s, const Prices& price);

} // namespace rigel::codecheck
