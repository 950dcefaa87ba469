#include "drawings/cross_section.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drawings/dimensions.h"
#include "drawings/scales.h"
#include "drawings/text_metrics.h"
#include "drawings/view_title.h"

namespace rigel::drawings {

namespace {

using namespace rigel::drawing;

// Room around the outline, paper mm: the dimensions on the left, b and the
// title above, the chains below, the marks to the right.
constexpr double kLeftMm = 30;
constexpr double kTopMm = 21;
constexpr double kRightMm = 22;
constexpr double kBelowMm = 5;   // past the last chain
constexpr double kCoverAtMm = 5; // the cover's line left of the outline
constexpr double kAxesAtMm = 14;
constexpr double kHeightAtMm = 24;
constexpr double kChainBelowMm = 8;
constexpr double kWidthAboveMm = 8;
constexpr double kShelfFromMm = 12; // the marks' shelves right of the outline
constexpr double kShelfMm = 7;
constexpr double kMarkTextMm = 5; // 3.5 mm capitals
constexpr double kMarkGapMm = 7;  // between shelves

class View {
public:
  View(const Reinforcement& r, int scale) : r_(r), k_(1.0 / scale) {}

  double X(double xMm) const { return kLeftMm + xMm * k_; }
  double Y(double yMm) const { return kTopMm + (r_.HeightMm - yMm) * k_; }
  double Len(double mm) const { return mm * k_; }
  double Right() const { return X(r_.WidthMm); }
  double Bottom() const { return Y(0); }

private:
  const Reinforcement& r_;
  double k_;
};

std::vector<double> Distinct(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

// Dimension labels between consecutive section coordinates.
std::vector<std::string> Spans(const std::vector<double>& mm) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i + 1 < mm.size(); ++i)
    out.push_back(WholeMm(mm[i + 1] - mm[i]));
  return out;
}

void Bars(std::vector<Item>& out, const View& v, const std::vector<BarPoint>& bars,
          Ink ink = Ink::Black) {
  for (const BarPoint& b : bars)
    out.push_back(Circle{v.X(b.XMm),
                         v.Y(b.YMm),
                         v.Len(b.DiameterMm / 2.0),
                         {0.1, ink},
                         true,
                         ink,
                         Layer::Rebar});
}

struct Mark {
  int Pos = 0;
  double X = 0, Y = 0; // the leader's start, paper
  double Shelf = 0;    // the shelf's height, paper
};

// Each position's leader from its rightmost member to a shelf right of the
// section; shelves keep the order of their starts, at least kMarkGapMm apart.
void Marks(std::vector<Item>& out, const View& v, const Reinforcement& r) {
  std::vector<Mark> marks;
  const auto rightmost = [&](const std::vector<BarPoint>& bars, double nearY) {
    const BarPoint* best = nullptr;
    for (const BarPoint& b : bars)
      if (!best || b.XMm > best->XMm + 1e-9 ||
          (std::abs(b.XMm - best->XMm) <= 1e-9 &&
           std::abs(b.YMm - nearY) < std::abs(best->YMm - nearY)))
        best = &b;
    return best;
  };
  const std::size_t lower = r.Layout.Rows.empty()
                                ? r.Bottom.size()
                                : static_cast<std::size_t>(r.Layout.Rows.front().Count);
  const std::vector<BarPoint> lowerRow(r.Bottom.begin(),
                                       r.Bottom.begin() + static_cast<std::ptrdiff_t>(lower));
  double yLow = 0;
  for (const BarPoint& b : r.Bottom)
    yLow = std::max(yLow, b.YMm);
  const double yTop = r.Top.empty() ? r.HeightMm : r.Top.front().YMm;
  if (const BarPoint* b = rightmost(lowerRow, 0))
    marks.push_back({b->Pos, v.X(b->XMm), v.Y(b->YMm)});
  if (const BarPoint* b = rightmost(r.Top, yTop))
    marks.push_back({b->Pos, v.X(b->XMm), v.Y(b->YMm)});
  if (const BarPoint* b = rightmost(r.Side, (yLow + yTop) / 2))
    marks.push_back({b->Pos, v.X(b->XMm), v.Y(b->YMm)});
  if (!r.Legs.empty()) {
    // Halfway up the leg's first free stretch above the bottom bars: the
    // rightmost leg's position, or each closed stirrup's at its right leg
    // and the tie's at its own.
    double next = yTop;
    for (const BarPoint& s : r.Side)
      next = std::min(next, s.YMm);
    const double y = v.Y((yLow + next) / 2);
    std::size_t right = r.Legs.size();
    for (const Position& p : r.Positions) {
      if (p.Pos < r.TransversePos() || right == 0)
        continue;
      const std::size_t leg = p.Role == BarRole::Tie ? r.Legs.size() / 2 : --right;
      marks.push_back({p.Pos, v.X(r.Legs[leg]), y});
    }
  }
  std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.Y < b.Y; });
  double last = -1e9;
  for (Mark& m : marks) {
    m.Shelf = std::max(m.Y, last + kMarkGapMm);
    last = m.Shelf;
  }
  // Past the bottom they come back up, in order.
  const double limit = v.Bottom();
  if (!marks.empty() && marks.back().Shelf > limit) {
    double next = limit;
    for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
      it->Shelf = std::min(it->Shelf, next);
      next = it->Shelf - kMarkGapMm;
    }
  }
  const double x0 = v.Right() + kShelfFromMm;
  for (const Mark& m : marks) {
    out.push_back(Line{m.X, m.Y, x0, m.Shelf, {kThinMm}, Layer::Dimension});
    out.push_back(Line{x0, m.Shelf, x0 + kShelfMm, m.Shelf, {kThinMm}, Layer::Dimension});
    out.push_back(Text{x0 + kShelfMm / 2, m.Shelf - 0.8 - kDescentEm * kMarkTextMm,
                       std::to_string(m.Pos), kMarkTextMm, Anchor::Middle});
  }
}

} // namespace

Drawing DrawCrossSection(const Reinforcement& r, int scale,
                         std::vector<LinearDimension>* dims) {
  const View v(r, scale);
  Drawing dwg;
  std::vector<Item>& out = dwg.Items;
  const double x0 = v.X(0), xr = v.Right(), y0 = v.Y(r.HeightMm), yb = v.Bottom();

  out.push_back(Text{(x0 + xr) / 2, 6.5, SectionTitle(scale), kTitleTextMm, Anchor::Middle});
  out.push_back(Rect{x0, y0, xr - x0, yb - y0, {0.35}});

  // The legs, to scale, between the stirrups' covers.
  const double dw = r.Section.StirrupDiameterMm;
  std::vector<double> legs = r.Legs;
  if (r.Options.Cage == CageKind::Tied) {
    // Each closed stirrup round its pair of legs, the outer pair outermost;
    // an odd middle leg is a tie, drawn as a leg.
    const std::size_t n = legs.size();
    for (std::size_t i = 0; i < n / 2; ++i) {
      const double a = legs[i], b = legs[n - 1 - i];
      out.push_back(Rect{v.X(a),
                         v.Y(r.HeightMm - r.StirrupCoverMm - dw / 2),
                         v.Len(b - a),
                         v.Len(r.LegLengthMm - dw),
                         {std::max(v.Len(dw), kThinMm)},
                         false,
                         Ink::Black,
                         v.Len(2 * dw),
                         Layer::Rebar});
    }
    legs = n % 2 == 1 ? std::vector<double>{legs[n / 2]} : std::vector<double>{};
  }
  for (double leg : legs)
    out.push_back(Rect{v.X(leg - dw / 2),
                       v.Y(r.HeightMm - r.StirrupCoverMm),
                       v.Len(dw),
                       v.Len(r.LegLengthMm),
                       {0.1},
                       true,
                       Ink::Black,
                       0,
                       Layer::Rebar});
  // Bottom bars that do not fit across stand as they would have to, in red.
  Bars(out, v, r.Bottom, r.Layout.BarsFit ? Ink::Black : Ink::Red);
  Bars(out, v, r.Top);
  Bars(out, v, r.Side);

  // b above, h and the axes up the left, the cover beside the bottom.
  HorizontalChain(out, {{x0, xr}, {y0, y0}, y0 - kWidthAboveMm, {WholeMm(r.WidthMm)}}, dims);
  std::vector<double> ys{0, static_cast<double>(r.HeightMm)};
  for (const auto* set : {&r.Bottom, &r.Top, &r.Side})
    for (const BarPoint& b : *set)
      ys.push_back(b.YMm);
  ys = Distinct(ys);
  Chain axes;
  for (auto it = ys.rbegin(); it != ys.rend(); ++it) {
    axes.Marks.push_back(v.Y(*it));
    axes.From.push_back(x0);
  }
  axes.At = x0 - kAxesAtMm;
  std::vector<double> down(ys.rbegin(), ys.rend());
  for (std::size_t i = 0; i + 1 < down.size(); ++i)
    axes.Labels.push_back(WholeMm(down[i] - down[i + 1]));
  VerticalChain(out, axes, dims);
  VerticalChain(out, {{y0, yb}, {x0, x0}, x0 - kHeightAtMm, {WholeMm(r.HeightMm)}}, dims);
  if (!r.Bottom.empty())
    VerticalChain(out,
                  {{v.Y(r.CoverMm), yb}, {x0, x0}, x0 - kCoverAtMm, {WholeMm(r.CoverMm)}, true},
                  dims);

  // The rows' axes along the bottom: the lower row, and the upper when its
  // bars stand elsewhere.
  double at = yb + kChainBelowMm;
  std::size_t first = 0;
  std::vector<double> lowerXs;
  for (const section::BarRowLayout& row : r.Layout.Rows) {
    std::vector<double> xs{0, static_cast<double>(r.WidthMm)};
    for (int i = 0; i < row.Count; ++i)
      xs.push_back(r.Bottom[first + static_cast<std::size_t>(i)].XMm);
    first += static_cast<std::size_t>(row.Count);
    xs = Distinct(xs);
    if (xs == lowerXs || row.Count == 0)
      continue;
    if (lowerXs.empty())
      lowerXs = xs;
    Chain c;
    for (double x : xs) {
      c.Marks.push_back(v.X(x));
      c.From.push_back(yb);
    }
    c.At = at;
    c.Labels = Spans(xs);
    HorizontalChain(out, c, dims);
    at += kDimGapMm;
  }

  Marks(out, v, r);
  dwg.WidthMm = xr + kRightMm;
  dwg.HeightMm = at - kDimGapMm + kBelowMm + kDimTextMm;
  return dwg;
}

PaperPoint SectionPoint(const Reinforcement& r, int scale, double xMm, double yMm) {
  const View v(r, scale);
  return {v.X(xMm), v.Y(yMm)};
}

int CrossSectionScale(const Reinforcement& r, double widthMm, double heightMm) {
  return FinestScale([&](int s) {
    const Drawing d = DrawCrossSection(r, s);
    return d.WidthMm <= widthMm && d.HeightMm <= heightMm;
  });
}

} // namespace rigel::drawings
