#pragma once

#include <string>
#include <vector>

#include "section/drawing.h"

namespace rigel::drawings {

// The fields a user gives for the title block; empty ones leave their cells
// empty. The texts are cleaned and fitted when drawn.
struct TitleFields {
  std::string Object;  // графа 2: the object (--object)
  std::string Code;    // графа 1: the document's code, шифр (--code)
  std::string Title;   // графа 3: the structure (--title)
  std::string Author;  // Разраб. (--author)
  std::string Checker; // Пров. (--checker)
  std::string Date;    // (--date)
  int Sheet = 1;
  int Sheets = 1;
};

inline constexpr double kSheetWidthMm = 420; // A3, landscape
inline constexpr double kSheetHeightMm = 297;
// The frame: 20 mm from the left edge for binding, 5 mm from the others.
inline constexpr double kFrameLeftMm = 20;
inline constexpr double kFrameMarginMm = 5;
inline constexpr double kTitleBlockWidthMm = 185;
inline constexpr double kTitleBlockHeightMm = 55;

// The A3 frame and, in its lower right corner, the title block of ГОСТ Р
// 21.101, form 3: the changes' rows, Разраб. and Пров. with their names and
// the date, графы 1–4, Стадия "Р", Лист and Листов.
void DrawFrame(std::vector<drawing::Item>& out, const TitleFields& fields);

} // namespace rigel::drawings
