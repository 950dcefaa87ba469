#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codecheck/design.h"
#include "codecheck/given_section.h"
#include "drawings/title_block.h"
#include "sheet/sheet.h"

// The explanatory note of one section designed by the code or given by
// the user: the task, the loads table, the diagrams, the section with its
// drawing and bars, the check by SP 63.13330.2018 and its verdict, the
// alternatives the design weighed; the original method's report only when
// asked, on a page of its own.
namespace rigel::sheet {

struct NoteRequest {
  codecheck::GivenSection Section;
  bool Designed = false; // chosen by the design by the code, else the user's own
  std::vector<NoteAlternative> Alternatives;
  std::string Title; // the object's name; empty leaves a blank to fill in
  drawings::TitleFields TitleBlock;
  // The original method's report lines; empty for no such page.
  std::vector<std::string> Original;
};

// The note as sheet pages (Sheet::Pages), every figure the check's.
Sheet BuildNote(const NoteRequest& request, const SheetStamp& stamp,
                std::string_view decimalSeparator);

// The note a sheet design asks for (design.Note set) of a successful run:
// its check's section, or the line why that section does not read.
struct NoteOrError {
  std::optional<Sheet> Note;
  std::string Error;
};
NoteOrError DesignNote(const SheetDesign& design, const RunResult& result,
                       const SheetStamp& stamp, std::string_view decimalSeparator);

// How many sections the note's table of alternatives lists unless asked
// otherwise: the answer and the cheapest of the next heights.
inline constexpr int kNoteAlternatives = 5;

// The design's alternatives as the note's table lists them, the answer
// first; none when the design weighed no other height.
std::vector<NoteAlternative>
NoteAlternativesOf(const std::vector<codecheck::DesignAlternative>& alternatives);

// The heading of the original method's page.
inline constexpr std::string_view kOriginalHeading = "Результат расчета по исходной методике";

} // namespace rigel::sheet
