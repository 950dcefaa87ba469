#include "ui/sheet_output.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSaveFile>

#include "drawings/sheet.h"
#include "paint/drawing_files.h"
#include "paint/page_painter.h"
#include "paint/sheet_files.h"

QString SaveFileBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return QStringLiteral("Не удалось записать «%1»: %2")
        .arg(rigel::paint::ShownFileName(path), file.errorString());
  return {};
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
  rigel::drawings::TitleFields fields;
  fields.Object = objectName;
  return rigel::paint::SaveDrawingFile(
      path,
      rigel::drawings::DrawSheet(section, fields, rigel::drawings::kDrawingSeparator).Drawing,
      QStringLiteral("Чертеж ригеля"));
}
