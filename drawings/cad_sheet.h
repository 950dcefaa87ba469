#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drawings/dimensions.h"
#include "drawings/sheet.h"

// The working drawing as a CAD file holds it: each view in model space at
// 1:1 in millimetres of the beam (x to the right, y up), its chains kept as
// dimensions; the frame, the title block, the tables and the notes on the
// paper, with a window onto each view at its scale.
namespace rigel::drawings {

struct CadView {
  std::string Name; // "Фасад", "1–1"
  int Scale = 0;
  Box OnSheet;  // where the view stands on the sheet, paper mm, y down
  Box ModelBox; // what its window shows, model mm, y up (Y0 the lower edge)
  // Where the element's own origin lies in model space, on round figures:
  // the beam's left end at its bottom face (y 0), the section's lower left
  // corner.
  double OriginX = 0, OriginY = 0;
  // Model mm, y up: a Rect's (X, Y) is its lower left corner, a text's
  // size is the paper's times the scale.
  std::vector<drawing::Item> Items;
  // Model mm, y up: a vertical dimension's A and B are heights, its At and
  // From are abscissae.
  std::vector<LinearDimension> Dimensions;
};

struct CadSheet {
  drawing::Drawing Paper;     // 420 x 297, paper mm, y down as the sheet has it
  std::vector<CadView> Views; // the elevation, then the section
};

CadSheet CadSheetOf(const Reinforcement& r, const PartsList& parts, const TitleFields& fields,
                    std::string_view separator);

} // namespace rigel::drawings
