#pragma once

#include <string>
#include <vector>

#include "drawings/text_metrics.h"
#include "section/drawing.h"

// Position leaders (ГОСТ 2.316): a thin line from a point on the bar to a
// shelf, the position's number over the shelf.
namespace rigel::drawings {

inline constexpr double kShelfMm = 7;
inline constexpr double kLeaderTextMm = 5; // 3.5 mm capitals

// From the bar's point to the shelf's left end; the shelf runs right.
void Leader(std::vector<drawing::Item>& out, PaperPoint from, PaperPoint shelf,
            const std::string& text);

} // namespace rigel::drawings
