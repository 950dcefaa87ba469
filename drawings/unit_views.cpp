#include "drawings/unit_views.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drawings/leaders.h"
#include "drawings/parts_list.h"
#include "drawings/view_title.h"

namespace rigel::drawings {

namespace {

using namespace rigel::drawing;

constexpr double kBarPenMm = 0.6;  // a bar's line, as the elevation's
constexpr double kLegPenMm = 0.3;  // a leg's
constexpr double kLeftMm = 14;     // a short end's number past the end
constexpr double kHeightAtMm = 20; // the height's dimension right of the end
constexpr double kRightMm = 4;     // past it
constexpr double kTopMm = 22;      // the title and the leaders' shelves
constexpr double kShelvesAtMm = 6; // the shelves above the cage's top
constexpr double kShelvesApartMm = 12;
constexpr double kChainMm = 10; // below the cage: the legs' steps
constexpr double kBelowMm = 4;

constexpr double kShapeLeftMm = 6;
constexpr double kShapeTopMm = 12;   // the title
constexpr double kShapeRightMm = 14; // the height's dimension
constexpr double kShapeChainMm = 8;  // the width's, below
constexpr double kNameTextMm = 3.5;

// The cage's x from the beam's: the cage starts where its bars do.
double CageX(double beamXMm) { return beamXMm - kEndCoverMm; }

// "13×150=1950", or the step alone for one step.
std::string Steps(int n, int step) {
  if (n == 1)
    return std::to_string(step);
  return std::to_string(n) + "×" + std::to_string(step) + "=" + std::to_string(n * step);
}

} // namespace

PaperPoint CagePoint(const Reinforcement& r, int scale, double xMm, double yMm) {
  return {kLeftMm + xMm / scale, kTopMm + (r.LegLengthMm - yMm) / scale};
}

Drawing DrawCage(const Reinforcement& r, const Cage& cage, int scale,
                 std::vector<LinearDimension>* dims) {
  const auto P = [&](double x, double y) { return CagePoint(r, scale, x, y); };
  const double length = r.BarLengthMm, height = r.LegLengthMm;
  const PaperPoint lowLeft = P(0, 0), topRight = P(length, height);
  Drawing dwg;
  std::vector<Item>& out = dwg.Items;
  out.push_back(Text{(lowLeft.X + topRight.X) / 2, 7,
                     CageMark(cage.Number) + " " + ScaleText(scale), kTitleTextMm,
                     Anchor::Middle});

  // The longitudinal bars at their heights over the legs' foot.
  struct Bar {
    int Pos;
    double Y;
  };
  std::vector<Bar> bars;
  if (!r.Bottom.empty())
    bars.push_back({1, r.Bottom.front().YMm - r.StirrupCoverMm});
  if (!r.Top.empty())
    bars.push_back({2, r.Top.front().YMm - r.StirrupCoverMm});
  for (const Bar& b : bars) {
    const PaperPoint a = P(0, b.Y), z = P(length, b.Y);
    out.push_back(Line{a.X, a.Y, z.X, z.Y, {kBarPenMm}, Layer::Rebar});
  }
  const std::vector<int> stations = r.Zones.StationsMm();
  for (int s : stations) {
    const PaperPoint a = P(CageX(s), 0), z = P(CageX(s), height);
    out.push_back(Line{a.X, a.Y, z.X, z.Y, {kLegPenMm}, Layer::Rebar});
  }

  // A leader to each position from the left end up, the shelves in a row
  // above the cage; a leg's leader from the station nearest its shelf.
  const int legPos = r.TransversePos();
  std::vector<int> order;
  for (const PositionCount& part : cage.Parts)
    order.push_back(part.Pos);
  double shelfX =
      lowLeft.X + (stations.size() > 1 ? (P(CageX(stations[1]), 0).X - lowLeft.X) : 2);
  const double shelfY = topRight.Y - kShelvesAtMm;
  for (int pos : order) {
    PaperPoint from{};
    if (pos == legPos) {
      double best = CageX(stations.front());
      for (int s : stations)
        if (std::abs(P(CageX(s), 0).X - shelfX) < std::abs(P(best, 0).X - shelfX))
          best = CageX(s);
      from = P(best, height * 0.5);
    } else {
      for (const Bar& b : bars)
        if (b.Pos == pos) {
          from = {shelfX - 2, P(0, b.Y).Y};
          break;
        }
    }
    Leader(out, from, {shelfX, shelfY}, std::to_string(pos));
    shelfX += kShelvesApartMm;
  }

  // The legs' steps from the cage's end, its length, its height.
  const StirrupZones& z = r.Zones;
  Chain chain;
  chain.At = lowLeft.Y + kChainMm;
  chain.Marks.push_back(lowLeft.X);
  chain.From.push_back(lowLeft.Y);
  double x = CageX(z.LeftEndMm);
  chain.Marks.push_back(P(x, 0).X);
  chain.From.push_back(lowLeft.Y);
  chain.Labels.push_back(WholeMm(x));
  const int counts[] = {z.LeftIntervals, z.MiddleIntervals, z.RightIntervals};
  const int steps[] = {z.StepMm, 2 * z.StepMm, z.StepMm};
  for (int i = 0; i < 3; ++i) {
    if (counts[i] == 0)
      continue;
    x += static_cast<double>(counts[i]) * steps[i];
    chain.Marks.push_back(P(x, 0).X);
    chain.From.push_back(lowLeft.Y);
    chain.Labels.push_back(Steps(counts[i], steps[i]));
  }
  chain.Marks.push_back(topRight.X);
  chain.From.push_back(lowLeft.Y);
  chain.Labels.push_back(WholeMm(length - x));
  HorizontalChain(out, chain, dims);
  HorizontalChain(out,
                  {{lowLeft.X, topRight.X},
                   {lowLeft.Y, lowLeft.Y},
                   chain.At + kDimGapMm,
                   {WholeMm(length)}},
                  dims);
  VerticalChain(out,
                {{topRight.Y, lowLeft.Y},
                 {topRight.X, topRight.X},
                 topRight.X + kHeightAtMm,
                 {WholeMm(height)}},
                dims);
  dwg.WidthMm = topRight.X + kHeightAtMm + kRightMm;
  dwg.HeightMm = chain.At + kDimGapMm + kBelowMm;
  return dwg;
}

PaperPoint ShapePoint(const Position& p, int scale, double xMm, double yMm) {
  return {kShapeLeftMm + xMm / scale, kShapeTopMm + (p.ShapeHeightMm - yMm) / scale};
}

Drawing DrawShape(const Position& p, int scale, std::vector<LinearDimension>* dims) {
  const auto P = [&](double x, double y) { return ShapePoint(p, scale, x, y); };
  const double w = p.ShapeWidthMm, h = p.ShapeHeightMm;
  const double hook = static_cast<double>(p.HookMm) / scale / std::sqrt(2.0);
  const PaperPoint a = P(0, 0), c = P(w, h);
  Drawing dwg;
  std::vector<Item>& out = dwg.Items;
  const Stroke pen{kBarPenMm};
  if (p.Role == BarRole::Hoop) {
    out.push_back(Line{a.X, a.Y, c.X, a.Y, pen, Layer::Rebar});
    out.push_back(Line{c.X, a.Y, c.X, c.Y, pen, Layer::Rebar});
    out.push_back(Line{c.X, c.Y, a.X, c.Y, pen, Layer::Rebar});
    out.push_back(Line{a.X, c.Y, a.X, a.Y, pen, Layer::Rebar});
    // Both ends bent 135° round the top left corner's bar, into the stirrup.
    out.push_back(Line{a.X, c.Y, a.X + hook, c.Y + hook, pen, Layer::Rebar});
    const double in = 0.8;
    out.push_back(Line{a.X + in, c.Y, a.X + in + hook, c.Y + hook, pen, Layer::Rebar});
  } else {
    out.push_back(Line{a.X, a.Y, a.X, c.Y, pen, Layer::Rebar});
    out.push_back(Line{a.X, c.Y, a.X + hook, c.Y + hook, pen, Layer::Rebar});
    out.push_back(Line{a.X, a.Y, a.X + hook, a.Y - hook, pen, Layer::Rebar});
  }
  const double right = std::max(c.X, a.X + hook);
  const std::string title = "Поз. " + std::to_string(p.Pos) + " " + ScaleText(scale);
  const std::string name = BarName(p);
  double bottom = a.Y;
  if (p.Role == BarRole::Hoop) {
    HorizontalChain(out, {{a.X, c.X}, {a.Y, a.Y}, a.Y + kShapeChainMm, {WholeMm(w)}}, dims);
    bottom = a.Y + kShapeChainMm;
  }
  VerticalChain(out, {{c.Y, a.Y}, {right, right}, right + 8, {WholeMm(h)}}, dims);
  const double nameY = bottom + 2 + kAscentEm * kNameTextMm;
  out.push_back(Text{kShapeLeftMm, nameY, name, kNameTextMm});
  const double textsWidth =
      std::max(TextWidthMm(name, kNameTextMm), TextWidthMm(title, kDimTextMm * 1.4));
  out.push_back(Text{kShapeLeftMm, 7, title, kDimTextMm * 1.4});
  dwg.WidthMm = std::max(right + kShapeRightMm, kShapeLeftMm + textsWidth + 1);
  dwg.HeightMm = nameY + kDescentEm * kNameTextMm + 1;
  return dwg;
}

std::vector<Position> Shapes(const Reinforcement& r) {
  std::vector<Position> out;
  for (const Position& p : r.Positions)
    if (p.Role == BarRole::Hoop || p.Role == BarRole::Tie)
      out.push_back(p);
  return out;
}

} // namespace rigel::drawings
