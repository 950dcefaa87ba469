#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codecheck/check.h"
#include "codecheck/given_section.h"
#include "codecheck/request.h"
#include "drawings/title_block.h"
#include "engine/records.h"
#include "report/run.h"
#include "section/drawing.h"
#include "section/exposure.h"

// The calculation sheet ("пояснительная записка"): what one printed page
// says about one design, as text and a drawing, with no painter in it.
namespace rigel::sheet {

// One section the design weighed, as the note's table lists it: the
// cheapest passing one of its height.
struct NoteAlternative {
  double WidthMm = 0, HeightMm = 0;
  int BarCount = 0, BarDiameterMm = 0, BarRows = 1;
  int StirrupLegs = 0, StirrupDiameterMm = 0;
  double StirrupStepMm = 0; // at the supports
  // Per metre of beam: concrete m³, steel kg and the cost in m³ of concrete.
  double ConcreteM3 = 0, SteelKg = 0, CostM3 = 0;

  bool operator==(const NoteAlternative&) const = default;
};

// A note of the check's section (the request's Section) in place of the
// original method's sheet.
struct NoteOptions {
  bool Designed = false;     // the section the design by the code chose
  bool WithOriginal = false; // the original method's report on a page of its own
  std::vector<NoteAlternative> Alternatives;

  bool operator==(const NoteOptions&) const = default;
};

// One design as the window or a tool asks for it.
struct SheetDesign {
  TRigelInput Input;
  bool TwoRows = false;
  section::Exposure Exposure = section::Exposure::Indoor;
  std::string Title; // the object's name; empty leaves a blank to fill in
  // The title block's other cells (code, structure, author, checker, date),
  // empty ones left to fill in by hand; its object is Title.
  drawings::TitleFields TitleBlock;
  // The check by SP 63.13330.2018 the sheet prints on a page of its own:
  // the design's section with the defaults unless asked otherwise; none
  // leaves the sheet one page.
  std::optional<codecheck::CheckRequest> Check = codecheck::CheckRequest{};
  // A note of the check's section; none keeps the original method's sheet.
  std::optional<NoteOptions> Note;
};

// Who made the sheet and when, printed in its heading.
struct SheetStamp {
  std::string Version; // the program's version, "1.0.0"
  std::string Date;    // as printed, "16.12.2026"
};

struct Block {
  std::string Heading;
  std::vector<std::string> Lines;
  std::vector<bool> Failed; // empty, or one a line: a failed check, printed red
};

struct Sheet {
  std::vector<std::string> Heading; // what it is, the program, the date
  std::string Title;                // "Объект: …" line
  // Every page's title block (ГОСТ Р 21.101, forms 5 and 6) but its sheet
  // numbers, which the pages give.
  drawings::TitleFields TitleBlock;
  Block Inputs;
  Block Steps;  // "Ход расчета"
  Block Report; // the 19 report lines, exactly
  Block Findings;
  Block Basis;
  drawing::Drawing Section; // the cross-section to scale, in paper mm
  // The same at the coarser standard scales, finest first: a page with too
  // little room for Section prints one of these, never a shrunk drawing
  // under a caption that names a scale it is not at.
  std::vector<drawing::Drawing> CoarserSections;
  // "Проверка по СП 63.13330.2018", on a page of its own after the rest;
  // empty (no such page) unless the maker of the sheet sets it.
  Block Check;
  // A note laid out in the core (BuildNote): its pages in place of all the
  // above but the heading and the title block; empty for the sheet above.
  std::vector<drawing::Drawing> Pages;
};

// The check of one section by SP 63.13330.2018 as the sheet prints it: the
// materials and the class with why, the loads, each check worked with its
// formula, the numbers and the result against the limit, and the verdict.
Block CheckBlock(const codecheck::GivenSection& section, const codecheck::SectionCheck& check,
                 std::string_view decimalSeparator);

// The check part of the sheet of a successful run of design: its request's
// section checked, or one red line saying why the request does not read;
// empty when the design asks for no check.
Block DesignCheckBlock(const SheetDesign& design, const RunResult& result,
                       std::string_view decimalSeparator);

// Today's date in the local calendar, as a heading prints it: "16.12.2026".
std::string TodayText();

// The sheet of a successful run of design (result.Ok()); every figure is
// the engine's, rounded only as it becomes text.
Sheet BuildSheet(const SheetDesign& design, const RunResult& result, const SheetStamp& stamp,
                 std::string_view decimalSeparator);

// Runs the calculation for design (rows set as the window sets them) and
// builds its sheet; on a range error returns the error text and no sheet.
struct SheetRun {
  RunResult Result;
  Sheet Page;
};
SheetRun MakeSheet(const SheetDesign& design, const SheetStamp& stamp,
                   std::string_view decimalSeparator);

// The calculation steps alone, one line each, in the order they are worked.
std::vector<std::string> CalculationSteps(const SheetDesign& design, const RunResult& result,
                                          std::string_view decimalSeparator);

} // namespace rigel::sheet
