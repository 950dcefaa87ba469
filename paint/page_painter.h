#pragma once

#include <memory>
#include <vector>

#include "sheet/note_layout.h"
#include "sheet/sheet.h"

class QPainter;
class QPagedPaintDevice;

namespace rigel::paint {

class TextMeasures;

// The A4 portrait page, in mm.
inline constexpr double kPageWidthMm = sheet::kPageWidthMm;
inline constexpr double kPageHeightMm = sheet::kPageHeightMm;

// The pages one sheet takes: its own, and the check's when it has one.
int SheetPageCount(const sheet::Sheet& sheet);
int SheetPageCount(const std::vector<sheet::Sheet>& sheets);

// Paints page `page` (1 … SheetPageCount) of one sheet as an A4 portrait
// page onto the painter's device, whose origin (after the painter's
// translation) is the paper's top-left corner: a full-page printer, a PDF
// page with no margins, an image or SVG of the page's size. Lengths become
// device pixels through the device's own resolution, so fonts keep their
// size on every device; the footer numbers the page of the sheet's pages.
void PaintSheetPage(QPainter& painter, const sheet::Sheet& sheet, int page);

// Sheets one after another on a paged device (a PDF writer or a printer)
// set to A4 portrait, each painted as it is added, so a long run holds one
// sheet at a time; the pages are numbered through pageCount, which the
// sheets' SheetPageCount must add up to.
class SheetPages {
public:
  SheetPages(QPagedPaintDevice& device, int pageCount);
  ~SheetPages();
  SheetPages(const SheetPages&) = delete;
  SheetPages& operator=(const SheetPages&) = delete;

  bool Started() const; // false when the painter could not start on the device
  void Add(const sheet::Sheet& sheet);
  bool End(); // false when it never started or could not finish

private:
  QPagedPaintDevice& device_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<TextMeasures> measures_; // the words of one sheet are mostly the next one's
  int count_ = 0;
  int page_ = 0;
  bool started_ = false;
};

// Every sheet on pages of its own, in order; false when the painter could
// not start on the device.
bool PaintSheets(QPagedPaintDevice& device, const std::vector<sheet::Sheet>& sheets);

} // namespace rigel::paint
