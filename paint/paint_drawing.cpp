#include "paint/paint_drawing.h"

#include <algorithm>
#include <variant>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QString>

#include "paint/fonts.h"

namespace rigel::paint {

namespace {

using namespace rigel::drawing;

// Fonts are set in pixels at this size and scaled down to the text's size in
// mm: a point size would be converted with the device's resolution first
// (at 1200 dpi text came out 47 times too large).
constexpr int kFontPixels = 100;

QColor ColourOf(Ink ink) {
  switch (ink) {
  case Ink::Black:
    return QColor(0x00, 0x00, 0x00);
  case Ink::Red:
    return QColor(0xd0, 0x10, 0x10);
  case Ink::Blue:
    return QColor(0x1d, 0x4f, 0xb8);
  case Ink::Grey:
    return QColor(0x9a, 0x9a, 0x9a);
  }
  return Qt::black;
}

QPen PenOf(const Stroke& s) {
  QPen pen(ColourOf(s.Color), s.WidthMm);
  pen.setCosmetic(false);
  pen.setStyle(s.Dashed ? Qt::DashLine : Qt::SolidLine);
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

QBrush BrushOf(bool filled, Ink ink) { return filled ? QBrush(ColourOf(ink)) : Qt::NoBrush; }

QFont FontOf(const Text& t) {
  QFont font;
  font.setFamilies(
      {kSansFamily, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kFontPixels);
  font.setBold(t.Bold);
  font.setHintingPreference(QFont::PreferNoHinting); // shapes scale, hinting would not
  return font;
}

struct Painter {
  QPainter& p;

  void operator()(const Line& l) const {
    p.setPen(PenOf(l.Pen));
    p.drawLine(QPointF(l.X1, l.Y1), QPointF(l.X2, l.Y2));
  }
  void operator()(const Rect& r) const {
    p.setPen(PenOf(r.Pen));
    p.setBrush(BrushOf(r.Filled, r.Fill));
    const QRectF rect(r.X, r.Y, r.W, r.H);
    if (r.CornerMm > 0)
      p.drawRoundedRect(rect, r.CornerMm, r.CornerMm, Qt::AbsoluteSize);
    else
      p.drawRect(rect);
  }
  void operator()(const Circle& c) const {
    p.setPen(PenOf(c.Pen));
    p.setBrush(BrushOf(c.Filled, c.Fill));
    p.drawEllipse(QPointF(c.Cx, c.Cy), c.R, c.R);
  }
  void operator()(const Text& t) const {
    const QFont font = FontOf(t);
    const QString text = QString::fromStdString(t.Utf8);
    const double width = QFontMetricsF(font, p.device()).horizontalAdvance(text);
    const double shift = t.Align == Anchor::Start    ? 0
                         : t.Align == Anchor::Middle ? -width / 2
                                                     : -width;
    p.save();
    p.translate(t.X, t.Y);
    p.rotate(-t.RotationDeg); // counter-clockwise on paper, y down
    const double k = t.SizeMm / kFontPixels;
    p.scale(k, k);
    p.setFont(font);
    p.setPen(ColourOf(t.Color));
    p.drawText(QPointF(shift, 0), text);
    p.restore();
  }
};

} // namespace

void PaintDrawing(QPainter& painter, const Drawing& dwg) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const Painter paint{painter};
  for (const Item& item : dwg.Items) {
    painter.setBrush(Qt::NoBrush);
    std::visit(paint, item);
  }
  painter.restore();
}

QTransform FitTransform(const Drawing& dwg, const QRectF& target) {
  if (dwg.WidthMm <= 0 || dwg.HeightMm <= 0)
    return {};
  const double k = std::min(target.width() / dwg.WidthMm, target.height() / dwg.HeightMm);
  const double dx = target.left() + (target.width() - dwg.WidthMm * k) / 2;
  const double dy = target.top() + (target.height() - dwg.HeightMm * k) / 2;
  return QTransform(k, 0, 0, k, dx, dy);
}

} // namespace rigel::paint
