/*
 * Checks the sizing search trial by trial on worked inputs. Trace repeats the loop in the test
 * itself: it computes alphaM, asks CheckSection whether the section holds, which may cut the
 * stirrup step in the state, and otherwise adds one height increment and tries again. Its log of
 * reasons and final state are compared with the rejection count and state SizeSection leaves, and
 * further tests cover the rounding of the height sum, the alphaM sequence on a tiny section and
 * inputs outside the window's ranges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/constants.h"
#include "engine/formulas.h"
#include "engine/grades.h"
#include "engine/search.h"

namespace rigel {
namespace {

enum class Failed { Moment, MinStirrups, Shear };

// Runs the search trial by trial, telling which condition each rejected
// trial failed: a changed step is the minimum-stirrup condition, an alphaM at
// or over the limit the moment condition, anything else the shear condition.
struct SearchLog {
  std::vector<Failed> failures;
  std::vector<double> alphaM; // of every trial, the accepted one last
  TRigelState state;
};

SearchLog Trace(std::int32_t q, std::int32_t L, std::int32_t grade, bool twoRows) {
  SearchLog log;
  SetRows(log.state, twoRows);
  log.state.StirrupStep = kInitialStepM;
  const double Rb = ConcreteRb(grade);
  for (;;) {
    const double M = CalcMoment(q, L);
    const double h = CalcHeight(M, Rb, log.state);
    const double alphaM = CalcAlphaM(M, h, CalcWidth(h), Rb, log.state);
    log.alphaM.push_back(alphaM);
    const double stepBefore = log.state.StirrupStep;
    if (CheckSection(q, L, Rb, log.state))
      return log;
    // The order matters: a trial that cut the step counts as a stirrup failure even if its alphaM
    // is also over the limit; alphaM is widened to long double before the comparison.
    if (log.state.StirrupStep != stepBefore)
      log.failures.push_back(Failed::MinStirrups);
    else if (static_cast<long double>(alphaM) >= kAlphaMLimit)
      log.failures.push_back(Failed::Moment);
    else
      log.failures.push_back(Failed::Shear);
    // The increment is added in long double and narrowed each time, so the height addition is a
    // running sum carrying each rounding, not the trial count times the increment.
    log.state.HeightAdd = static_cast<double>(log.state.HeightAdd + kHeightIncrementM);
  }
}

struct SearchCase {
  std::string name;
  std::int32_t q, L, grade;
  bool twoRows;
  std::size_t rejected;
  std::vector<std::size_t> stirrupFailures; // 1-based trial numbers
  Failed otherFailures;
  double finalStep;
  double height; // to five decimals
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class SizingSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SizingSearch, RejectsTheListedTrialsForTheListedReasons) {
  const SearchCase& c = GetParam();
  const SearchLog log = Trace(c.q, c.L, c.grade, c.twoRows);
  ASSERT_EQ(log.failures.size(), c.rejected);
  for (std::size_t i = 0; i < log.failures.size(); ++i) {
    const bool stirrups = std::find(c.stirrupFailures.begin(), c.stirrupFailures.end(),
                                    i + 1) != c.stirrupFailures.end();
    EXPECT_EQ(log.failures[i], stirrups ? Failed::MinStirrups : c.otherFailures)
        << "trial " << i + 1;
  }
  EXPECT_NEAR(log.state.StirrupStep, c.finalStep, 1e-12);
  const double h = CalcHeight(CalcMoment(c.q, c.L), ConcreteRb(c.grade), log.state);
  // The height is recomputed from the final state and checked to five decimals, within half a unit
  // of the fifth.
  EXPECT_NEAR(h, c.height, 5e-6);
}

TEST_P(SizingSearch, SizeSectionEndsInTheSameStateAndCallsOnRetryPerRejection) {
  const SearchCase& c = GetParam();
  const SearchLog log = Trace(c.q, c.L, c.grade, c.twoRows);
  TRigelState state;
  SetRows(state, c.twoRows);
  state.StirrupStep = kInitialStepM;
  std::size_t retries = 0;
  EXPECT_EQ(SizeSection(c.q, c.L, ConcreteRb(c.grade), state, [&] { ++retries; }),
            SearchOutcome::Accepted);
  EXPECT_EQ(retries, c.rejected);
  EXPECT_EQ(state.HeightAdd, log.state.HeightAdd);
  EXPECT_EQ(state.StirrupStep, log.state.StirrupStep);
}

// The first case shows the step starting at 0.25; each stirrup failure then lowers it by 0.05, two
// failures ending at 0.15 and four at 0.05.
INSTANTIATE_TEST_SUITE_P(
    WorkedSearches, SizingSearch,
    ::testing::Values(
        SearchCase{"DefaultFirstTrialAccepted",
                   130,
                   720,
                   -1,
                   false,
                   0,
                   {},
                   Failed::Shear,
                   0.25,
                   0.71540},
        SearchCase{
            "Grade300TwoRows", 500, 600, 3, true, 65, {1, 50}, Failed::Shear, 0.15, 1.41044},
        SearchCase{"WorstCase217",
                   1000,
                   1200,
                   5,
                   false,
                   217,
                   {1, 2, 3, 135},
                   Failed::Shear,
                   0.05,
                   3.07018},
        SearchCase{
            "NegativeEffectiveDepth", 1, 120, 0, false, 11, {}, Failed::Moment, 0.25, 0.11118}),
    [](const auto& info) { return info.param.name; });

TEST(SizingSearch, HeightAddIsTheAccumulatedSumNotAProduct) {
  const SearchLog log = Trace(500, 600, 3, true);
  long double sum = 0;
  double stored = 0;
  // 65 is the rejection count of the Grade300TwoRows case; adding 0.005 in long double and
  // narrowing each time mirrors Trace, and the sum sits within 5e-13 of 0.325.
  for (int i = 0; i < 65; ++i)
    stored = static_cast<double>(stored + 0.005L);
  sum = stored;
  EXPECT_EQ(log.state.HeightAdd, static_cast<double>(sum));
  EXPECT_NEAR(log.state.HeightAdd, 0.325, 5e-13);
}

TEST(SizingSearch, AlphaMRisesThenFallsWhileTheEffectiveDepthIsNegative) {
  const SearchLog log = Trace(1, 120, 0, false);
  // alphaM rises to 500 on the fifth trial and then falls; every trial up to the eleventh, at
  // 0.52, fails the moment condition and the twelfth, at 0.366, is accepted.
  const std::vector<double> expected = {2.67, 4.55, 10.3, 51.3, 500,  17.1,
                                        4.94, 2.23, 1.23, 0.77, 0.52, 0.366};
  ASSERT_EQ(log.alphaM.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(log.alphaM[i], expected[i], expected[i] * 0.01) << "trial " << i + 1;
}

// Inputs no window can send: the search must still stop, with a defined outcome.
struct OutsideCase {
  std::string name;
  std::int32_t q, L;
  SearchOutcome outcome;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

class SearchOutsideRanges : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(SearchOutsideRanges, StopsWithoutCuttingTheStepToZero) {
  const OutsideCase& c = GetParam();
  TRigelState state;
  SetRows(state, false);
  state.StirrupStep = kInitialStepM;
  EXPECT_EQ(SizeSection(c.q, c.L, ConcreteRb(-1), state), c.outcome);
  EXPECT_GT(state.StirrupStep, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Outside, SearchOutsideRanges,
    ::testing::Values(OutsideCase{"HugeSpan", 1000, 100000, SearchOutcome::StepExhausted},
                      OutsideCase{"HugeLoad", 2000000000, 1200, SearchOutcome::StepExhausted},
                      OutsideCase{"NegativeLoad", -5, 720, SearchOutcome::NoSection},
                      OutsideCase{"ZeroLoad", 0, 720, SearchOutcome::NoSection}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace rigel
