#pragma once

#include <string>
#include <string_view>

#include "drawings/cad_sheet.h"
#include "section/drawing.h"

// DXF files, written through dxflib's group-code writer (the library QCAD
// writes its files with): AutoCAD 2000 (AC1015), millimetres, code page
// ANSI_1251, each item on the layer of its role. dxflib's own table, block
// and object writers give fixed handles with wrong owners, and it has no
// paper space layouts, viewports or dimension styles, so every record is
// written here, group by group, each with its handle and owner.
namespace rigel::dxf {

// "Контур", "Арматура", "Размеры", "Текст", "Рамка".
std::string_view LayerName(drawing::Layer layer);

// "Видовые экраны": the windows of a layout, not plotted.
inline constexpr std::string_view kViewportLayer = "Видовые экраны";

// A drawing on paper in model space, its lower left corner at the origin,
// y up. A text's height is its capitals' height (ГОСТ 2.304's size), a
// filled rectangle or circle is its outline with a solid hatch.
std::string DxfOf(const drawing::Drawing& dwg);

// The working drawing: the views in model space at 1:1 with DIMENSION
// entities, one dimension style a scale ("ГОСТ 1-25": ticks, figures 2.5 mm
// on paper); the frame, the tables and the notes in the layout «Лист 1»
// (A3), with a viewport on each view at its scale.
std::string DxfOf(const drawings::CadSheet& sheet);

// The name of the dimension style of a view at 1:scale.
std::string DimStyleName(int scale);

} // namespace rigel::dxf
