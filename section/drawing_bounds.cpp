/*
 * Finds the box that a drawing's ink covers and can shift the drawing onto paper that just fits
 * it. Grower is visited over every item and widens one optional box point by point, and InkBox
 * returns that box. TrimmedToInk then moves every item by the same offset and resizes the sheet
 * from the box.
 */
#include "section/drawing_bounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rigel::drawing {

namespace {

// A rough advance of one character and the heights above and below the
// baseline of a sans font, in ems.
constexpr double kAdvanceEm = 0.6;
constexpr double kAscentEm = 0.8;
constexpr double kDescentEm = 0.25;

// Holds no box until the first point arrives, so a drawing with no items yields nullopt rather
// than a box at the origin.
class Grower {
public:
  void Add(double x, double y) {
    if (!box_) {
      box_ = Box{x, y, x, y};
      return;
    }
    box_->Left = std::min(box_->Left, x);
    box_->Right = std::max(box_->Right, x);
    box_->Top = std::min(box_->Top, y);
    box_->Bottom = std::max(box_->Bottom, y);
  }
  // A stroke is centred on its path, so half the pen width is added on every side.
  void Add(double x1, double y1, double x2, double y2, double pad) {
    Add(std::min(x1, x2) - pad, std::min(y1, y2) - pad);
    Add(std::max(x1, x2) + pad, std::max(y1, y2) + pad);
  }

  void operator()(const Line& l) { Add(l.X1, l.Y1, l.X2, l.Y2, l.Pen.WidthMm / 2); }
  void operator()(const Rect& r) { Add(r.X, r.Y, r.X + r.W, r.Y + r.H, r.Pen.WidthMm / 2); }
  void operator()(const Circle& c) {
    Add(c.Cx - c.R, c.Cy - c.R, c.Cx + c.R, c.Cy + c.R, c.Pen.WidthMm / 2);
  }
  void operator()(const Text& t) {
    // Counts code points rather than bytes by skipping UTF-8 continuation bytes (10xxxxxx), so a
    // two-byte Cyrillic letter counts once.
    std::size_t chars = 0;
    for (const unsigned char ch : t.Utf8)
      if ((ch & 0xC0) != 0x80)
        ++chars;
    const double w = kAdvanceEm * t.SizeMm * static_cast<double>(chars);
    const double start = t.Align == Anchor::Start ? 0 : t.Align == Anchor::Middle ? -w / 2 : -w;
    // Counter-clockwise as read on paper, y downwards.
    const double a = t.RotationDeg * std::numbers::pi / 180;
    // Rotates all four corners of the text box about the anchor. For example, "ab" at (10, 20)
    // with size 2.5, Start and no rotation gives w = 3 and a box from x 10 to 13 and y 18 to
    // 20.625.
    const double c = std::cos(a), s = std::sin(a);
    for (const double dx : {start, start + w})
      for (const double dy : {-kAscentEm * t.SizeMm, kDescentEm * t.SizeMm})
        Add(t.X + dx * c + dy * s, t.Y - dx * s + dy * c);
  }

  std::optional<Box> Result() const { return box_; }

private:
  std::optional<Box> box_;
};

} // namespace

std::optional<Box> InkBox(const Drawing& d) {
  Grower g;
  for (const Item& item : d.Items)
    std::visit(g, item);
  return g.Result();
}

namespace {

struct Mover {
  double dx, dy;
  void operator()(Line& l) const {
    l.X1 += dx;
    l.X2 += dx;
    l.Y1 += dy;
    l.Y2 += dy;
  }
  void operator()(Rect& r) const {
    r.X += dx;
    r.Y += dy;
  }
  void operator()(Circle& c) const {
    c.Cx += dx;
    c.Cy += dy;
  }
  void operator()(Text& t) const {
    t.X += dx;
    t.Y += dy;
  }
};

} // namespace

// For example, a box from (5, 8) to (105, 58) with a 2 mm margin shifts the items by (-3, -6) and
// gives a 104 × 54 sheet.
Drawing TrimmedToInk(Drawing d, double marginMm) {
  const std::optional<Box> box = InkBox(d);
  if (!box)
    return d;
  // Rects, circles and texts move only by their origin; sizes, radii and rotations stay as they
  // are.
  const Mover move{marginMm - box->Left, marginMm - box->Top};
  for (Item& item : d.Items)
    std::visit(move, item);
  d.WidthMm = box->Right - box->Left + 2 * marginMm;
  d.HeightMm = box->Bottom - box->Top + 2 * marginMm;
  return d;
}

} // namespace rigel::drawing
