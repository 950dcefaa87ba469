#pragma once

#include <string>

#include "section/drawing.h"

namespace rigel::section {

// A standalone SVG document of the drawing, sized in millimetres with one
// user unit per millimetre; texts stay <text> elements.
std::string SvgOf(const drawing::Drawing& dwg);

} // namespace rigel::section
