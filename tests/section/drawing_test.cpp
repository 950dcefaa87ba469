/*
 * Checks the drawing of a beam section, from calculation to SVG. Each test runs a design through
 * RunCalculation, lays it out with LayoutSection and draws it with DrawSection. It then picks the
 * drawing's items apart by their variant type. The scale tests redraw at the chosen scale and at
 * each coarser one, and compare paper sizes with the result's metres. The SVG tests serialise a
 * drawing with SvgOf and read it back through expat, collecting element names, the root's
 * attributes and each text element's content.
 */
#include <gtest/gtest.h>

#include <expat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report/run.h"
#include "section/layout.h"
#include "section/section_drawing.h"
#include "section/svg.h"

namespace rigel::section {
namespace {

using namespace rigel::drawing;

// Builds a full run from a span in cm, a load in kN and a grade list index (the tests pass -1 for
// none). SetRows must write the row choice into the state before RunCalculation reads it.
RunResult Design(int length, int load, int grade, bool twoRows) {
  TRigelState state;
  SetRows(state, twoRows);
  TRigelInput input;
  input.LengthCm = length;
  input.LoadKn = load;
  input.GradeIndex = grade;
  return RunCalculation(input, state);
}

// Copies every item of alternative T in drawing order, so front() is the first such item drawn.
template <class T> std::vector<T> All(const Drawing& d) {
  std::vector<T> out;
  for (const Item& item : d.Items)
    if (const T* t = std::get_if<T>(&item))
      out.push_back(*t);
  return out;
}

// Returns true at the first red item. Text carries its colour directly and every other alternative
// carries it through its Pen, hence the compile-time branch inside the visitor.
bool AnyRed(const Drawing& d) {
  for (const Item& item : d.Items) {
    bool red = false;
    std::visit(
        [&](const auto& e) {
          using E = std::decay_t<decltype(e)>;
          if constexpr (std::is_same_v<E, Text>)
            red = e.Color == Ink::Red;
          else
            red = e.Pen.Color == Ink::Red;
        },
        item);
    if (red)
      return true;
  }
  return false;
}

// At its own scale and at each coarser one a page may fall back to: the
// caption names the scale everything is drawn at.
TEST(SectionDrawing, OutlineAndBarsAreToScale) {
  const RunResult r = Design(720, 130, -1, false); // b 357.7, h 715.4, six 32 mm bars
  const SectionLayout l = LayoutSection(r, false, Exposure::Indoor);
  // For this section the drawing scale is 1:10, and its fallbacks in order are 1:20, 1:25, 1:50
  // and 1:100.
  EXPECT_EQ(DrawingScale(l), 10);
  EXPECT_EQ(CoarserScales(10), (std::vector<int>{20, 25, 50, 100}));
  std::vector<int> scales{DrawingScale(l)};
  for (int s : CoarserScales(scales.front()))
    scales.push_back(s);
  for (int scale : scales) {
    SCOPED_TRACE(scale);
    const Drawing d = DrawSection(l, ",", scale);
    const std::vector<Text> texts = All<Text>(d);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().Utf8, "Сечение ригеля, М 1:" + std::to_string(scale));
    const std::vector<Rect> rects = All<Rect>(d);
    ASSERT_FALSE(rects.empty());
    const Rect& outline = rects.front(); // drawn first, under everything
    // Metres times 1000 give millimetres, which are divided by the scale: a width of 357.7 mm is
    // 35.77 mm on paper at 1:10 and 3.577 mm at 1:100.
    EXPECT_NEAR(outline.W, r.Width * 1000 / scale, 1e-9);
    EXPECT_NEAR(outline.H, r.Height * 1000 / scale, 1e-9);
    const std::vector<Circle> bars = All<Circle>(d);
    ASSERT_EQ(bars.size(), 6u);
    // A 32 mm bar has a 16 mm radius: 1.6 on paper at 1:10 and 0.16 at 1:100.
    for (const Circle& c : bars)
      EXPECT_NEAR(c.R, 16.0 / scale, 1e-12);
    // Everything stays on the sheet.
    for (const Circle& c : bars) {
      // For bars only the horizontal extent is checked against the sheet; texts are checked on
      // both axes below.
      EXPECT_GT(c.Cx - c.R, 0);
      EXPECT_LT(c.Cx + c.R, d.WidthMm);
    }
    for (const Text& t : texts) {
      EXPECT_GT(t.X, 0) << t.Utf8;
      EXPECT_LT(t.X, d.WidthMm) << t.Utf8;
      EXPECT_GT(t.Y, 0) << t.Utf8;
      EXPECT_LT(t.Y, d.HeightMm) << t.Utf8;
    }
  }
}

TEST(SectionDrawing, OverhangIsRedOnlyWhenBarsDoNotFit) {
  // 720 cm, 130 kN/m: 416 mm of bars in 357.7 mm; in two rows they fit.
  const RunResult r = Design(720, 130, -1, false);
  // In one row the six bars overrun the width, so at least one item is red.
  EXPECT_TRUE(AnyRed(DrawSection(LayoutSection(r, false, Exposure::Indoor), ",")));
  const RunResult two = Design(720, 130, -1, true);
  // The same design in two rows fits, so no item may be red.
  EXPECT_FALSE(AnyRed(DrawSection(LayoutSection(two, true, Exposure::Indoor), ",")));
}

TEST(SectionDrawing, LargestSectionStaysOnAPage) {
  const RunResult r = Design(1200, 1000, 5, false); // h 3.07 m, 22 bars of 32 mm
  const SectionLayout l = LayoutSection(r, false, Exposure::Ground);
  const Drawing d = DrawSection(l, ",");
  // The sheet must stay within A4 portrait, 210 by 297 mm.
  EXPECT_LE(d.HeightMm, 297);
  EXPECT_LE(d.WidthMm, 210);
  EXPECT_EQ(All<Circle>(d).size(), 22u);
}

// The SVG read back through expat: element names and the texts' content.
struct Parsed {
  std::vector<std::string> elements;
  std::vector<std::string> texts;
  std::string root;
  // True between the start and end tags of a text element, so character data goes only into the
  // latest text.
  bool inText = false;
};

// Returns false when expat rejects the SVG. The parser is freed on both paths, and the whole
// string is parsed as a single final chunk.
bool Parse(const std::string& svg, Parsed& p) {
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &p);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attrs) {
        auto& p = *static_cast<Parsed*>(data);
        p.elements.emplace_back(name);
        // Only the root element's attributes are recorded, as "name=value " pairs. A value ending
        // in mm therefore shows up as "mm " in root.
        if (p.elements.size() == 1)
          for (int i = 0; attrs[i]; i += 2)
            p.root += std::string(attrs[i]) + "=" + attrs[i + 1] + " ";
        if (std::string(name) == "text") {
          p.texts.emplace_back();
          p.inText = true;
        }
      },
      [](void* data, const XML_Char* name) {
        if (std::string(name) == "text")
          static_cast<Parsed*>(data)->inText = false;
      });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int len) {
    auto& p = *static_cast<Parsed*>(data);
    // Expat may deliver one text's content over several calls, so the pieces are appended to the
    // same string.
    if (p.inText)
      p.texts.back().append(s, static_cast<std::size_t>(len));
  });
  const bool ok =
      XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return ok;
}

TEST(Svg, ParsesAndCarriesTheDimensionTexts) {
  const RunResult r = Design(720, 130, -1, true);
  const SectionLayout l = LayoutSection(r, true, Exposure::Indoor);
  Parsed p;
  ASSERT_TRUE(Parse(SvgOf(DrawSection(l, ",")), p));
  EXPECT_EQ(p.elements.front(), "svg");
  EXPECT_NE(p.root.find("mm "), std::string::npos) << p.root; // sized in millimetres
  const auto has = [&](const std::string& t) {
    return std::find(p.texts.begin(), p.texts.end(), t) != p.texts.end();
  };
  // The dimension texts are rounded to whole millimetres: 357.7 becomes 358 and 715.4 becomes 715.
  EXPECT_TRUE(has("358")) << "b, whole millimetres as the working drawing has it";
  EXPECT_TRUE(has("715")) << "h";
  EXPECT_TRUE(has("32")) << "cover and spacing of 32 mm bars";
  EXPECT_TRUE(has("Сечение ригеля, М 1:10"));
  // One circle per bar: two rows of three.
  EXPECT_EQ(std::count(p.elements.begin(), p.elements.end(), "circle"), 6);
}

TEST(Svg, EscapesMarkupAndDropsControlCharacters) {
  Drawing d;
  d.WidthMm = 10;
  d.HeightMm = 10;
  // The control character would make the document invalid XML, so SvgOf must drop it. The markup
  // characters must be escaped so that expat gives them back unchanged.
  d.Items.push_back(Text{1, 5, "a<b & \"c\" 'd'>\x01"});
  Parsed p;
  ASSERT_TRUE(Parse(SvgOf(d), p));
  ASSERT_EQ(p.texts.size(), 1u);
  EXPECT_EQ(p.texts.front(), "a<b & \"c\" 'd'>");
}

} // namespace
} // namespace rigel::section
