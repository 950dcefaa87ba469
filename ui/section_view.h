#pragma once

#include <optional>

#include <QRectF>
#include <QString>
#include <QTransform>
#include <QWidget>

#include "section/drawing.h"

// Shows a drawing scaled to fit, on white paper, through the one renderer;
// without a drawing, a hint in its place.
class TSectionView : public QWidget {
  Q_OBJECT

public:
  explicit TSectionView(QWidget* parent = nullptr);

  void SetDrawing(const rigel::drawing::Drawing& dwg);
  void SetHint(const QString& hint);
  bool HasDrawing() const { return drawing_.has_value(); }
  const std::optional<rigel::drawing::Drawing>& Shown() const { return drawing_; }
  // Where the section's outline (the drawing's first rectangle) lands in the
  // widget; empty without a drawing.
  QRectF OutlineOnScreen() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QTransform Placement() const;

  std::optional<rigel::drawing::Drawing> drawing_;
  QString hint_;
};
