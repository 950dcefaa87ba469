#include <gtest/gtest.h>

#include <string>

#include "section/drawing_json.h"
#include "section/svg.h"

namespace rigel::drawing {
namespace {

Drawing Sample() {
  Drawing d{175, 148, {}};
  d.Items.push_back(Line{1, 2.5, 3, 4, {0.35, Ink::Blue, true}, Layer::Dimension});
  d.Items.push_back(
      Rect{5, 6, 7, 8, {0.5, Ink::Black, false}, true, Ink::Grey, 1.5, Layer::Frame});
  d.Items.push_back(Circle{9, 10, 2, {0.25, Ink::Red, false}, true, Ink::Black, Layer::Rebar});
  d.Items.push_back(
      Text{11, 12, "M_max = 432,5 кН·м", 3, Anchor::End, Ink::Red, 90, true, Layer::Text});
  return d;
}

// What the painting side reads is what was drawn, item for item: the same
// SVG comes of both.
TEST(DrawingJson, ReadsBackWhatItWrote) {
  const Drawing d = Sample();
  const Drawing back = ParseDrawingJson(DrawingJson(d));
  EXPECT_EQ(back.WidthMm, d.WidthMm);
  EXPECT_EQ(back.HeightMm, d.HeightMm);
  ASSERT_EQ(back.Items.size(), d.Items.size());
  EXPECT_EQ(section::SvgOf(back), section::SvgOf(d));
}

TEST(DrawingJson, RefusesWhatNoPainterShouldTake) {
  const std::string good = DrawingJson(Sample());
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    const std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  for (const std::string& bad :
       {std::string("{"), std::string("[]"), with("\"width_mm\":175", "\"width_mm\":5000"),
        with("\"height_mm\":148", "\"height_mm\":0"),
        with("\"kind\":\"line\"", "\"kind\":\"arc\""),
        with("\"ink\":\"blue\"", "\"ink\":\"pink\""), with("\"x1\":1", "\"x1\":\"1\""),
        with("\"x1\":1", "\"x1\":1e300"), with("\"dashed\":true", "\"dashed\":1"),
        with("\"size\":3", "\"size\":0"), with("\"items\":[", "\"items\":{\"a\":[")})
    EXPECT_THROW(ParseDrawingJson(bad), DrawingJsonError) << bad.substr(0, 120);
}

} // namespace
} // namespace rigel::drawing
