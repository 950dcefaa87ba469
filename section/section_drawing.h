#pragma once

#include <string_view>
#include <vector>

#include "section/drawing.h"
#include "section/layout.h"

namespace rigel::section {

// The paper scale a section is drawn at: 1:Denominator.
int DrawingScale(const SectionLayout& layout);

// The cross-section to scale: the b x h outline with its sizes in whole
// millimetres (as the working drawing gives them, whatever the separator), the
// bars, the stirrup with its bends, the cover and the clear spacing
// dimensioned; a row that does not fit is drawn as it would have to stand,
// its overhang in red. The origin is the drawing's top-left corner.
drawing::Drawing DrawSection(const SectionLayout& layout, std::string_view separator);
// The same at a scale of 1:scale, for a page with less room than the usual.
drawing::Drawing DrawSection(const SectionLayout& layout, std::string_view separator,
                             int scale);

// The standard scales coarser than 1:scale, finest first.
std::vector<int> CoarserScales(int scale);

} // namespace rigel::section
