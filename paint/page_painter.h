#pragma once

#include <vector>

#include "sheet/sheet.h"

class QPainter;
class QPagedPaintDevice;

namespace rigel::paint {

// The A4 portrait page, in mm.
inline constexpr double kPageWidthMm = 210;
inline constexpr double kPageHeightMm = 297;

// The pages one sheet takes: its own, and the check's when it has one.
int SheetPageCount(const sheet::Sheet& sheet);

// Paints page `page` (1 … SheetPageCount) of one sheet as an A4 portrait
// page onto the painter's device, whose origin (after the painter's
// translation) is the paper's top-left corner: a full-page printer, a PDF
// page with no margins, an image or SVG of the page's size. Lengths become
// device pixels through the device's own resolution, so fonts keep their
// size on every device; the footer numbers the page of the sheet's pages.
void PaintSheetPage(QPainter& painter, const sheet::Sheet& sheet, int page);

// Every sheet on a page of its own, in order, on a paged device (a PDF
// writer or a printer) set to A4 portrait; false when the painter could not
// start on the device.
bool PaintSheets(QPagedPaintDevice& device, const std::vector<sheet::Sheet>& sheets);

} // namespace rigel::paint
