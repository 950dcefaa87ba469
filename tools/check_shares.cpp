// The share of designs that pass each check by SP 63.13330.2018, with and
// without the beam's own weight, over a grid of inputs: lengths 120...1200 cm
// and loads 1...1000 kN/m at the given steps, the six grades, one and two
// rows, under one exposure. Run on request:
//   rigel_check_shares [LENGTH_STEP] [LOAD_STEP] [indoor|humid|outdoor|ground]
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "codecheck/check.h"
#include "codecheck/from_design.h"
#include "report/run.h"

using namespace rigel;

namespace {

// One name per entry of Passes, in the same order; the last two combine others.
constexpr std::array<const char*, 14> kNames = {
    "bending",       "strip",      "shear_support", "shear_midspan",
    "stirrup_step",  "crack_long", "crack_short",   "deflection",
    "min_reinforce", "detailing",  "stirrup_rules", "stirrup_legs",
    "any shear",     "all"};

// The shear entry needs the strip, support, midspan and step checks, but not the stirrup rules or
// legs.
std::array<bool, 14> Passes(const codecheck::CheckFigures& f) {
  const bool shear = f.StripOk && f.SupportOk && f.MidspanOk && f.StepOk;
  return {f.BendingOk,
          f.StripOk,
          f.SupportOk,
          f.MidspanOk,
          f.StepOk,
          f.CrackLongOk,
          f.CrackShortOk,
          f.DeflectionOk,
          f.MinReinforcementOk,
          f.DetailingOk,
          f.StirrupStepsOk,
          f.StirrupLegsOk,
          shear,
          f.Ok};
}

// A design whose figures are not finite is still counted in every pass share.
bool Finite(const codecheck::CheckFigures& f) {
  return std::isfinite(f.BendingUtil) && std::isfinite(f.StripUtil) &&
         std::isfinite(f.Support.Utilisation) && std::isfinite(f.Midspan.Utilisation) &&
         std::isfinite(f.CrackShortMm) && std::isfinite(f.DeflectionMm);
}

} // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for text that is not a number, so such a step is refused below.
  const int lengthStep = argc > 1 ? std::atoi(argv[1]) : 10;
  const int loadStep = argc > 2 ? std::atoi(argv[2]) : 10;
  const auto where = section::ParseExposure(argc > 3 ? argv[3] : "indoor");
  if (lengthStep < 1 || loadStep < 1 || !where) {
    std::fprintf(stderr, "rigel_check_shares: [LENGTH_STEP] [LOAD_STEP] "
                         "[indoor|humid|outdoor|ground]\n");
    // Exit status 2 on a bad step or an unknown exposure name.
    return 2;
  }
  // [self-weight off, on][check] -> designs passing
  std::array<std::array<std::uint64_t, kNames.size()>, 2> pass{};
  std::uint64_t designs = 0, notFinite = 0;
  for (std::int32_t L = kMinLengthCm; L <= kMaxLengthCm; L += lengthStep) {
    for (std::int32_t q = kMinLoadKn; q <= kMaxLoadKn; q += loadStep) {
      for (std::int32_t grade = 0; grade < 6; ++grade) {
        for (const bool twoRows : {false, true}) {
          const RunResult r = CalculateDesign(q, L, grade, twoRows);
          // Designs the calculation refuses are skipped and left out of the total.
          if (!r.Ok())
            continue;
          TRigelInput input;
          input.LengthCm = L;
          input.LoadKn = q;
          input.GradeIndex = grade;
          // Built once per design; only the self-weight switch changes between the two checks.
          codecheck::GivenSection s = codecheck::FromDesign(input, r, twoRows, *where);
          // Counted once per design, so both self-weight columns share the same total.
          ++designs;
          for (const bool selfWeight : {false, true}) {
            s.Loads.SelfWeight = selfWeight;
            const codecheck::CheckFigures f = codecheck::ComputeCheck(s);
            notFinite += Finite(f) ? 0 : 1;
            const auto ok = Passes(f);
            for (std::size_t i = 0; i < ok.size(); ++i)
              pass[selfWeight][i] += ok[i] ? 1 : 0;
          }
        }
      }
    }
  }
  // Shares are of all designs checked; fail is printed as 100 minus pass.
  const auto pct = [designs](std::uint64_t n) { return 100.0 * n / designs; };
  std::printf("exposure %s, lengths every %d cm, loads every %d kN/m, six grades, both rows: "
              "%llu designs\n",
              std::string(section::ExposureName(*where)).c_str(), lengthStep, loadStep,
              static_cast<unsigned long long>(designs));
  // +g columns read pass[1], the runs with the beam's own weight.
  std::printf("%-14s %12s %12s %12s %12s\n", "check", "pass +g", "fail +g", "pass -g",
              "fail -g");
  for (std::size_t i = 0; i < kNames.size(); ++i)
    std::printf("%-14s %11.2f%% %11.2f%% %11.2f%% %11.2f%%\n", kNames[i], pct(pass[1][i]),
                100 - pct(pass[1][i]), pct(pass[0][i]), 100 - pct(pass[0][i]));
  std::printf("figures not finite: %llu\n", static_cast<unsigned long long>(notFinite));
  return 0;
}
