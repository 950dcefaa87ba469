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

Trial EvaluateTrial(const DesignContext& c, const TRigelState& state) {
  Trial t;
  t.Height = CalcHeightFromRoot(c.HeightRoot, state);
  if (!std::isfinite(t.Height))
    return t;
  t.EffectiveDepth = CalcEffectiveDepth(t.Height, state);
  t.Width = CalcWidth(t.Height);
  t.AlphaM = CalcAlphaM(c.Moment, t.Height, t.Width, c.Rb, state);
  // The limit is compared in extended: the double alphaM against 0.433L.
  if (!(static_cast<Extended>(t.AlphaM) < kAlphaMLimit)) {
    t.Verdict = std::isnan(t.AlphaM) ? TrialVerdict::NoSection : TrialVerdict::MomentFailed;
    return t;
  }
  // At the reference step its capacity is the context's, the same number.
  t.StepForce =
      state.StirrupStep == kReferenceStepM ? c.StepForceRef : CalcQsw(state.StirrupStep);
  t.StepForceMin = CalcQswMin(t.Width);
  if (!(t.StepForce >= t.StepForceMin)) {
    t.Verdict = TrialVerdict::StepFailed;
    return t;
  }
  t.ShearConcrete = CalcQb(t.Height, t.Width, state);
  t.ShearRest = static_cast<double>(static_cast<Extended>(c.Shear) - t.ShearConcrete);
  t.StepForceReq = CalcQswReq(t.ShearRest, t.Height, state);
  // Capacity at the fixed reference step, never at the current one.
  t.Verdict =
      c.StepForceRef > t.StepForceReq ? TrialVerdict::Accepted : TrialVerdict::ShearFailed;
  return t;
}

bool ShortenStep(TRigelState& state) {
  const Extended next = state.StirrupStep - kStepDecrementM;
  if (next < kSmallestStepM)
    return false;
  state.StirrupStep = static_cast<double>(next);
  return true;
}

double HeightAddAfter(std::size_t n) {
  static const std::array<double, kHeightAddsFormed> formed = [] {
    std::array<double, kHeightAddsFormed> t{};
    double delta = 0;
    for (double& d : t) {
      d = delta;
      delta = static_cast<double>(delta + kHeightIncrementM);
    }
    return t;
  }();
  if (n < kHeightAddsFormed)
    return formed[n];
  double delta = formed.back();
  for (std::size_t i = kHeightAddsFormed - 1; i < n; ++i)
    delta = static_cast<double>(delta + kHeightIncrementM);
  return delta;
}

} // namespace rigel
