#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/bars.h"
#include "engine/fast_design.h"
#include "engine/formulas.h"
#include "engine/grades.h"
#include "engine/search.h"
#include "report/run.h"

namespace rigel {
namespace {

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

double Offset(bool twoRows) {
  TRigelState state;
  SetRows(state, twoRows);
  return state.RebarOffset;
}

// The straightforward path: RunCalculation over SizeSection, every formula
// evaluated anew at every trial.
struct Reference {
  long rejected = 0;
  TRigelState state;
  RunResult result;
  std::int32_t barRow = -1;
};

Reference Straightforward(std::int32_t q, std::int32_t L, std::int32_t gradeIndex,
                          bool twoRows) {
  Reference ref;
  SetRows(ref.state, twoRows);
  TRigelInput input;
  input.LengthCm = L;
  input.LoadKn = q;
  input.GradeIndex = gradeIndex;
  ref.result = RunCalculation(input, ref.state, [&ref] { ++ref.rejected; });
  if (const auto row = ChooseBarRow(ref.result.SteelArea))
    ref.barRow = static_cast<std::int32_t>(*row);
  return ref;
}

// Every field, bit for bit; the first difference is enough to report.
testing::AssertionResult SameBits(std::int32_t q, std::int32_t L, std::int32_t gradeIndex,
                                  bool twoRows) {
  const Reference ref = Straightforward(q, L, gradeIndex, twoRows);
  const FastDesign fast = DesignFast(q, L, ConcreteRb(gradeIndex), Offset(twoRows));
  const std::string where = "q=" + std::to_string(q) + " L=" + std::to_string(L) +
                            " grade=" + std::to_string(gradeIndex) +
                            " rows=" + (twoRows ? "2" : "1") + ": ";
  if (!ref.result.Ok())
    return testing::AssertionFailure() << where << "reference failed: " << ref.result.ErrorText;
  if (fast.Outcome != SearchOutcome::Accepted)
    return testing::AssertionFailure() << where << "fast path not accepted";
  if (fast.RejectedTrials != ref.rejected)
    return testing::AssertionFailure()
           << where << "rejected " << fast.RejectedTrials << " vs " << ref.rejected;
  if (fast.BarRow != ref.barRow)
    return testing::AssertionFailure()
           << where << "bar row " << fast.BarRow << " vs " << ref.barRow;
  const struct {
    const char* name;
    double fast, ref;
  } fields[] = {
      {"HeightAdd", fast.HeightAdd, ref.state.HeightAdd},
      {"StirrupStep", fast.StirrupStep, ref.state.StirrupStep},
      {"Moment", fast.Moment, ref.result.Moment},
      {"Height", fast.Height, ref.result.Height},
      {"Width", fast.Width, ref.result.Width},
      {"Volume", fast.Volume, ref.result.Volume},
      {"SteelArea", fast.SteelArea, ref.result.SteelArea},
      {"Shear", fast.Shear, ref.result.Shear},
      {"Step", fast.StirrupStep, ref.result.Step},
      {"StepForce", fast.StepForce, ref.result.StepForce},
      {"ShearRest", fast.ShearRest, ref.result.ShearRest},
      {"StepForceReq", fast.StepForceReq, ref.result.StepForceReq},
  };
  for (const auto& f : fields)
    if (Bits(f.fast) != Bits(f.ref))
      return testing::AssertionFailure()
             << where << f.name << " bits " << Bits(f.fast) << " vs " << Bits(f.ref);
  return testing::AssertionSuccess();
}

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

class FastDesignSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(FastDesignSweep, MatchesTheStraightforwardPathBitForBit) {
  const SweepCase c = GetParam();
  const int shift = c.gradeIndex * 2 + (c.twoRows ? 1 : 0);
  std::vector<std::int32_t> lengths = {kMinLengthCm, kMinLengthCm + 1, kMaxLengthCm - 1,
                                       kMaxLengthCm};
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
      if (!same && ++failures == 5)
        return;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGradeAndRows, FastDesignSweep,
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
  std::int32_t rejected;
};

void PrintTo(const KnownCase& c, std::ostream* os) { *os << c.name; }

class FastDesignKnown : public testing::TestWithParam<KnownCase> {};

TEST_P(FastDesignKnown, RunsTheSameSearch) {
  const KnownCase c = GetParam();
  EXPECT_TRUE(SameBits(c.q, c.L, c.gradeIndex, c.twoRows));
  EXPECT_EQ(DesignFast(c.q, c.L, ConcreteRb(c.gradeIndex), Offset(c.twoRows)).RejectedTrials,
            c.rejected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FastDesignKnown,
    testing::Values(KnownCase{"first_trial_accepted", 130, 720, -1, false, 0},
                    KnownCase{"longest_search_step_down_to_5cm", 1000, 1200, 5, false, 217},
                    KnownCase{"two_step_cuts_then_shear", 500, 600, 3, true, 65},
                    KnownCase{"negative_h0_moment_rejections", 1, 120, 0, false, 11}),
    [](const testing::TestParamInfo<KnownCase>& info) { return info.param.name; });

// Outside the accepted ranges the fast path still ends where SizeSection
// ends, with the same outcome, count and state.
struct OutsideCase {
  const char* name;
  std::int32_t q, L;
  SearchOutcome outcome;
};

void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

class FastDesignOutside : public testing::TestWithParam<OutsideCase> {};

TEST_P(FastDesignOutside, StopsWhereTheSearchStops) {
  const OutsideCase c = GetParam();
  for (const bool twoRows : {false, true}) {
    TRigelState state;
    SetRows(state, twoRows);
    state.HeightAdd = 0;
    state.StirrupStep = 0.25;
    long rejected = 0;
    const SearchOutcome outcome =
        SizeSection(c.q, c.L, kDefaultRbMpa, state, [&rejected] { ++rejected; });
    const FastDesign fast = DesignFast(c.q, c.L, kDefaultRbMpa, state.RebarOffset);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(fast.Outcome, outcome);
    EXPECT_EQ(fast.RejectedTrials, rejected);
    EXPECT_EQ(Bits(fast.HeightAdd), Bits(state.HeightAdd));
    EXPECT_EQ(Bits(fast.StirrupStep), Bits(state.StirrupStep));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FastDesignOutside,
    testing::Values(OutsideCase{"zero_load", 0, 720, SearchOutcome::NoSection},
                    OutsideCase{"negative_load", -5, 720, SearchOutcome::NoSection},
                    OutsideCase{"zero_length", 130, 0, SearchOutcome::NoSection},
                    OutsideCase{"load_past_the_range", 5000, 1200,
                                SearchOutcome::StepExhausted},
                    OutsideCase{"short_span_past_the_range", 130, 50, SearchOutcome::Accepted}),
    [](const testing::TestParamInfo<OutsideCase>& info) { return info.param.name; });

} // namespace
} // namespace rigel
