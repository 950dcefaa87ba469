#pragma once

#include <string>
#include <vector>

#include "section/drawing.h"

// Dimension chains by ГОСТ 2.307 in paper millimetres: extension lines from
// the object, the dimension line past them, a slash at each mark, one number
// to each dimension. Numbers too long for their dimension, or too close to a
// neighbour, go to the other side of the line in turn (staggered), and are
// spread along it when even that is not enough.
namespace rigel::drawings {

inline constexpr double kDimTextMm = 3.5; // type size (em), 2.5 mm capitals
inline constexpr double kThinMm = 0.18;
inline constexpr double kDimGapMm = 10; // between stacked chains

struct Chain {
  std::vector<double> Marks;       // along the line, increasing
  std::vector<double> From;        // where each mark's extension line starts, across
  double At = 0;                   // the dimension line, across
  std::vector<std::string> Labels; // one fewer than the marks
  bool LoneFirst = false; // a lone number with no room goes past the first mark, not the last
};

// One dimension of a chain as a CAD file keeps it, paper mm of its view:
// the two marks along the line, where their extension lines start, the
// line across, the number as drawn and the middle of its capitals.
struct LinearDimension {
  bool Vertical = false;
  double A = 0, B = 0;
  double FromA = 0, FromB = 0;
  double At = 0;
  std::string Label;
  double TextAlong = 0, TextAcross = 0;
};

// A length as a dimension writes it: whole millimetres.
std::string WholeMm(double mm);

// A chain along x at y = At; the numbers stand above the line first. With
// dims, the chain is kept there as dimensions rather than drawn.
void HorizontalChain(std::vector<drawing::Item>& out, const Chain& chain,
                     std::vector<LinearDimension>* dims = nullptr);

// A chain along y at x = At; the numbers, turned to read upwards, stand to
// the line's left first.
void VerticalChain(std::vector<drawing::Item>& out, const Chain& chain,
                   std::vector<LinearDimension>* dims = nullptr);

} // namespace rigel::drawings
