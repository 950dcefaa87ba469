#pragma once

#include <vector>

#include "drawings/dimensions.h"
#include "drawings/reinforcement.h"
#include "drawings/text_metrics.h"
#include "section/drawing.h"

// The views of what the beam's transverse bars are made of: each welded
// cage's elevation, or each closed stirrup's and tie's shape. The origin is
// the view's top-left corner; with dims, the dimension chains are kept there
// rather than drawn.
namespace rigel::drawings {

// A cage at 1:scale: its longitudinal bars, its legs at every station, the
// positions on leaders above it, the legs' steps and the length below, the
// height at the right end.
drawing::Drawing DrawCage(const Reinforcement& r, const Cage& cage, int scale,
                          std::vector<LinearDimension>* dims = nullptr);

// Where a point of a cage (mm from its left end, up from its legs' foot)
// falls in the view at 1:scale.
PaperPoint CagePoint(const Reinforcement& r, int scale, double xMm, double yMm);

// A closed stirrup's or a tie's shape at 1:scale with its hooks, its sides
// dimensioned, its position and developed length written under it.
drawing::Drawing DrawShape(const Position& p, int scale,
                           std::vector<LinearDimension>* dims = nullptr);

// Where a point of a shape (mm from its left leg, up from its foot) falls in
// the view at 1:scale.
PaperPoint ShapePoint(const Position& p, int scale, double xMm, double yMm);

// The shapes the drawing shows: the closed stirrups and ties, none for
// welded cages.
std::vector<Position> Shapes(const Reinforcement& r);

} // namespace rigel::drawings
