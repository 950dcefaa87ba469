// The share of designs that pass and fail each detailing rule over every
// accepted input (lengths 120...1200 cm, loads 1...1000 kN/m, the six grades,
// one and two rows), under one exposure. Run on request:
//   rigel_detailing_shares [indoor|humid|outdoor|ground] [LOAD_STEP]
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "report/run.h"
#include "section/findings.h"
#include "section/layout.h"

using namespace rigel;

int main(int argc, char** argv) {
  const auto where = section::ParseExposure(argc > 1 ? argv[1] : "indoor");
  const int loadStep = argc > 2 ? std::atoi(argv[2]) : 1;
  if (!where || loadStep < 1) {
    std::fprintf(stderr, "rigel_detailing_shares: [%s] [LOAD_STEP]\n",
                 section::ExposureNames("|", "|").c_str());
    return 2;
  }
  // rule -> rows (1, 2) -> {pass, fail}
  std::map<std::string, std::array<std::array<std::uint64_t, 2>, 2>> counts;
  std::array<std::uint64_t, 2> designs{};
  std::array<std::array<std::uint64_t, 2>, 2> stirrups{};
  std::array<std::uint64_t, 2> noRowCount{};
  std::vector<std::string> order;
  for (std::int32_t L = kMinLengthCm; L <= kMaxLengthCm; ++L) {
    for (std::int32_t q = kMinLoadKn; q <= kMaxLoadKn; q += loadStep) {
      for (int grade = 0; grade < 6; ++grade) {
        for (int rows = 0; rows < 2; ++rows) {
          const RunResult r = CalculateDesign(q, L, grade, rows == 1);
          const section::SectionLayout l = section::LayoutSection(r, rows == 1, *where);
          ++designs[rows];
          if (!l.RowsNeeded)
            ++noRowCount[rows];
          ++stirrups[rows][section::StirrupLimitsOf(r).Ok ? 0 : 1];
          for (const section::Finding& f : section::CheckDetailing(l, r, ",")) {
            if (!counts.count(f.Rule))
              order.push_back(f.Rule);
            ++counts[f.Rule][rows][f.Ok ? 0 : 1];
          }
        }
      }
    }
  }
  const auto pct = [](std::uint64_t n, std::uint64_t of) { return 100.0 * n / of; };
  std::printf("exposure %s, %llu designs (%llu one row, %llu two rows)\n",
              std::string(section::ExposureName(*where)).c_str(),
              static_cast<unsigned long long>(designs[0] + designs[1]),
              static_cast<unsigned long long>(designs[0]),
              static_cast<unsigned long long>(designs[1]));
  std::printf("%-20s %10s %10s %10s %10s %10s\n", "rule", "fail all", "fail 1 row",
              "fail 2 rows", "pass all", "");
  const auto line = [&](const std::string& name,
                        const std::array<std::array<std::uint64_t, 2>, 2>& c) {
    const std::uint64_t all = designs[0] + designs[1];
    std::printf("%-20s %9.2f%% %9.2f%% %9.2f%% %9.2f%%\n", name.c_str(),
                pct(c[0][1] + c[1][1], all), pct(c[0][1], designs[0]), pct(c[1][1], designs[1]),
                pct(c[0][0] + c[1][0], all));
  };
  for (const std::string& rule : order)
    line(rule, counts[rule]);
  line("stirrups_ok", stirrups);
  std::printf("rows_needed none: %.3f%% one row, %.3f%% two rows\n",
              pct(noRowCount[0], designs[0]), pct(noRowCount[1], designs[1]));
  return 0;
}
