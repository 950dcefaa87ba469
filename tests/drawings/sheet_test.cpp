/*
 * Tests the layout of the drawn working sheet and of the text documents' title blocks. The main
 * suite runs over six sections and draws each through ReinforcementOf, PartsListOf and DrawSheet.
 * Three of the sections come from a full calculation run and three are given directly. It then
 * checks that no two texts overlap, that the plan's view boxes stay inside the frame and apart,
 * that the cross section's texts stay in its drawing, and that the parts list is 185 mm wide.
 * Further tests cover hostile title fields, the binding margin's three columns, the title blocks
 * by sheet number, and the shortening of dates by TitleBlockDate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "codecheck/from_design.h"
#include "drawings/cross_section.h"
#include "drawings/sheet.h"
#include "drawings/text_metrics.h"
#include "report/run.h"

namespace rigel::drawings {
namespace {

using namespace rigel::drawing;
using codecheck::BarRows;
using codecheck::GivenSection;

// Designs a section the way the calculation does: it sets the state's rows from two, puts the
// length in cm and the load in kN on an otherwise default input, runs RunCalculation, and converts
// the result with FromDesign for indoor exposure.
GivenSection FromRun(int length, int load, bool two) {
  TRigelState state;
  SetRows(state, two);
  TRigelInput input;
  input.LengthCm = length;
  input.LoadKn = load;
  return codecheck::FromDesign(input, RunCalculation(input, state), two,
                               section::Exposure::Indoor);
}

// Fills a GivenSection field by field in argument order: width, height, bar count, bar diameter,
// rows, stirrup legs, stirrup diameter, stirrup step, then length in cm.
GivenSection Given(int b, int h, int n, int d, BarRows rows, int legs, int dw, int s,
                   int lengthCm) {
  GivenSection g;
  g.WidthMm = b;
  g.HeightMm = h;
  g.BarCount = n;
  g.BarDiameterMm = d;
  g.Rows = rows;
  g.StirrupLegs = legs;
  g.StirrupDiameterMm = dw;
  g.StirrupStepMm = s;
  g.LengthCm = lengthCm;
  return g;
}

struct Case {
  const char* Name;
  GivenSection Section;
};

// Names double as test names, so each must be unique. For example, "deep_given" is 400 x 1200 mm
// with eight 25 mm bars in two rows and four 10 mm stirrup legs at 100 mm, 900 cm long.
const Case kCases[] = {
    {"default_design_two_rows", FromRun(720, 130, true)},
    {"short_light_design", FromRun(300, 20, false)},
    {"long_heavy_design", FromRun(1200, 300, true)},
    {"deep_given", Given(400, 1200, 8, 25, BarRows::Two, 4, 10, 100, 900)},
    {"many_small_bars", Given(500, 800, 10, 16, BarRows::One, 5, 6, 50, 600)},
    {"narrow_given", Given(200, 400, 2, 14, BarRows::One, 2, 6, 300, 420)},
};

// Shared by the sheet tests and the text title block tests. Its short date "05.25" is expected to
// show unchanged.
const TitleFields kFields{"Жилой дом на ул. Строителей, 5",
                          "2025-017-КЖ",
                          "Ригель Р-1 по оси 3",
                          "Иванов",
                          "Петров",
                          "05.25"};

class SheetOf : public testing::TestWithParam<Case> {};

// The additional columns on the binding margin, from the frame's bottom up.
const struct {
  const char* Name;
  // The heights stack from the frame's bottom edge. The cells end 25, 60 and 85 mm above it.
  double HeightMm;
} kMarginColumns[] = {{"Инв. № подл.", 25}, {"Подп. и дата", 35}, {"Взам. инв. №", 25}};

// True only on an exact match with one of the three column names.
bool IsMarginName(const std::string& text) {
  return std::any_of(std::begin(kMarginColumns), std::end(kMarginColumns),
                     [&](const auto& c) { return text == c.Name; });
}

// Copies out the Text items in drawing order and drops every other kind of item.
std::vector<Text> Texts(const Drawing& d) {
  std::vector<Text> out;
  for (const Item& item : d.Items)
    if (const Text* t = std::get_if<Text>(&item))
      out.push_back(*t);
  return out;
}

// Compares every pair of texts, so the work grows with the square of the text count. A failure
// names both texts and their anchor points.
TEST_P(SheetOf, NoTwoTextsOverlap) {
  const Reinforcement r = ReinforcementOf(GetParam().Section, ",");
  const Sheet sheet = DrawSheet(r, PartsListOf(r), kFields, ",");
  const std::vector<Text> texts = Texts(sheet.Drawing);
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(Overlap(BoxOf(texts[i]), BoxOf(texts[j])))
          << "«" << texts[i].Utf8 << "» at " << texts[i].X << ", " << texts[i].Y << " and «"
          << texts[j].Utf8 << "» at " << texts[j].X << ", " << texts[j].Y;
}

TEST_P(SheetOf, ViewsStayApartInsideTheFrame) {
  const Reinforcement r = ReinforcementOf(GetParam().Section, ",");
  const Sheet sheet = DrawSheet(r, PartsListOf(r), kFields, ",");
  const SheetPlan& p = sheet.Plan;
  const Box views[] = {p.Elevation, p.Section, p.PartsList, p.Schedule, p.Notes, p.TitleBlock};
  const char* names[] = {"elevation", "section", "parts list",
                         "schedule",  "notes",   "title block"};
  // Y grows downwards on the sheet, so Y1 here is the frame's bottom edge.
  const Box frame{kFrameLeftMm, kFrameMarginMm, kSheetWidthMm - kFrameMarginMm,
                  kSheetHeightMm - kFrameMarginMm};
  for (std::size_t i = 0; i < std::size(views); ++i) {
    EXPECT_GE(views[i].X0, frame.X0) << names[i];
    EXPECT_GE(views[i].Y0, frame.Y0) << names[i];
    // The 1e-9 lets a view's computed far edge meet the frame exactly despite rounding.
    EXPECT_LE(views[i].X1, frame.X1 + 1e-9) << names[i];
    EXPECT_LE(views[i].Y1, frame.Y1 + 1e-9) << names[i];
    // Pairs are checked once each, i against every later j.
    for (std::size_t j = i + 1; j < std::size(views); ++j)
      EXPECT_FALSE(Overlap(views[i], views[j])) << names[i] << " and " << names[j];
  }
  // Every text but the format's note and the binding margin's column names
  // is within the frame, and within its view.
  for (const Text& t : Texts(sheet.Drawing)) {
    // These texts stand outside the frame by design: the margin names lie left of kFrameLeftMm, as
    // the margin test requires.
    if (t.Utf8 == "Формат А3" || IsMarginName(t.Utf8))
      continue;
    const Box b = BoxOf(t);
    EXPECT_GE(b.X0, frame.X0) << t.Utf8;
    EXPECT_LE(b.X1, frame.X1) << t.Utf8;
    EXPECT_GE(b.Y0, frame.Y0) << t.Utf8;
    EXPECT_LE(b.Y1, frame.Y1) << t.Utf8;
  }
  // The section is drawn no coarser than the elevation (finer but for the
  // deepest, where the cages' views take their share of the room).
  EXPECT_LE(p.SectionScale, p.ElevationScale);
}

// Every text of a view lies within the view's own box.
TEST_P(SheetOf, TextsStayInTheirView) {
  const Reinforcement r = ReinforcementOf(GetParam().Section, ",");
  // The cross section is drawn alone at three scales. Its own drawing starts at 0 in both axes, so
  // a text's box must lie within 0 to WidthMm and 0 to HeightMm.
  for (int scale : {5, 10, 20}) {
    const Drawing d = DrawCrossSection(r, scale);
    for (const Text& t : Texts(d)) {
      const Box b = BoxOf(t);
      EXPECT_GE(b.X0, 0) << t.Utf8 << " at 1:" << scale;
      EXPECT_GE(b.Y0, 0) << t.Utf8 << " at 1:" << scale;
      EXPECT_LE(b.X1, d.WidthMm) << t.Utf8 << " at 1:" << scale;
      EXPECT_LE(b.Y1, d.HeightMm) << t.Utf8 << " at 1:" << scale;
    }
  }
}

// Form 7 is 185 mm wide, the width of the title block it stands over.
TEST_P(SheetOf, PartsListIsFormSevensWidth) {
  const Reinforcement r = ReinforcementOf(GetParam().Section, ",");
  const Box p = DrawSheet(r, PartsListOf(r), kFields, ",").Plan.PartsList;
  // An exact comparison, so the plan must produce 185 with no rounding error.
  EXPECT_DOUBLE_EQ(p.X1 - p.X0, 185);
}

INSTANTIATE_TEST_SUITE_P(Designs, SheetOf, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.Name);
                         });

// The object is 400 characters followed by an escape sequence. The code holds a direction
// override, a formatting end mark and a tab, and the title holds a newline. All of these must be
// cleaned, cut with an ellipsis or turned to spaces inside the block.
TEST(TitleBlock, LongAndHostileFieldsStayInTheirCells) {
  const Reinforcement r = ReinforcementOf(FromRun(720, 130, true), ",");
  TitleFields f;
  f.Object = std::string(400, 'W') + "\x1b[31m";
  f.Code = "\u202eКЖ-1\u202c\t2025";
  f.Title = std::string("Ригель\nР-1");
  f.Author = "Константинопольский-Задунайский";
  f.Date = "2025-05-01";
  const Sheet sheet = DrawSheet(r, PartsListOf(r), f, ",");
  const Box block = sheet.Plan.TitleBlock;
  bool cut = false, code = false, title = false;
  for (const Text& t : Texts(sheet.Drawing)) {
    const Box b = BoxOf(t);
    // Only texts whose box begins inside the title block are checked. A box starting left of it or
    // above it belongs to the rest of the sheet.
    if (b.X0 < block.X0 || b.Y0 < block.Y0)
      continue;
    EXPECT_LE(b.X1, block.X1) << t.Utf8;
    // Only the escape byte itself must be gone; its printable tail may remain, as the cleaning
    // tests show.
    EXPECT_EQ(t.Utf8.find('\x1b'), std::string::npos);
    EXPECT_EQ(t.Utf8.find("\u202e"), std::string::npos);
    EXPECT_EQ(t.Utf8.find('\n'), std::string::npos);
    // The 400-character object cannot fit, so some text must end in an ellipsis.
    cut = cut || t.Utf8.find("…") != std::string::npos;
    // The tab becomes a space, and the override and end mark are dropped.
    code = code || t.Utf8 == "КЖ-1 2025";
    title = title || t.Utf8 == "Ригель Р-1";
  }
  EXPECT_TRUE(cut);
  EXPECT_TRUE(code);
  EXPECT_TRUE(title);
}

// Взам. инв. №, Подп. и дата, Инв. № подл. on the binding margin: each name
// turned to read upwards in the 5 mm column against the 7 mm one for the
// entry, within its own cell, the three stacked up from the frame's bottom.
TEST(TitleBlock, MarginColumnsStandOnTheBindingMargin) {
  const Reinforcement r = ReinforcementOf(FromRun(720, 130, true), ",");
  const Sheet sheet = DrawSheet(r, PartsListOf(r), kFields, ",");
  // Starts at the frame's bottom edge. Each column's top then becomes the next column's bottom.
  double bottom = kSheetHeightMm - kFrameMarginMm;
  for (const auto& c : kMarginColumns) {
    const double top = bottom - c.HeightMm;
    int found = 0;
    for (const Text& t : Texts(sheet.Drawing)) {
      if (t.Utf8 != c.Name)
        continue;
      ++found;
      const Box b = BoxOf(t);
      EXPECT_DOUBLE_EQ(t.RotationDeg, 90) << c.Name;
      // The name sits in the 5 mm strip from 12 to 7 mm left of the frame, turned by 90 degrees.
      EXPECT_GE(b.X0, kFrameLeftMm - 12) << c.Name;
      EXPECT_LE(b.X1, kFrameLeftMm - 7) << c.Name;
      EXPECT_GE(b.Y0, top) << c.Name;
      EXPECT_LE(b.Y1, bottom) << c.Name;
    }
    // Each name is drawn exactly once. A missing or duplicated name fails.
    EXPECT_EQ(found, 1) << c.Name;
    bool rule = false;
    for (const Item& item : sheet.Drawing.Items)
      if (const Line* l = std::get_if<Line>(&item))
        rule = rule ||
               (l->Y1 == top && l->Y2 == top && std::min(l->X1, l->X2) == kFrameLeftMm - 12 &&
                std::max(l->X1, l->X2) == kFrameLeftMm);
    EXPECT_TRUE(rule) << "no rule over " << c.Name;
    bottom = top;
  }
}

// A text document's title blocks at A4's frame corner (205, 292): form 5
// 185 x 40 with the names and both numbers, form 6 185 x 15 with the code
// and the sheet's number; no text leaves its block, empty fields draw no text.
struct TextBlockCase {
  const char* Name;
  // The sheet number drawn in the block, which selects the form.
  int Sheet;
  // The block's expected height. Texts must lie between 292 minus this height and 292.
  double HeightMm;
  // Shown must each appear among the drawn texts, and Absent must not appear.
  std::vector<std::string> Shown, Absent;
};

class TextTitleBlock : public testing::TestWithParam<TextBlockCase> {};

TEST_P(TextTitleBlock, HoldsItsFieldsInsideItsSize) {
  const TextBlockCase& c = GetParam();
  TitleFields f = kFields;
  f.Sheet = c.Sheet;
  // Three sheets in total, so the first sheet's count cell reads "3".
  f.Sheets = 3;
  std::vector<Item> items;
  DrawTextTitleBlock(items, 205, 292, f, "Пояснительная записка");
  // The height function must agree with the form that was actually drawn.
  EXPECT_DOUBLE_EQ(TextTitleBlockHeightMm(c.Sheet), c.HeightMm);
  std::vector<std::string> texts;
  for (const Item& item : items)
    if (const Text* t = std::get_if<Text>(&item)) {
      const Box b = BoxOf(*t);
      EXPECT_GE(b.X0, 205 - kTitleBlockWidthMm) << t->Utf8;
      EXPECT_LE(b.X1, 205) << t->Utf8;
      EXPECT_GE(b.Y0, 292 - c.HeightMm) << t->Utf8;
      EXPECT_LE(b.Y1, 292) << t->Utf8;
      texts.push_back(t->Utf8);
    } else if (const Line* l = std::get_if<Line>(&item)) {
      // Lines are checked only against the block's top, so none may start above it.
      EXPECT_GE(std::min(l->Y1, l->Y2), 292 - c.HeightMm - 1e-9);
    }
  const auto has = [&](const std::string& s) {
    return std::find(texts.begin(), texts.end(), s) != texts.end();
  };
  for (const std::string& s : c.Shown)
    EXPECT_TRUE(has(s)) << s;
  for (const std::string& s : c.Absent)
    EXPECT_FALSE(has(s)) << s;
}

// The first sheet draws form 5 with names, stage and counts, and no "2". The second draws form 6
// with the code and its number only, and none of the names.
INSTANTIATE_TEST_SUITE_P(
    Forms, TextTitleBlock,
    testing::Values(TextBlockCase{"first_page_form_5",
                                  1,
                                  40,
                                  {"2025-017-КЖ", "Жилой дом на ул. Строителей, 5",
                                   "Ригель Р-1 по оси 3", "Пояснительная записка", "Иванов",
                                   "Петров", "05.25", "Стадия", "Р", "Листов", "1", "3",
                                   "Разраб.", "Утв."},
                                  {"2"}},
                    TextBlockCase{"next_page_form_6",
                                  2,
                                  15,
                                  {"2025-017-КЖ", "Лист", "2", "Изм.", "Дата"},
                                  {"Иванов", "Листов", "Пояснительная записка",
                                   "Жилой дом на ул. Строителей, 5"}}),
    [](const testing::TestParamInfo<TextBlockCase>& i) { return std::string(i.param.Name); });

// With default fields, only the fixed labels, the stage, the document's name and a sheet number
// and count of "1" are drawn.
TEST(TextTitleBlock, EmptyFieldsLeaveTheirCellsEmpty) {
  TitleFields f;
  std::vector<Item> items;
  DrawTextTitleBlock(items, 205, 292, f, "Пояснительная записка");
  std::vector<std::string> texts;
  for (const Item& item : items)
    if (const Text* t = std::get_if<Text>(&item))
      texts.push_back(t->Utf8);
  // The labels, the stage, the numbers and the document's name, nothing else.
  const std::vector<std::string> wanted = {"Изм.",
                                           "Кол.уч.",
                                           "Лист",
                                           "№ док.",
                                           "Подп.",
                                           "Дата",
                                           "Разраб.",
                                           "Пров.",
                                           "Н.контр.",
                                           "Утв.",
                                           "Пояснительная записка",
                                           "Стадия",
                                           "Р",
                                           "Лист",
                                           "1",
                                           "Листов",
                                           "1"};
  // Vector equality checks order and count alike, so any text drawn for an empty field fails.
  EXPECT_EQ(texts, wanted);
}

// The date column is 10 mm: a full date shows as month and year, whole,
// where it would otherwise be cut to "…"; other texts are kept as given.
struct DateCase {
  const char* Given;
  const char* Shown;
};

class TitleDate : public testing::TestWithParam<DateCase> {};

// Checks the date text alone, without drawing it.
TEST_P(TitleDate, FitsTheColumnWhole) {
  EXPECT_EQ(TitleBlockDate(GetParam().Given), GetParam().Shown);
}

// Only the two-digit-day form dd.mm.yyyy is shortened, for example "17.12.2026" to month and
// two-digit year "12.26". A one-digit day, an ISO date, letters and the empty string pass through
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Dates, TitleDate,
    testing::Values(DateCase{"17.12.2026", "12.26"}, DateCase{"05.25", "05.25"},
                    DateCase{"2025-05-01", "2025-05-01"}, DateCase{"1.12.2026", "1.12.2026"},
                    DateCase{"aa.bb.cccc", "aa.bb.cccc"}, DateCase{"", ""}));

// The same shortening applied through the drawn block: the shortened date appears and no text
// carries an ellipsis.
TEST(TitleDate, AFullDateIsDrawnWithoutCutting) {
  TitleFields f = kFields;
  f.Date = "17.12.2026";
  std::vector<Item> items;
  DrawTextTitleBlock(items, 205, 292, f, "Пояснительная записка");
  bool shown = false;
  for (const Item& item : items)
    if (const Text* t = std::get_if<Text>(&item)) {
      EXPECT_EQ(t->Utf8.find("…"), std::string::npos) << t->Utf8;
      shown = shown || t->Utf8 == "12.26";
    }
  EXPECT_TRUE(shown);
}

} // namespace
} // namespace rigel::drawings
