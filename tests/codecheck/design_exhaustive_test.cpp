// The search against a walk over every candidate, answer and alternatives,
// on a handful of inputs: the defaults, a fixed width, a height cap, an
// allowed over-reinforcement and free formwork, a slab and compression bars
// (a second or two each); the long suite walks hundreds more.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "codecheck/design.h"
#include "tests/codecheck/exhaustive_walk.h"

namespace rigel::codecheck {
namespace {

struct Case {
  const char* name;
  int lengthCm;
  double load;
  DesignSpace space;
  std::optional<Flange> slab = {};
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

DesignSpace Space(std::optional<int> width, std::optional<int> cap, bool over, double formwork,
                  bool compressionBars = false) {
  DesignSpace s;
  s.CompressionBars = compressionBars;
  s.WidthMm = width;
  s.MaxHeightMm = cap;
  s.AllowOverReinforced = over;
  s.Price.Formwork = formwork;
  return s;
}

class WalkOverEveryCandidate : public ::testing::TestWithParam<Case> {};

TEST_P(WalkOverEveryCandidate, SearchFindsTheAnswerAndAlternativesTheWalkFinds) {
  const Case& c = GetParam();
  DesignInputs in;
  in.LengthCm = c.lengthCm;
  in.Loads.LoadKnM = c.load;
  in.Slab = c.slab;
  const int count = 12;
  const DesignSearch search = SearchCheapest(in, c.space, count);
  const testing_support::Walked walk = testing_support::ExhaustiveWalk(in, c.space, count);
  ASSERT_TRUE(walk.Best);
  EXPECT_EQ(testing_support::Difference(search.Best, walk.Best), "");
  EXPECT_EQ(testing_support::Difference(search.Alternatives, walk.Alternatives), "");
}

INSTANTIATE_TEST_SUITE_P(
    Spaces, WalkOverEveryCandidate,
    ::testing::Values(
        Case{"Defaults", 720, 130, Space({}, {}, false, 0.15)},
        Case{"FixedWidth", 600, 90, Space(380, {}, false, 0.15)},
        Case{"HeightCap", 720, 130, Space({}, 750, false, 0.15)},
        Case{"OverReinforcedAllowed", 720, 130, Space({}, {}, true, 0.15)},
        Case{"FreeFormwork", 540, 80, Space({}, {}, false, 0)},
        // A slab of 160 mm, crossbars 6 m apart: l/6 cuts the overhangs.
        Case{"Slab", 720, 130, Space({}, {}, false, 0.15), Flange{6000, 160, 6000}},
        // A slab of 500 mm as built keeps every wider web out.
        Case{"NarrowSlab", 600, 90, Space({}, {}, false, 0.15), Flange{500, 120, {}}},
        // No section under the cap carries it without bars at the top.
        Case{"CompressionBarsUnderCap", 720, 130, Space(300, 800, false, 0.15, true)},
        // A thin slab (6 h'f governs) with compression bars, over-reinforcement
        // allowed: the bound with no cap on the moment.
        Case{"ThinSlabCompressionBarsOver", 540, 110, Space(250, 700, true, 0.15, true),
             Flange{1200, 60, {}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace rigel::codecheck
