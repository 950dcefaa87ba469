// Searches started where another ended give the same designs, whatever the
// order of the loads or the hint; the table's rows do not depend on the
// order its loads are visited in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "commands/table/plan.h"
#include "engine/grades.h"
#include "engine/search.h"
#include "engine/trial.h"
#include "engine/warm_search.h"
#include "report/run.h"
#include "tables/table_rows.h"
#include "tests/engine/same_bits.h"

namespace rigel {
namespace {

using testing_support::SameBits;

std::vector<std::int32_t> Loads(std::int32_t from, std::int32_t to, std::int32_t step) {
  std::vector<std::int32_t> loads;
  for (std::int32_t q = from; q <= to; q += step)
    loads.push_back(q);
  return loads;
}

std::vector<std::int32_t> Backwards(std::vector<std::int32_t> loads) {
  std::reverse(loads.begin(), loads.end());
  return loads;
}

std::vector<std::int32_t> Shuffled(std::vector<std::int32_t> loads) {
  std::mt19937 random(24);
  std::shuffle(loads.begin(), loads.end(), random);
  return loads;
}

// A series of designs in the order given, each hinted by the one before.
struct SeriesCase {
  const char* name;
  std::int32_t L, gradeIndex;
  bool twoRows;
  std::vector<std::int32_t> loads;
};

void PrintTo(const SeriesCase& c, std::ostream* os) { *os << c.name; }

class WarmSeries : public testing::TestWithParam<SeriesCase> {};

TEST_P(WarmSeries, EveryDesignIsTheTrialByTrialOne) {
  const SeriesCase& c = GetParam();
  SearchHint hint;
  int failures = 0;
  for (const std::int32_t q : c.loads) {
    const RunResult warm = CalculateDesign(MakeDesignContext(q, c.L, ConcreteRb(c.gradeIndex)),
                                           RebarOffsetFor(c.twoRows), hint);
    const auto same = SameBits(warm, q, c.L, c.gradeIndex, c.twoRows);
    EXPECT_TRUE(same);
    if (!same && ++failures == 5)
      return;
  }
}

// The longest searches cut the step down to 5 cm; the lightest beams start
// shallower than the offset; loads past 600 at 12 m cut the step on the way.
INSTANTIATE_TEST_SUITE_P(
    Orders, WarmSeries,
    testing::Values(
        SeriesCase{"long_span_every_load", 1200, 5, false, Loads(1, 1000, 1)},
        SeriesCase{"long_span_backwards", 1200, 5, false, Backwards(Loads(1, 1000, 1))},
        SeriesCase{"long_span_shuffled", 1200, 0, true, Shuffled(Loads(1, 1000, 1))},
        SeriesCase{"wide_load_steps", 1200, 3, true, Loads(1, 1000, 97)},
        SeriesCase{"short_span_backwards", 120, 0, false, Backwards(Loads(1, 1000, 1))},
        SeriesCase{"short_span_shuffled", 120, 5, true, Shuffled(Loads(1, 1000, 3))},
        SeriesCase{"middle_span_shuffled", 600, 3, true, Shuffled(Loads(1, 1000, 1))},
        SeriesCase{"one_load", 600, 3, true, {500}},
        SeriesCase{"one_load_again_and_again", 1200, 5, false, {1000, 1000, 1000}},
        SeriesCase{"light_then_heavy_then_light", 120, 0, false, {1, 1000, 1, 1000, 2}}),
    [](const testing::TestParamInfo<SeriesCase>& info) { return info.param.name; });

// Hints no series leaves (past the formed deltas, more steps than the design
// needs, nothing but zeros) cost probes and change nothing.
struct HintCase {
  const char* name;
  SearchHint hint;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class WarmHints : public testing::TestWithParam<HintCase> {};

TEST_P(WarmHints, GiveTheBisectingSearchsEnd) {
  struct Design {
    std::int32_t q, L, gradeIndex;
    bool twoRows;
  };
  for (const Design d :
       {Design{1000, 1200, 5, false}, Design{500, 600, 3, true}, Design{130, 720, -1, false},
        Design{1, 120, 0, false}, Design{1, 1200, 0, true}, Design{777, 333, 2, false}}) {
    SearchHint hint = GetParam().hint;
    const RunResult warm = CalculateDesign(
        MakeDesignContext(d.q, d.L, ConcreteRb(d.gradeIndex)), RebarOffsetFor(d.twoRows), hint);
    EXPECT_TRUE(SameBits(warm, d.q, d.L, d.gradeIndex, d.twoRows));
  }
}

SearchHint Hint(std::vector<std::uint16_t> ends) {
  SearchHint hint;
  std::copy(ends.begin(), ends.end(), hint.Ends.begin());
  hint.Count = static_cast<std::uint8_t>(ends.size());
  return hint;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WarmHints,
    testing::Values(HintCase{"none", SearchHint{}}, HintCase{"zero", Hint({0})},
                    HintCase{"one_past_each", Hint({1, 2, 3, 4, 5})},
                    HintCase{"at_the_last_formed_delta", Hint({511})},
                    HintCase{"far_past_the_formed_deltas", Hint({65535, 65535})},
                    HintCase{"falling_ends", Hint({300, 200, 100, 50, 10, 5, 1, 0})},
                    HintCase{"every_step_at_the_worst_end", Hint({217, 217, 217, 217, 217})}),
    [](const testing::TestParamInfo<HintCase>& info) { return info.param.name; });

// Outside the accepted ranges the warm search stops where the walk stops,
// as the bisecting search does.
TEST(WarmSearch, StopsWhereTheBisectingSearchStops) {
  for (const std::int32_t q : {0, -5, 5000})
    for (const std::int32_t L : {0, 50, 720, 1200}) {
      const DesignContext c = MakeDesignContext(q, L, kDefaultRbMpa);
      TRigelState cold{0, 0.25, 0.075};
      const SearchEnd expected = BisectSearch(c, cold);
      for (const SearchHint start : {Hint({0}), Hint({100, 100, 100})}) {
        SearchHint hint = start;
        TRigelState warm{0, 0.25, 0.075};
        const SearchEnd end = WarmSearch(c, warm, hint);
        EXPECT_EQ(end.Outcome, expected.Outcome) << q << ' ' << L;
        EXPECT_EQ(end.RejectedTrials, expected.RejectedTrials) << q << ' ' << L;
        EXPECT_EQ(testing_support::Bits(warm.HeightAdd), testing_support::Bits(cold.HeightAdd));
        EXPECT_EQ(testing_support::Bits(warm.StirrupStep),
                  testing_support::Bits(cold.StirrupStep));
      }
    }
}

// Spans far below the range accept their first trials with h0 < 0, turn
// down the one whose h0 is nearly 0 and accept again past it: a hint past
// that trial must not end the search there.
TEST(WarmSearch, ShallowFirstTrialsAreWalked) {
  for (std::int32_t L = 5; L <= 60; ++L)
    for (std::uint16_t n = 0; n <= 40; ++n) {
      const DesignContext c = MakeDesignContext(1, L, kDefaultRbMpa);
      TRigelState cold{0, 0.25, 0.075};
      const SearchEnd expected = BisectSearch(c, cold);
      SearchHint hint = Hint({n});
      TRigelState warm{0, 0.25, 0.075};
      EXPECT_EQ(WarmSearch(c, warm, hint).RejectedTrials, expected.RejectedTrials)
          << "L=" << L << " hint " << n;
    }
}

// The table's text, block by block as its workers fill it.
std::vector<std::string> TableLines(const tables::TablePlan& plan, std::size_t pairsPerBlock) {
  tables::Block block;
  tables::StepTexts steps;
  std::vector<std::string> lines;
  for (std::size_t first = 0; first < plan.Pairs(); first += pairsPerBlock) {
    tables::FillBlock(plan, first, std::min(first + pairsPerBlock, plan.Pairs()), block, steps);
    std::string_view text(block.data.get(), block.size);
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
      lines.emplace_back(text.substr(0, end));
      text.remove_prefix(end + 1);
    }
    EXPECT_TRUE(text.empty());
  }
  return lines;
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

class TableLoadOrder : public testing::TestWithParam<std::size_t> {};

TEST_P(TableLoadOrder, GivesTheSameRowsInAnyOrderAndBlocking) {
  cli::TableOptions o;
  o.length = "120:1200:270";
  o.load = "1:1000";
  const tables::TablePlan forward = cli::PlanFrom(o);
  const std::vector<std::string> rows = TableLines(forward, 100);
  ASSERT_EQ(rows.size(), 5u * 1000u * 12u);

  EXPECT_EQ(TableLines(forward, GetParam()), rows);
  tables::TablePlan backwards = forward;
  backwards.loads = Backwards(forward.loads);
  EXPECT_EQ(Sorted(TableLines(backwards, GetParam())), Sorted(rows));
  tables::TablePlan shuffled = forward;
  shuffled.loads = Shuffled(forward.loads);
  EXPECT_EQ(Sorted(TableLines(shuffled, GetParam())), Sorted(rows));

  // One load only: the same rows as that load's in the whole table.
  for (const std::int32_t q : {1, 2, 499, 1000}) {
    tables::TablePlan one = forward;
    one.loads = {q};
    std::vector<std::string> expected;
    for (const std::string& row : rows)
      if (row.find(',' + std::to_string(q) + ',') == row.find(','))
        expected.push_back(row);
    EXPECT_EQ(TableLines(one, GetParam()), expected) << q;
  }
}

// One pair a block, blocks that split spans, one block for everything.
INSTANTIATE_TEST_SUITE_P(Blocks, TableLoadOrder, testing::Values(1, 7, 999, 5000));

} // namespace
} // namespace rigel
