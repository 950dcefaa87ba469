/*
 * Builds the explanatory note for one crossbar section as laid-out sheet pages. DesignNote
 * resolves the section from the design's check request, or returns the reason it does not read,
 * then fills a NoteRequest and passes it to BuildNote. BuildNote runs the section check once and
 * feeds its figures to each part in turn: task and loads, diagrams, chosen section, verdict,
 * alternatives, and the original report when asked for. Every part appends to one Flow, whose
 * Pages() does all the paging. Numbers formats every value with the caller's decimal separator.
 */
#include "sheet/note.h"

#include <algorithm>

#include "codecheck/check.h"
#include "codecheck/load_table.h"
#include "codecheck/materials.h"
#include "diagrams/diagram_drawing.h"
#include "drawings/table.h"
#include "drawings/user_text.h"
#include "engine/format.h"
#include "report/report.h"
#include "section/section_drawing.h"
#include "sheet/note_layout.h"

namespace rigel::sheet {

namespace {

using codecheck::GivenSection;

// Binds the decimal separator so each call site writes n(value, digits) instead of passing the
// separator along.
class Numbers {
public:
  explicit Numbers(std::string_view sep) : sep_(sep) {}
  std::string operator()(double v, int digits) const { return RoundStr(v, digits, sep_); }

private:
  // An owned copy, so the string_view given to the constructor need not outlive this object.
  std::string sep_;
};

// A ruled table of columns (widths in mm), the first row its head.
drawing::Drawing Table(const std::vector<double>& widths,
                       const std::vector<std::vector<std::string>>& rows) {
  // Every row is 5.5 mm high, so a head plus three rows makes a table 22 mm tall.
  constexpr double kRowMm = 5.5, kTextMm = 2.9;
  drawing::Drawing t;
  for (double w : widths)
    t.WidthMm += w;
  t.HeightMm = kRowMm * double(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    double x = 0;
    // A row with fewer cells than widths leaves the rest blank, and cells past the last width are
    // dropped.
    for (std::size_t c = 0; c < widths.size() && c < rows[r].size(); ++c) {
      // The first column holds titles and is left-aligned; the others are centred.
      drawings::CellText(t.Items, x, kRowMm * double(r), widths[c], kRowMm, rows[r][c],
                         c == 0 ? drawing::Anchor::Start : drawing::Anchor::Middle, kTextMm);
      x += widths[c];
    }
  }
  // There are rows.size()+1 horizontal rules. The top rule, the rule under the head and the bottom
  // rule are 0.35 mm; inner rules are 0.18 mm. With four rows, r = 0, 1 and 4 are heavy.
  for (std::size_t r = 0; r <= rows.size(); ++r)
    drawings::Rule(t.Items, 0, kRowMm * double(r), t.WidthMm, kRowMm * double(r),
                   r == 0 || r == 1 || r == rows.size() ? 0.35 : 0.18);
  double x = 0;
  // Draws a vertical rule at every column boundary, both outer edges included, all of them heavy.
  for (std::size_t c = 0; c <= widths.size(); ++c) {
    drawings::Rule(t.Items, x, 0, x, t.HeightMm, 0.35);
    if (c < widths.size())
      x += widths[c];
  }
  return t;
}

// The loads table (сбор нагрузок) as the core collects it: each load's
// characteristic value, its factor, the design value and the long-term
// part, and the totals, kN/m.
drawing::Drawing LoadsTable(const codecheck::Loads& l, const GivenSection& s, const Numbers& n,
                            std::string_view sep) {
  std::vector<std::vector<std::string>> rows = {
      {"Нагрузка", "Нормативная", "γf", "Расчетная", "Длительная"}};
  // Adds one row per collected load, the first RowCount entries of l.Rows.
  for (std::size_t i = 0; i < l.RowCount; ++i) {
    const codecheck::LoadRow& r = l.Rows[i];
    std::string title = codecheck::LoadRowTitle(r, s.Loads, sep);
    rows.push_back({std::move(title), n(r.CharacteristicKnM, 2), n(r.Factor, 3),
                    n(r.DesignKnM, 2), n(r.LongTermKnM, 2)});
  }
  // The totals row leaves the γf cell blank because the totals have no single factor. The widths
  // sum to 175 mm, the full text column.
  rows.push_back({"Итого с γn = " + n(l.ReliabilityFactor, 2) + " (" +
                      codecheck::ConsequenceClassName(s.Loads.ConsequenceClass) + "), кН/м",
                  "q_n = " + n(l.ServiceKnM, 2), "", "q_d = " + n(l.DesignKnM, 2),
                  "q_l = " + n(l.LongTermKnM, 2)});
  return Table({71, 28, 20, 28, 28}, rows);
}

void Task(Flow& f, const NoteRequest& r, const codecheck::CheckFigures& c, const Numbers& n,
          std::string_view sep) {
  const GivenSection& s = r.Section;
  f.Heading("Исходные данные");
  // Cast with its slab, the crossbar is a T-section.
  f.Line(std::string("Ригель — однопролетная шарнирно опертая балка ") +
         (s.Slab ? "таврового" : "прямоугольного") +
         " сечения под равномерно распределенной нагрузкой.");
  // SpanMm / 1000 gives metres, so 7200 mm prints as 7.20 m, with the separator in place of the
  // point.
  f.Line("Пролет l = " + n(c.SpanMm / 1000, 2) + " м (L = " + std::to_string(s.LengthCm) +
         " см). Материалы: бетон " + std::string(codecheck::ConcreteOf(s.Concrete.Class).Name) +
         ", продольная арматура " + std::string(codecheck::SteelOf(s.BarSteel).Name) +
         ", хомуты " + std::string(codecheck::SteelOf(s.StirrupSteel).Name) +
         "; условия эксплуатации: " + std::string(section::ExposureTitle(s.Where)) + ".");
  f.Line("Сбор нагрузок, кН/м:");
  f.Figure(LoadsTable(c.Load, s, n, sep));
  // The plain table's lines after its head, rows and totals: the factors
  // and long-term parts it took.
  const std::vector<std::string> lines = codecheck::LoadTableLines(s.Loads, c.Load, sep);
  for (std::size_t i = c.Load.RowCount + 2; i < lines.size(); ++i)
    f.Line(lines[i]);
}

void Diagrams(Flow& f, const codecheck::CheckFigures& c, std::string_view sep) {
  f.Heading("Эпюры изгибающих моментов и поперечных сил");
  f.Figure(diagrams::DrawDiagrams(diagrams::DiagramsOf(c), sep));
}

// The section's drawing at the finest standard scale that leaves it room
// on a page beside the lines around it.
drawing::Drawing SectionFigure(const GivenSection& s, std::string_view sep) {
  constexpr double kMostHeightMm = 120;
  const section::SectionLayout layout = codecheck::LayoutOf(s);
  drawing::Drawing d = section::DrawSection(layout, sep);
  // Starts at the layout's own scale. For each coarser scale it redraws only while the current
  // drawing is taller than 120 mm or wider than the 175 mm column. When nothing fits, the coarsest
  // drawing is returned unchecked.
  for (int scale : section::CoarserScales(section::DrawingScale(layout))) {
    if (d.HeightMm <= kMostHeightMm && d.WidthMm <= kColumnRightMm - kColumnLeftMm)
      break;
    d = section::DrawSection(layout, sep, scale);
  }
  return d;
}

void ChosenSection(Flow& f, const NoteRequest& r, const codecheck::CheckFigures& c,
                   const Numbers& n, std::string_view sep) {
  const GivenSection& s = r.Section;
  f.Heading(r.Designed ? "Принятое сечение (подбор по СП 63.13330.2018)"
                       : "Принятое сечение (задано)");
  f.Line("b × h = " + n(s.WidthMm, 0) + " × " + n(s.HeightMm, 0) + " мм.");
  // Writes "ряд" for one row and "ряда" for any other count.
  f.Line("Нижняя арматура: " + std::to_string(s.BarCount) + "Ø" +
         std::to_string(s.BarDiameterMm) + " " +
         std::string(codecheck::SteelOf(s.BarSteel).Name) + " в " + std::to_string(c.RowCount) +
         (c.RowCount == 1 ? " ряд" : " ряда") + ", As = " + n(c.AsMm2, 1) +
         " мм², a_s = " + n(c.BarsDepthMm, 1) + " мм, h0 = " + n(c.DepthMm, 1) + " мм.");
  // The mid-span step is twice the support step, so a 150 mm step prints as 300 mm in the middle
  // half.
  f.Line("Хомуты: " + std::to_string(s.StirrupLegs) + "Ø" +
         std::to_string(s.StirrupDiameterMm) + " " +
         std::string(codecheck::SteelOf(s.StirrupSteel).Name) + ", шаг " +
         n(s.StirrupStepMm, 0) + " мм у опор (на четверти пролета) и " +
         n(2 * s.StirrupStepMm, 0) + " мм в средней половине пролета.");
  f.Figure(SectionFigure(s, sep));
}

void Check(Flow& f, const GivenSection& s, const codecheck::SectionCheck& check,
           std::string_view sep) {
  const Block b = CheckBlock(s, check, sep);
  f.Heading(b.Heading);
  // Lines with no Failed entry are printed black; lines marked failed are printed red.
  for (std::size_t i = 0; i < b.Lines.size(); ++i)
    f.Line(b.Lines[i],
           i < b.Failed.size() && b.Failed[i] ? drawing::Ink::Red : drawing::Ink::Black);
}

// The sections the design weighed, cheapest first, the answer marked and
// each other's extra cost over it.
void Alternatives(Flow& f, const NoteRequest& r, const Numbers& n) {
  // Writes no heading and no table when the list is empty, which NoteAlternativesOf returns for
  // fewer than two sections.
  if (r.Alternatives.empty())
    return;
  f.Heading("Рассмотренные варианты: самое дешевое сечение каждой высоты");
  std::vector<std::vector<std::string>> rows = {{"№", "b × h, мм", "Нижняя арматура", "Хомуты",
                                                 "Бетон, м³/м", "Сталь, кг/м",
                                                 "Стоимость, м³/м", "Дороже"}};
  // The first entry is taken as the accepted, cheapest section. Each later row shows its cost over
  // it: 0.560 against 0.500 gives 100·(1.12−1) = +12.0 %.
  const double least = r.Alternatives.front().CostM3;
  for (std::size_t i = 0; i < r.Alternatives.size(); ++i) {
    const NoteAlternative& a = r.Alternatives[i];
    std::string bars = std::to_string(a.BarCount);
    bars += "Ø" + std::to_string(a.BarDiameterMm);
    bars += a.BarRows == 1 ? ", 1 ряд" : ", 2 ряда";
    std::string stirrups = std::to_string(a.StirrupLegs);
    stirrups += "Ø" + std::to_string(a.StirrupDiameterMm);
    stirrups += " шаг " + n(a.StirrupStepMm, 0);
    std::string dearer = "принят";
    if (i > 0) {
      dearer = "+";
      dearer += n(100 * (a.CostM3 / least - 1), 1);
      dearer += " %";
    }
    rows.push_back({std::to_string(i + 1), n(a.WidthMm, 0) + " × " + n(a.HeightMm, 0),
                    std::move(bars), std::move(stirrups), n(a.ConcreteM3, 3), n(a.SteelKg, 1),
                    n(a.CostM3, 3), std::move(dearer)});
  }
  // These widths also sum to the 175 mm column.
  f.Figure(Table({12, 24, 29, 27, 20, 20, 24, 19}, rows));
}

} // namespace

Sheet BuildNote(const NoteRequest& r, const SheetStamp& stamp, std::string_view sep) {
  const Numbers n(sep);
  // The check runs once here, and its figures feed the task, the diagrams, the section lines and
  // the verdict.
  const codecheck::SectionCheck check = codecheck::CheckSection(r.Section, sep);
  const codecheck::CheckFigures& c = check.Figures;
  Sheet s;
  s.Heading = {"Пояснительная записка", "Расчет железобетонного ригеля по СП 63.13330.2018",
               "Программа rigel («Ламбрикс»), версия " + stamp.Version + "; дата расчета " +
                   stamp.Date};
  // The cleaned title goes into both the sheet title and the title block. When it is empty, the
  // sheet title shows 40 underscores to fill in by hand, while the block's Object stays empty.
  const std::string title = drawings::CleanUserText(r.Title);
  s.Title = "Объект: " + (title.empty() ? std::string(40, '_') : title);
  s.TitleBlock = r.TitleBlock;
  s.TitleBlock.Object = title;

  Flow f;
  // The three heading lines go in decreasing sizes: 5.5, 4.0 and 2.9 mm.
  f.Centred(s.Heading[0], 5.5, true);
  f.Centred(s.Heading[1], 4.0, false);
  f.Centred(s.Heading[2], 2.9, false);
  f.Gap(1);
  // Printed at 3.4 mm with no indent and no hang, so wrapped lines align with the first.
  f.Line(s.Title, drawing::Ink::Black, 3.4, 0, 0);
  Task(f, r, c, n, sep);
  Diagrams(f, c, sep);
  ChosenSection(f, r, c, n, sep);
  Check(f, r.Section, check, sep);
  Alternatives(f, r, n);
  // The original report is added only when it has lines, and it starts on a page of its own.
  if (!r.Original.empty()) {
    f.NewPage();
    f.Heading(std::string(kOriginalHeading), 4.0);
    for (const std::string& line : r.Original)
      f.Line(line);
  }
  s.Pages = f.Pages();
  return s;
}

std::vector<NoteAlternative>
NoteAlternativesOf(const std::vector<codecheck::DesignAlternative>& alternatives) {
  std::vector<NoteAlternative> list;
  // Fewer than two sections means no other height was weighed, so no table is made.
  if (alternatives.size() < 2)
    return list;
  for (const codecheck::DesignAlternative& a : alternatives) {
    const GivenSection& s = a.Section;
    // Keeps the input order, so the answer stays first. Two bar rows map to 2; any other value
    // maps to 1.
    list.push_back({s.WidthMm, s.HeightMm, s.BarCount, s.BarDiameterMm,
                    s.Rows == codecheck::BarRows::Two ? 2 : 1, s.StirrupLegs,
                    s.StirrupDiameterMm, s.StirrupStepMm, a.Cost.ConcreteM3PerM,
                    a.Cost.SteelKgPerM, a.Cost.CostPerM});
  }
  return list;
}

NoteOrError DesignNote(const SheetDesign& d, const RunResult& result, const SheetStamp& stamp,
                       std::string_view sep) {
  // The frame comes from the design's inputs and exposure, and the check's texts are laid over it.
  // A design with no check uses a default request, which is the design's own section with
  // defaults.
  codecheck::GivenSection base = codecheck::DesignFrame(d.Input, d.Exposure);
  const codecheck::Parsed<codecheck::GivenSection> s =
      codecheck::RequestedSection(d.Check.value_or(codecheck::CheckRequest{}), base, sep);
  // No note is made; the parse message goes back in Error.
  if (!s)
    return {std::nullopt, s.Error};
  NoteRequest r;
  r.Section = *s;
  // Reads d.Note without testing it, so the caller must have set it.
  r.Designed = d.Note->Designed;
  r.Alternatives = d.Note->Alternatives;
  r.Title = d.Title;
  r.TitleBlock = d.TitleBlock;
  // The original method's report is built only when the note asks for it.
  if (d.Note->WithOriginal)
    r.Original = BuildReport(d.Input, result, sep);
  return {BuildNote(r, stamp, sep), {}};
}

} // namespace rigel::sheet
