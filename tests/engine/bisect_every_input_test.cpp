// The bisecting search against the trial-by-trial one over every accepted
// input (12,972,000 designs, a minute or two on two cores): label long.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/grades.h"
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
        for (int q = kMinLoadKn; q <= kMaxLoadKn; ++q)
          for (int g = 0; g < static_cast<int>(kGradeItems.size()); ++g)
            for (const bool twoRows : {false, true})
              if (!testing_support::SameBits(q, L, g, twoRows) && failures++ < 10)
                ADD_FAILURE() << testing_support::SameBits(q, L, g, twoRows).message();
    });
  for (std::thread& t : pool)
    t.join();
  EXPECT_EQ(failures.load(), 0);
}

} // namespace
} // namespace rigel
