#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "sheet/sheet.h"

class QIODevice;

namespace rigel::paint {

enum class SheetFormat { Pdf, Svg, Png };

// The format a file name's extension asks for (case ignored); "-" is PDF.
std::optional<SheetFormat> FormatOfName(const QString& name);

// One A4 page per sheet, fonts embedded, text extractable, PDF/A-1b.
bool WriteSheetsPdf(QIODevice& out, const std::vector<sheet::Sheet>& sheets,
                    const QString& documentTitle);

// The sheet as one picture, its pages one under the other: PNG at dpi dots
// per inch, or SVG (text kept as text).
bool WriteSheetPng(QIODevice& out, const sheet::Sheet& sheet, int dpi = 150);
bool WriteSheetSvg(QIODevice& out, const sheet::Sheet& sheet, const QString& documentTitle);

} // namespace rigel::paint
