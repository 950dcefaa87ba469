#include "paint/pdf_writer.h"

namespace rigel::paint {

std::unique_ptr<QPdfWriter> MakePdfWriter(QIODevice& out, const QString& documentTitle) {
  auto writer = std::make_unique<QPdfWriter>(&out);
  writer->setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
  writer->setResolution(kPdfDpi);
  writer->setTitle(documentTitle);
  writer->setCreator(QStringLiteral("rigel"));
  return writer;
}

} // namespace rigel::paint
