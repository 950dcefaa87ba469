#pragma once

#include <string>
#include <string_view>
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

// The date as the title block's 10 mm column shows it: a full date
// "17.12.2026" as its month and year, "12.26"; any other text as given.
std::string TitleBlockDate(std::string_view date);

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

// The title blocks of a text document's pages (ГОСТ Р 21.101): form 5 on
// the first (fields.Sheet 1), with графа 1, the names of the object, the
// structure and the document in графа 2, Стадия, Лист and Листов, and the
// signatures; form 6 on the following ones, with графа 1 and Лист. Their
// lower right corner at the frame's (right, bottom), paper mm.
inline constexpr double kTextFirstBlockHeightMm = 40;
inline constexpr double kTextNextBlockHeightMm = 15;
double TextTitleBlockHeightMm(int sheet);
void DrawTextTitleBlock(std::vector<drawing::Item>& out, double right, double bottom,
                        const TitleFields& fields, const std::string& documentName);

} // namespace rigel::drawings
