#pragma once

#include <string>
#include <string_view>

#include "section/drawing.h"

// DXF of the drawing model, written with dxflib (the library QCAD writes
// its files with): AutoCAD 2000 (AC1015), millimetres, the page's lower
// left corner at the origin with y up, each item on the layer of its role.
namespace rigel::dxf {

// "Контур", "Арматура", "Размеры", "Текст", "Рамка".
std::string_view LayerName(drawing::Layer layer);

// The whole file. A text's height is its capitals' height (the size by ГОСТ
// 2.304), a filled rectangle or circle is its outline with a solid hatch.
std::string DxfOf(const drawing::Drawing& dwg);

} // namespace rigel::dxf
