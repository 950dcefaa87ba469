#pragma once

#include <string_view>

#include "diagrams/beam_diagrams.h"
#include "section/drawing.h"

namespace rigel::diagrams {

// The paper width of the diagrams, mm: the text column of an A4 sheet.
inline constexpr double kDiagramWidthMm = 175;

// The beam's scheme with its load and reactions, then the diagram of M
// (design load solid, service load dashed, M_ult a line across) and of Q
// (with Qb + Qsw of each stirrup zone as steps), the extremes written on
// them, in paper millimetres. The span is drawn at one paper length
// whatever it is: the diagrams show shapes and figures, not a scale.
drawing::Drawing DrawDiagrams(const BeamDiagrams& d, std::string_view separator);

} // namespace rigel::diagrams
