#include "paint/sheet_files.h"

#include <cmath>

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "paint/page_painter.h"

namespace rigel::paint {

namespace {

QSize PagePixels(int dpi) {
  return {int(std::lround(kPageWidthMm / 25.4 * dpi)),
          int(std::lround(kPageHeightMm / 25.4 * dpi))};
}

} // namespace

std::optional<SheetFormat> FormatOfName(const QString& name) {
  if (name == QStringLiteral("-"))
    return SheetFormat::Pdf;
  const QString ext = QFileInfo(name).suffix().toLower();
  if (ext == QStringLiteral("pdf"))
    return SheetFormat::Pdf;
  if (ext == QStringLiteral("svg"))
    return SheetFormat::Svg;
  if (ext == QStringLiteral("png"))
    return SheetFormat::Png;
  return std::nullopt;
}

bool WriteSheetsPdf(QIODevice& out, const std::vector<sheet::Sheet>& sheets,
                    const QString& documentTitle) {
  QPdfWriter writer(&out);
  writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  writer.setResolution(1200);
  writer.setTitle(documentTitle);
  writer.setCreator(QStringLiteral("rigel"));
  return PaintSheets(writer, sheets);
}

bool WriteSheetPng(QIODevice& out, const sheet::Sheet& sheet, int dpi) {
  QImage image(PagePixels(dpi), QImage::Format_RGB32);
  const int dotsPerMetre = int(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PaintSheetPage(painter, sheet, 1, 1);
  }
  return image.save(&out, "PNG");
}

bool WriteSheetSvg(QIODevice& out, const sheet::Sheet& sheet, const QString& documentTitle) {
  // setResolution takes whole dots per inch: 254 makes ten units a millimetre.
  constexpr int kDpi = 254;
  QSvgGenerator svg;
  svg.setOutputDevice(&out);
  svg.setResolution(kDpi);
  svg.setSize(PagePixels(kDpi));
  svg.setViewBox(QRect(QPoint(0, 0), PagePixels(kDpi)));
  svg.setTitle(documentTitle);
  QPainter painter;
  if (!painter.begin(&svg))
    return false;
  PaintSheetPage(painter, sheet, 1, 1);
  return painter.end();
}

} // namespace rigel::paint
