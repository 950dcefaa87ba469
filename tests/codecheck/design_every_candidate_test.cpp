// The search against a walk over every candidate on inputs that reach each
// class, steel, exposure and option, prices from a vanishing one to the
// dearest, and an input no candidate passes: a second or two each, label
// long.
#include <gtest/gtest.h>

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
  ConcreteClass concrete;
  Steel bars, stirrups;
  section::Exposure where;
  double share;
  double factor;
  bool selfWeight;
  double price;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EveryCandidate : public ::testing::TestWithParam<Case> {};

TEST_P(EveryCandidate, SearchFindsWhatTheWalkFinds) {
  const Case& c = GetParam();
  DesignInputs in;
  in.LengthCm = c.lengthCm;
  in.Loads.LoadKnM = c.load;
  in.Concrete.Class = c.concrete;
  in.BarSteel = c.bars;
  in.StirrupSteel = c.stirrups;
  in.Where = c.where;
  in.Loads.LongTermShare = c.share;
  in.Loads.LoadFactor = c.factor;
  in.Loads.SelfWeight = c.selfWeight;
  EXPECT_EQ(testing_support::Difference(SearchCheapest(in, c.price).Best,
                                        testing_support::ExhaustiveCheapest(in, c.price)),
            "");
}

using enum ConcreteClass;
using enum Steel;
using section::Exposure;
constexpr double kDefault = kDefaultLoadFactor;

INSTANTIATE_TEST_SUITE_P(
    Inputs, EveryCandidate,
    ::testing::Values(
        Case{"Defaults", 720, 130, B30, A400, A400, Exposure::Indoor, 1, kDefault, true, 12},
        Case{"NonePasses", 1200, 1000, B30, A400, A400, Exposure::Indoor, 1, kDefault, true,
             12},
        Case{"ShortHeavy", 180, 800, B40, A500, A500, Exposure::Ground, 1, 1.3, true, 12},
        Case{"LongLight", 1200, 3.5, B10, A240, A240, Exposure::Outdoor, 0, kDefault, true, 12},
        Case{"FractionalLoad", 615, 77.25, B25, A400, A240, Exposure::Humid, 0.7, 1.15, false,
             12},
        Case{"CheapSteel", 480, 200, B15, A500, A400, Exposure::Indoor, 1, kDefault, true, 0.5},
        Case{"DearSteel", 960, 60, B35, A400, A500, Exposure::Outdoor, 0.4, kDefault, true,
             1000},
        // Every steel price below 1e-9 m3 a tonne ties the steel away: the order decides.
        Case{"VanishingPrice", 720, 130, B30, A400, A400, Exposure::Indoor, 1, kDefault, true,
             1e-12},
        Case{"B20Humid", 840, 300, B20, A400, A400, Exposure::Humid, 1, 1.2, true, 12},
        Case{"NoLongTerm", 360, 500, B30, A500, A240, Exposure::Ground, 0, kDefault, false, 3}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace rigel::codecheck
