/*
 * Lays out the beam's scheme, the M and Q diagrams and a legend as lines and texts in paper
 * millimetres, each part in its own fixed band of heights. A Canvas maps metres along the span
 * onto the fixed paper span kX0..kX1 and appends every primitive to the drawing's item list, which
 * Scheme, MomentDiagram, ShearDiagram and Legend fill in turn. Each diagram scales its ordinates
 * by the largest of its own figures, so that figure reaches the full depth. Numbers are written to
 * two decimals with the caller's separator.
 */
#include "diagrams/diagram_drawing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "drawings/text_metrics.h"
#include "engine/format.h"

namespace rigel::diagrams {

namespace {

using namespace rigel::drawing;

// The span's ends on paper; the margins hold the figures at the supports
// (left) and the capacity's (right).
constexpr double kX0 = 24, kX1 = 142;
// M_ult's label starts 3 mm past the span's end, clear of the capacity line's 1 mm overrun.
constexpr double kRightColumn = kX1 + 3;

constexpr double kValueEm = 3.0;
constexpr double kZoneEm = 2.5;
constexpr double kTitleEm = 3.5;
// Ascent and descent are fractions of a text's size, used to find where a label's box begins and
// ends.
constexpr double kAscent = drawings::kAscentEm, kDescent = drawings::kDescentEm;

const Stroke kCurve{0.5, Ink::Black, false};
const Stroke kService{0.35, Ink::Blue, true};
const Stroke kCapacity{0.35, Ink::Red, false};
const Stroke kThin{0.25, Ink::Black, false};
const Stroke kHatch{0.13, Ink::Grey, false};
const Stroke kBeam{0.7, Ink::Black, false};

// Sixty straight pieces approximate each parabola.
constexpr int kCurveSegments = 60;
// Splits the span into twentieths; ordinates are drawn at the 19 inner points.
constexpr int kHatchLines = 20;

// The scheme's rows, then the two diagrams' axes and depths, mm.
constexpr double kLoadText = 4.5, kLoadTop = 7, kBeamY = 13;
constexpr double kReactionTip = 18, kReactionTail = 25, kSpanLine = 30;
constexpr double kMomentTitle = 36, kMomentAxis = 41, kMomentDepth = 27;
constexpr double kShearTitle = 81, kShearAxis = 101, kShearDepth = 16;
constexpr double kLegendTop = 124, kLegendPitch = 4.5;

// Holds a reference to the item vector, which must outlive it; span_ must be positive, since X
// divides by it.
class Canvas {
public:
  Canvas(std::vector<Item>& items, double spanM) : items_(items), span_(spanM) {}
  // Example: span 6 m, x 3 m gives 24 + 118 · 0.5 = 83 mm.
  double X(double xM) const { return kX0 + (kX1 - kX0) * xM / span_; }
  void Line(double x1, double y1, double x2, double y2, const Stroke& pen,
            Layer role = Layer::Outline) {
    items_.push_back(drawing::Line{x1, y1, x2, y2, pen, role});
  }
  void Write(double x, double y, std::string text, double em, Anchor align = Anchor::Start,
             Ink ink = Ink::Black, bool bold = false) {
    drawing::Text t;
    t.X = x;
    t.Y = y;
    t.Utf8 = std::move(text);
    t.SizeMm = em;
    t.Align = align;
    t.Color = ink;
    t.Bold = bold;
    items_.push_back(std::move(t));
  }
  // An arrow whose head is at (x, tip), pointing up or down.
  void Arrow(double x, double tail, double tip, const Stroke& pen) {
    Line(x, tail, x, tip, pen);
    // The barbs start 1.8 mm back from the tip, toward the tail, whichever way the arrow points.
    const double back = tip < tail ? tip + 1.8 : tip - 1.8;
    Line(x - 0.7, back, x, tip, pen);
    Line(x + 0.7, back, x, tip, pen);
  }
  // A curve y(x) over the span, as short straight pieces.
  template <class F> void Curve(F y, const Stroke& pen) {
    for (int i = 0; i < kCurveSegments; ++i) {
      // Both ends are computed from i, so the last piece ends exactly at span_ with no accumulated
      // error.
      const double a = span_ * i / kCurveSegments, b = span_ * (i + 1) / kCurveSegments;
      Line(X(a), y(a), X(b), y(b), pen);
    }
  }
  // Ordinates from the axis to the curve, as a diagram is hatched.
  template <class F> void Hatch(double axis, F y) {
    for (int i = 1; i < kHatchLines; ++i) {
      const double x = span_ * i / kHatchLines;
      // Skips i = 10, mid-span, where MomentDiagram draws its own ordinate to M_max.
      if (2 * i != kHatchLines)
        Line(X(x), axis, X(x), y(x), kHatch);
    }
  }

private:
  std::vector<Item>& items_;
  double span_;
};

double Width(const std::string& text, double em) { return drawings::TextWidthMm(text, em); }

void Scheme(Canvas& c, const BeamDiagrams& d, std::string_view sep) {
  const double mid = (kX0 + kX1) / 2;
  c.Write(mid, kLoadText,
          "q_d = " + RoundStr(d.DesignLoadKnM, 2, sep) + " кН/м (расчетная), q_n = " +
              RoundStr(d.ServiceLoadKnM, 2, sep) + " кН/м (нормативная)",
          kValueEm, Anchor::Middle);
  c.Line(kX0, kLoadTop, kX1, kLoadTop, kThin);
  constexpr int kArrows = 12;
  // Thirteen arrows, both ends included, 118/12 mm apart; their heads stop 0.4 mm above the beam
  // line.
  for (int i = 0; i <= kArrows; ++i)
    c.Arrow(kX0 + (kX1 - kX0) * i / kArrows, kLoadTop, kBeamY - 0.4, kThin);
  c.Line(kX0, kBeamY, kX1, kBeamY, kBeam);
  // A pin on the left, a roller on the right.
  for (const double x : {kX0, kX1}) {
    c.Line(x, kBeamY, x - 2.2, kBeamY + 3.6, kThin);
    c.Line(x, kBeamY, x + 2.2, kBeamY + 3.6, kThin);
    c.Line(x - 2.2, kBeamY + 3.6, x + 2.2, kBeamY + 3.6, kThin);
  }
  c.Line(kX0 - 3.5, kBeamY + 4.4, kX0 + 3.5, kBeamY + 4.4, kThin);
  c.Line(kX1 - 3.5, kBeamY + 4.4, kX1 + 3.5, kBeamY + 4.4, kThin);
  // The load is uniform and symmetric, so one string serves for both reactions.
  const std::string r = RoundStr(d.ReactionKn, 2, sep) + " кН";
  for (const double x : {kX0, kX1})
    c.Arrow(x, kReactionTail, kReactionTip, kThin);
  c.Write(kX0 + 2, kReactionTail - 1, "R_A = " + r, kValueEm);
  // Anchored at its end so that R_B's text stays inside the span.
  c.Write(kX1 - 2, kReactionTail - 1, "R_B = " + r, kValueEm, Anchor::End);
  // The span's dimension, ticks slashed as on the drawings.
  c.Line(kX0, kSpanLine, kX1, kSpanLine, kThin);
  for (const double x : {kX0, kX1}) {
    c.Line(x, kSpanLine - 2.5, x, kSpanLine + 1, kThin);
    c.Line(x - 1, kSpanLine + 1, x + 1, kSpanLine - 1, kThin);
  }
  c.Write(mid, kSpanLine - 1, "l = " + RoundStr(d.SpanM, 2, sep) + " м", kValueEm,
          Anchor::Middle);
}

void MomentDiagram(Canvas& c, const BeamDiagrams& d, std::string_view sep) {
  c.Write(0, kMomentTitle, "Эпюра M, кН·м", kTitleEm, Anchor::Start, Ink::Black, true);
  double scale = std::max({d.MaxMomentKnM, d.MaxServiceMomentKnM, d.MomentCapacityKnM});
  // Also catches NaN; with 1 the division stays defined, and all-zero figures lie flat on the
  // axis.
  if (!(scale > 0))
    scale = 1;
  // A sagging moment is drawn below the axis, on the tension side.
  const auto y = [&](double m) { return kMomentAxis + kMomentDepth * m / scale; };
  const auto design = [&](double x) { return y(MomentAt(d.DesignLoadKnM, d.SpanM, x)); };
  const auto service = [&](double x) { return y(MomentAt(d.ServiceLoadKnM, d.SpanM, x)); };
  c.Hatch(kMomentAxis, design);
  c.Line(kX0, kMomentAxis, kX1, kMomentAxis, kThin);
  c.Curve(design, kCurve);
  c.Curve(service, kService);
  const double mid = c.X(d.SpanM / 2);
  c.Line(mid, kMomentAxis, mid, y(d.MaxMomentKnM), kThin);

  // M_max under the lower vertex, clear of both curves.
  const std::string top = "M_max = " + RoundStr(d.MaxMomentKnM, 2, sep);
  const double half = Width(top, kValueEm) / 2;
  // Below the lower of the two vertices, which may be either curve's, with a 1.2 mm gap above the
  // text's top.
  const double baseline =
      std::max(y(d.MaxMomentKnM), y(d.MaxServiceMomentKnM)) + 1.2 + kAscent * kValueEm;
  c.Write(mid, baseline, top, kValueEm, Anchor::Middle);

  // M_ult across the span, broken where it would cross that figure.
  const double ult = y(d.MomentCapacityKnM);
  // The label's vertical extent, padded by 0.6 mm; a capacity line inside it is broken with 1 mm
  // clear on each side of the text.
  const double boxTop = baseline - kAscent * kValueEm - 0.6;
  const double boxBottom = baseline + kDescent * kValueEm + 0.6;
  if (ult >= boxTop && ult <= boxBottom) {
    c.Line(kX0, ult, mid - half - 1, ult, kCapacity);
    c.Line(mid + half + 1, ult, kX1 + 1, ult, kCapacity);
  } else {
    c.Line(kX0, ult, kX1 + 1, ult, kCapacity);
  }
  // Baseline 0.4 em below the line, so the text sits roughly centred on it.
  c.Write(kRightColumn, ult + 0.4 * kValueEm,
          "M_ult = " + RoundStr(d.MomentCapacityKnM, 2, sep), kValueEm, Anchor::Start,
          Ink::Red);
}

void ShearDiagram(Canvas& c, const BeamDiagrams& d, std::string_view sep) {
  c.Write(0, kShearTitle, "Эпюра Q, кН", kTitleEm, Anchor::Start, Ink::Black, true);
  double scale = std::max({d.ReactionKn, d.SupportCapacityKn, d.MiddleCapacityKn});
  if (!(scale > 0))
    scale = 1;
  // A positive shear above the axis.
  const auto y = [&](double q) { return kShearAxis - kShearDepth * q / scale; };
  const auto shear = [&](double x) { return y(ShearAt(d.DesignLoadKnM, d.SpanM, x)); };
  c.Hatch(kShearAxis, shear);
  c.Line(kX0, kShearAxis, kX1, kShearAxis, kThin);
  // The shear is linear, so one straight line runs from ShearAt at 0 to ShearAt at l.
  c.Line(kX0, shear(0), kX1, shear(d.SpanM), kCurve);
  c.Line(kX0, kShearAxis, kX0, y(d.ReactionKn), kThin);
  c.Line(kX1, kShearAxis, kX1, y(-d.ReactionKn), kThin);
  const std::string q = RoundStr(d.ReactionKn, 2, sep);
  c.Write(kX0 - 1.5, y(d.ReactionKn) + 0.4 * kValueEm, "Q = " + q, kValueEm, Anchor::End);
  c.Write(kX1 + 1.5, y(-d.ReactionKn) + 0.4 * kValueEm, "Q = −" + q, kValueEm);

  // The capacity as steps, the zones' edges at the quarter points and the
  // sign turning at mid-span as the shear's does.
  const double l = d.SpanM;
  const double xs[] = {0, l / 4, l / 2, 3 * l / 4, l};
  const double levels[] = {d.SupportCapacityKn, d.MiddleCapacityKn, -d.MiddleCapacityKn,
                           -d.SupportCapacityKn};
  double previous = 0;
  // Each step is a riser from the previous level, or from the axis at i = 0, then a tread to the
  // next edge; the riser at mid-span (i = 2) crosses from +middle to −middle.
  for (int i = 0; i < 4; ++i) {
    const double level = y(levels[i]);
    c.Line(c.X(xs[i]), i == 0 ? kShearAxis : previous, c.X(xs[i]), level, kCapacity);
    c.Line(c.X(xs[i]), level, c.X(xs[i + 1]), level, kCapacity);
    previous = level;
  }
  // Closes the steps back to the axis at the right support.
  c.Line(kX1, previous, kX1, kShearAxis, kCapacity);

  // Each zone's figure over its step on the left half, or under the axis
  // there, where nothing else stands, when the shear's line is in the way.
  const double zone = c.X(l / 4) - kX0;
  for (int i = 0; i < 2; ++i) {
    const std::string value =
        RoundStr(i == 0 ? d.SupportCapacityKn : d.MiddleCapacityKn, 2, sep);
    std::string text = "Qb + Qsw = " + value;
    // Falls back to the bare number when the full label would leave less than 1 mm each side.
    if (Width(text, kZoneEm) > zone - 2)
      text = value;
    const double w = Width(text, kZoneEm);
    const double centre = (c.X(xs[i]) + c.X(xs[i + 1])) / 2;
    const double step = y(levels[i]);
    const double above = step - 1.0 - kDescent * kZoneEm;
    // The shear line's paper height at the label's left edge, mapped back to metres; on the left
    // half the line is highest there, so this is the tightest point.
    const double lineUnder = shear(l * (centre - w / 2 - kX0) / (kX1 - kX0));
    // Clear means the label's bottom is at least 0.5 mm above the shear line, and its top rises no
    // more than 4.5 mm above the diagram's full depth, short of the title.
    const bool clear = above + kDescent * kZoneEm + 0.5 <= lineUnder &&
                       above - kAscent * kZoneEm >= kShearAxis - kShearDepth - 4.5;
    // The fallback sits under the axis; on the left half the shear and the capacity steps are both
    // positive, so nothing else is drawn there.
    c.Write(centre, clear ? above : kShearAxis + 1.0 + kAscent * kZoneEm, text, kZoneEm,
            Anchor::Middle, Ink::Red);
  }
}

void Legend(Canvas& c, const BeamDiagrams& d, std::string_view sep) {
  const double x = 0, text = 13;
  const double y1 = kLegendTop, y2 = y1 + kLegendPitch, y3 = y2 + kLegendPitch;
  c.Line(x, y1 - 1, x + 10, y1 - 1, kCurve);
  c.Write(text, y1, "эпюры от расчетной нагрузки q_d", kValueEm);
  c.Line(x, y2 - 1, x + 10, y2 - 1, kService);
  c.Write(text, y2,
          "M от нормативной нагрузки q_n, M_n,max = " +
              RoundStr(d.MaxServiceMomentKnM, 2, sep) + " кН·м",
          kValueEm);
  c.Line(x, y3 - 1, x + 10, y3 - 1, kCapacity);
  c.Write(text, y3, "несущая способность: M_ult, Qb + Qsw по зонам шага хомутов", kValueEm);
}

} // namespace

drawing::Drawing DrawDiagrams(const BeamDiagrams& d, std::string_view separator) {
  drawing::Drawing dwg;
  dwg.WidthMm = kDiagramWidthMm;
  // Example: 124 + 2 · 4.5 + 1 = 134 mm, just below the legend's last line.
  dwg.HeightMm = kLegendTop + 2 * kLegendPitch + 1;
  // A zero, negative or NaN span gives an empty sheet of the full size, because Canvas::X would
  // divide by it.
  if (!(d.SpanM > 0))
    return dwg;
  Canvas c(dwg.Items, d.SpanM);
  // Each part draws in its own fixed band of heights, so none of them depends on another's output.
  Scheme(c, d, separator);
  MomentDiagram(c, d, separator);
  ShearDiagram(c, d, separator);
  Legend(c, d, separator);
  return dwg;
}

} // namespace rigel::diagrams
