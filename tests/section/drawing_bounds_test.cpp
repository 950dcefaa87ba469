#include <gtest/gtest.h>

#include "section/drawing_bounds.h"

namespace rigel::drawing {
namespace {

// A text turned up the page, as a height's dimension is: its box stands
// left of the anchor and above it, as tall as the text is long.
TEST(InkBox, TakesPensCirclesAndTurnedTexts) {
  Drawing d;
  d.WidthMm = 200;
  d.HeightMm = 200;
  d.Items.push_back(Line{50, 60, 70, 60, {0.5}});
  d.Items.push_back(Circle{100, 100, 5, {0}});
  d.Items.push_back(Text{40, 90, "1234", 2.5, Anchor::Middle, Ink::Black, 90});
  const auto box = InkBox(d);
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->Left, 40 - 0.8 * 2.5, 1e-9);
  EXPECT_NEAR(box->Right, 105, 1e-9);
  EXPECT_NEAR(box->Top, 59.75, 1e-9);
  EXPECT_NEAR(box->Bottom, 105, 1e-9);
  EXPECT_FALSE(InkBox(Drawing{}));
}

TEST(TrimmedToInk, MovesTheInkToTheMarginAndSizesThePaper) {
  Drawing d;
  d.WidthMm = 300;
  d.HeightMm = 300;
  d.Items.push_back(Rect{100, 50, 30, 90, {0}});
  const Drawing t = TrimmedToInk(d, 2);
  EXPECT_DOUBLE_EQ(t.WidthMm, 34);
  EXPECT_DOUBLE_EQ(t.HeightMm, 94);
  const Rect& r = std::get<Rect>(t.Items.front());
  EXPECT_DOUBLE_EQ(r.X, 2);
  EXPECT_DOUBLE_EQ(r.Y, 2);
  EXPECT_EQ(TrimmedToInk(Drawing{7, 8, {}}, 2).WidthMm, 7);
}

} // namespace
} // namespace rigel::drawing
