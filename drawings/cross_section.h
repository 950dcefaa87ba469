#pragma once

#include "drawings/dimensions.h"
#include "drawings/reinforcement.h"
#include "drawings/text_metrics.h"
#include "section/drawing.h"

namespace rigel::drawings {

// The section 1–1 at 1:scale: the b x h outline, the bars to scale, the
// legs, the position marks on leaders to the right, the axes' distances in
// whole millimetres on the left and below, b above, the cover beside the
// bottom. The origin is the view's top-left corner.
// With dims, the dimension chains are kept there rather than drawn.
drawing::Drawing DrawCrossSection(const Reinforcement& r, int scale,
                                  std::vector<LinearDimension>* dims = nullptr);

// Where a point of the section (mm from its left face, up from its bottom
// face) falls in the view at 1:scale, paper mm from the view's corner.
PaperPoint SectionPoint(const Reinforcement& r, int scale, double xMm, double yMm);

// The finest standard scale at which the view takes no more than the room.
int CrossSectionScale(const Reinforcement& r, double widthMm, double heightMm);

} // namespace rigel::drawings
