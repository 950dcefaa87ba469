/*
 * Turns drawings into files: PDF pages through DrawingsPdf, a PNG raster, or SVG and DXF text made
 * from the same drawing. DrawingsPdf shares one writer and one painter across calls. The painter
 * begins on the first Add and each later Add starts a new page, so Finish must come last. A failed
 * begin makes every later Add do nothing and Finish return false. Both painted formats go through
 * PaintPage, which scales millimetres to device pixels.
 */
#include "paint/drawing_files.h"

#include <cmath>

#include <QIODevice>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "codecheck/check.h"
#include "drawings/cad_sheet.h"
#include "drawings/parts_list.h"
#include "drawings/reinforcement.h"
#include "drawings/sheet.h"
#include "dxf/dxf_writer.h"
#include "paint/fonts.h"
#include "paint/paint_drawing.h"
#include "paint/pdf_writer.h"
#include "section/svg.h"

namespace rigel::paint {

namespace {

// A landscape size is given transposed and the orientation flag turns it back: 420 by 297 mm
// becomes a 297 by 420 page set Landscape. There are no margins, so painting starts at the paper's
// corner.
QPageLayout LayoutOf(const drawing::Drawing& d) {
  const QSizeF size(d.WidthMm, d.HeightMm);
  const bool landscape = d.WidthMm > d.HeightMm;
  const QPageSize page(landscape ? size.transposed() : size, QPageSize::Millimeter);
  return QPageLayout(page, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Millimetres to the device's pixels, the page filled exactly.
void PaintPage(QPainter& painter, const drawing::Drawing& d, double pixelsPerMm) {
  // The save and restore keep this page's scale from piling onto the next page painted by the same
  // painter.
  painter.save();
  painter.scale(pixelsPerMm, pixelsPerMm);
  PaintDrawing(painter, d);
  painter.restore();
}

} // namespace

DrawingsPdf::DrawingsPdf(QIODevice& out, const QString& documentTitle)
    : writer_(MakePdfWriter(out, documentTitle)) {
  LoadFonts();
}

DrawingsPdf::~DrawingsPdf() = default;

void DrawingsPdf::Add(const drawing::Drawing& page) {
  if (failed_)
    return;
  // Each page at its own size: the layout is the writer's before the page starts.
  writer_->setPageLayout(LayoutOf(page));
  // The painter can begin on the writer only once, so only the first page begins it and later
  // pages call newPage.
  if (pages_ == 0)
    failed_ = !painter_.begin(writer_.get());
  else
    writer_->newPage();
  if (failed_)
    return;
  PaintPage(painter_, page, kPdfDpi / 25.4);
  ++pages_;
}

bool DrawingsPdf::Finish() {
  if (failed_ || pages_ == 0)
    return false;
  // Ending the painter completes the document on the device.
  return painter_.end();
}

bool WriteDrawingsPdf(QIODevice& out, const std::vector<drawing::Drawing>& pages,
                      const QString& documentTitle) {
  DrawingsPdf pdf(out, documentTitle);
  for (const drawing::Drawing& page : pages)
    pdf.Add(page);
  return pdf.Finish();
}

bool WriteDrawingPng(QIODevice& out, const drawing::Drawing& page, int dpi) {
  LoadFonts();
  const double perMm = dpi / 25.4;
  // At the default 150 dpi, a 210 mm side becomes 1240 pixels.
  QImage image(int(std::lround(page.WidthMm * perMm)), int(std::lround(page.HeightMm * perMm)),
               QImage::Format_RGB32);
  // The resolution is stored in the PNG, so 150 dpi is recorded as 5906 dots per metre.
  const int dotsPerMetre = int(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  // A new QImage holds no set pixels, so the page starts white.
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PaintPage(painter, page, perMm);
  }
  return image.save(&out, "PNG");
}

bool WriteDrawingFile(QIODevice& out, const drawing::Drawing& page,
                      drawings::DrawingFormat format, const QString& documentTitle) {
  // Succeeds only when the device takes every byte.
  const auto text = [&out](const std::string& data) {
    return out.write(data.data(), qint64(data.size())) == qint64(data.size());
  };
  switch (format) {
  case drawings::DrawingFormat::Pdf:
    return WriteDrawingsPdf(out, {page}, documentTitle);
  case drawings::DrawingFormat::Png:
    return WriteDrawingPng(out, page);
  case drawings::DrawingFormat::Svg:
    return text(section::SvgOf(page));
  case drawings::DrawingFormat::Dxf:
    return text(dxf::DxfOf(page));
  }
  return false;
}

bool WriteWorkingDrawingFile(QIODevice& out, const codecheck::GivenSection& section,
                             const drawings::TitleFields& fields,
                             drawings::DrawingFormat format, const QString& documentTitle) {
  // The check of the section as given, its failing findings in red.
  drawings::ElementOptions options;
  options.CheckFailures =
      drawings::Failing(codecheck::CheckSection(section, drawings::kDrawingSeparator).Findings);
  const drawings::Reinforcement r =
      drawings::ReinforcementOf(section, drawings::kDrawingSeparator, options);
  const drawings::PartsList parts = drawings::PartsListOf(r);
  // A DXF gets the CAD sheet with its model-space views, not the painted sheet.
  if (format == drawings::DrawingFormat::Dxf) {
    const std::string data =
        dxf::DxfOf(drawings::CadSheetOf(r, parts, fields, drawings::kDrawingSeparator));
    return out.write(data.data(), qint64(data.size())) == qint64(data.size());
  }
  return WriteDrawingFile(
      out, drawings::DrawSheet(r, parts, fields, drawings::kDrawingSeparator).Drawing, format,
      documentTitle);
}

} // namespace rigel::paint
