/*
 * Turns a Drawing into SVG text. Each item of the variant goes to the ElementOf overload for its
 * kind, and each overload builds its element from shared helpers for numbers, strokes and fills.
 * Colour maps each Ink to a fixed hex colour, and Escaped makes text content valid XML. Items are
 * written in the drawing's order after a white background, so later items are painted over earlier
 * ones.
 */
#include "section/svg.h"

#include <string_view>
#include <type_traits>

#include "drawings/utf8.h"
#include "engine/format.h"

namespace rigel::section {

namespace {

using namespace rigel::drawing;

std::string_view Colour(Ink ink) {
  switch (ink) {
  case Ink::Black:
    return "#000000";
  case Ink::Red:
    return "#d01010";
  case Ink::Blue:
    return "#1d4fb8";
  case Ink::Grey:
    return "#9a9a9a";
  }
  // Reached only by an Ink value outside the listed cases, which is then drawn black.
  return "#000000";
}

// Point-separated and locale-free, whatever the user's settings.
std::string Num(double v) { return ShortestText(v); }

// Well-formed XML 1.0 whatever the text holds: bytes that are not UTF-8
// become U+FFFD; control characters other than tab and newline, and the
// non-characters U+FFFE and U+FFFF (with the rest of them), are dropped.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : drawings::DecodeUtf8(text)) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\'':
      out += "&apos;";
      break;
    default:
      // Every character below 0x20 except tab and newline is dropped here, so a carriage return
      // (0x0D) in a label vanishes instead of making the XML invalid. The five XML special
      // characters are handled by the cases above.
      if ((c >= 0x20 || c == '\t' || c == '\n') && !drawings::IsNonCharacter(c))
        drawings::AppendUtf8(out, c);
    }
  }
  return out;
}

std::string StrokeOf(const Stroke& s) {
  std::string out = " stroke=\"" + std::string(Colour(s.Color)) + "\" stroke-width=\"" +
                    Num(s.WidthMm) + "\"";
  // The dashes are six pen widths long with gaps of four widths, so the pattern scales with the
  // line's weight.
  if (s.Dashed)
    out += " stroke-dasharray=\"" + Num(s.WidthMm * 6) + " " + Num(s.WidthMm * 4) + "\"";
  return out;
}

std::string FillOf(bool filled, Ink ink) {
  return filled ? " fill=\"" + std::string(Colour(ink)) + "\"" : " fill=\"none\"";
}

std::string ElementOf(const Line& l) {
  return "<line x1=\"" + Num(l.X1) + "\" y1=\"" + Num(l.Y1) + "\" x2=\"" + Num(l.X2) +
         "\" y2=\"" + Num(l.Y2) + "\"" + StrokeOf(l.Pen) + "/>";
}

std::string ElementOf(const Rect& r) {
  std::string out = "<rect x=\"" + Num(r.X) + "\" y=\"" + Num(r.Y) + "\" width=\"" + Num(r.W) +
                    "\" height=\"" + Num(r.H) + "\"";
  // Corners are rounded only for a positive radius. With rx alone, SVG uses the same value for ry.
  if (r.CornerMm > 0)
    out += " rx=\"" + Num(r.CornerMm) + "\"";
  return out + StrokeOf(r.Pen) + FillOf(r.Filled, r.Fill) + "/>";
}

std::string ElementOf(const Circle& c) {
  return "<circle cx=\"" + Num(c.Cx) + "\" cy=\"" + Num(c.Cy) + "\" r=\"" + Num(c.R) + "\"" +
         StrokeOf(c.Pen) + FillOf(c.Filled, c.Fill) + "/>";
}

std::string ElementOf(const Text& t) {
  const std::string_view anchor = t.Align == Anchor::Start    ? "start"
                                  : t.Align == Anchor::Middle ? "middle"
                                                              : "end";
  std::string out = "<text x=\"" + Num(t.X) + "\" y=\"" + Num(t.Y) + "\" font-size=\"" +
                    Num(t.SizeMm) + "\" text-anchor=\"" + std::string(anchor) + "\" fill=\"" +
                    std::string(Colour(t.Color)) + "\"";
  if (t.Bold)
    out += " font-weight=\"bold\"";
  // Counter-clockwise on paper is a negative angle in SVG, whose y runs down.
  if (t.RotationDeg != 0)
    out +=
        " transform=\"rotate(" + Num(-t.RotationDeg) + " " + Num(t.X) + " " + Num(t.Y) + ")\"";
  // Only the text content needs Escaped; every attribute value here is a number or a fixed word.
  return out + ">" + Escaped(t.Utf8) + "</text>";
}

} // namespace

std::string SvgOf(const Drawing& dwg) {
  // The white rectangle comes first so it lies under every item. The millimetre size and the
  // viewBox are built from the same two numbers.
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                    Num(dwg.WidthMm) + "mm\" height=\"" + Num(dwg.HeightMm) +
                    "mm\" viewBox=\"0 0 " + Num(dwg.WidthMm) + " " + Num(dwg.HeightMm) +
                    "\" font-family=\"FreeSans, Liberation Sans, DejaVu Sans, sans-serif\">\n"
                    "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  for (const Item& item : dwg.Items) {
    // std::visit calls the ElementOf overload that matches the item's alternative, so each kind of
    // item needs its own overload above.
    out += std::visit([](const auto& element) { return ElementOf(element); }, item);
    out += '\n';
  }
  return out + "</svg>\n";
}

} // namespace rigel::section
