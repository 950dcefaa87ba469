#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drawings/dimensions.h"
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
  int UnitScale = 0; // the cages' or the stirrups' views
  Box Elevation, Section, PartsList, Schedule, Notes, TitleBlock;
  std::vector<Box> Units; // each cage's or shape's view, as UnitViews lists them
};

// The views of the transverse bars' units at 1:scale: each cage of a welded
// beam, else each closed stirrup's and tie's shape; dims, when given, gets
// each view's chains.
std::vector<drawing::Drawing>
UnitViews(const Reinforcement& r, int scale,
          std::vector<std::vector<LinearDimension>>* dims = nullptr);

struct Sheet {
  drawing::Drawing Drawing; // 420 x 297
  SheetPlan Plan;
  // What stands on the paper outside the views: the frame with the title
  // block, the tables and the notes.
  std::vector<drawing::Item> PaperItems;
};

// The crossbar's working drawing on one A3 sheet: the elevation across the
// top; below it the section 1–1 on the left, the parts list and the
// notes on the right; the cages (or the stirrups' shapes) under the
// section, the steel schedule under them; the frame with the title block.
// Each view at the finest standard scale its room allows.
Sheet DrawSheet(const Reinforcement& r, const PartsList& parts, const TitleFields& fields,
                std::string_view separator);

// The same sheet of a section with its length and stirrups, as every face
// makes it (the bearing within BearingFits).
Sheet DrawSheet(const codecheck::GivenSection& s, const TitleFields& fields,
                std::string_view separator, const ElementOptions& options = {});

} // namespace rigel::drawings
