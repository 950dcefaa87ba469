#pragma once

#include "codecheck/check.h"

// The diagrams of M and Q of a simply supported beam under a uniform load,
// with the section's capacities beside them (эпюра материалов): numbers
// only, in kN and m, for any face to draw.
namespace rigel::diagrams {

struct BeamDiagrams {
  double SpanM = 0;
  double DesignLoadKnM = 0;       // q_d
  double ServiceLoadKnM = 0;      // q_n
  double ReactionKn = 0;          // q_d l / 2 at each support, the largest |Q|
  double MaxMomentKnM = 0;        // q_d l^2 / 8 at mid-span
  double MaxServiceMomentKnM = 0; // q_n l^2 / 8
  double MomentCapacityKnM = 0;   // M_ult of the normal section
  // Qb + Qsw of the inclined sections near the supports (a quarter of the
  // span at each end, step s_w) and in the middle half (2 s_w); 0 when the
  // check found no inclined section there.
  double SupportCapacityKn = 0;
  double MiddleCapacityKn = 0;
};

// q x (l - x) / 2, the bending moment at x from the left support.
double MomentAt(double loadKnM, double spanM, double xM);
// q (l / 2 - x), the shear at x: positive on the left half.
double ShearAt(double loadKnM, double spanM, double xM);

// Qb + Qsw of the stirrup zone x lies in, with the sign of the shear there
// (the middle zone starts at l / 4 and ends at 3 l / 4; mid-span counts as
// the left half).
double ShearCapacityAt(const BeamDiagrams& d, double xM);

// The diagrams of a checked section: its loads, moments and capacities as
// the check computed them.
BeamDiagrams DiagramsOf(const codecheck::CheckFigures& f);

} // namespace rigel::diagrams
