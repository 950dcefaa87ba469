#include "ui/sheet_output.h"

#include <optional>
#include <string>
#include <string_view>

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "drawings/sheet.h"
#include "io/atomic_file.h"
#include "io/error_text.h"
#include "paint/drawing_files.h"
#include "paint/page_painter.h"
#include "paint/sheet_files.h"

QString SaveFileBytes(const QString& path, const QByteArray& bytes) {
  // The tools' atomic file, so the reason is in the same Russian words
  // whatever the C library's messages are.
  const std::string error = rigel::io::WriteFileAtomically(
      path.toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size())));
  QString line = QString::fromStdString(error);
  if (!line.isEmpty())
    line[0] = line[0].toUpper();
  return line;
}

QString SaveSheetPdf(const QString& path, const rigel::sheet::Sheet& sheet) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!rigel::paint::WriteSheetsPdf(buffer, {sheet}, QStringLiteral("Расчет ригеля")))
    return QStringLiteral("Не удалось построить лист");
  return SaveFileBytes(path, bytes);
}

bool PrintSheet(QPrinter& printer, const rigel::sheet::Sheet& sheet) {
  printer.setFullPage(true);
  printer.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  return rigel::paint::PaintSheets(printer, {sheet});
}

QString SaveWorkingDrawing(const QString& path, const rigel::codecheck::GivenSection& section,
                           const std::string& objectName) {
  const std::optional<rigel::drawings::DrawingFormat> format =
      rigel::drawings::DrawingFormatOf(path.toStdString());
  if (!format || path == QStringLiteral("-"))
    return QStringLiteral("«%1»: чертеж сохраняется в файл .pdf, .svg, .dxf или .png")
        .arg(QString::fromStdString(rigel::io::ShownName(path.toStdString())));
  rigel::drawings::TitleFields fields;
  fields.Object = objectName;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!rigel::paint::WriteWorkingDrawingFile(buffer, section, fields, *format,
                                             QStringLiteral("Чертеж ригеля")))
    return QStringLiteral("Не удалось построить чертеж");
  return SaveFileBytes(path, bytes);
}
