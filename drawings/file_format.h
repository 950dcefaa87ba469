#pragma once

#include <optional>
#include <string_view>

// The files a working drawing is saved as, one for every face.
namespace rigel::drawings {

enum class DrawingFormat { Pdf, Svg, Dxf, Png };

// The format a file name's extension asks for, case ignored; "-" is a PDF
// on stdout; none for any other name.
std::optional<DrawingFormat> DrawingFormatOf(std::string_view name);

} // namespace rigel::drawings
