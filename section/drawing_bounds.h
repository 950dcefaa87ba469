#pragma once

#include <optional>

#include "section/drawing.h"

// Where a drawing's ink lies, for a surface that shows only what is drawn
// rather than the paper around it (the window's preview).
namespace rigel::drawing {

struct Box {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The box every item's ink takes, pens included; a text's as a sans font
// roughly sets it. None for a drawing with no items.
std::optional<Box> InkBox(const Drawing& d);

// The same drawing moved onto paper the size of its ink with marginMm all
// round; a drawing with no items stays as it is.
Drawing TrimmedToInk(Drawing d, double marginMm);

} // namespace rigel::drawing
