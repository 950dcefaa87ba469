#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "drawings/dimensions.h"
#include "drawings/text_metrics.h"

namespace rigel::drawings {
namespace {

using namespace rigel::drawing;

struct Neighbours {
  const char* Name;
  std::vector<double> Marks;
  std::vector<std::string> Labels;
  bool Staggered; // the second number on the other side of the line
};

class ChainNumbers : public testing::TestWithParam<Neighbours> {};

// Two numbers on one side stand at least a digit apart, or they read as one
// ("48 64"); numbers with room enough stay on the first side.
TEST_P(ChainNumbers, NeighboursReadApart) {
  const Neighbours& c = GetParam();
  std::vector<Item> items;
  constexpr double kAt = 50;
  HorizontalChain(items, {c.Marks, {}, kAt, c.Labels}, nullptr);
  std::vector<Text> texts;
  for (const Item& item : items)
    if (const Text* t = std::get_if<Text>(&item))
      texts.push_back(*t);
  ASSERT_EQ(texts.size(), 2u);
  const bool above0 = texts[0].Y < kAt, above1 = texts[1].Y < kAt;
  EXPECT_TRUE(above0);
  EXPECT_EQ(above1, !c.Staggered);
  if (above0 == above1) {
    const Box a = BoxOf(texts[0]), b = BoxOf(texts[1]);
    EXPECT_GE(b.X0 - a.X1, TextWidthMm("0", kDimTextMm));
  }
}

INSTANTIATE_TEST_SUITE_P(Chains, ChainNumbers,
                         testing::Values(
                             // A section's bottom cover and rows at 1:10: 48 and 64 mm.
                             Neighbours{"cover_and_rows", {0, 4.8, 11.2}, {"48", "64"}, true},
                             Neighbours{"wide_apart", {0, 30, 60}, {"300", "300"}, false},
                             // 1.7 mm of room between them before, read as one.
                             Neighbours{"just_apart", {0, 8, 16}, {"80", "80"}, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace rigel::drawings
