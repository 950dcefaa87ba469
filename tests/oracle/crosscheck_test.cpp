// rigel-cli against the independent oracle: every value bit for bit and every
// report line character for character, over samples chosen to reach every
// branch (bounds, longest searches, negative effective depth, bar fallback).
#include "crosscheck.h"

#include <gtest/gtest.h>

namespace rigel::oracle_check {
namespace {

void ExpectAllMatch(const std::vector<Case>& cases, bool json) {
  Tally tally;
  CheckAll(cases, json, tally);
  for (const std::string& f : tally.FirstFailures) ADD_FAILURE() << f;
  EXPECT_EQ(tally.Failures, 0) << "of " << tally.Cases << " cases";
}

std::vector<Case> Random(std::uint64_t seed, int count, bool outOfRange) {
  Rng rng(seed);
  std::vector<Case> cases;
  for (int i = 0; i < count; ++i) cases.push_back(RandomCase(rng, outOfRange));
  return cases;
}

TEST(CrossCheck, BoundsAndExtremesAgreeIncludingTheRangeError) {
  ExpectAllMatch(BoundaryGrid(), true);
}

TEST(CrossCheck, RandomInputsAcrossTheWholeRangeAgree) {
  ExpectAllMatch(Random(20261215, 6000, true), true);
}

// The largest length drives the longest searches and the bar fallback;
// the smallest load and strength start below the bar offset.
TEST(CrossCheck, EveryLoadAtTheLongestSpanAgrees) {
  std::vector<Case> cases;
  for (int load = 1; load <= 1000; ++load) {
    Case c;
    c.Length = 1200;
    c.Load = load;
    c.Grade = 5;
    cases.push_back(c);
  }
  ExpectAllMatch(cases, true);
}

TEST(CrossCheck, EveryLengthAtTheSmallestLoadAgrees) {
  std::vector<Case> cases;
  for (int length = 120; length <= 1200; ++length) {
    Case c;
    c.Length = length;
    c.Load = 1;
    c.Grade = 0;
    c.Rows = 1 + length % 2;
    cases.push_back(c);
  }
  ExpectAllMatch(cases, true);
}

TEST(CrossCheck, TextModePrintsTheSameLines) {
  ExpectAllMatch(Random(715401, 400, true), false);
}

} // namespace
} // namespace rigel::oracle_check
