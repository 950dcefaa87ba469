#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "sheet/sheet.h"

class QIODevice;
class QPdfWriter;

namespace rigel::paint {

enum class SheetFormat { Pdf, Svg, Png };

// The format a file name's extension asks for (case ignored); "-" is PDF.
std::optional<SheetFormat> FormatOfName(const QString& name);

class SheetPages;

// A4 pages, fonts embedded, text extractable, PDF/A-1b, written to out as
// each sheet is added: the pages are numbered through pageCount, the sum of
// the sheets' SheetPageCount.
class SheetsPdf {
public:
  SheetsPdf(QIODevice& out, const QString& documentTitle, int pageCount);
  ~SheetsPdf();
  SheetsPdf(const SheetsPdf&) = delete;
  SheetsPdf& operator=(const SheetsPdf&) = delete;

  void Add(const sheet::Sheet& sheet);
  bool Finish(); // false when the painter could not start or end

private:
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<SheetPages> pages_;
};

// The sheets at once, as above.
bool WriteSheetsPdf(QIODevice& out, const std::vector<sheet::Sheet>& sheets,
                    const QString& documentTitle);

// The sheet as one picture, its pages one under the other: PNG at dpi dots
// per inch, or SVG (text kept as text).
bool WriteSheetPng(QIODevice& out, const sheet::Sheet& sheet, int dpi = 150);
bool WriteSheetSvg(QIODevice& out, const sheet::Sheet& sheet, const QString& documentTitle);

} // namespace rigel::paint
