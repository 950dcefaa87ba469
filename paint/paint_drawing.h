#pragma once

#include <QRectF>
#include <QTransform>

#include "section/drawing.h"

class QPainter;

namespace rigel::paint {

// Paints the drawing into a painter whose coordinates are already paper
// millimetres (origin top-left, y down). Text sizes hold on any device: they
// never go through the device's resolution.
void PaintDrawing(QPainter& painter, const drawing::Drawing& dwg);

// Millimetres to the target rectangle's units: the whole sheet, centred, as
// large as fits without changing its proportions.
QTransform FitTransform(const drawing::Drawing& dwg, const QRectF& target);

} // namespace rigel::paint
