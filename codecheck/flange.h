#pragma once

#include <optional>

#include "codecheck/materials.h"
#include "section/exposure.h"

// The slab cast with a crossbar, a flange at the top in compression, and
// bars at the top counted in the strength. Lengths in mm.
namespace rigel::codecheck {

struct Flange {
  double WidthMm = 0;                      // b'f as built
  double ThicknessMm = 0;                  // h'f
  std::optional<double> CrossbarSpacingMm; // S, centre to centre
};

struct CompressionBars {
  int Count = 0; // N' in one row at the top ...
  int DiameterMm = 0;
  std::optional<Steel> BarSteel; // ... of the bottom bars' steel unless given
};

// What cuts each overhang to the width counted (8.1.11).
enum class FlangeLimit {
  AsBuilt,          // nothing: the slab is narrower than every limit
  SpanSixth,        // l / 6
  SixThicknesses,   // 6 h'f, where h'f < 0.1 h
  HalfClearSpacing, // (S - b) / 2
};

struct CountedFlange {
  double BuiltWidthMm = 0;    // b'f
  double ThicknessMm = 0;     // h'f
  double OverhangBuiltMm = 0; // (b'f - b) / 2
  double OverhangMm = 0;      // each overhang counted
  double WidthMm = 0;         // b'f,eff = b + 2 overhangs counted
  FlangeLimit Governs = FlangeLimit::AsBuilt;
};

// Each overhang the least of the built one, l / 6, 6 h'f (h'f < 0.1 h) and
// (S - b) / 2 (S given); the first of them in that order among equals.
CountedFlange CountFlange(const Flange& flange, double webMm, double heightMm, double spanMm);

// The compression bars laid in one row at the top by the bottom bars'
// cover rule, c' = max(c_exp, d', c_exp - 5 + d_w), with a clear spacing of
// at least max(d', 30) (10.3.5).
struct TopRow {
  Steel BarSteel = Steel::A400;
  double RscMpa = 0;
  double BarAreaMm2 = 0;     // of one bar
  double AsMm2 = 0;          // A's = N' times it
  double CoverMm = 0;        // c', to the bars' surface
  double DepthMm = 0;        // a' = c' + d' / 2, from the top face
  double ClearSpacingMm = 0; // the least, max(d', 30)
  double WidthNeededMm = 0;  // 2 c' + N' d' + (N' - 1) s
  bool Fits = false;
};

inline constexpr double kTopMinSpacingMm = 30;

TopRow LayTopRow(const CompressionBars& bars, Steel bottomSteel, double webMm,
                 section::Exposure where, int stirrupDiameterMm);

} // namespace rigel::codecheck
