#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/constants.h"
#include "engine/formulas.h"
#include "engine/precision.h"
#include "engine/records.h"

// One trial of the sizing search, written once: the window's trial-by-trial
// search, the bisecting search of the table and the batch, and the run's
// final quantities all come from EvaluateTrial.
namespace rigel {

// What stays the same through a search: everything that depends on the
// inputs and the strength but not on the delta, the step or the offset, so
// both rows choices of a grade can share it.
struct DesignContext {
  std::int32_t q = 0;
  std::int32_t L = 0;
  double Rb = 0;
  double Moment = 0;       // CalcMoment(q, L)
  double Shear = 0;        // CalcShear(q, L)
  Extended HeightRoot = 0; // CalcHeightRoot(Moment, Rb)
  double StepForceRef = 0; // CalcQsw at the reference step
};
DesignContext MakeDesignContext(std::int32_t q, std::int32_t L, double Rb);

// What every design at one (q, L) shares, whatever the grade and rows: a
// table forms it once for all of them.
struct LoadTerms {
  std::int32_t q = 0;
  std::int32_t L = 0;
  double Moment = 0; // CalcMoment(q, L)
  double Shear = 0;  // CalcShear(q, L)
};
LoadTerms MakeLoadTerms(std::int32_t q, std::int32_t L);

// The same context as MakeDesignContext(load.q, load.L, Rb).
DesignContext MakeDesignContext(const LoadTerms& load, double Rb);

enum class TrialVerdict {
  Accepted,
  MomentFailed, // alphaM at or over the limit
  StepFailed,   // too few stirrups at the current step: the step must shrink
  ShearFailed,  // the stirrups at the reference step carry too little
  NoSection,    // the section is not a finite number (inputs out of range)
};

// A trial's quantities, as far as its conditions got.
struct Trial {
  TrialVerdict Verdict = TrialVerdict::NoSection;
  Extended EffectiveDepth = 0; // h0
  double Height = 0;
  double Width = 0;
  double AlphaM = 0;
  double StepForce = 0;     // qsw at the current step   } from the minimum-stirrup
  double StepForceMin = 0;  // qsw,min                   } condition on
  double ShearConcrete = 0; // Qb      } from the shear
  double ShearRest = 0;     // Q - Qb  } condition on
  double StepForceReq = 0;  // qsw,req }
};

// The three conditions, in order, stopping at the first that fails; the
// state is only read (the caller shortens the step on StepFailed).
// Defined here so the searches' loops inline it; inlining changes no
// operation and no rounding.
inline Trial EvaluateTrial(const DesignContext& c, const TRigelState& state) {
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

// Takes one decrement off StirrupStep, in extended; false, with the state
// untouched, when the step would reach zero.
bool ShortenStep(TRigelState& state);

// HeightAdd after n rejected trials: the n-fold accumulated sum of the
// increment, each addition in extended rounded to double, as the search
// adds it. The first kHeightAddsFormed values are formed by the compiler,
// whose extended sums and roundings to double are the machine's own.
inline constexpr std::size_t kHeightAddsFormed = 512;
inline constexpr std::array<double, kHeightAddsFormed> kFormedHeightAdds = [] {
  std::array<double, kHeightAddsFormed> t{};
  double delta = 0;
  for (double& d : t) {
    d = delta;
    delta = static_cast<double>(delta + kHeightIncrementM);
  }
  return t;
}();

namespace detail {
double HeightAddPastFormed(std::size_t n);
}

inline double HeightAddAfter(std::size_t n) {
  return n < kHeightAddsFormed ? kFormedHeightAdds[n] : detail::HeightAddPastFormed(n);
}

} // namespace rigel
