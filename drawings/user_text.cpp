#include "drawings/user_text.h"

#include <vector>

#include "drawings/text_metrics.h"
#include "drawings/utf8.h"

namespace rigel::drawings {

namespace {

bool Control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

constexpr char32_t kEllipsis = 0x2026;

} // namespace

std::string CleanUserText(std::string_view utf8) {
  std::vector<char32_t> kept;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c == '\t' || c == '\n' || c == '\r')
      kept.push_back(' ');
    else if (!Control(c) && !TurnsDirection(c) && !IsNonCharacter(c))
      kept.push_back(c);
  }
  return EncodeUtf8(kept);
}

FittedText FitText(std::string_view utf8, double widthMm, double sizeMm, double minSizeMm,
                   bool bold) {
  FittedText fit{std::string(utf8), sizeMm, false};
  const double width = TextWidthMm(utf8, sizeMm, bold);
  if (width <= widthMm)
    return fit;
  // Widths grow in proportion to the size.
  const double size = sizeMm * widthMm / width;
  if (size >= minSizeMm) {
    fit.SizeMm = size;
    return fit;
  }
  fit.SizeMm = minSizeMm;
  fit.Cut = true;
  // The longest start of the text that leaves room for the ellipsis, with
  // no space left dangling before it.
  const std::vector<char32_t> text = DecodeUtf8(utf8);
  const double room = widthMm / minSizeMm - AdvanceEm(kEllipsis, bold);
  double used = 0;
  std::size_t keep = 0;
  while (keep < text.size() && used + AdvanceEm(text[keep], bold) <= room)
    used += AdvanceEm(text[keep++], bold);
  while (keep > 0 && text[keep - 1] == ' ')
    --keep;
  std::vector<char32_t> shown(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(keep));
  if (room >= 0)
    shown.push_back(kEllipsis);
  fit.Utf8 = EncodeUtf8(shown);
  return fit;
}

} // namespace rigel::drawings
