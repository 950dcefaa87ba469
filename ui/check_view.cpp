/*
 * Draws the section layout at a true screen scale picked from the standard scales, finest first.
 * FitToPane picks the finest scale whose ink-trimmed drawing fits the pane. ZoomBy, the wheel and
 * the plus and minus keys step through the scales and leave fit mode, and dragging pans a drawing
 * that is not shrunk. Redraw rebuilds drawing_ from layout_ at the current scale. Placement maps
 * millimetres to pixels at the screen's physical density, or stretches the drawing into the pane
 * when even the coarsest scale does not fit. SetHint drops the layout and shows text instead.
 */
#include "ui/check_view.h"

#include <algorithm>
#include <iterator>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include "drawings/scales.h"
#include "paint/paint_drawing.h"
#include "section/drawing_bounds.h"
#include "section/section_drawing.h"

namespace {

// Pixels kept free inside the pane's edge, where the frame is drawn.
constexpr double kMarginPx = 4;
// Paper kept round the ink: the pane shows the drawing, not its sheet.
constexpr double kInkMarginMm = 1;

rigel::drawing::Drawing Preview(const rigel::section::SectionLayout& layout,
                                const std::string& separator, int scale) {
  return rigel::drawing::TrimmedToInk(rigel::section::DrawSection(layout, separator, scale),
                                      kInkMarginMm);
}

// The caption's scale no longer holds on a shrunk drawing.
void DropScaleFromCaption(rigel::drawing::Drawing& dwg) {
  for (rigel::drawing::Item& item : dwg.Items)
    if (auto* t = std::get_if<rigel::drawing::Text>(&item)) {
      // Cuts the first text that carries the scale from its comma onward, then stops. No other
      // text is changed.
      const auto comma = t->Utf8.find(", М 1:");
      if (comma != std::string::npos) {
        t->Utf8.erase(comma);
        return;
      }
    }
}

} // namespace

TCheckView::TCheckView(QWidget* parent)
    : QWidget(parent), scales_(std::begin(rigel::drawings::kStandardScales),
                               std::end(rigel::drawings::kStandardScales)) {
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(160, 160);
}

void TCheckView::SetLayout(const rigel::section::SectionLayout& layout,
                           const std::string& separator) {
  layout_ = layout;
  separator_ = separator;
  // A new layout keeps the current mode: a view the user has zoomed keeps its scale and its pan.
  hint_.clear();
  if (fitted_)
    FitToPane();
  else
    Redraw();
}

void TCheckView::SetHint(const QString& hint) {
  layout_.reset();
  hint_ = hint;
  update();
}

double TCheckView::PixelsPerMm() const {
  // The screen's own millimetre, so 1:n holds on it; a screen that reports
  // no sensible size is taken at its logical resolution.
  const QScreen* s = screen();
  double dpi = s ? s->physicalDotsPerInchY() : 0;
  // A density outside 40 to 600 dpi, including the 0 used when there is no screen, falls back to
  // the logical dpi. For example, 96 dpi gives 96 / 25.4 ≈ 3.78 px per mm.
  if (!(dpi > 40 && dpi < 600))
    dpi = logicalDpiY();
  return dpi / 25.4;
}

bool TCheckView::Fits(int scale) const {
  // Each call builds a whole drawing at the given scale just to measure it.
  const rigel::drawing::Drawing d = Preview(*layout_, separator_, scale);
  const double k = PixelsPerMm();
  return d.WidthMm * k <= width() - 2 * kMarginPx && d.HeightMm * k <= height() - 2 * kMarginPx;
}

void TCheckView::FitToPane() {
  fitted_ = true;
  pan_ = {};
  if (!layout_)
    return update();
  // Scales are tried finest first, and the first that fits is kept. If none fits, the coarsest is
  // kept with shrunk_ set, and Placement stretches it to fill the pane.
  scale_ = int(scales_.size()) - 1;
  shrunk_ = true;
  for (int i = 0; i < int(scales_.size()); ++i)
    if (Fits(scales_[std::size_t(i)])) {
      scale_ = i;
      shrunk_ = false;
      break;
    }
  Redraw();
}

void TCheckView::ZoomBy(int steps) {
  if (!layout_)
    return;
  // Positive steps move finer, toward index 0; for example, index 3 with steps = 1 gives 2. The
  // index is clamped at both ends, but a shrunk drawing is still redrawn at the clamped scale so
  // that it leaves shrunk mode.
  const int next = std::clamp(scale_ - steps, 0, int(scales_.size()) - 1);
  if (next == scale_ && !shrunk_)
    return;
  scale_ = next;
  shrunk_ = false;
  fitted_ = false;
  Redraw();
}

void TCheckView::Redraw() {
  drawing_ = Preview(*layout_, separator_, scales_[std::size_t(scale_)]);
  if (shrunk_)
    DropScaleFromCaption(drawing_);
  update();
}

std::optional<int> TCheckView::Scale() const {
  if (!layout_ || shrunk_)
    return std::nullopt;
  return scales_[std::size_t(scale_)];
}

QTransform TCheckView::Placement() const {
  const QRectF pane = QRectF(rect()).adjusted(kMarginPx, kMarginPx, -kMarginPx, -kMarginPx);
  // A shrunk drawing is fitted to the pane, and the pan is ignored.
  if (shrunk_)
    return rigel::paint::FitTransform(drawing_, pane);
  const double k = PixelsPerMm();
  // The drawing is centred in the pane, then shifted by the accumulated drag.
  const double dx = pane.left() + (pane.width() - drawing_.WidthMm * k) / 2 + pan_.x();
  const double dy = pane.top() + (pane.height() - drawing_.HeightMm * k) / 2 + pan_.y();
  return QTransform(k, 0, 0, k, dx, dy);
}

void TCheckView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (!layout_) {
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                     hint_);
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(rect().adjusted(1, 1, -1, -1));
  painter.setTransform(Placement());
  rigel::paint::PaintDrawing(painter, drawing_);
}

void TCheckView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (layout_ && fitted_)
    FitToPane();
}

void TCheckView::wheelEvent(QWheelEvent* event) {
  // One wheel notch is 120 in angleDelta, so smaller deltas from fine-grained devices divide to
  // zero and do nothing.
  const int steps = event->angleDelta().y() / 120;
  if (steps != 0)
    ZoomBy(steps);
  event->accept();
}

void TCheckView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  dragFrom_ = event->position();
}

void TCheckView::mouseMoveEvent(QMouseEvent* event) {
  // Panning is off while shrunk, because the drawing is already fitted to the pane.
  if (!(event->buttons() & Qt::LeftButton) || shrunk_)
    return;
  pan_ += event->position() - dragFrom_;
  dragFrom_ = event->position();
  update();
}

void TCheckView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)
    ZoomBy(1);
  else if (event->key() == Qt::Key_Minus)
    ZoomBy(-1);
  else
    QWidget::keyPressEvent(event);
}

// The first Rect item in the drawing is taken as the section's outline. Without a layout or
// without any Rect, the result is an empty rectangle.
QRectF TCheckView::OutlineOnScreen() const {
  if (!layout_)
    return {};
  for (const rigel::drawing::Item& item : drawing_.Items)
    if (const auto* r = std::get_if<rigel::drawing::Rect>(&item))
      return Placement().mapRect(QRectF(r->X, r->Y, r->W, r->H));
  return {};
}
