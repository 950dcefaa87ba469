/*
 * Checks the bisecting section search against the step-by-step SizeSection search, bit for bit,
 * through SameBits. It runs over input lattices for each grade and rows choice, over known designs
 * with expected rejected-trial counts, and over inputs outside the accepted ranges. It also checks
 * that HeightAddAfter reproduces the step-by-step sums.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/grades.h"
#include "engine/search.h"
#include "engine/trial.h"
#include "report/run.h"
#include "tests/engine/same_bits.h"

namespace rigel {
namespace {

using testing_support::Bits;
using testing_support::SameBits;

// A lattice over the whole input space per grade and rows choice, shifted by
// the case so the twelve lattices cover different residues, with the
// corners of both ranges always in.
struct SweepCase {
  std::int32_t gradeIndex;
  bool twoRows;
};

void PrintTo(const SweepCase& c, std::ostream* os) {
  *os << "grade " << kGradeItems[static_cast<std::size_t>(c.gradeIndex)]
      << (c.twoRows ? ", two rows" : ", one row");
}

class BisectSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(BisectSweep, MatchesTheStraightforwardPathBitForBit) {
  const SweepCase c = GetParam();
  // Ranges from 0 to 11. For example, grade 3 with two rows shifts by 7, so its lengths start at
  // kMinLengthCm + 7.
  const int shift = c.gradeIndex * 2 + (c.twoRows ? 1 : 0);
  std::vector<std::int32_t> lengths = {kMinLengthCm, kMinLengthCm + 1, kMaxLengthCm - 1,
                                       kMaxLengthCm};
  // A stride of 7 for lengths and 11 for loads keeps the lattice sparse, while the shifts make the
  // twelve cases hit different residues.
  for (int L = kMinLengthCm + shift; L <= kMaxLengthCm; L += 7)
    lengths.push_back(L);
  std::vector<std::int32_t> loads = {kMinLoadKn, kMinLoadKn + 1, kMaxLoadKn - 1, kMaxLoadKn};
  for (int q = kMinLoadKn + shift; q <= kMaxLoadKn; q += 11)
    loads.push_back(q);

  int failures = 0;
  for (const std::int32_t L : lengths)
    for (const std::int32_t q : loads) {
      const auto same = SameBits(q, L, c.gradeIndex, c.twoRows);
      EXPECT_TRUE(same);
      // Stops the case after five failures so one fault does not flood the output.
      if (!same && ++failures == 5)
        return;
    }
}

// Six grades, each with one and two rows, for twelve cases.
INSTANTIATE_TEST_SUITE_P(EveryGradeAndRows, BisectSweep,
                         testing::Values(SweepCase{0, false}, SweepCase{0, true},
                                         SweepCase{1, false}, SweepCase{1, true},
                                         SweepCase{2, false}, SweepCase{2, true},
                                         SweepCase{3, false}, SweepCase{3, true},
                                         SweepCase{4, false}, SweepCase{4, true},
                                         SweepCase{5, false}, SweepCase{5, true}),
                         [](const testing::TestParamInfo<SweepCase>& info) {
                           return "grade" + std::string(kGradeItems[info.param.gradeIndex]) +
                                  (info.param.twoRows ? "_two_rows" : "_one_row");
                         });

// The designs whose searches run longest or take every branch of a trial.
struct KnownCase {
  const char* name;
  std::int32_t q, L, gradeIndex;
  bool twoRows;
  // The exact count of trials the search rejects before it ends.
  std::int32_t rejected;
};

void PrintTo(const KnownCase& c, std::ostream* os) { *os << c.name; }

class BisectKnown : public testing::TestWithParam<KnownCase> {};

TEST_P(BisectKnown, RunsTheSameSearch) {
  const KnownCase c = GetParam();
  EXPECT_TRUE(SameBits(c.q, c.L, c.gradeIndex, c.twoRows));
  EXPECT_EQ(CalculateDesign(c.q, c.L, c.gradeIndex, c.twoRows).RejectedTrials, c.rejected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BisectKnown,
    testing::Values(KnownCase{"first_trial_accepted", 130, 720, -1, false, 0},
                    KnownCase{"longest_search_step_down_to_5cm", 1000, 1200, 5, false, 217},
                    KnownCase{"two_step_cuts_then_shear", 500, 600, 3, true, 65},
                    KnownCase{"negative_h0_moment_rejections", 1, 120, 0, false, 11}),
    [](const testing::TestParamInfo<KnownCase>& info) { return info.param.name; });

// Outside the accepted ranges (where the moment and shear may be zero or
// negative) the bisecting search still ends where SizeSection ends, with the
// same outcome, count and state.
struct OutsideCase {
  const char* name;
  std::int32_t q, L;
  SearchOutcome outcome;
};

void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

class BisectOutside : public testing::TestWithParam<OutsideCase> {};

TEST_P(BisectOutside, StopsWhereTheSearchStops) {
  const OutsideCase c = GetParam();
  for (const bool twoRows : {false, true}) {
    TRigelState state;
    SetRows(state, twoRows);
    // The step-by-step walk starts from a zero height addition and a 0.25 stirrup step. The
    // bisected state below is set to the same values, keeping the rows' offset.
    state.HeightAdd = 0;
    state.StirrupStep = 0.25;
    long rejected = 0;
    const SearchOutcome outcome =
        SizeSection(c.q, c.L, kDefaultRbMpa, state, [&rejected] { ++rejected; });
    TRigelState bisected{0, 0.25, state.RebarOffset};
    const SearchEnd fast = BisectSearch(MakeDesignContext(c.q, c.L, kDefaultRbMpa), bisected);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(fast.Outcome, outcome);
    EXPECT_EQ(fast.RejectedTrials, rejected);
    // Bits compares exact bit patterns rather than values, so the two searches must reach
    // identical doubles.
    EXPECT_EQ(Bits(bisected.HeightAdd), Bits(state.HeightAdd));
    EXPECT_EQ(Bits(bisected.StirrupStep), Bits(state.StirrupStep));
  }
}

// Zero, negative and over-range inputs, each paired with the outcome both searches must reach.
INSTANTIATE_TEST_SUITE_P(
    Cases, BisectOutside,
    testing::Values(OutsideCase{"zero_load", 0, 720, SearchOutcome::NoSection},
                    OutsideCase{"negative_load", -5, 720, SearchOutcome::NoSection},
                    OutsideCase{"zero_length", 130, 0, SearchOutcome::NoSection},
                    OutsideCase{"load_past_the_range", 5000, 1200,
                                SearchOutcome::StepExhausted},
                    OutsideCase{"short_span_past_the_range", 130, 50, SearchOutcome::Accepted}),
    [](const testing::TestParamInfo<OutsideCase>& info) { return info.param.name; });

// The deltas the bisecting search jumps to are the walk's own sums, also
// past the ones formed in advance.
TEST(HeightAddAfter, IsTheAccumulatedSumOfTheIncrement) {
  double delta = 0;
  // Runs 40 steps past the precomputed table, so deltas computed beyond it are checked too.
  for (std::size_t n = 0; n < kHeightAddsFormed + 40; ++n) {
    ASSERT_EQ(Bits(HeightAddAfter(n)), Bits(delta)) << "n=" << n;
    // Each step adds in long double and rounds back to double. This gives the running sum of the
    // walk, which can differ from n times 0.005.
    delta = static_cast<double>(delta + 0.005L);
  }
}

} // namespace
} // namespace rigel
