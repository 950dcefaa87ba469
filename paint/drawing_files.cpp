#include "paint/drawing_files.h"

#include <cmath>

#include <QIODevice>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "dxf/dxf_writer.h"
#include "paint/fonts.h"
#include "paint/paint_drawing.h"
#include "section/svg.h"

namespace rigel::paint {

namespace {

QPageLayout LayoutOf(const drawing::Drawing& d) {
  const QSizeF size(d.WidthMm, d.HeightMm);
  const bool landscape = d.WidthMm > d.HeightMm;
  const QPageSize page(landscape ? size.transposed() : size, QPageSize::Millimeter);
  return QPageLayout(page, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Millimetres to the device's pixels, the page filled exactly.
void PaintPage(QPainter& painter, const drawing::Drawing& d, double pixelsPerMm) {
  painter.save();
  painter.scale(pixelsPerMm, pixelsPerMm);
  PaintDrawing(painter, d);
  painter.restore();
}

} // namespace

bool WriteDrawingsPdf(QIODevice& out, const std::vector<drawing::Drawing>& pages,
                      const QString& documentTitle) {
  if (pages.empty())
    return false;
  LoadFonts();
  constexpr int kDpi = 1200;
  QPdfWriter writer(&out);
  writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
  writer.setPageLayout(LayoutOf(pages.front()));
  writer.setResolution(kDpi);
  writer.setTitle(documentTitle);
  writer.setCreator(QStringLiteral("rigel"));
  QPainter painter;
  if (!painter.begin(&writer))
    return false;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      writer.setPageLayout(LayoutOf(pages[i]));
      writer.newPage();
    }
    PaintPage(painter, pages[i], kDpi / 25.4);
  }
  return painter.end();
}

bool WriteDrawingPng(QIODevice& out, const drawing::Drawing& page, int dpi) {
  LoadFonts();
  const double perMm = dpi / 25.4;
  QImage image(int(std::lround(page.WidthMm * perMm)), int(std::lround(page.HeightMm * perMm)),
               QImage::Format_RGB32);
  const int dotsPerMetre = int(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PaintPage(painter, page, perMm);
  }
  return image.save(&out, "PNG");
}

bool WriteDrawingFile(QIODevice& out, const drawing::Drawing& page,
                      drawings::DrawingFormat format, const QString& documentTitle) {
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

} // namespace rigel::paint
