/*
 * Builds a search's design context from the loads and the strength, shortens the stirrup step, and
 * extends the height-add sequence past its formed values.
 */
#include "engine/trial.h"

#include <array>
#include <cmath>

#include "engine/constants.h"
#include "engine/formulas.h"

namespace rigel {

DesignContext MakeDesignContext(std::int32_t q, std::int32_t L, double Rb) {
  return MakeDesignContext(MakeLoadTerms(q, L), Rb);
}

LoadTerms MakeLoadTerms(std::int32_t q, std::int32_t L) {
  return {q, L, CalcMoment(q, L), CalcShear(q, L)};
}

DesignContext MakeDesignContext(const LoadTerms& load, double Rb) {
  // Formed once: the reference step is a constant.
  static const double stepForceRef = CalcQsw(kReferenceStepM);
  DesignContext c;
  c.q = load.q;
  c.L = load.L;
  c.Rb = Rb;
  c.Moment = load.Moment;
  c.Shear = load.Shear;
  c.HeightRoot = CalcHeightRoot(c.Moment, Rb);
  c.StepForceRef = stepForceRef;
  return c;
}

bool ShortenStep(TRigelState& state) {
  const Extended next = state.StirrupStep - kStepDecrementM;
  // The unrounded difference is compared; on failure the state is left unchanged, which WalkSearch
  // reports as StepExhausted.
  if (next < kSmallestStepM)
    return false;
  state.StirrupStep = static_cast<double>(next);
  return true;
}

double detail::HeightAddPastFormed(std::size_t n) {
  double delta = kFormedHeightAdds.back();
  // For n = 512 the loop runs once (i = 511), giving one increment past the last formed value.
  for (std::size_t i = kHeightAddsFormed - 1; i < n; ++i)
    delta = static_cast<double>(delta + kHeightIncrementM);
  return delta;
}

} // namespace rigel
