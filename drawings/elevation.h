#pragma once

#include "drawings/dimensions.h"
#include "drawings/reinforcement.h"
#include "drawings/text_metrics.h"
#include "section/drawing.h"

namespace rigel::drawings {

// The beam's elevation at 1:scale: the outline on its two supports, the
// longitudinal bars and every transverse bar, each zone's step written over
// it ("шаг 150"), the zones and the overall length dimensioned below, h at
// the right end, and the cut 1–1. The origin is the view's top-left corner.
// With dims, the dimension chains are kept there rather than drawn.
drawing::Drawing DrawElevation(const Reinforcement& r, int scale,
                               std::vector<LinearDimension>* dims = nullptr);

// Where a point of the beam (mm from its left end, up from its bottom face)
// falls in the view at 1:scale, paper mm from the view's corner.
PaperPoint ElevationPoint(const Reinforcement& r, int scale, double xMm, double yMm);

// Where the cut 1–1 stands, mm from the left end: in the middle zone, clear
// of its step's text.
double CutAtMm(const Reinforcement& r);

// The finest standard scale at which the view takes no more than the room.
int ElevationScale(const Reinforcement& r, double widthMm, double heightMm);

} // namespace rigel::drawings
