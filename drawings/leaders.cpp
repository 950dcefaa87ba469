#include "drawings/leaders.h"

#include "drawings/dimensions.h"

namespace rigel::drawings {

using namespace rigel::drawing;

void Leader(std::vector<Item>& out, PaperPoint from, PaperPoint shelf,
            const std::string& text) {
  const double length = std::max(kShelfMm, TextWidthMm(text, kLeaderTextMm) + 1);
  out.push_back(Line{from.X, from.Y, shelf.X, shelf.Y, {kThinMm}, Layer::Dimension});
  out.push_back(Line{shelf.X, shelf.Y, shelf.X + length, shelf.Y, {kThinMm}, Layer::Dimension});
  out.push_back(Text{shelf.X + length / 2, shelf.Y - 0.8 - kDescentEm * kLeaderTextMm, text,
                     kLeaderTextMm, Anchor::Middle});
}

} // namespace rigel::drawings
