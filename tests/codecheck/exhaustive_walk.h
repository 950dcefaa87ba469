#pragma once

// Every candidate of the design's space checked in full, with no bound,
// and the cheapest picked as the definition orders them: what the search
// must find.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "codecheck/candidates.h"
#include "codecheck/check.h"
#include "codecheck/cost.h"
#include "codecheck/flanged_check.h"

namespace rigel::codecheck::testing_support {

// The compression bars a candidate is tried with: none, and where the space
// tries them every N' of 2, 3, 4 of each d' of 12 ... 25.
inline std::vector<std::optional<CompressionBars>> TopSetsOf(const DesignSpace& space) {
  std::vector<std::optional<CompressionBars>> sets = {std::nullopt};
  if (space.CompressionBars)
    for (const int n : {2, 3, 4})
      for (const int d : {12, 14, 16, 18, 20, 22, 25})
        sets.push_back(CompressionBars{n, d, {}});
  return sets;
}

// Every passing candidate of the space, written from the rules, not from
// the search's helpers; a slab or compression bars the check refuses on a
// section (a web wider than the slab, a slab as thick as the section, bars
// that do not fit at the top) make no candidate.
inline std::vector<Candidate> EveryPassing(const DesignInputs& in, const DesignSpace& space) {
  std::vector<int> widths;
  if (space.WidthMm)
    widths.push_back(*space.WidthMm);
  else
    for (int b = space.MinWidthMm; b <= 1000; b += 50)
      widths.push_back(b);
  std::vector<Candidate> passing;
  for (const int b : widths) {
    for (int h = 300; h <= 2500; h += 50) {
      const bool shape = space.WidthMm ? b <= h && h <= 4 * b : 1.5 * b <= h && h <= 3.5 * b;
      if (!shape || (space.MaxHeightMm && h > *space.MaxHeightMm))
        continue;
      for (const int d : kDesignBarDiameters) {
        int dw = 6;
        while (4 * dw < d || (h > 800 && dw < 8))
          dw += 2;
        for (const std::optional<CompressionBars>& top : TopSetsOf(space)) {
          for (int n = 2;; ++n) {
            GivenSection s = CandidateSection(in, b, h, n, d, BarRows::Auto, 100);
            s.StirrupDiameterMm = dw;
            s.Slab = in.Slab;
            s.TopBars = top;
            if (SlabFaultOf(s, ","))
              break;
            const CheckFigures laid = ComputeCheck(s);
            if (!laid.BarsFit)
              break;
            s.Rows = laid.RowCount > 1 ? BarRows::Two : BarRows::One;
            s.StirrupLegs = std::min(b <= 350 ? 2 : b <= 600 ? 3 : 4, laid.BarsPerRow[0]);
            if (s.StirrupLegs < 2)
              continue;
            for (const int step : kDesignSteps) {
              s.StirrupStepMm = step;
              const CheckFigures f = ComputeCheck(s);
              if (step <= 0.5 * f.DepthMm && step <= 300 && 2 * step <= 0.75 * f.DepthMm &&
                  2 * step <= 500 && f.Ok &&
                  (space.AllowOverReinforced || !f.Bend.OverReinforced)) {
                Candidate c{b, h, n, d, s.Rows, step, CostOf(s, space.Price)};
                if (top) {
                  c.TopCount = top->Count;
                  c.TopDiameterMm = top->DiameterMm;
                }
                passing.push_back(c);
              }
            }
          }
        }
      }
    }
  }
  return passing;
}

// Smaller h, smaller b, larger d, larger s_w, fewer bars, fewer compression
// bars, their smaller d'.
inline auto Order(const Candidate& c) {
  return std::tuple(c.HeightMm, c.WidthMm, -c.BarDiameterMm, -c.StepMm, c.BarCount, c.TopCount,
                    c.TopDiameterMm);
}

inline std::optional<Candidate> CheapestOf(const std::vector<Candidate>& passing) {
  if (passing.empty())
    return std::nullopt;
  double least = passing.front().Cost.CostPerM;
  for (const Candidate& c : passing)
    least = std::min(least, c.Cost.CostPerM);
  std::optional<Candidate> best;
  for (const Candidate& c : passing)
    if (c.Cost.CostPerM <= least + 1e-12 && (!best || Order(c) < Order(*best)))
      best = c;
  return best;
}

// The answer, then each other height's cheapest by cost and height.
struct Walked {
  std::optional<Candidate> Best;
  std::vector<Candidate> Alternatives;
};

inline Walked ExhaustiveWalk(const DesignInputs& in, const DesignSpace& space, int count) {
  const std::vector<Candidate> passing = EveryPassing(in, space);
  Walked w;
  w.Best = CheapestOf(passing);
  if (!w.Best)
    return w;
  std::map<int, std::vector<Candidate>> byHeight;
  for (const Candidate& c : passing)
    if (c.HeightMm != w.Best->HeightMm)
      byHeight[c.HeightMm].push_back(c);
  for (const auto& entry : byHeight)
    w.Alternatives.push_back(*CheapestOf(entry.second));
  std::sort(w.Alternatives.begin(), w.Alternatives.end(),
            [](const Candidate& a, const Candidate& b) {
              return std::tuple(a.Cost.CostPerM, a.HeightMm) <
                     std::tuple(b.Cost.CostPerM, b.HeightMm);
            });
  // Costs within 1e-12 are equal: the lower height first.
  for (std::size_t i = 1; i < w.Alternatives.size(); ++i)
    for (std::size_t j = i; j > 0; --j) {
      Candidate& a = w.Alternatives[j - 1];
      Candidate& b = w.Alternatives[j];
      if (b.HeightMm < a.HeightMm && b.Cost.CostPerM - a.Cost.CostPerM <= 1e-12)
        std::swap(a, b);
    }
  w.Alternatives.insert(w.Alternatives.begin(), *w.Best);
  if (w.Alternatives.size() > static_cast<std::size_t>(count))
    w.Alternatives.resize(static_cast<std::size_t>(count));
  return w;
}

inline std::string Text(const std::optional<Candidate>& c) {
  if (!c)
    return "none";
  return std::to_string(c->WidthMm) + "x" + std::to_string(c->HeightMm) + " " +
         std::to_string(c->BarCount) + "d" + std::to_string(c->BarDiameterMm) +
         (c->Rows == BarRows::Two ? " in 2 rows" : " in 1 row") + " @" +
         std::to_string(c->StepMm) +
         (c->TopCount > 0
              ? " top " + std::to_string(c->TopCount) + "d" + std::to_string(c->TopDiameterMm)
              : "");
}

inline bool Same(const Candidate& a, const Candidate& b) {
  return a.WidthMm == b.WidthMm && a.HeightMm == b.HeightMm && a.BarCount == b.BarCount &&
         a.BarDiameterMm == b.BarDiameterMm && a.Rows == b.Rows && a.StepMm == b.StepMm &&
         a.TopCount == b.TopCount && a.TopDiameterMm == b.TopDiameterMm &&
         a.Cost.CostPerM == b.Cost.CostPerM;
}

// Empty when both found the same candidate at the same cost, or both none.
inline std::string Difference(const std::optional<Candidate>& search,
                              const std::optional<Candidate>& walk) {
  const bool same = search.has_value() == walk.has_value() && (!walk || Same(*search, *walk));
  return same ? std::string() : "search " + Text(search) + ", every candidate " + Text(walk);
}

// The same for two lists, item by item.
inline std::string Difference(const std::vector<Candidate>& search,
                              const std::vector<Candidate>& walk) {
  std::string text;
  for (std::size_t i = 0; i < std::max(search.size(), walk.size()); ++i) {
    const std::optional<Candidate> a =
        i < search.size() ? std::optional(search[i]) : std::nullopt;
    const std::optional<Candidate> b = i < walk.size() ? std::optional(walk[i]) : std::nullopt;
    const std::string d = Difference(a, b);
    if (!d.empty())
      text += "alternative " + std::to_string(i + 1) + ": " + d + "; ";
  }
  return text;
}

} // namespace rigel::codecheck::testing_support
