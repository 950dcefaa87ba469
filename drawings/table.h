#pragma once

#include <string>
#include <vector>

#include "section/drawing.h"

// Ruled tables of texts in cells, in paper millimetres: the parts list,
// the schedule and the title block are built of them.
namespace rigel::drawings {

inline constexpr double kCellTextMm = 3.5;    // 2.5 mm capitals
inline constexpr double kMinCellTextMm = 2.5; // smaller than this, a text is cut
inline constexpr double kCellPadMm = 1;
inline constexpr double kThickMm = 0.5;

// One text in the cell at (x, y) of w x h: fitted to the width (smaller
// type down to minSizeMm, then cut with "…"), one line, its capitals centred
// on the cell's height.
void CellText(std::vector<drawing::Item>& out, double x, double y, double w, double h,
              const std::string& text, drawing::Anchor align = drawing::Anchor::Middle,
              double sizeMm = kCellTextMm, double minSizeMm = kMinCellTextMm);

// Two lines in one cell, each fitted as one.
void CellLines(std::vector<drawing::Item>& out, double x, double y, double w, double h,
               const std::string& first, const std::string& second,
               double sizeMm = kCellTextMm);

void Rule(std::vector<drawing::Item>& out, double x1, double y1, double x2, double y2,
          double widthMm = 0.25);

} // namespace rigel::drawings
