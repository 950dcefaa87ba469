// The search against a walk over every candidate, answer and alternatives,
// on a handful of inputs: the defaults, a fixed width, a height cap, an
// allowed over-reinforcement and free formwork (a second or two each); the
// long suite walks hundreds more.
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
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

DesignSpace Space(std::optional<int> width, std::optional<int> cap, bool over,
                  double formwork) {
  DesignSpace s;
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
  const int count = 12;
  const DesignSearch search = SearchCheapest(in, c.space, count);
  const testing_support::Walked walk = testing_support::ExhaustiveWalk(in, c.space, count);
  ASSERT_TRUE(walk.Best);
  EXPECT_EQ(testing_support::Difference(search.Best, walk.Best), "");
  EXPECT_EQ(testing_support::Difference(search.Alternatives, walk.Alternatives), "");
}

INSTANTIATE_TEST_SUITE_P(
    Spaces, WalkOverEveryCandidate,
    ::testing::Values(Case{"Defaults", 720, 130, Space({}, {}, false, 0.15)},
                      Case{"FixedWidth", 600, 90, Space(380, {}, false, 0.15)},
                      Case{"HeightCap", 720, 130, Space({}, 750, false, 0.15)},
                      Case{"OverReinforcedAllowed", 720, 130, Space({}, {}, true, 0.15)},
                      Case{"FreeFormwork", 540, 80, Space({}, {}, false, 0)}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace rigel::codecheck
