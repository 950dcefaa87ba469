#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace rigel::ui {

// Where a window's frame goes so that it lies inside the screen's available
// area: where it already fits it stays, else it moves just as far as needed
// (to the area's top-left edge when it is larger than the area).
QPoint PlaceInside(const QRect& frame, const QRect& available);

// Moves a shown window by PlaceInside on its own screen; with a scale factor
// the stored position can put the window partly off the screen.
void KeepOnScreen(QWidget* window);

} // namespace rigel::ui
