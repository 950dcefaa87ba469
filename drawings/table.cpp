#include "drawings/table.h"

#include "drawings/text_metrics.h"
#include "drawings/user_text.h"

namespace rigel::drawings {

using namespace rigel::drawing;

namespace {

void Place(std::vector<Item>& out, double x, double w, double baseline, const std::string& text,
           Anchor align, double size, double minSize) {
  const FittedText fit = FitText(text, w - 2 * kCellPadMm, size, minSize);
  const double at = align == Anchor::Start    ? x + kCellPadMm
                    : align == Anchor::Middle ? x + w / 2
                                              : x + w - kCellPadMm;
  out.push_back(Text{at, baseline, fit.Utf8, fit.SizeMm, align});
}

} // namespace

void CellText(std::vector<Item>& out, double x, double y, double w, double h,
              const std::string& text, Anchor align, double size, double minSize) {
  if (text.empty())
    return;
  const double fitted = FitText(text, w - 2 * kCellPadMm, size, minSize).SizeMm;
  Place(out, x, w, y + h / 2 + kCapHeightEm * fitted / 2, text, align, size, minSize);
}

void CellLines(std::vector<Item>& out, double x, double y, double w, double h,
               const std::string& first, const std::string& second, double size) {
  const double lineMm = size * (kAscentEm + kDescentEm);
  const double top = y + h / 2 - lineMm;
  Place(out, x, w, top + kAscentEm * size, first, Anchor::Middle, size, kMinCellTextMm * 0.8);
  Place(out, x, w, top + lineMm + kAscentEm * size, second, Anchor::Middle, size,
        kMinCellTextMm * 0.8);
}

void Rule(std::vector<Item>& out, double x1, double y1, double x2, double y2, double width) {
  out.push_back(Line{x1, y1, x2, y2, {width}, Layer::Frame});
}

} // namespace rigel::drawings
