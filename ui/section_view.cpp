#include "ui/section_view.h"

#include <QPainter>

#include "paint/paint_drawing.h"

TSectionView::TSectionView(QWidget* parent) : QWidget(parent) {}

void TSectionView::SetDrawing(const rigel::drawing::Drawing& dwg) {
  drawing_ = dwg;
  hint_.clear();
  update();
}

void TSectionView::SetHint(const QString& hint) {
  drawing_.reset();
  hint_ = hint;
  update();
}

void TSectionView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (!drawing_) {
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                     hint_);
    return;
  }
  painter.setTransform(
      rigel::paint::FitTransform(*drawing_, QRectF(rect()).adjusted(2, 2, -2, -2)));
  rigel::paint::PaintDrawing(painter, *drawing_);
}

QTransform TSectionView::Placement() const {
  return drawing_ ? rigel::paint::FitTransform(*drawing_, QRectF(rect()).adjusted(2, 2, -2, -2))
                  : QTransform();
}

QRectF TSectionView::OutlineOnScreen() const {
  if (!drawing_)
    return {};
  for (const rigel::drawing::Item& item : drawing_->Items)
    if (const auto* r = std::get_if<rigel::drawing::Rect>(&item))
      return Placement().mapRect(QRectF(r->X, r->Y, r->W, r->H));
  return {};
}
