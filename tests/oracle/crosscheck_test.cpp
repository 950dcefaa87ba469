// rigel-cli against the independent oracle: every value bit for bit and every
// report line character for character, over samples chosen to reach every
// branch (bounds, longest searches, negative effective depth, bar fallback).
#include "crosscheck.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rigel::oracle_check {
namespace {

void ExpectAllMatch(const std::vector<Case>& cases, bool json) {
  Tally tally;
  CheckAll(cases, json, tally);
  for (const std::string& f : tally.FirstFailures)
    ADD_FAILURE() << f;
  EXPECT_EQ(tally.Failures, 0) << "of " << tally.Cases << " cases";
}

std::vector<Case> Random(std::uint64_t seed, int count, bool outOfRange) {
  Rng rng(seed);
  std::vector<Case> cases;
  for (int i = 0; i < count; ++i)
    cases.push_back(RandomCase(rng, outOfRange));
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

struct TableCase {
  const char* name;
  TableRange range;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class TableCrossCheck : public testing::TestWithParam<TableCase> {};

TEST_P(TableCrossCheck, EveryRowAgreesWithTheOracle) {
  long rows = 0;
  const std::string difference = CompareTable(GetParam().range, &rows);
  EXPECT_TRUE(difference.empty()) << difference;
  if (difference.empty()) {
    EXPECT_GT(rows, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, TableCrossCheck,
    testing::Values(
        TableCase{"coarse_grid_every_grade_both_rows", {120, 1200, 17, 1, 1000, 29}},
        TableCase{"every_load_at_the_longest_span", {1200, 1200, 1, 1, 1000, 1, "400", "1"}},
        TableCase{"every_length_at_the_smallest_load", {120, 1200, 1, 1, 1, 1, "150", "all"}},
        TableCase{"steps_that_overshoot_the_end", {120, 1200, 500, 1, 1000, 333, "all", "2"}},
        TableCase{"two_threads", {600, 700, 3, 100, 1000, 50, "all", "all", 2}}),
    [](const testing::TestParamInfo<TableCase>& i) { return std::string(i.param.name); });

} // namespace
} // namespace rigel::oracle_check
