// The long sweep: a much larger deterministic sample through the same
// comparison as the default cross-check.
//   oracle_sweep [count [seed]]  random inputs (200,000 by default)
//   oracle_sweep all             every length, load, list grade and rows choice
//   oracle_sweep table           the same inputs through "rigel-cli table"
#include "crosscheck.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace rigel::oracle_check;

void Report(const char* what, const Tally& t) {
  for (const auto& f : t.FirstFailures)
    std::printf("%s MISMATCH %s\n", what, f.c_str());
  std::printf("%s: %ld cases (%ld range errors), %ld mismatches\n", what, t.Cases, t.Errors,
              t.Failures);
}

} // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  Tally json, text;
  std::vector<Case> batch;

  if (argc > 1 && std::string(argv[1]) == "table") {
    long rows = 0, mismatches = 0;
    // Ten lengths per call keeps each CSV to a few tens of megabytes.
    for (int length = 120; length <= 1200; length += 10) {
      TableRange range{length, std::min(length + 9, 1200), 1, 1, 1000, 1};
      long read = 0;
      const std::string d = CompareTable(range, &read);
      rows += read;
      if (!d.empty()) {
        ++mismatches;
        std::printf("TABLE MISMATCH %s\n", d.c_str());
      }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("table: %ld rows, %ld calls with a mismatch; %.1f s\n", rows, mismatches,
                seconds);
    return mismatches == 0 ? 0 : 1;
  }

  if (argc > 1 && std::string(argv[1]) == "all") {
    for (int length = 120; length <= 1200; ++length) {
      batch.clear();
      for (int load = 1; load <= 1000; ++load)
        for (int grade = 0; grade < 6; ++grade)
          for (int rows : {1, 2}) {
            Case c;
            c.Length = length;
            c.Load = load;
            c.Grade = grade;
            c.Rows = rows;
            batch.push_back(c);
          }
      CheckAll(batch, true, json);
      if (length % 100 == 0) {
        std::printf("length %d done, %ld mismatches so far\n", length, json.Failures);
        std::fflush(stdout);
      }
    }
    std::printf("every input\n");
  } else {
    const long count = argc > 1 ? std::atol(argv[1]) : 200000;
    const unsigned long long seed =
        argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 9007199254740993ULL;
    Rng rng(seed);
    for (long done = 0; done < count;) {
      batch.clear();
      for (; done < count && batch.size() < 10000; ++done)
        batch.push_back(RandomCase(rng, true));
      CheckAll(batch, true, json);
      // Every twentieth case also through the printed report.
      std::vector<Case> printed;
      for (size_t i = 0; i < batch.size(); i += 20)
        printed.push_back(batch[i]);
      CheckAll(printed, false, text);
    }
    std::printf("seed %llu\n", seed);
  }

  Report("json", json);
  if (text.Cases > 0)
    Report("text", text);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.1f s\n", seconds);
  return json.Failures == 0 && text.Failures == 0 ? 0 : 1;
}
