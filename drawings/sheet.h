#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drawings/notes.h"
#include "drawings/parts_list.h"
#include "drawings/reinforcement.h"
#include "drawings/text_metrics.h"
#include "drawings/title_block.h"
#include "section/drawing.h"

namespace rigel::drawings {

// The decimal separator of every document (a working drawing, a calculation
// sheet or note, the diagrams), Russian documents, whatever the locale,
// unless the user asks for another.
inline constexpr std::string_view kDrawingSeparator = ",";

// Where each view of the sheet stands, paper mm, and its scale.
struct SheetPlan {
  int ElevationScale = 0;
  int SectionScale = 0;
  Box Elevation, Section, PartsList, Schedule, Notes, TitleBlock;
};

struct Sheet {
  drawing::Drawing Drawing; // 420 x 297
  SheetPlan Plan;
  // What stands on the paper outside the views: the frame with the title
  // block, the tables and the notes.
  std::vector<drawing::Item> PaperItems;
};

// The crossbar's working drawing on one A3 sheet: the elevation across the
// top; below it the section 1–1 on the left, the parts list and the
// notes on the right; the steel schedule under the section; the frame with
// the title block. Each view at the finest standard scale its room allows.
Sheet DrawSheet(const Reinforcement& r, const PartsList& parts, const TitleFields& fields,
                std::string_view separator);

// The same sheet of a section with its length and stirrups, as every face
// makes it, its supports bearingMm long (BearingFits).
Sheet DrawSheet(const codecheck::GivenSection& s, const TitleFields& fields,
                std::string_view separator, int bearingMm = 0);

} // namespace rigel::drawings
