#pragma once

#include "codecheck/flange.h"
#include "codecheck/loads.h"
#include "codecheck/materials.h"
#include "section/exposure.h"

namespace rigel::codecheck {

// How the bottom bars are laid: in one row, in two (ceil(N/2) below), or in
// one when they fit across and otherwise two.
enum class BarRows { One, Two, Auto };

// One section to check: the user's own or a design's. Lengths in mm.
struct GivenSection {
  double WidthMm = 0;    // b
  double HeightMm = 0;   // h
  int BarCount = 0;      // N bottom bars ...
  int BarDiameterMm = 0; // ... of d mm, from the assortment
  BarRows Rows = BarRows::Auto;
  int StirrupLegs = 3;
  int StirrupDiameterMm = 8;
  double StirrupStepMm = 0; // s_w near the supports; 2 s_w in the middle half of the span

  ClassChoice Concrete;
  Steel BarSteel = Steel::A400;
  Steel StirrupSteel = Steel::A400;
  section::Exposure Where = section::Exposure::Indoor;

  int LengthCm = 0; // L, the span as the design uses it
  LoadInput Loads;  // on top of the own weight, and whether that is added

  // The slab at the top as a flange, and compression bars: none, a rectangle
  // with tension bars alone.
  std::optional<Flange> Slab;
  std::optional<CompressionBars> TopBars;
};

// The loads of the section's beam: its own weight, span and loads.
Loads LoadsOf(const GivenSection& s);

// The area of one bar of the assortment (engine/bars.h), mm2; 0 for a
// diameter not in it.
double BarAreaMm2(int diameterMm);

// Stirrups are 6, 8, 10 or 12 mm.
inline constexpr int kStirrupDiameters[] = {6, 8, 10, 12};
bool IsStirrupDiameter(int diameterMm);

} // namespace rigel::codecheck
