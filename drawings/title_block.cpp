#include "drawings/title_block.h"

#include <algorithm>
#include <iterator>

#include "drawings/table.h"
#include "drawings/text_metrics.h"
#include "drawings/user_text.h"

namespace rigel::drawings {

namespace {

using namespace rigel::drawing;

constexpr double kRowMm = 5;
constexpr double kLabelTextMm = 3.5;
constexpr double kMinLabelTextMm = 2;
constexpr double kFieldTextMm = 5;
constexpr double kMinFieldTextMm = 2.5;

// The left part's columns: Изм., Кол.уч., Лист, № док., Подп., Дата.
constexpr double kLeftColumns[] = {10, 10, 10, 10, 15, 10};
constexpr double kLeftWidthMm = 65;
constexpr double kMiddleWidthMm = 70; // графы 3 and 4
constexpr double kStageColumns[] = {15, 15, 20};
constexpr const char* kStage = "Р";

bool Digits(std::string_view s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string TitleBlockDate(std::string_view date) {
  // "17.12.2026" needs 12 mm at the smallest type; the form's 10 mm column
  // takes the month and year, as the date is written in title blocks.
  if (date.size() == 10 && date[2] == '.' && date[5] == '.' && Digits(date.substr(0, 2)) &&
      Digits(date.substr(3, 2)) && Digits(date.substr(6, 4)))
    return std::string(date.substr(3, 2)) + "." + std::string(date.substr(8, 2));
  return std::string(date);
}

namespace {

// The left part of every form: changeRows rows of changes and their header
// (Изм., Кол.уч., Лист, № док., Подп., Дата), then, when asked, five rows of
// signatures: Разраб. and Пров. with their names, and the date.
void ChangesAndSignatures(std::vector<Item>& out, double x0, double y0, int changeRows,
                          bool signatures, const TitleFields& f) {
  const double xm = x0 + kLeftWidthMm;
  const int rows = changeRows + 1 + (signatures ? 5 : 0);
  double x = x0;
  for (double c : kLeftColumns) {
    x += c;
    if (x < xm)
      Rule(out, x, y0, x, y0 + (changeRows + 1) * kRowMm, 0.5);
  }
  for (int i = 1; i < rows; ++i)
    Rule(out, x0, y0 + i * kRowMm, xm, y0 + i * kRowMm,
         i == changeRows || i == changeRows + 1 ? 0.5 : 0.25);
  const char* const heads[] = {"Изм.", "Кол.уч.", "Лист", "№ док.", "Подп.", "Дата"};
  x = x0;
  for (std::size_t i = 0; i < std::size(heads); ++i) {
    CellText(out, x, y0 + changeRows * kRowMm, kLeftColumns[i], kRowMm, heads[i],
             Anchor::Middle, kLabelTextMm, kMinLabelTextMm);
    x += kLeftColumns[i];
  }
  if (!signatures)
    return;
  // Below the header: role 20, name 20, signature 15, date 10.
  const double names = y0 + (changeRows + 1) * kRowMm;
  for (double c : {20.0, 40.0, 55.0})
    Rule(out, x0 + c, names, x0 + c, names + 5 * kRowMm, 0.5);
  const char* const roles[] = {"Разраб.", "Пров.", "", "Н.контр.", "Утв."};
  for (int i = 0; i < 5; ++i)
    CellText(out, x0, names + i * kRowMm, 20, kRowMm, roles[i], Anchor::Start, kLabelTextMm,
             kMinLabelTextMm);
  const auto cell = [&](double cx, double cy, double w, const std::string& text, Anchor align) {
    CellText(out, cx, cy, w, kRowMm, CleanUserText(text), align, kLabelTextMm, kMinLabelTextMm);
  };
  cell(x0 + 20, names, 20, f.Author, Anchor::Start);
  cell(x0 + 55, names, 10, TitleBlockDate(f.Date), Anchor::Middle);
  cell(x0 + 20, names + kRowMm, 20, f.Checker, Anchor::Start);
}

// The additional columns on the binding margin (ГОСТ Р 21.101, графы
// 19–21): from the frame's bottom up Инв. № подл. (25), Подп. и дата (35),
// Взам. инв. № (25), each a 5 mm column of its name beside a 7 mm one for
// the entry, against the frame's left line; the names read upwards.
void MarginColumns(std::vector<Item>& out, double bottom) {
  constexpr double kNameMm = 5, kEntryMm = 7, kTextMm = 2.5;
  const double x0 = kFrameLeftMm - kNameMm - kEntryMm;
  const struct {
    const char* Name;
    double HeightMm;
  } columns[] = {{"Инв. № подл.", 25}, {"Подп. и дата", 35}, {"Взам. инв. №", 25}};
  double y = bottom;
  for (const auto& c : columns) {
    const double top = y - c.HeightMm;
    Rule(out, x0, top, kFrameLeftMm, top, 0.7);
    const FittedText fit = FitText(c.Name, c.HeightMm - 2 * kCellPadMm, kTextMm, kTextMm);
    out.push_back(Text{x0 + kNameMm / 2 + kCapHeightEm * fit.SizeMm / 2, y - c.HeightMm / 2,
                       fit.Utf8, fit.SizeMm, Anchor::Middle, Ink::Black, 90});
    y = top;
  }
  Rule(out, x0, y, x0, bottom, 0.7);
  Rule(out, x0 + kNameMm, y, x0 + kNameMm, bottom, 0.7);
  Rule(out, x0, bottom, kFrameLeftMm, bottom, 0.7);
}

} // namespace

void DrawFrame(std::vector<Item>& out, const TitleFields& f) {
  const double right = kSheetWidthMm - kFrameMarginMm;
  const double bottom = kSheetHeightMm - kFrameMarginMm;
  out.push_back(
      Rect{0, 0, kSheetWidthMm, kSheetHeightMm, {0.1}, false, Ink::Grey, 0, Layer::Frame});
  out.push_back(Rect{kFrameLeftMm,
                     kFrameMarginMm,
                     right - kFrameLeftMm,
                     bottom - kFrameMarginMm,
                     {0.7},
                     false,
                     Ink::Grey,
                     0,
                     Layer::Frame});
  MarginColumns(out, bottom);
  const auto cell = [&](double x, double y, double w, double h, const std::string& text,
                        Anchor align, double size, double minSize) {
    CellText(out, x, y, w, h, CleanUserText(text), align, size, minSize);
  };

  const double x0 = right - kTitleBlockWidthMm, y0 = bottom - kTitleBlockHeightMm;
  const double xm = x0 + kLeftWidthMm;   // the right part's left edge
  const double xs = xm + kMiddleWidthMm; // Стадия's left edge
  Rule(out, x0, y0, right, y0, 0.7);
  Rule(out, x0, y0, x0, bottom, 0.7);

  ChangesAndSignatures(out, x0, y0, 5, true, f);

  // The right part: графа 1 (15), 2 (10), 3 with the stage (15), 4 (15).
  Rule(out, xm, y0, xm, bottom, 0.7);
  const double g2 = y0 + 15, g3 = g2 + 10, g4 = g3 + 15;
  for (double y : {g2, g3, g4})
    Rule(out, xm, y, right, y, 0.7);
  Rule(out, xs, g3, xs, bottom, 0.7);
  cell(xm, y0, right - xm, 15, f.Code, Anchor::Middle, kFieldTextMm * 1.4, kMinFieldTextMm);
  cell(xm, g2, right - xm, 10, f.Object, Anchor::Middle, kFieldTextMm, kMinFieldTextMm);
  cell(xm, g3, kMiddleWidthMm, 15, f.Title, Anchor::Middle, kFieldTextMm, kMinFieldTextMm);
  CellLines(out, xm, g4, kMiddleWidthMm, 15, "Ригель. Фасад, сечение 1–1.",
            "Спецификация. Ведомость расхода стали", kLabelTextMm);

  // Стадия, Лист, Листов: their names over their values.
  Rule(out, xs, g3 + kRowMm, right, g3 + kRowMm, 0.5);
  const char* const stage[] = {"Стадия", "Лист", "Листов"};
  const std::string values[] = {kStage, std::to_string(f.Sheet), std::to_string(f.Sheets)};
  double x = xs;
  for (std::size_t i = 0; i < 3; ++i) {
    if (i > 0)
      Rule(out, x, g3, x, g4, 0.5);
    CellText(out, x, g3, kStageColumns[i], kRowMm, stage[i], Anchor::Middle, kLabelTextMm,
             kMinLabelTextMm);
    CellText(out, x, g3 + kRowMm, kStageColumns[i], 10, values[i], Anchor::Middle, kFieldTextMm,
             kMinFieldTextMm);
    x += kStageColumns[i];
  }

  out.push_back(Text{right, kSheetHeightMm - 1.2, "Формат А3", 2.5, Anchor::End});
}

double TextTitleBlockHeightMm(int sheet) {
  return sheet <= 1 ? kTextFirstBlockHeightMm : kTextNextBlockHeightMm;
}

void DrawTextTitleBlock(std::vector<Item>& out, double right, double bottom,
                        const TitleFields& f, const std::string& documentName) {
  const bool first = f.Sheet <= 1;
  const double x0 = right - kTitleBlockWidthMm, y0 = bottom - TextTitleBlockHeightMm(f.Sheet);
  const double xm = x0 + kLeftWidthMm;
  Rule(out, x0, y0, right, y0, 0.7);
  Rule(out, x0, y0, x0, bottom, 0.7);
  Rule(out, xm, y0, xm, bottom, 0.7);
  ChangesAndSignatures(out, x0, y0, 2, first, f);

  if (!first) {
    // Form 6: графа 1 and the sheet's number in a column of 10 mm.
    const double xl = right - 10;
    Rule(out, xl, y0, xl, bottom, 0.7);
    Rule(out, xl, y0 + 7, right, y0 + 7, 0.5);
    CellText(out, xm, y0, xl - xm, kTextNextBlockHeightMm, CleanUserText(f.Code),
             Anchor::Middle, kFieldTextMm * 1.4, kMinFieldTextMm);
    CellText(out, xl, y0, 10, 7, "Лист", Anchor::Middle, kLabelTextMm, kMinLabelTextMm);
    CellText(out, xl, y0 + 7, 10, 8, std::to_string(f.Sheet), Anchor::Middle, kLabelTextMm,
             kMinLabelTextMm);
    return;
  }

  // Form 5: графа 1 (15) across; below it графа 2 (70 x 25) with the
  // object, the structure and the document; beside it Стадия, Лист, Листов
  // over their values and графа 9, the organisation's (left blank).
  const double g2 = y0 + 15, xs = xm + kMiddleWidthMm;
  Rule(out, xm, g2, right, g2, 0.7);
  Rule(out, xs, g2, xs, bottom, 0.7);
  CellText(out, xm, y0, right - xm, 15, CleanUserText(f.Code), Anchor::Middle,
           kFieldTextMm * 1.4, kMinFieldTextMm);
  std::vector<std::string> names;
  for (const std::string& text :
       {CleanUserText(f.Object), CleanUserText(f.Title), documentName})
    if (!text.empty())
      names.push_back(text);
  const double lineMm = (bottom - g2) / double(std::max<std::size_t>(names.size(), 2));
  const double namesTop = g2 + (bottom - g2 - lineMm * double(names.size())) / 2;
  for (std::size_t i = 0; i < names.size(); ++i)
    CellText(out, xm, namesTop + double(i) * lineMm, kMiddleWidthMm, lineMm, names[i],
             Anchor::Middle, kLabelTextMm * 1.15, kMinFieldTextMm * 0.8);

  Rule(out, xs, g2 + kRowMm, right, g2 + kRowMm, 0.5);
  Rule(out, xs, g2 + 2 * kRowMm, right, g2 + 2 * kRowMm, 0.7);
  const char* const stage[] = {"Стадия", "Лист", "Листов"};
  const std::string values[] = {kStage, std::to_string(f.Sheet), std::to_string(f.Sheets)};
  double x = xs;
  for (std::size_t i = 0; i < 3; ++i) {
    if (i > 0)
      Rule(out, x, g2, x, g2 + 2 * kRowMm, 0.5);
    CellText(out, x, g2, kStageColumns[i], kRowMm, stage[i], Anchor::Middle, kLabelTextMm,
             kMinLabelTextMm);
    CellText(out, x, g2 + kRowMm, kStageColumns[i], kRowMm, values[i], Anchor::Middle,
             kLabelTextMm, kMinLabelTextMm);
    x += kStageColumns[i];
  }
}

} // namespace rigel::drawings
