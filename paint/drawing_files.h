#pragma once

#include <vector>

#include <QString>

#include "drawings/file_format.h"
#include "section/drawing.h"

class QIODevice;

namespace rigel::paint {

// Working drawings, one page each, at their own paper size (A3 landscape
// for a crossbar's sheet) and scale 1:1, fonts embedded, text extractable.
bool WriteDrawingsPdf(QIODevice& out, const std::vector<drawing::Drawing>& pages,
                      const QString& documentTitle);

// One drawing as a PNG at dpi dots per inch.
bool WriteDrawingPng(QIODevice& out, const drawing::Drawing& page, int dpi = 150);

// One drawing in the format asked: PDF and PNG painted, SVG and DXF written
// from the same description.
bool WriteDrawingFile(QIODevice& out, const drawing::Drawing& page,
                      drawings::DrawingFormat format, const QString& documentTitle);

} // namespace rigel::paint
