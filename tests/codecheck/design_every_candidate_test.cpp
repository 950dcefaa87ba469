// The search against a walk over every candidate, answer and alternatives,
// on hundreds of inputs: each class, steel, exposure and load option, steel
// prices from a vanishing one to the dearest, under the default space, a
// fixed width, a height cap, an allowed over-reinforcement, free and dear
// formwork, and inputs no candidate passes; and each input cast with a slab
// (every limit of its width governing somewhere) or with compression bars
// tried. A second or so each, label long.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "codecheck/design.h"
#include "tests/codecheck/exhaustive_walk.h"

namespace rigel::codecheck {
namespace {

// One load case and its materials, with the steel price that each pairing with a space carries
// into DesignSpace::Price.Steel; share and factor become the long-term share and the load factor,
// and selfWeight says whether the beam's own weight is added.
struct Inputs {
  const char* name;
  int lengthCm;
  double load;
  ConcreteClass concrete;
  Steel bars, stirrups;
  section::Exposure where;
  double share;
  double factor;
  bool selfWeight;
  double price;
};

// Constraints on the search without a slab: an absent width leaves the width to the search, an
// absent cap leaves the height unbounded by the user, and formwork is the price of a square metre
// of formwork.
struct Space {
  const char* name;
  std::optional<int> width;
  std::optional<int> cap;
  int minWidth;
  bool over;
  double formwork;
};

// A slab and compression bars, on a space of their own.
struct SlabSpace {
  // These rows leave the least width and the formwork price at DesignSpace's defaults, as Cases
  // sets neither.
  const char* name;
  std::optional<Flange> slab;
  std::optional<int> width;
  std::optional<int> cap;
  bool over;
  bool compressionBars;
};

// One test: a unique label made of the input and space names, the inputs and the space handed both
// to the search and to the walk.
struct Case {
  std::string name;
  DesignInputs in;
  DesignSpace space;
};

// Prints only the label so gtest's failure output stays short instead of dumping every field.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

using enum ConcreteClass;
using enum Steel;
using section::Exposure;
// A short alias so the rows of kInputs keep to one line.
constexpr double kDefault = kDefaultLoadFactor;

// Fifteen rows, each paired with every slab space and every plain space: 15 × (9 + 15) = 360
// cases.
const Inputs kInputs[] = {
    {"Defaults", 720, 130, B30, A400, A400, Exposure::Indoor, 1, kDefault, true, 12},
    {"NonePasses", 1200, 1000, B30, A400, A400, Exposure::Indoor, 1, kDefault, true, 12},
    {"ShortHeavy", 180, 800, B40, A500, A500, Exposure::Ground, 1, 1.3, true, 12},
    {"LongLight", 1200, 3.5, B10, A240, A240, Exposure::Outdoor, 0, kDefault, true, 12},
    {"FractionalLoad", 615, 77.25, B25, A400, A240, Exposure::Humid, 0.7, 1.15, false, 12},
    {"CheapSteel", 480, 200, B15, A500, A400, Exposure::Indoor, 1, kDefault, true, 0.5},
    {"DearSteel", 960, 60, B35, A400, A500, Exposure::Outdoor, 0.4, kDefault, true, 1000},
    // Every steel price below 1e-9 m3 a tonne ties the steel away: the order decides.
    {"VanishingPrice", 720, 130, B30, A400, A400, Exposure::Indoor, 1, kDefault, true, 1e-12},
    {"B20Humid", 840, 300, B20, A400, A400, Exposure::Humid, 1, 1.2, true, 12},
    {"NoLongTerm", 360, 500, B30, A500, A240, Exposure::Ground, 0, kDefault, false, 3},
    {"B15Short", 450, 43, B15, A400, A400, Exposure::Indoor, 1, kDefault, true, 12},
    {"A500Mid", 540, 80, B30, A500, A400, Exposure::Indoor, 1, kDefault, true, 12},
    {"LongHeavy", 900, 200, B30, A400, A400, Exposure::Indoor, 1, kDefault, true, 12},
    {"ShortLight", 360, 60, B30, A400, A400, Exposure::Indoor, 1, kDefault, true, 12},
    {"SteelAt30", 720, 130, B30, A400, A400, Exposure::Indoor, 1, kDefault, true, 30},
};

// Each row sets width and cap independently, so a fixed width and a cap together (Width250Over)
// also meet.
const Space kSpaces[] = {
    {"Space", std::nullopt, std::nullopt, 200, false, 0.15},
    {"Width300", 300, std::nullopt, 200, false, 0.15},
    {"Width455", 455, std::nullopt, 200, false, 0.15},
    {"Cap650", std::nullopt, 650, 200, false, 0.15},
    {"Cap1111", std::nullopt, 1111, 200, false, 0.15},
    {"Over", std::nullopt, std::nullopt, 200, true, 0.15},
    {"FreeFormwork", std::nullopt, std::nullopt, 200, false, 0},
    {"DearFormwork", std::nullopt, std::nullopt, 150, false, 2.5},
    {"Narrow150", std::nullopt, std::nullopt, 150, false, 0.15},
    {"Wide400Capped", std::nullopt, 1500, 400, true, 0.3},
    {"Width250Over", 250, 900, 200, true, 0},
    {"Width800", 800, std::nullopt, 200, false, 0.15},
    {"Cap2500", std::nullopt, 2500, 200, false, 0.15},
    {"Width1000", 1000, std::nullopt, 200, true, 0.15},
    {"Cap300", std::nullopt, 300, 150, false, 0.15},
};

// A row with no slab and compression bars on tries top bars in a rectangular section.
const SlabSpace kSlabSpaces[] = {
    {"Slab6m", Flange{6000, 160, 6000}, std::nullopt, std::nullopt, false, false},
    {"Slab1200Cap1111", Flange{1200, 100, {}}, std::nullopt, 1111, false, false},
    {"ThinSlab", Flange{2400, 50, {}}, std::nullopt, std::nullopt, true, false},
    {"SpacingOnly", Flange{1500, 120, 1500}, std::nullopt, std::nullopt, false, false},
    {"NarrowSlab", Flange{420, 200, {}}, std::nullopt, std::nullopt, false, false},
    {"TopBars300Cap800", std::nullopt, 300, 800, false, true},
    {"SlabTopBarsCap700", Flange{6000, 160, 6000}, std::nullopt, 700, false, true},
    {"TopBarsOver250", std::nullopt, 250, 900, true, true},
    {"ThinSlabTopBarsOver", Flange{1000, 40, {}}, 350, 1000, true, true},
};

// Copies only the loads, materials and exposure; the slab is set by the caller from the space row.
DesignInputs InputsOf(const Inputs& i) {
  DesignInputs in;
  in.LengthCm = i.lengthCm;
  in.Loads.LoadKnM = i.load;
  in.Concrete.Class = i.concrete;
  in.BarSteel = i.bars;
  in.StirrupSteel = i.stirrups;
  in.Where = i.where;
  in.Loads.LongTermShare = i.share;
  in.Loads.LoadFactor = i.factor;
  in.Loads.SelfWeight = i.selfWeight;
  return in;
}

// Slab spaces come first for each input, then plain spaces, so the labels of one input stay
// together in the listing.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Inputs& i : kInputs) {
    for (const SlabSpace& sp : kSlabSpaces) {
      Case c;
      c.name = std::string(i.name) + "_" + sp.name;
      c.in = InputsOf(i);
      c.in.Slab = sp.slab;
      c.space.WidthMm = sp.width;
      c.space.MaxHeightMm = sp.cap;
      c.space.AllowOverReinforced = sp.over;
      c.space.CompressionBars = sp.compressionBars;
      c.space.Price.Steel = i.price;
      cases.push_back(c);
    }
    // The plain spaces set the same input fields as InputsOf but leave Slab empty and
    // CompressionBars at its default.
    for (const Space& sp : kSpaces) {
      Case c;
      c.name = std::string(i.name) + "_" + sp.name;
      c.in.LengthCm = i.lengthCm;
      c.in.Loads.LoadKnM = i.load;
      c.in.Concrete.Class = i.concrete;
      c.in.BarSteel = i.bars;
      c.in.StirrupSteel = i.stirrups;
      c.in.Where = i.where;
      c.in.Loads.LongTermShare = i.share;
      c.in.Loads.LoadFactor = i.factor;
      c.in.Loads.SelfWeight = i.selfWeight;
      c.space.WidthMm = sp.width;
      c.space.MaxHeightMm = sp.cap;
      c.space.MinWidthMm = sp.minWidth;
      c.space.AllowOverReinforced = sp.over;
      // Prices is steel first, formwork second, as CostOf in design_test shows: cost = concrete +
      // formwork price × m² + steel price × kg / 1000.
      c.space.Price = {i.price, sp.formwork};
      cases.push_back(c);
    }
  }
  return cases;
}

class EveryCandidate : public ::testing::TestWithParam<Case> {};

// Unlike the short suite, no check that the walk found a passing section, so inputs such as
// NonePasses also compare the search's failing answer with the walk's.
TEST_P(EveryCandidate, SearchFindsWhatTheWalkFinds) {
  const Case& c = GetParam();
  // The same number of alternatives asked of both, so their lists can be compared item for item.
  const int count = 20;
  const DesignSearch search = SearchCheapest(c.in, c.space, count);
  const testing_support::Walked walk = testing_support::ExhaustiveWalk(c.in, c.space, count);
  // An empty difference means the two agree; any text names what differs and is printed by
  // EXPECT_EQ.
  EXPECT_EQ(testing_support::Difference(search.Best, walk.Best), "");
  EXPECT_EQ(testing_support::Difference(search.Alternatives, walk.Alternatives), "");
}

// The labels come straight from Case::name, built only of letters, digits and underscores, and
// must be unique across all 360 cases for gtest to register them.
INSTANTIATE_TEST_SUITE_P(Inputs, EveryCandidate, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return info.param.name;
                         });

} // namespace
} // namespace rigel::codecheck
