// The search against a walk over every candidate, on one input whose
// options all differ from the defaults (a second or two); the long suite
// walks more.
#include <gtest/gtest.h>

#include "codecheck/design.h"
#include "tests/codecheck/exhaustive_walk.h"

namespace rigel::codecheck {
namespace {

TEST(DesignSearch, FindsWhatAWalkOverEveryCandidateFinds) {
  DesignInputs in;
  in.LengthCm = 540;
  in.Loads.LoadKnM = 47.5;
  in.Concrete.Class = ConcreteClass::B20;
  in.BarSteel = Steel::A500;
  in.StirrupSteel = Steel::A240;
  in.Where = section::Exposure::Humid;
  in.Loads.LongTermShare = 0.5;
  in.Loads.LoadFactor = 1.2;
  in.Loads.SelfWeight = false;
  const DesignSearch search = SearchCheapest(in, kDefaultSteelPrice);
  ASSERT_TRUE(search.Best);
  EXPECT_EQ(testing_support::Difference(
                search.Best, testing_support::ExhaustiveCheapest(in, kDefaultSteelPrice)),
            "");
}

} // namespace
} // namespace rigel::codecheck
