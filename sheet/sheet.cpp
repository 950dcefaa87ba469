/*
 * Builds the printed calculation sheet from one design and its engine run. MakeSheet runs the
 * calculation with the rows the design asks for, and then either fills a Sheet with BuildSheet or
 * builds a note with DesignNote. BuildSheet collects the heading, the object's name, the inputs,
 * the worked steps, the report, the assumptions, the detailing findings, the cross-section drawing
 * at its scale and at coarser ones, and the check block. Every figure comes from the RunResult and
 * is rounded only when it is turned into text, using the given decimal separator.
 */
#include "sheet/sheet.h"

#include <ctime>
#include <string>

#include "drawings/user_text.h"
#include "engine/constants.h"
#include "engine/format.h"
#include "report/report.h"
#include "section/basis.h"
#include "section/findings.h"
#include "section/layout.h"
#include "section/section_drawing.h"
#include "sheet/note.h"

namespace rigel::sheet {

namespace {

// Five lines: span, load, concrete grade, rows of bars and exposure, each with the converted or
// derived value beside it.
std::vector<std::string> InputLines(const SheetDesign& d, const RunResult& r,
                                    std::string_view sep) {
  const TRigelInput& in = d.Input;
  // The kilogram figure exactly as the window's label shows it.
  const long double kgf = static_cast<long double>(in.LoadKn) * kKgfPerKn;
  // A negative GradeIndex means the grade text was typed in rather than picked from the list, and
  // the line says so.
  const std::string grade = in.GradeIndex >= 0
                                ? "«" + in.GradeText + "» (выбрана из списка)"
                                : "«" + in.GradeText + "» (введена, из списка не выбрана)";
  return {
      "Пролет (длина балки): L = " + std::to_string(in.LengthCm) +
          " см = " + RoundStr(in.LengthCm / 100.0, 2, sep) + " м",
      "Распределенная нагрузка: q = " + std::to_string(in.LoadKn) +
          " кН/м = " + RoundStr(static_cast<double>(kgf), 1, sep) + " кгс/м",
      "Марка бетона: " + grade + ", расчетное сопротивление Rb = " + RoundStr(r.Rb, 2, sep) +
          " МПа",
      "Рядов продольной арматуры: " + std::string(d.TwoRows ? "2" : "1") +
          ", расстояние от низа до центра тяжести арматуры a = " +
          RoundStr(r.RebarOffset, 3, sep) + " м",
      "Условия эксплуатации: " + std::string(section::ExposureTitle(d.Exposure)),
  };
}

} // namespace

// localtime_r is the POSIX thread-safe form; the ten characters "16.12.2026" and the terminator
// fit the 16-byte buffer.
std::string TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%Y", &local); // digits only, whatever the locale
  return text;
}

Sheet BuildSheet(const SheetDesign& design, const RunResult& result, const SheetStamp& stamp,
                 std::string_view decimalSeparator) {
  Sheet s;
  s.Heading = {
      "Пояснительная записка",
      "Расчет железобетонного ригеля на прочность по нормальным и наклонным сечениям",
      "Программа rigel («Ламбрикс»), версия " + stamp.Version + "; дата расчета " + stamp.Date,
  };
  // Cleaned as the title block cleans it: a direction mark must not reorder the mark shown.
  const std::string title = drawings::CleanUserText(design.Title);
  // An empty name prints 40 underscores, a blank to fill in by hand.
  s.Title = "Объект: " + (title.empty() ? std::string(40, '_') : title);
  s.TitleBlock = design.TitleBlock;
  // The title block gets the same cleaned name as the "Объект:" line, so the two never differ.
  s.TitleBlock.Object = title;
  s.Inputs = {"Исходные данные", InputLines(design, result, decimalSeparator), {}};
  s.Steps = {"Ход расчета", CalculationSteps(design, result, decimalSeparator), {}};
  s.Report = {"Результат расчета (отчет программы)",
              BuildReport(design.Input, result, decimalSeparator),
              {}};
  s.Basis = {"Принятые в расчете допущения",
             section::BasisLines(design.Input, result, design.TwoRows, decimalSeparator),
             {}};
  const section::SectionLayout layout =
      section::LayoutSection(result, design.TwoRows, design.Exposure);
  s.Findings.Heading = "Проверка конструктивных требований";
  // Lines and Failed are pushed together, so Failed has one entry per line and marks the failed
  // ones to print in red.
  for (const section::Finding& f : section::CheckDetailing(layout, result, decimalSeparator)) {
    s.Findings.Lines.push_back((f.Ok ? "✓ " : "✗ ") + section::FindingLine(f));
    s.Findings.Failed.push_back(!f.Ok);
  }
  s.Section = section::DrawSection(layout, decimalSeparator);
  // Each coarser standard scale gets its own drawing, finest first, for pages too small for the
  // first one.
  for (int scale : section::CoarserScales(section::DrawingScale(layout)))
    s.CoarserSections.push_back(section::DrawSection(layout, decimalSeparator, scale));
  s.Check = DesignCheckBlock(design, result, decimalSeparator);
  return s;
}

SheetRun MakeSheet(const SheetDesign& design, const SheetStamp& stamp,
                   std::string_view decimalSeparator) {
  SheetRun run;
  // A note shows the original method's design only on a page asked for.
  if (!design.Note || design.Note->WithOriginal) {
    TRigelState state;
    SetRows(state, design.TwoRows);
    run.Result = RunCalculation(design.Input, state);
    // A failed run returns with an empty Page and the engine's error in Result.
    if (!run.Result.Ok())
      return run;
  }
  if (!design.Note) {
    run.Page = BuildSheet(design, run.Result, stamp, decimalSeparator);
    return run;
  }
  // A note that cannot be built leaves Page empty and puts its error into Result.ErrorText, where
  // callers find a run's error.
  NoteOrError note = DesignNote(design, run.Result, stamp, decimalSeparator);
  if (note.Note)
    run.Page = std::move(*note.Note);
  else
    run.Result.ErrorText = note.Error;
  return run;
}

} // namespace rigel::sheet
