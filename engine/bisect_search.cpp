// BisectSearch: the trial-by-trial search's end without trying every trial.
//
// Why it is exact. Trial n tries HeightAdd = HeightAddAfter(n), the same
// strictly rising doubles whatever the inputs. For a fixed stirrup step and
// h0 > 0, along n:
//  - h = round(root + delta) and b = h / 2 never fall (rounding to nearest
//    keeps order), nor does h0 = h - a;
//  - alphaM = M / (((h0 h0 Rb) 1000) b) never rises: each operation is
//    monotone in h0 and b and each rounding keeps order; once under 0.433 it
//    stays under;
//  - qsw,min = (648 b) / 2 never falls, so once the step's capacity is below
//    it, it stays below;
//  - qsw,req = Q / 2h0 - 270 h falls by more than 270 kN/m per metre of h,
//    1.35 kN/m a trial, far above any rounding; once under the reference
//    capacity it stays under.
// So "the trial is accepted or shortens the step" is false, then true, along
// n: its first index is found by galloping and bisecting with the exact trial
// evaluator, and every trial before it is a rejection that leaves the step.
// After a step change the same holds again from the next trial. While
// h0 <= 0, alphaM rises as h0 nears zero, so those trials are walked one by
// one; so is anything past the formed deltas or a section that stops being a
// number (neither happens inside the accepted input ranges).
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/search.h"
#include "engine/trial_index.h"

namespace rigel {

namespace {

using trial_index::Ends;
using trial_index::TrialAt;
using trial_index::WalkFrom;

// Where the first trial that ends the search probably lies, from the smooth
// forms of the moment and shear conditions (h0^2 h > 2M / (0.433 Rb 1000)
// and 540 h^2 + (2R - 540a) h > 2Ra + Q with R the reference capacity). Only
// a starting point for the gallop: every answer is checked with the exact
// trial evaluator, so a poor guess costs probes, never a wrong section.
std::size_t GuessEnd(const DesignContext& c, double a) {
  const double root = static_cast<double>(c.HeightRoot);
  const double K = 2 * c.Moment / (0.433 * c.Rb * 1000);
  double hm = std::cbrt(K) + a;
  for (int i = 0; i < 3; ++i) { // Newton on h (h - a)^2 = K
    const double h0 = hm - a;
    hm -= (hm * h0 * h0 - K) / (h0 * h0 + 2 * hm * h0);
  }
  const double R = c.StepForceRef;
  const double B = 2 * R - 540 * a;
  const double hs = (-B + std::sqrt(B * B + 4 * 540 * (2 * R * a + c.Shear))) / (2 * 540);
  const double n = std::ceil((std::max(hm, hs) - root) / 0.005);
  if (!(n > 0))
    return 0;
  return n < kHeightAddsFormed - 1 ? static_cast<std::size_t>(n) : kHeightAddsFormed - 1;
}

} // namespace

SearchEnd BisectSearch(const DesignContext& c, TRigelState& state) {
  std::size_t n = 0;
  Trial t;
  for (;; ++n) { // h0 <= 0: one by one
    if (n >= kHeightAddsFormed)
      return WalkFrom(c, state, n);
    t = TrialAt(c, state, n);
    if (t.Verdict == TrialVerdict::NoSection || t.EffectiveDepth > 0)
      break;
    if (t.Verdict == TrialVerdict::Accepted)
      break;
    if (t.Verdict == TrialVerdict::StepFailed && !ShortenStep(state))
      break;
  }
  if (t.Verdict == TrialVerdict::NoSection || !(t.EffectiveDepth > 0))
    return WalkFrom(c, state, n); // ends at trial n as the walk would

  // Trial n, the first of this step, has been evaluated into t.
  for (;;) {
    const std::size_t first = n;
    if (t.Verdict == TrialVerdict::NoSection)
      return WalkFrom(c, state, first);
    if (!Ends(t)) {
      std::size_t below = n; // rejected, step unchanged
      std::size_t above = std::max(GuessEnd(c, state.RebarOffset), n + 1);
      if (above < kHeightAddsFormed &&
          (t = TrialAt(c, state, above), Ends(t) || t.Verdict == TrialVerdict::NoSection)) {
        // Ends at the guess: gallop back down to a rejected trial.
        for (std::size_t stride = 1; above - below > 1; stride *= 2) {
          const std::size_t probe = above - below > stride ? above - stride : below;
          if (probe == below)
            break;
          const Trial p = TrialAt(c, state, probe);
          if (!(Ends(p) || p.Verdict == TrialVerdict::NoSection)) {
            below = probe;
            break;
          }
          above = probe;
          t = p;
        }
      } else {
        if (above < kHeightAddsFormed)
          below = above; // the guess was rejected too
        for (std::size_t stride = 1;; stride *= 2) {
          above = below + stride;
          if (above >= kHeightAddsFormed)
            return WalkFrom(c, state, below + 1);
          t = TrialAt(c, state, above);
          if (Ends(t) || t.Verdict == TrialVerdict::NoSection)
            break;
          below = above;
        }
      }
      while (above - below > 1) {
        const std::size_t mid = below + (above - below) / 2;
        const Trial m = TrialAt(c, state, mid);
        if (Ends(m) || m.Verdict == TrialVerdict::NoSection) {
          above = mid;
          t = m;
        } else {
          below = mid;
        }
      }
      n = above;
    }
    if (t.Verdict == TrialVerdict::NoSection)
      return WalkFrom(c, state, first);
    state.HeightAdd = HeightAddAfter(n);
    SearchEnd end;
    end.RejectedTrials = static_cast<std::int32_t>(n);
    end.Last = t;
    if (t.Verdict == TrialVerdict::Accepted) {
      end.Outcome = SearchOutcome::Accepted;
      return end;
    }
    if (!ShortenStep(state)) {
      end.Outcome = SearchOutcome::StepExhausted;
      return end;
    }
    if (++n >= kHeightAddsFormed)
      return WalkFrom(c, state, n);
    t = TrialAt(c, state, n);
  }
}

} // namespace rigel
