#pragma once

#include <string_view>

#include "section/drawing.h"

// How much room a text of the drawing takes, without a font engine: the
// advances of the sans family the painter uses (FreeSans), summed without
// kerning, which only ever narrows a line. A character the table lacks counts
// a full em, so a box is never smaller than the text it stands for.
namespace rigel::drawings {

// The font's ascent and descent, in ems: a line's box runs from 0.8 em above
// the baseline to 0.2 em below it.
inline constexpr double kAscentEm = 0.8;
inline constexpr double kDescentEm = 0.2;
// The height of a capital letter, in ems: sizes by ГОСТ 2.304 are capital heights.
inline constexpr double kCapHeightEm = 0.729;

double TextWidthMm(std::string_view utf8, double sizeMm, bool bold = false);

// One character's advance, in ems.
double AdvanceEm(char32_t c, bool bold = false);

// A box on paper, mm: left, top, right, bottom.
struct Box {
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

// A point on paper, mm from a view's top-left corner.
struct PaperPoint {
  double X = 0, Y = 0;
};

bool Overlap(const Box& a, const Box& b, double marginMm = 0);

// The box a text covers, upright or turned a quarter either way.
Box BoxOf(const drawing::Text& text);

} // namespace rigel::drawings
