#pragma once

#include "codecheck/strength.h"

// Bending of a section with a flange in compression and compression bars
// (8.1.8-8.1.14): N, mm, MPa inside, kN*m at the edges, Rb with gamma_b1.
namespace rigel::codecheck {

struct FlangedSection {
  double WebMm = 0;   // b
  double DepthMm = 0; // h0
  double AsMm2 = 0;
  double RbMpa = 0;
  double RsMpa = 0;
  // The flange counted: none when its width is 0 (the rectangle's b then).
  double FlangeWidthMm = 0; // b'f,eff
  double FlangeThicknessMm = 0;
  // The compression bars: none when their area is 0.
  double TopAsMm2 = 0;
  double RscMpa = 0;
  double TopDepthMm = 0; // a', from the top face
};

// The zone in the flange where Rs As <= Rb b'f h'f + Rsc A's (a rectangle of
// b'f), otherwise in the web; x capped at xi_R h0 (over-reinforced; a cap
// within the flange takes the flange's rectangle, as the zone then is); the
// compression bars counted where x >= 2 a', otherwise the larger of
// Rs As (h0 - a') and the section without them. Without a flange and
// compression bars it is BendingCapacity's figures to the bit.
Bending FlangedBendingCapacity(const FlangedSection& s);

// The bars a moment needs in a section with a flange in compression: the
// zone in the flange while Rb b'f h'f (h0 - h'f / 2) >= M (a rectangle of
// b'f), otherwise alpha_m = (M - Rb (b'f - b) h'f (h0 - h'f / 2)) / (Rb b h0^2)
// and As = (xi Rb b h0 + Rb (b'f - b) h'f) / Rs.
struct FlangedSteelDemand {
  double FlangeMomentKnM = 0; // Rb b'f h'f (h0 - h'f / 2)
  bool InFlange = false;
  SteelDemand Demand; // alpha_m, xi and As as above
};

FlangedSteelDemand RequiredSteelFlanged(double momentKnM, double webMm, double flangeWidthMm,
                                        double flangeThicknessMm, double h0Mm, double rbMpa,
                                        double rsMpa);

// As = (1 - sqrt(1 - 2 alpha_m)) Rb b h0 / Rs for a given alpha_m: what a
// hand calculation takes with alpha_m first rounded.
double SteelForAlphaM(double alphaM, double bMm, double h0Mm, double rbMpa, double rsMpa);

} // namespace rigel::codecheck
