// The figures a table of many checks takes (no bar placed one by one, the
// inclined sections walked from near their top) against the whole check and
// against the definition's loop over every c: the same to the bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "codecheck/check.h"
#include "codecheck/from_design.h"
#include "codecheck/strength.h"
#include "report/run.h"
#include "section/exposure.h"
#include "tests/codecheck/figures_list.h"

namespace rigel::codecheck {
namespace {

// The definition's loop as written: every c_k = h0 (1 + 2k/200), the first largest.
struct Largest {
  // The utilisation and the c it was found at, both kept in long double and cast to double only
  // when compared.
  long double u, c;
};

// Only the sections ending within the zone count; none positive is 0.
Largest EveryC(const InclinedZone& z, double zoneMm, double rsw, double asw, double rbt,
               double b, double h0, double load) {
  using X = long double;
  const X rbtB = static_cast<X>(rbt) * b;
  const X qsw = static_cast<X>(rsw) * asw / z.StepMm;
  // Stirrups count only when q_sw reaches 0.25 Rbt b; below that q_s is 0 for every c and only the
  // concrete resists.
  const X counted = qsw >= 0.25L * rbtB ? qsw : 0;
  const X hh = h0;
  Largest best{-INFINITY, 0};
  for (int k = 0; k <= 200; ++k) {
    // c runs from h0 at k = 0 to 3 h0 at k = 200, in steps of 0.01 h0; k = 100 gives 2 h0.
    const X c = hh * (1 + 2 * static_cast<X>(k) / 200);
    // The negated test also stops on a NaN c. A zone shorter than h0 stops at k = 0 and leaves
    // best at minus infinity.
    if (!(c <= zoneMm))
      break;
    // Qb = 1.5 Rbt b h0^2 / c falls to its lower bound 0.5 Rbt b h0 exactly at c = 3 h0. It would
    // reach the upper bound only below c = 0.6 h0, which the loop never visits.
    const X qb = std::clamp(1.5L * rbtB * hh * hh / c, 0.5L * rbtB * hh, 2.5L * rbtB * hh);
    // The stirrups' projection stops growing past c = 2 h0.
    const X qs = 0.75L * counted * std::min(c, 2 * hh);
    // Shear in kN times 1e3 gives N, and a load in kN/m equals N/mm, so load * c is also in N.
    const X u = (z.ShearKn * 1e3L - load * c) / (qb + qs);
    // The strict comparison keeps the first c of several equal largest ones.
    if (u > best.u)
      best = {u, c};
  }
  // No c fitted in the zone, so the figures are 0 at c = 0.
  if (best.u == -INFINITY)
    return {0, 0};
  // A negative largest counts as 0 utilisation but keeps its c.
  if (best.u < 0)
    best.u = 0;
  return best;
}

// The figures to the bit, and both zones' largest over every c.
void ExpectSame(const GivenSection& s, const std::string& what) {
  const CheckFigures whole = ComputeCheck(s);
  const std::vector<double> a = Flatten(whole);
  // ComputeCheck gives the whole check and ComputeCheckFigures the figures alone. Both are
  // flattened into the same ordered list and compared as raw bits, so a 0 against -0 fails and
  // equal NaN bit patterns pass.
  const std::vector<double> b = Flatten(ComputeCheckFigures(s));
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    ASSERT_EQ(std::bit_cast<std::uint64_t>(a[i]), std::bit_cast<std::uint64_t>(b[i]))
        << what << ", figure " << i << ": " << a[i] << " against " << b[i];
  // The span in mm: the support zone takes half of it, the quarter-point zone a quarter.
  const double span = s.LengthCm * 10.0;
  const std::pair<const InclinedZone*, double> zones[] = {{&whole.Support, span / 2},
                                                          {&whole.Midspan, span / 4}};
  for (const auto& zone : zones) {
    const InclinedZone& z = *zone.first;
    const Largest e = EveryC(z, zone.second, whole.RswMpa, whole.AswMm2, whole.RbtMpa,
                             s.WidthMm, whole.DepthMm, whole.Load.DesignKnM);
    // Exact double equality, as the figures must match the loop to the bit.
    ASSERT_EQ(z.Utilisation, static_cast<double>(e.u)) << what;
    ASSERT_EQ(z.GoverningCMm, static_cast<double>(e.c)) << what;
  }
}

GivenSection Given(double b, double h, int n, int d, BarRows rows, int dw, double step,
                   ConcreteClass cls, int lengthCm, double load) {
  GivenSection s;
  s.WidthMm = b;
  s.HeightMm = h;
  s.BarCount = n;
  s.BarDiameterMm = d;
  s.Rows = rows;
  s.StirrupDiameterMm = dw;
  s.StirrupStepMm = step;
  s.Concrete = {cls, ClassOrigin::Given, 0, 0, false};
  s.LengthCm = lengthCm;
  s.Loads.LoadKnM = load;
  return s;
}

struct Case {
  const char* name;
  GivenSection section;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class GivenSections : public ::testing::TestWithParam<Case> {};

TEST_P(GivenSections, SameFiguresAsTheWholeCheck) {
  ExpectSame(GetParam().section, GetParam().name);
}

// The load factor is set only when one is given, otherwise the section keeps its default.
GivenSection With(GivenSection s, double share, std::optional<double> factor, bool selfWeight,
                  Steel bars, Steel stirrups, section::Exposure where) {
  s.Loads.LongTermShare = share;
  if (factor)
    s.Loads.LoadFactor = *factor;
  s.Loads.SelfWeight = selfWeight;
  s.BarSteel = bars;
  s.StirrupSteel = stirrups;
  s.Where = where;
  return s;
}

using section::Exposure;
using section::kAllExposures;
using enum BarRows;
using enum ConcreteClass;

INSTANTIATE_TEST_SUITE_P(
    Cases, GivenSections,
    ::testing::Values(
        Case{"ordinary", Given(300, 600, 4, 20, One, 8, 150, B25, 600, 30)},
        Case{"two rows", Given(250, 500, 7, 25, Two, 10, 200, B30, 720, 60)},
        Case{"one bar in two rows", Given(200, 400, 1, 16, Two, 8, 150, B20, 400, 10)},
        Case{"no crack", Given(400, 900, 2, 10, One, 6, 300, B40, 300, 1)},
        Case{"over-reinforced", Given(150, 300, 6, 32, Two, 12, 100, B10, 500, 80)},
        Case{"stirrups that do not count", Given(600, 500, 4, 12, One, 6, 600, B40, 600, 20)},
        Case{"worst c the first", Given(200, 1000, 4, 20, One, 8, 100, B15, 150, 400)},
        Case{"no load, no self-weight",
             With(Given(300, 600, 4, 20, One, 8, 150, B25, 600, 0), 1, {}, false, Steel::A400,
                  Steel::A400, Exposure::Indoor)},
        Case{"part long-term, humid",
             With(Given(300, 600, 4, 20, One, 8, 150, B25, 600, 30), 0.6, {}, true, Steel::A500,
                  Steel::A240, Exposure::Humid)},
        Case{"factor given, ground",
             With(Given(250, 450, 5, 18, Two, 10, 120, B35, 540, 45), 0.35, 1.2, true,
                  Steel::A240, Steel::A500, Exposure::Ground)},
        Case{"nothing long-term, outdoor",
             With(Given(350, 700, 3, 28, One, 12, 250, B20, 900, 25), 0, 1.0, false,
                  Steel::A500, Steel::A400, Exposure::Outdoor)}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "over-reinforced" becomes
      // "over_reinforced".
      std::string n = info.param.name;
      std::replace_if(
          n.begin(), n.end(), [](char c) { return !std::isalnum(c); }, '_');
      return n;
    });

// Designs over the whole input space, in both rows choices, in every
// exposure and with the long-term share below 1 as well.
TEST(DesignSweep, SameFiguresAsTheWholeCheck) {
  // Counts only designs that succeed. It also picks the exposure, cycling through all four, and on
  // every third design a long-term share from 0.3 to 0.9: checked = 10 gives 0.3 + 0.1 * 3 = 0.6.
  int checked = 0;
  for (int L = kMinLengthCm; L <= kMaxLengthCm; L += 37)
    for (int q = kMinLoadKn; q <= kMaxLoadKn; q += 23)
      for (int grade = -1; grade < 6; ++grade)
        for (const bool twoRows : {false, true}) {
          const RunResult r = CalculateDesign(q, L, grade, twoRows);
          // A failed design is skipped without advancing checked, so the exposure cycle runs over
          // successful designs only.
          if (!r.Ok())
            continue;
          TRigelInput input;
          input.LengthCm = L;
          input.LoadKn = q;
          input.GradeIndex = grade;
          const Exposure where = kAllExposures[static_cast<std::size_t>(checked) % 4];
          GivenSection s = FromDesign(input, r, twoRows, where);
          if (checked % 3 == 1)
            s.Loads.LongTermShare = 0.3 + 0.1 * (checked % 7);
          ExpectSame(s, "L " + std::to_string(L) + ", q " + std::to_string(q) + ", grade " +
                            std::to_string(grade) + (twoRows ? ", two rows" : ", one row"));
          ++checked;
        }
  // Guards against a sweep in which most designs fail and little gets compared.
  EXPECT_GT(checked, 10000);
}

// Sections the user gives, far from any design: narrow and deep, wide and
// shallow, light and heavy loads, every class and stirrup.
TEST(GivenSweep, SameFiguresAsTheWholeCheck) {
  // A fixed-seed 64-bit linear congruential generator, so every run draws the same 20000 sections.
  std::uint64_t x = 7;
  const auto next = [&x](int n) {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    // Takes the high bits of the state, which are better mixed, and reduces them to 0 ... n-1.
    return static_cast<int>((x >> 33) % static_cast<std::uint64_t>(n));
  };
  constexpr int kBars[] = {6, 8, 10, 12, 14, 16, 18, 20, 22, 25, 28, 32, 36, 40};
  for (int i = 0; i < 20000; ++i) {
    const double b = 100 + next(900);
    // Height from 0.3 b to 3.29 b, from shallow and wide to narrow and deep.
    const double h = b * (0.3 + next(300) / 100.0);
    GivenSection s = Given(b, h, 1 + next(12), kBars[next(14)], next(2) ? Two : One,
                           kStirrupDiameters[next(4)], 50 + next(550), kAllClasses[next(7)],
                           50 + next(2000), next(2000) / 4.0);
    // Long-term share in tenths from 0 to 1. Self-weight is on three times in four, and one
    // section in three gets a factor from 0.8 to 1.39.
    s.Loads.LongTermShare = next(11) / 10.0;
    s.Loads.SelfWeight = next(4) != 0;
    if (next(3) == 0)
      s.Loads.LoadFactor = 0.8 + next(60) / 100.0;
    // One section in four takes its load as split or slab-collected parts instead of a single q.
    if (next(4) == 0) {
      // Split or collected from the slab, with any class of consequences.
      s.Loads.Form = next(2) ? LoadForm::Split : LoadForm::Collected;
      s.Loads.PermanentKnM = next(400) / 4.0;
      s.Loads.LiveKnM = next(400) / 4.0;
      s.Loads.SlabPermanentKpa = next(80) / 8.0;
      s.Loads.SlabLiveKpa = next(40) / 8.0;
      s.Loads.TributaryM = next(90) / 10.0;
      s.Loads.LiveLongShare = next(11) / 10.0;
      s.Loads.ConsequenceClass = 1 + next(3);
    }
    s.Where = kAllExposures[next(4)];
    // One to four stirrup legs.
    s.StirrupLegs = 1 + next(4);
    ExpectSame(s, "given " + std::to_string(i));
  }
}

} // namespace
} // namespace rigel::codecheck
