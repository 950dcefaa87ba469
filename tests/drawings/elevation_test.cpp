#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "drawings/elevation.h"
#include "tests/codecheck/section_of.h"

namespace rigel::drawings {
namespace {

using namespace rigel::drawing;

struct BearingCase {
  const char* Name;
  int BearingMm;
  bool Supports;   // drawn with their length rather than as hinges
  int ExtensionMm; // the bars past each support's inner face, 0: not dimensioned
};

class Bearing : public testing::TestWithParam<BearingCase> {};

// 300 x 600, l = 6000 at 1:25: each support is a block bearing/25 long under
// the beam's end, and the bars' run past its inner face (bearing - 20, the
// bar ending 20 mm from the end) is a dimension from the bar's end to the face.
TEST_P(Bearing, SupportsAndTheBarsPastThem) {
  Reinforcement r = ReinforcementOf(
      codecheck::test_support::SectionOf({300, 600}, {4, 20}, {2, 8, 150}), ",");
  r.Options.BearingMm = GetParam().BearingMm;
  constexpr int kScale = 25;
  std::vector<LinearDimension> dims;
  const Drawing d = DrawElevation(r, kScale, &dims);
  const PaperPoint foot = ElevationPoint(r, kScale, 0, 0);
  const PaperPoint end = ElevationPoint(r, kScale, r.LengthMm, 0);

  std::vector<Rect> blocks;
  for (const Item& item : d.Items)
    if (const Rect* b = std::get_if<Rect>(&item); b && b->Y == foot.Y)
      blocks.push_back(*b);
  if (GetParam().Supports) {
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_DOUBLE_EQ(blocks[0].X, foot.X);
    EXPECT_DOUBLE_EQ(blocks[1].X + blocks[1].W, end.X);
    for (const Rect& b : blocks)
      EXPECT_NEAR(b.W, GetParam().BearingMm / double(kScale), 1e-9);
  } else {
    EXPECT_TRUE(blocks.empty());
  }

  std::vector<LinearDimension> past;
  for (const LinearDimension& dim : dims)
    if (!dim.Vertical && dim.At < foot.Y - r.HeightMm / double(kScale))
      past.push_back(dim);
  if (GetParam().ExtensionMm == 0) {
    EXPECT_TRUE(past.empty());
    return;
  }
  ASSERT_EQ(past.size(), 2u);
  const double bar = ElevationPoint(r, kScale, kEndCoverMm, 0).X;
  const double face = ElevationPoint(r, kScale, r.Options.BearingMm, 0).X;
  EXPECT_DOUBLE_EQ(past[0].A, bar);
  EXPECT_DOUBLE_EQ(past[0].B, face);
  EXPECT_DOUBLE_EQ(past[1].A, ElevationPoint(r, kScale, r.LengthMm - r.Options.BearingMm, 0).X);
  EXPECT_DOUBLE_EQ(past[1].B, ElevationPoint(r, kScale, r.LengthMm - kEndCoverMm, 0).X);
  for (const LinearDimension& dim : past) {
    EXPECT_EQ(dim.Label, std::to_string(GetParam().ExtensionMm));
    EXPECT_NEAR((dim.B - dim.A) * kScale, GetParam().ExtensionMm, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, Bearing,
                         testing::Values(BearingCase{"none_hinges", 0, false, 0},
                                         BearingCase{"at_the_bars_end", 20, true, 0},
                                         BearingCase{"short", 120, true, 100},
                                         BearingCase{"a_quarter", 1500, true, 1480}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Bearing, UpToAQuarterOfTheBeam) {
  EXPECT_TRUE(BearingFits(0, 6000));
  EXPECT_TRUE(BearingFits(1500, 6000));
  EXPECT_FALSE(BearingFits(1501, 6000));
  EXPECT_FALSE(BearingFits(-1, 6000));
  EXPECT_TRUE(BearingFits(1126, 4505)); // a quarter of 4505 is 1126.25
  EXPECT_FALSE(BearingFits(1127, 4505));
}

} // namespace
} // namespace rigel::drawings
