#include "section/section_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/format.h"

namespace rigel::section {

namespace {

using namespace rigel::drawing;

constexpr int kScales[] = {1, 2, 5, 10, 20, 25, 50, 100};
constexpr double kMaxOutlineHeightMm = 110; // on paper
constexpr double kMaxOutlineWidthMm = 90;
constexpr double kTextMm = 2.5;
constexpr double kTitleMm = 3.5;
constexpr double kThinMm = 0.18;
constexpr double kOutlineMm = 0.5;
constexpr double kTickMm = 1.2;      // half the length of a dimension's slash
constexpr double kOvershootMm = 1.5; // extension lines run past the dimension line

// A rough advance of one character of the sans font, for deciding where a
// dimension's text has room.
double TextWidthMm(const std::string& s) {
  std::size_t chars = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80)
      ++chars;
  return 0.6 * kTextMm * static_cast<double>(chars);
}

class Sheet {
public:
  Sheet(const SectionLayout& l, double scale, double left, double top)
      : l_(l), scale_(scale), left_(left), top_(top) {}

  // Section coordinates (mm, from the left and the bottom face) to paper.
  double X(double xMm) const { return left_ + xMm / scale_; }
  double Y(double yMm) const { return top_ + (l_.HeightMm - yMm) / scale_; }
  double Len(double mm) const { return mm / scale_; }

  void Add(Item item) { items_.push_back(std::move(item)); }

  void Slash(double x, double y) {
    Add(Line{x - kTickMm, y + kTickMm, x + kTickMm, y - kTickMm, {kThinMm * 1.5}});
  }

  // A horizontal dimension between paper x1 < x2 at line height y; the
  // extension lines come down (or up) from yFrom1 and yFrom2.
  void HDim(double x1, double x2, double y, double yFrom1, double yFrom2,
            const std::string& text) {
    const double dir1 = y > yFrom1 ? 1 : -1;
    const double dir2 = y > yFrom2 ? 1 : -1;
    Add(Line{x1, yFrom1, x1, y + dir1 * kOvershootMm, {kThinMm}});
    Add(Line{x2, yFrom2, x2, y + dir2 * kOvershootMm, {kThinMm}});
    Add(Line{x1 - kOvershootMm, y, x2 + kOvershootMm, y, {kThinMm}});
    Slash(x1, y);
    Slash(x2, y);
    Text t{(x1 + x2) / 2, y - 0.8, text, kTextMm, Anchor::Middle};
    if (TextWidthMm(text) + 1 > x2 - x1) { // no room between the ticks: beside them
      t.X = x2 + kOvershootMm + 0.8;
      t.Align = Anchor::Start;
    }
    Add(t);
  }

  void HDimLeftText(double x1, double x2, double y, double yFrom1, double yFrom2,
                    const std::string& text) {
    HDim(x1, x2, y, yFrom1, yFrom2, text);
    auto& t = std::get<Text>(items_.back());
    if (t.Align == Anchor::Start) {
      t.X = x1 - kOvershootMm - 0.8;
      t.Align = Anchor::End;
    }
  }

  // A vertical dimension between paper y1 < y2 at line x; the extension
  // lines run from xFrom1 and xFrom2. A text beside the line that is taller
  // than the dimension goes past its lower end, or its upper one when
  // upWhenShort (two such dimensions stacked keep their texts apart).
  void VDim(double y1, double y2, double x, double xFrom1, double xFrom2,
            const std::string& text, bool textBeside, bool upWhenShort = false) {
    const double dir1 = x > xFrom1 ? 1 : -1;
    const double dir2 = x > xFrom2 ? 1 : -1;
    Add(Line{xFrom1, y1, x + dir1 * kOvershootMm, y1, {kThinMm}});
    Add(Line{xFrom2, y2, x + dir2 * kOvershootMm, y2, {kThinMm}});
    Add(Line{x, y1 - kOvershootMm, x, y2 + kOvershootMm, {kThinMm}});
    Slash(x, y1);
    Slash(x, y2);
    if (textBeside && y2 - y1 < kTextMm * 0.8) {
      const double baseline =
          upWhenShort ? y1 - kOvershootMm : y2 + kOvershootMm + kTextMm * 0.7;
      Add(Text{x + kOvershootMm + 0.8, baseline, text, kTextMm});
    } else if (textBeside)
      Add(Text{x + kOvershootMm + 0.8, (y1 + y2) / 2 + kTextMm * 0.35, text, kTextMm});
    else
      Add(Text{x - 0.8, (y1 + y2) / 2, text, kTextMm, Anchor::Middle, Ink::Black, 90});
  }

  std::vector<Item> Take() { return std::move(items_); }

private:
  const SectionLayout& l_;
  double scale_, left_, top_;
  std::vector<Item> items_;
};

void DrawStirrup(Sheet& s, const SectionLayout& l) {
  const double d = l.BarDiameterMm;
  const double inner = l.CoverMm;
  const double outer = l.CoverMm - kStirrupDiameterMm;
  const auto loop = [&](double off, double radius) {
    s.Add(Rect{s.X(off),
               s.Y(l.HeightMm - off),
               s.Len(l.WidthMm - 2 * off),
               s.Len(l.HeightMm - 2 * off),
               {kThinMm * 1.5},
               false,
               Ink::Grey,
               s.Len(radius)});
  };
  if (l.WidthMm > 2 * inner && l.HeightMm > 2 * inner) {
    loop(outer, d / 2 + kStirrupDiameterMm);
    loop(inner, d / 2);
    // The third leg, a straight tie down the middle.
    s.Add(Rect{s.X(l.WidthMm / 2 - kStirrupDiameterMm / 2.0),
               s.Y(l.HeightMm - inner),
               s.Len(kStirrupDiameterMm),
               s.Len(l.HeightMm - 2 * inner),
               {kThinMm * 1.5}});
  }
}

// Where a row needs more width than there is, the part sticking out of the
// section is filled red behind its bars.
void DrawOverhang(Sheet& s, const SectionLayout& l, const BarRowLayout& row) {
  if (row.Fits)
    return;
  const double half = row.WidthNeededMm / 2;
  const double x0 = l.WidthMm / 2 - half;
  const double x1 = l.WidthMm / 2 + half;
  const double top = row.CentreYMm + l.BarDiameterMm / 2 + l.CoverMm;
  const double bottom = std::max(0.0, row.CentreYMm - l.BarDiameterMm / 2 - l.CoverMm);
  const Stroke red{kThinMm, Ink::Red};
  if (x0 < 0) {
    s.Add(Rect{s.X(x0), s.Y(top), s.Len(-x0), s.Len(top - bottom), red, true, Ink::Red});
    s.Add(Rect{s.X(l.WidthMm), s.Y(top), s.Len(x1 - l.WidthMm), s.Len(top - bottom), red, true,
               Ink::Red});
  }
  // The envelope the row would need, dashed.
  s.Add(
      Rect{s.X(x0), s.Y(top), s.Len(x1 - x0), s.Len(top - bottom), {kThinMm, Ink::Red, true}});
}

} // namespace

int DrawingScale(const SectionLayout& l) {
  const double width = std::max(l.WidthMm, l.WidthNeededMm);
  for (int scale : kScales)
    if (l.HeightMm / scale <= kMaxOutlineHeightMm && width / scale <= kMaxOutlineWidthMm)
      return scale;
  return kScales[std::size(kScales) - 1];
}

std::vector<int> CoarserScales(int scale) {
  std::vector<int> coarser;
  for (int s : kScales)
    if (s > scale)
      coarser.push_back(s);
  return coarser;
}

Drawing DrawSection(const SectionLayout& l, std::string_view sep) {
  return DrawSection(l, sep, DrawingScale(l));
}

Drawing DrawSection(const SectionLayout& l, std::string_view, int scale) {
  const double overhang = std::max(0.0, (l.WidthNeededMm - l.WidthMm) / 2) / scale;
  const double left = 24 + overhang;
  const double top = 22;
  Sheet s(l, scale, left, top);
  // Whole millimetres, as the working drawing dimensions them.
  const auto mm = [](double v) { return std::to_string(std::lround(v)); };

  Drawing dwg;
  dwg.WidthMm = left + l.WidthMm / scale + overhang + 34;
  dwg.HeightMm = top + l.HeightMm / scale + 24;

  s.Add(Text{dwg.WidthMm / 2, 7, "Сечение ригеля, М 1:" + std::to_string(scale), kTitleMm,
             Anchor::Middle, Ink::Black, 0, true});

  s.Add(Rect{s.X(0), s.Y(l.HeightMm), s.Len(l.WidthMm), s.Len(l.HeightMm), {kOutlineMm}});
  DrawStirrup(s, l);
  for (const BarRowLayout& row : l.Rows)
    DrawOverhang(s, l, row);

  const double r = l.BarDiameterMm / 2.0;
  std::size_t bar = 0;
  for (const BarRowLayout& row : l.Rows) {
    const Ink ink = row.Fits ? Ink::Blue : Ink::Red;
    for (int i = 0; i < row.Count; ++i, ++bar) {
      const BarPosition& p = l.Bars[bar];
      s.Add(Circle{s.X(p.XMm), s.Y(p.YMm), s.Len(r), {kThinMm, ink}, true, ink});
    }
  }

  const double xl = s.X(0), xr = s.X(l.WidthMm);
  const double yt = s.Y(l.HeightMm), yb = s.Y(0);
  s.HDim(xl, xr, yt - 7, yt, yt, mm(l.WidthMm));
  s.VDim(yt, yb, xl - overhang - 9, xl, xl, mm(l.HeightMm), false);

  // The lower row's first bar: the cover beside it and the clear spacing to
  // the next, measured where the bars stand.
  const BarRowLayout& lower = l.Rows.front();
  const BarPosition& first = l.Bars.front();
  const double barBottom = s.Y(first.YMm - r);
  const double firstLeft = first.XMm - r;
  s.HDimLeftText(s.X(firstLeft - l.CoverMm), s.X(firstLeft), yb + 6,
                 lower.Fits ? yb : s.Y(first.YMm), barBottom, mm(l.CoverMm));
  if (lower.Count > 1) {
    const BarPosition& second = l.Bars[1];
    s.HDim(s.X(first.XMm + r), s.X(second.XMm - r), yb + 13, barBottom, barBottom,
           mm(lower.ClearSpacingMm));
  }

  // Up the right side: the bottom cover, and between the rows their spacing.
  const BarPosition& last = l.Bars[static_cast<std::size_t>(lower.Count) - 1];
  const double xDim = std::max(xr, s.X(last.XMm + r)) + 6;
  s.VDim(s.Y(first.YMm - r), yb, xDim, s.X(last.XMm + r), xr, mm(l.CoverMm), true);
  if (l.Rows.size() > 1 && l.Rows[1].Count > 0) {
    const BarPosition& upper = l.Bars[static_cast<std::size_t>(lower.Count)];
    const BarPosition& upperLast = l.Bars.back();
    s.VDim(s.Y(upper.YMm - r), s.Y(first.YMm + r), xDim, s.X(upperLast.XMm + r),
           s.X(last.XMm + r), mm(l.ClearSpacingMm), true, true);
  }

  dwg.Items = s.Take();
  return dwg;
}

} // namespace rigel::section
