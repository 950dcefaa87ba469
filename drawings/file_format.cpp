#include "drawings/file_format.h"

#include <string>

namespace rigel::drawings {

std::optional<DrawingFormat> DrawingFormatOf(std::string_view name) {
  if (name == "-")
    return DrawingFormat::Pdf;
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::nullopt;
  std::string ext(name.substr(dot + 1));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  if (ext == "pdf")
    return DrawingFormat::Pdf;
  if (ext == "svg")
    return DrawingFormat::Svg;
  if (ext == "dxf")
    return DrawingFormat::Dxf;
  if (ext == "png")
    return DrawingFormat::Png;
  return std::nullopt;
}

} // namespace rigel::drawings
