#pragma once

#include <optional>
#include <string>

#include <QPointF>
#include <QRectF>
#include <QWidget>

#include "section/drawing.h"
#include "section/layout.h"

// The section of the check window, drawn at a standard scale true on the
// screen: fitted, it takes the finest scale whose drawing, trimmed to its
// ink, fits the pane;
// the wheel steps to the next finer or coarser scale (dragging moves a
// drawing larger than the pane), Ctrl+0 fits again. The drawing's own
// caption states the scale; only a pane too small even for the coarsest
// shows it shrunk, and then with no scale in the caption.
class TCheckView : public QWidget {
  Q_OBJECT

public:
  explicit TCheckView(QWidget* parent = nullptr);

  void SetLayout(const rigel::section::SectionLayout& layout, const std::string& separator);
  void SetHint(const QString& hint);
  bool HasDrawing() const { return layout_.has_value(); }
  void FitToPane();
  void ZoomBy(int steps); // > 0 finer

  // 1:n shown, or none when shrunk below the coarsest scale.
  std::optional<int> Scale() const;
  // The drawing as painted now, for saving it.
  const rigel::drawing::Drawing& CurrentDrawing() const { return drawing_; }
  // Where the section's outline lands in the widget; empty without a drawing.
  QRectF OutlineOnScreen() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  double PixelsPerMm() const;
  bool Fits(int scale) const;
  void Redraw();
  QTransform Placement() const;

  std::optional<rigel::section::SectionLayout> layout_;
  std::string separator_;
  std::vector<int> scales_; // standard, finest first
  int scale_ = 0;           // index into scales_
  bool fitted_ = true;      // follows the pane's size
  bool shrunk_ = false;     // smaller than the coarsest scale
  rigel::drawing::Drawing drawing_;
  QPointF pan_; // px, from the centred place
  QPointF dragFrom_;
  QString hint_;
};
