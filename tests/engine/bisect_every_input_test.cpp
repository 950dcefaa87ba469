// The bisecting search, and the same search warm-started along the loads as
// the table runs it, against the trial-by-trial one over every accepted
// input (12,972,000 designs, a minute or two on two cores): label long.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/grades.h"
#include "engine/records.h"
#include "engine/trial.h"
#include "engine/warm_search.h"
#include "report/run.h"
#include "tests/engine/same_bits.h"

namespace rigel {
namespace {

TEST(BisectEveryInput, MatchesTheTrialByTrialSearchBitForBit) {
  std::atomic<int> nextLength{kMinLengthCm};
  std::atomic<long> failures{0};
  std::vector<std::thread> pool;
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < threads; ++i)
    pool.emplace_back([&] {
      for (int L; (L = nextLength++) <= kMaxLengthCm;)
        for (int g = 0; g < static_cast<int>(kGradeItems.size()); ++g)
          for (const bool twoRows : {false, true}) {
            SearchHint hint;
            for (int q = kMinLoadKn; q <= kMaxLoadKn; ++q) {
              const testing_support::Reference ref =
                  testing_support::Straightforward(q, L, g, twoRows);
              const auto check = [&](const char* path, const RunResult& fast) {
                if (const auto same = testing_support::SameBits(fast, ref, q, L, g, twoRows);
                    !same && failures++ < 10)
                  ADD_FAILURE() << path << ": " << same.message();
              };
              check("bisecting", CalculateDesign(q, L, g, twoRows));
              check("warm start", CalculateDesign(MakeDesignContext(q, L, ConcreteRb(g)),
                                                  RebarOffsetFor(twoRows), hint));
            }
          }
    });
  for (std::thread& t : pool)
    t.join();
  EXPECT_EQ(failures.load(), 0);
}

} // namespace
} // namespace rigel
