#include "paint/sheet_files.h"

#include <cmath>

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "drawings/utf8.h"
#include "paint/page_painter.h"
#include "paint/pdf_writer.h"

namespace rigel::paint {

namespace {

QSize PagePixels(int dpi) {
  return {int(std::lround(kPageWidthMm / 25.4 * dpi)),
          int(std::lround(kPageHeightMm / 25.4 * dpi))};
}

// A picture holds every page of the sheet, one under the other, with a grey
// strip between them as a viewer shows pages.
constexpr double kPageGapMm = 5;
const QColor kGapColour(0xd0, 0xd0, 0xd0);

int PageGapPixels(int dpi) { return int(std::lround(kPageGapMm / 25.4 * dpi)); }

void PaintPages(QPainter& painter, const sheet::Sheet& sheet, QSize page, int gap) {
  for (int p = 1; p <= SheetPageCount(sheet); ++p) {
    painter.save();
    painter.translate(0, (p - 1) * (page.height() + gap));
    painter.fillRect(QRect(QPoint(0, 0), page), Qt::white);
    PaintSheetPage(painter, sheet, p);
    painter.restore();
  }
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

SheetsPdf::SheetsPdf(QIODevice& out, const QString& documentTitle, int pageCount)
    : writer_(MakePdfWriter(out, documentTitle)) {
  writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  pages_ = std::make_unique<SheetPages>(*writer_, pageCount);
}

SheetsPdf::~SheetsPdf() = default;

void SheetsPdf::Add(const sheet::Sheet& sheet) { pages_->Add(sheet); }

bool SheetsPdf::Finish() { return pages_->End(); }

bool WriteSheetsPdf(QIODevice& out, const std::vector<sheet::Sheet>& sheets,
                    const QString& documentTitle) {
  SheetsPdf pdf(out, documentTitle, SheetPageCount(sheets));
  for (const sheet::Sheet& s : sheets)
    pdf.Add(s);
  return pdf.Finish();
}

bool WriteSheetPng(QIODevice& out, const sheet::Sheet& sheet, int dpi) {
  const QSize page = PagePixels(dpi);
  const int pages = SheetPageCount(sheet);
  const int gap = PageGapPixels(dpi);
  QImage image(page.width(), pages * page.height() + (pages - 1) * gap, QImage::Format_RGB32);
  const int dotsPerMetre = int(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(kGapColour);
  {
    QPainter painter(&image);
    PaintPages(painter, sheet, page, gap);
  }
  return image.save(&out, "PNG");
}

namespace {

// What QSvgGenerator writes, passed on without the characters XML does not
// allow (U+FFFF, control characters): it writes a user's text as it is.
class XmlAllowedOnly final : public QIODevice {
public:
  explicit XmlAllowedOnly(QIODevice& out) : out_(out) { open(QIODevice::WriteOnly); }
  bool isSequential() const override { return true; }

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    tail_.append(data, static_cast<std::size_t>(size));
    std::string clean;
    const std::size_t cut = drawings::AppendXmlAllowed(clean, tail_);
    tail_.erase(0, tail_.size() - cut);
    const auto n = static_cast<qint64>(clean.size());
    return n == 0 || out_.write(clean.data(), n) == n ? size : -1;
  }

private:
  QIODevice& out_;
  std::string tail_; // a sequence cut short, completed by the next write
};

} // namespace

bool WriteSheetSvg(QIODevice& out, const sheet::Sheet& sheet, const QString& documentTitle) {
  // setResolution takes whole dots per inch: 254 makes ten units a millimetre.
  constexpr int kDpi = 254;
  const QSize page = PagePixels(kDpi);
  const int pages = SheetPageCount(sheet);
  const int gap = PageGapPixels(kDpi);
  const QSize size(page.width(), pages * page.height() + (pages - 1) * gap);
  XmlAllowedOnly xml(out);
  QSvgGenerator svg;
  svg.setOutputDevice(&xml);
  svg.setResolution(kDpi);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(documentTitle);
  QPainter painter;
  if (!painter.begin(&svg))
    return false;
  if (pages > 1)
    painter.fillRect(QRect(QPoint(0, 0), size), kGapColour);
  PaintPages(painter, sheet, page, gap);
  return painter.end();
}

} // namespace rigel::paint
