#pragma once

#include <memory>
#include <vector>

#include <QPainter>
#include <QString>

#include "codecheck/given_section.h"
#include "drawings/file_format.h"
#include "drawings/title_block.h"
#include "section/drawing.h"

class QIODevice;
class QPdfWriter;

namespace rigel::paint {

// Working drawings, one page each, at their own paper size (A3 landscape
// for a crossbar's sheet) and scale 1:1, fonts embedded, text extractable,
// written to out as each drawing is added.
class DrawingsPdf {
public:
  DrawingsPdf(QIODevice& out, const QString& documentTitle);
  ~DrawingsPdf();
  DrawingsPdf(const DrawingsPdf&) = delete;
  DrawingsPdf& operator=(const DrawingsPdf&) = delete;

  void Add(const drawing::Drawing& page);
  bool Finish(); // false with no page, or when the painter could not start or end

private:
  std::unique_ptr<QPdfWriter> writer_;
  QPainter painter_; // after the writer: ended before it goes
  int pages_ = 0;
  bool failed_ = false;
};

// The drawings at once, as above.
bool WriteDrawingsPdf(QIODevice& out, const std::vector<drawing::Drawing>& pages,
                      const QString& documentTitle);

// One drawing as a PNG at dpi dots per inch.
bool WriteDrawingPng(QIODevice& out, const drawing::Drawing& page, int dpi = 150);

// One drawing in the format asked: PDF and PNG painted, SVG and DXF written
// from the same description.
bool WriteDrawingFile(QIODevice& out, const drawing::Drawing& page,
                      drawings::DrawingFormat format, const QString& documentTitle);

// A section's working drawing in the format asked: as above, but a DXF
// holds the views in model space at 1:1 with the sheet in its layout.
bool WriteWorkingDrawingFile(QIODevice& out, const codecheck::GivenSection& section,
                             const drawings::TitleFields& fields,
                             drawings::DrawingFormat format, const QString& documentTitle);

} // namespace rigel::paint
