// The long sweep: a much larger deterministic sample through the same
// comparison as the default cross-check. Usage: oracle_sweep [count [seed]].
#include "crosscheck.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  using namespace rigel::oracle_check;
  const long count = argc > 1 ? std::atol(argv[1]) : 200000;
  const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 9007199254740993ULL;
  const auto start = std::chrono::steady_clock::now();

  Rng rng(seed);
  Tally json, text;
  std::vector<Case> batch;
  for (long done = 0; done < count;) {
    batch.clear();
    for (; done < count && batch.size() < 10000; ++done) batch.push_back(RandomCase(rng, true));
    CheckAll(batch, true, json);
    // Every twentieth case also through the printed report.
    std::vector<Case> printed;
    for (size_t i = 0; i < batch.size(); i += 20) printed.push_back(batch[i]);
    CheckAll(printed, false, text);
  }

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const auto& f : json.FirstFailures) std::printf("JSON MISMATCH %s\n", f.c_str());
  for (const auto& f : text.FirstFailures) std::printf("TEXT MISMATCH %s\n", f.c_str());
  std::printf("seed %llu: json %ld cases (%ld range errors), %ld mismatches; "
              "text %ld cases, %ld mismatches; %.1f s\n",
              seed, json.Cases, json.Errors, json.Failures, text.Cases, text.Failures, seconds);
  return json.Failures == 0 && text.Failures == 0 ? 0 : 1;
}
