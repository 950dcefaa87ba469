#pragma once

#include <cstddef>
#include <cstdint>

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
Trial EvaluateTrial(const DesignContext& context, const TRigelState& state);

// Takes one decrement off StirrupStep, in extended; false, with the state
// untouched, when the step would reach zero.
bool ShortenStep(TRigelState& state);

// HeightAdd after n rejected trials: the n-fold accumulated sum of the
// increment, each addition in extended rounded to double, as the search
// adds it. The first kHeightAddsFormed values are formed once.
inline constexpr std::size_t kHeightAddsFormed = 512;
double HeightAddAfter(std::size_t n);

} // namespace rigel
