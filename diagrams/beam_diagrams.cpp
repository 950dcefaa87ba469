/*
 * Evaluates the design moment, shear and stirrup-zone capacity of a simply supported, uniformly
 * loaded beam at any abscissa, and copies a check's figures into a BeamDiagrams for the drawings.
 * Arithmetic runs in Extended and is rounded back to double only at the end.
 */
#include "diagrams/beam_diagrams.h"

#include "engine/precision.h"

namespace rigel::diagrams {

double MomentAt(double loadKnM, double spanM, double xM) {
  const Extended q = loadKnM, l = spanM, x = xM;
  // Example: q 10 kN/m, l 6 m, x 3 m gives 10·3·3/2 = 45 kN·m, which is q l²/8 at mid-span.
  return static_cast<double>(q * x * (l - x) / 2);
}

double ShearAt(double loadKnM, double spanM, double xM) {
  const Extended q = loadKnM, l = spanM, x = xM;
  return static_cast<double>(q * (l / 2 - x));
}

double ShearCapacityAt(const BeamDiagrams& d, double xM) {
  const Extended l = d.SpanM, x = xM;
  // Both zone edges are inclusive: x exactly at l/4 or 3l/4 takes the middle capacity.
  const bool middle = x >= l / 4 && x <= 3 * l / 4;
  const double c = middle ? d.MiddleCapacityKn : d.SupportCapacityKn;
  return x <= l / 2 ? c : -c;
}

BeamDiagrams DiagramsOf(const codecheck::CheckFigures& f) {
  BeamDiagrams d;
  // SpanMm 6000 gives 6.0 m.
  d.SpanM = static_cast<double>(static_cast<Extended>(f.SpanMm) / 1000);
  d.DesignLoadKnM = f.Load.DesignKnM;
  d.ServiceLoadKnM = f.Load.ServiceKnM;
  // The extremes are the check's own figures, so the diagram and the check
  // print the same digits.
  d.ReactionKn = f.Load.ShearKn;
  d.MaxMomentKnM = f.Load.MomentKnM;
  d.MaxServiceMomentKnM = f.Load.ServiceMomentKnM;
  d.MomentCapacityKnM = f.Bend.MUltKnM;
  d.SupportCapacityKn =
      static_cast<double>(static_cast<Extended>(f.Support.ConcreteKn) + f.Support.StirrupsKn);
  d.MiddleCapacityKn =
      static_cast<double>(static_cast<Extended>(f.Midspan.ConcreteKn) + f.Midspan.StirrupsKn);
  return d;
}

} // namespace rigel::diagrams
