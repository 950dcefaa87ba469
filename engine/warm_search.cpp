// WarmSearch: the bisecting search's end, its probes started where the
// previous search of a series ended.
//
// Why it is exact. The walk tries the trials of a stirrup step from the
// step's first trial s until one is accepted or shortens the step (ends the
// step); every trial before it is a rejection that leaves the step. So the
// search is the sequence of each step's first ending trial from its s.
//  - Before any probe the search checks, with the evaluator's own formulas,
//    that M and Rb are finite and positive, a >= 0 and trial 0 has h0 > 0.
//    h = round(root + delta) never falls along n (and a delta of under 3 m
//    cannot carry a finite root past the largest double), so every trial then
//    has a finite h and h0 > 0; alphaM, a positive M over a product that is
//    not negative, is never NaN, so no trial is NoSection; and, as
//    engine/bisect_search.cpp shows, "ends the step" is false, then true
//    along n from any s.
//  - So whatever the first probe p >= s: if trial p ends the step, the first
//    end is in [s, p]; if not, every trial in [s, p] goes on. The gallop away
//    from p and the bisection after it keep "every trial in [s, lo) goes on,
//    trial hi ends" at each probe and stop at lo = hi, the first end. The hint
//    picks p, so it sets the number of probes, never the end.
//  - The first end's index is the rejected count so far (a trial that
//    shortens the step is a rejection too), HeightAddAfter(n) the walk's
//    accumulated delta, and the next step starts at n + 1, as in the walk.
//  - Where the checks fail (a beam so light that its first trials are
//    shallower than the offset, or inputs that are not a beam) the search is
//    BisectSearch's, which walks those trials; past the formed deltas the
//    rest is walked from the lowest trial not known to go on.
#include "engine/warm_search.h"

#include <algorithm>
#include <cmath>

#include "engine/constants.h"
#include "engine/formulas.h"
#include "engine/trial_index.h"

namespace rigel {

namespace {

using trial_index::Ends;
using trial_index::TrialAt;
using trial_index::WalkFrom;

// The checks above: no trial of the search is NoSection or has h0 <= 0.
bool EveryTrialDeep(const DesignContext& c, const TRigelState& state) {
  if (!(std::isfinite(c.Moment) && c.Moment > 0 && std::isfinite(c.Rb) && c.Rb > 0 &&
        state.RebarOffset >= 0))
    return false;
  TRigelState first = state;
  first.HeightAdd = HeightAddAfter(0);
  const double h = CalcHeightFromRoot(c.HeightRoot, first);
  return std::isfinite(h) && CalcEffectiveDepth(h, first) > 0;
}

// The hint after a search whose step ends are not known one by one: every
// step's first probe at the accepted trial.
void HintFrom(const SearchEnd& end, const TRigelState& state, SearchHint& hint) {
  hint.Count = 0;
  if (end.Outcome != SearchOutcome::Accepted)
    return;
  TRigelState steps{0, kInitialStepM, state.RebarOffset};
  std::size_t count = 1;
  while (steps.StirrupStep > state.StirrupStep && ShortenStep(steps))
    ++count;
  count = std::min(count, SearchHint::kSteps);
  for (std::size_t i = 0; i < count; ++i)
    hint.Ends[i] = static_cast<std::uint16_t>(end.RejectedTrials);
  hint.Count = static_cast<std::uint8_t>(count);
}

SearchEnd Cold(const DesignContext& c, TRigelState& state, SearchHint& hint) {
  const SearchEnd end = BisectSearch(c, state);
  HintFrom(end, state, hint);
  return end;
}

} // namespace

SearchEnd WarmSearch(const DesignContext& c, TRigelState& state, SearchHint& hint) {
  if (hint.Count == 0 || !EveryTrialDeep(c, state))
    return Cold(c, state, hint);
  const SearchHint last = hint;
  hint.Count = 0;
  std::size_t s = 0; // the step's first trial
  for (std::size_t step = 0;; ++step) {
    if (s >= kHeightAddsFormed)
      return WalkFrom(c, state, s);
    std::size_t lo = s; // every trial in [s, lo) goes on
    std::size_t hi = 0; // trial hi ends the step: t
    std::size_t p = step < last.Count ? std::max<std::size_t>(last.Ends[step], s) : s;
    p = std::min(p, kHeightAddsFormed - 1);
    Trial t = TrialAt(c, state, p);
    if (Ends(t)) {
      hi = p;
      for (std::size_t stride = 1; hi > lo; stride *= 2) {
        const std::size_t probe = hi - lo > stride ? hi - stride : lo;
        const Trial below = TrialAt(c, state, probe);
        if (!Ends(below)) {
          lo = probe + 1;
          break;
        }
        hi = probe;
        t = below;
      }
    } else {
      lo = p + 1;
      for (std::size_t stride = 1;; stride *= 2) {
        const std::size_t probe = lo + stride - 1;
        if (probe >= kHeightAddsFormed)
          return WalkFrom(c, state, lo);
        const Trial above = TrialAt(c, state, probe);
        if (Ends(above)) {
          hi = probe;
          t = above;
          break;
        }
        lo = probe + 1;
      }
    }
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      const Trial m = TrialAt(c, state, mid);
      if (Ends(m)) {
        hi = mid;
        t = m;
      } else {
        lo = mid + 1;
      }
    }

    if (step < SearchHint::kSteps) {
      hint.Ends[step] = static_cast<std::uint16_t>(hi);
      hint.Count = static_cast<std::uint8_t>(step + 1);
    }
    state.HeightAdd = HeightAddAfter(hi);
    SearchEnd end;
    end.RejectedTrials = static_cast<std::int32_t>(hi);
    end.Last = t;
    if (t.Verdict == TrialVerdict::Accepted) {
      end.Outcome = SearchOutcome::Accepted;
      return end;
    }
    if (!ShortenStep(state)) {
      hint.Count = 0;
      end.Outcome = SearchOutcome::StepExhausted;
      return end;
    }
    s = hi + 1;
  }
}

} // namespace rigel
