#include "ui/placement.h"

#include <algorithm>

#include <QScreen>
#include <QWidget>

namespace rigel::ui {

namespace {

int Within(int start, int length, int areaStart, int areaLength) {
  // The far edge first, so a frame larger than the area keeps its near edge in.
  const int pulledBack = std::min(start, areaStart + areaLength - length);
  return std::max(pulledBack, areaStart);
}

} // namespace

QPoint PlaceInside(const QRect& frame, const QRect& available) {
  return {Within(frame.x(), frame.width(), available.x(), available.width()),
          Within(frame.y(), frame.height(), available.y(), available.height())};
}

void KeepOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (screen == nullptr)
    return;
  const QRect frame = window->frameGeometry();
  const QPoint place = PlaceInside(frame, screen->availableGeometry());
  if (place != frame.topLeft())
    window->move(place); // a window's position is that of its frame
}

} // namespace rigel::ui
