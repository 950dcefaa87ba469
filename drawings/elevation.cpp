#include "drawings/elevation.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "drawings/dimensions.h"
#include "drawings/leaders.h"
#include "drawings/scales.h"
#include "drawings/text_metrics.h"
#include "drawings/user_text.h"
#include "drawings/view_title.h"

namespace rigel::drawings {

namespace {

using namespace rigel::drawing;

constexpr double kLeftMm = 14;   // a short end zone's number past the end
constexpr double kRightMm = 22;  // h's dimension
constexpr double kTopMm = 24;    // the title, the cut's number and the steps
constexpr double kSupportMm = 4; // a support's triangle, high
constexpr double kChainMm = 18;  // below the beam: the zones
constexpr double kBelowMm = 4;
constexpr double kBarMm = 0.6;     // a longitudinal bar's line
constexpr double kStirrupMm = 0.3; // a transverse bar's
constexpr double kCutMm = 7;       // a cut's stroke, long
constexpr double kArrowMm = 5;
constexpr double kHatchMm = 1.5;     // between a support's hatch strokes
constexpr double kExtensionMm = 8;   // above the beam: the bars past the supports
constexpr double kShelvesOverMm = 9; // the leaders' shelves over the beam
constexpr double kLeaderFromMm =
    12; // the first shelf right of the first station or the bearing
constexpr double kLeadersApartMm = 12;

// "13×150=1950", or the step alone for one step.
std::string Steps(int n, int step) {
  if (n == 1)
    return std::to_string(step);
  return std::to_string(n) + "×" + std::to_string(step) + "=" + std::to_string(n * step);
}

void Arrow(std::vector<Item>& out, double x, double y, double dir) {
  const Stroke pen{kThinMm * 2};
  out.push_back(Line{x, y, x + dir * kArrowMm, y, pen, Layer::Dimension});
  const double tip = x + dir * kArrowMm;
  out.push_back(Line{tip, y, tip - dir * 1.8, y - 0.7, pen, Layer::Dimension});
  out.push_back(Line{tip, y, tip - dir * 1.8, y + 0.7, pen, Layer::Dimension});
}

} // namespace

double CutAtMm(const Reinforcement& r) {
  const StirrupZones& z = r.Zones;
  const double middleFrom = z.LeftEndMm + z.LeftIntervals * z.StepMm;
  const double middleTo = middleFrom + 2.0 * z.MiddleIntervals * z.StepMm;
  // A quarter into the middle zone: the step's text stands at its middle.
  if (z.MiddleIntervals > 0)
    return middleFrom + (middleTo - middleFrom) / 4;
  return r.LengthMm * 3 / 8.0;
}

Drawing DrawElevation(const Reinforcement& r, int scale, std::vector<LinearDimension>* dims) {
  const double k = 1.0 / scale;
  const auto X = [&](double mm) { return kLeftMm + mm * k; };
  const auto Y = [&](double mm) { return kTopMm + (r.HeightMm - mm) * k; };
  const double x0 = X(0), x1 = X(r.LengthMm), y0 = Y(r.HeightMm), yb = Y(0);

  Drawing dwg;
  std::vector<Item>& out = dwg.Items;
  // A long mark is set smaller, then cut, to stay over the beam.
  const FittedText title = FitText(ElevationTitle(scale, CleanUserText(r.Options.Mark)),
                                   x1 - x0, kTitleTextMm, kDimTextMm);
  out.push_back(Text{(x0 + x1) / 2, 7, title.Utf8, title.SizeMm, Anchor::Middle});
  out.push_back(Rect{x0, y0, x1 - x0, yb - y0, {0.35}});

  if (r.Options.BearingMm > 0) {
    // Each support under the beam's end for its length, hatched.
    const Stroke pen{0.25};
    for (const double from : {0.0, static_cast<double>(r.LengthMm - r.Options.BearingMm)}) {
      const double a = X(from), b = X(from + r.Options.BearingMm);
      out.push_back(Rect{a, yb, b - a, kSupportMm, pen});
      // 45° strokes, each from the support's foot up and to the right, cut
      // at its sides.
      const double foot = yb + kSupportMm;
      for (double t = a - kSupportMm + kHatchMm; t < b; t += kHatchMm) {
        const double d0 = std::max(0.0, a - t), d1 = std::min(kSupportMm, b - t);
        out.push_back(Line{t + d0, foot - d0, t + d1, foot - d1, pen});
      }
    }
  } else {
    // The calculation's supports: a hinge under each end.
    for (double x : {x0, x1}) {
      const Stroke pen{0.25};
      out.push_back(Line{x, yb, x - 2.5, yb + kSupportMm, pen});
      out.push_back(Line{x, yb, x + 2.5, yb + kSupportMm, pen});
      out.push_back(Line{x - 3.5, yb + kSupportMm, x + 3.5, yb + kSupportMm, pen});
    }
  }

  // Longitudinal bars, one line to each height they stand at.
  std::set<double> heights;
  for (const auto* set : {&r.Bottom, &r.Top, &r.Side})
    for (const BarPoint& b : *set)
      heights.insert(b.YMm);
  for (double y : heights)
    out.push_back(
        Line{X(kEndCoverMm), Y(y), X(r.LengthMm - kEndCoverMm), Y(y), {kBarMm}, Layer::Rebar});
  const std::vector<int> stations = r.Zones.StationsMm();
  for (int x : stations)
    out.push_back(Line{X(x),
                       Y(r.HeightMm - r.StirrupCoverMm),
                       X(x),
                       Y(r.StirrupCoverMm),
                       {kStirrupMm},
                       Layer::Rebar});

  // The zones: their steps written over them, their lengths below.
  const StirrupZones& z = r.Zones;
  struct Zone {
    int Steps, Step;
  };
  const Zone zones[] = {{z.LeftIntervals, z.StepMm},
                        {z.MiddleIntervals, 2 * z.StepMm},
                        {z.RightIntervals, z.StepMm}};
  Chain chain;
  chain.At = yb + kChainMm;
  double x = 0;
  chain.Marks.push_back(X(0));
  chain.From.push_back(yb + kSupportMm);
  x = z.LeftEndMm;
  chain.Marks.push_back(X(x));
  chain.From.push_back(yb);
  chain.Labels.push_back(WholeMm(z.LeftEndMm));
  for (const Zone& zone : zones) {
    if (zone.Steps == 0)
      continue;
    const double length = static_cast<double>(zone.Steps) * zone.Step;
    out.push_back(Text{X(x + length / 2), y0 - 1.5, "шаг " + std::to_string(zone.Step),
                       kDimTextMm, Anchor::Middle});
    x += length;
    chain.Marks.push_back(X(x));
    chain.From.push_back(yb);
    chain.Labels.push_back(Steps(zone.Steps, zone.Step));
  }
  chain.Marks.push_back(X(r.LengthMm));
  chain.From.push_back(yb + kSupportMm);
  chain.Labels.push_back(WholeMm(z.RightEndMm));
  HorizontalChain(out, chain, dims);
  HorizontalChain(out,
                  {{x0, x1},
                   {yb + kSupportMm, yb + kSupportMm},
                   chain.At + kDimGapMm,
                   {WholeMm(r.LengthMm)}},
                  dims);
  VerticalChain(out, {{y0, yb}, {x1, x1}, x1 + 10, {WholeMm(r.HeightMm)}}, dims);

  // How far the bars run past each support's inner face.
  const int past = r.Options.BearingMm - kEndCoverMm;
  if (r.Options.BearingMm > 0 && past > 0) {
    const double barTop = Y(heights.empty() ? 0 : *heights.rbegin());
    for (const bool left : {true, false}) {
      const double end = left ? kEndCoverMm : r.LengthMm - kEndCoverMm;
      const double face = left ? r.Options.BearingMm : r.LengthMm - r.Options.BearingMm;
      // The bar's end against the support's inner face, left to right.
      Chain c{{X(end), X(face)}, {barTop, yb}, y0 - kExtensionMm, {WholeMm(past)}, !left};
      if (!left) {
        std::swap(c.Marks[0], c.Marks[1]);
        std::swap(c.From[0], c.From[1]);
      }
      HorizontalChain(out, c, dims);
    }
  }

  // A leader to each position from over the left support zone: the
  // longitudinal bars from their line, each transverse position from a
  // station of its own; the shelves in a row between the title and the
  // steps' texts.
  {
    struct Mark {
      int Pos;
      double Y; // mm up from the bottom face; a station's middle for a leg
      bool Leg;
    };
    std::vector<Mark> marks;
    if (!r.Bottom.empty())
      marks.push_back({1, r.Bottom.front().YMm, false});
    if (!r.Top.empty())
      marks.push_back({2, r.Top.front().YMm, false});
    if (!r.Side.empty())
      marks.push_back({3, r.Side.front().YMm, false});
    for (const Position& p : r.Positions)
      if (p.Pos >= r.TransversePos())
        marks.push_back({p.Pos, r.HeightMm / 2.0, true});
    double shelfX = X(std::max(z.LeftEndMm, r.Options.BearingMm)) + kLeaderFromMm;
    std::vector<bool> taken(stations.size(), false);
    for (const Mark& m : marks) {
      PaperPoint from{shelfX - 2, Y(m.Y)};
      if (m.Leg) {
        // The station nearest the shelf's start not taken yet.
        std::size_t best = stations.size();
        for (std::size_t i = 0; i < stations.size(); ++i)
          if (!taken[i] &&
              (best == stations.size() ||
               std::abs(X(stations[i]) - shelfX) < std::abs(X(stations[best]) - shelfX)))
            best = i;
        if (best < stations.size()) {
          taken[best] = true;
          from.X = X(stations[best]);
        }
      }
      Leader(out, from, {shelfX, y0 - kShelvesOverMm}, std::to_string(m.Pos));
      shelfX += kLeadersApartMm;
    }
  }

  // The cut 1–1, looking to the left support.
  const double xc = X(CutAtMm(r));
  const Stroke cut{0.7};
  out.push_back(Line{xc, y0 - 2, xc, y0 - 2 - kCutMm, cut, Layer::Dimension});
  out.push_back(Line{xc, yb + 2, xc, yb + 2 + kCutMm, cut, Layer::Dimension});
  Arrow(out, xc, y0 - 2 - kCutMm, -1);
  Arrow(out, xc, yb + 2 + kCutMm, -1);
  out.push_back(Text{xc - kArrowMm / 2, y0 - 2 - kCutMm - 1.2 - kDescentEm * kDimTextMm * 1.4,
                     "1", kDimTextMm * 1.4, Anchor::Middle});
  out.push_back(Text{xc - kArrowMm / 2, yb + 2 + kCutMm + 1.2 + kAscentEm * kDimTextMm * 1.4,
                     "1", kDimTextMm * 1.4, Anchor::Middle});

  dwg.WidthMm = x1 + kRightMm;
  dwg.HeightMm = chain.At + kDimGapMm + kBelowMm;
  return dwg;
}

PaperPoint ElevationPoint(const Reinforcement& r, int scale, double xMm, double yMm) {
  return {kLeftMm + xMm / scale, kTopMm + (r.HeightMm - yMm) / scale};
}

int ElevationScale(const Reinforcement& r, double widthMm, double heightMm) {
  return FinestScale([&](int s) {
    const Drawing d = DrawElevation(r, s);
    return d.WidthMm <= widthMm && d.HeightMm <= heightMm;
  });
}

} // namespace rigel::drawings
