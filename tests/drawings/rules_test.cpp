#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "codecheck/from_design.h"
#include "drawings/parts_list.h"
#include "drawings/reinforcement.h"
#include "report/run.h"

namespace rigel::drawings {
namespace {

using codecheck::BarRows;
using codecheck::GivenSection;

// The close step reaches at least a quarter of the span from each end, the
// wide one is twice it, the zones are symmetric, the ends are at least 50 mm
// and share less than two steps (the run's remainder and an odd step), and
// the stations run the whole length.
TEST(StirrupZones, SupportZonesCoverAQuarterAndTheStationsRunTheLength) {
  for (int l = 1000; l <= 15000; l += 10)
    for (int s : {50, 75, 100, 150, 200, 250, 300}) {
      SCOPED_TRACE("l = " + std::to_string(l) + ", s = " + std::to_string(s));
      const StirrupZones z = ZonesOf(l, s);
      const std::vector<int> xs = z.StationsMm();
      ASSERT_EQ(static_cast<int>(xs.size()), z.Stations());
      EXPECT_EQ(xs.front(), z.LeftEndMm);
      EXPECT_EQ(xs.back(), l - z.RightEndMm);
      EXPECT_GE(z.LeftEndMm, kFirstStationMm);
      EXPECT_GE(z.RightEndMm, kFirstStationMm);
      EXPECT_LT(z.LeftEndMm + z.RightEndMm - 2 * kFirstStationMm, 2 * s);
      EXPECT_LE(std::abs(z.LeftEndMm - z.RightEndMm), 1);
      EXPECT_EQ(z.LeftIntervals, z.RightIntervals);
      if (z.MiddleIntervals > 0) {
        EXPECT_GE(4 * (z.LeftEndMm + z.LeftIntervals * s), l);
        EXPECT_GE(4 * (z.RightEndMm + z.RightIntervals * s), l);
      }
      for (std::size_t i = 1; i < xs.size(); ++i) {
        const int gap = xs[i] - xs[i - 1];
        EXPECT_TRUE(gap == s || gap == 2 * s) << i;
      }
    }
}

TEST(StirrupZones, ABeamShorterThanFourStepsHasTheCloseStepThroughout) {
  const StirrupZones z = ZonesOf(1000, 300);
  EXPECT_EQ(z.MiddleIntervals, 0);
  EXPECT_EQ(z.LeftIntervals, 1);
  EXPECT_EQ(z.RightIntervals, 1);
  EXPECT_EQ(z.LeftEndMm, 200); // 1000 - 2 x 300, the odd step to the ends
}

GivenSection Sample(int b, int h, int n, int d, BarRows rows, int legs, int dw) {
  GivenSection g;
  g.WidthMm = b;
  g.HeightMm = h;
  g.BarCount = n;
  g.BarDiameterMm = d;
  g.Rows = rows;
  g.StirrupLegs = legs;
  g.StirrupDiameterMm = dw;
  g.StirrupStepMm = 150;
  g.LengthCm = 600;
  return g;
}

// Over a spread of sections whose bars fit: every leg stands against a bar
// of the lower row, no leg's strip passes through a bar, no two legs touch,
// and every leg wanted is placed or a finding says it is not.
TEST(Legs, NeverCrossABar) {
  int checked = 0, short_ = 0;
  for (int b : {200, 250, 300, 400, 500})
    for (int n = 2; n <= 10; ++n)
      for (int d : {12, 16, 20, 25, 32})
        for (BarRows rows : {BarRows::One, BarRows::Two})
          for (int legs = 1; legs <= 5; ++legs)
            for (int dw : {6, 8, 10, 12}) {
              const Reinforcement r =
                  ReinforcementOf(Sample(b, 2 * b, n, d, rows, legs, dw), ",");
              if (!r.Layout.BarsFit)
                continue;
              ++checked;
              SCOPED_TRACE("b " + std::to_string(b) + ", " + std::to_string(n) + " d" +
                           std::to_string(d) + ", legs " + std::to_string(legs) + " d" +
                           std::to_string(dw));
              for (double leg : r.Legs) {
                for (const auto* bars : {&r.Bottom, &r.Top, &r.Side})
                  for (const BarPoint& bar : *bars)
                    EXPECT_GE(std::abs(leg - bar.XMm), bar.DiameterMm / 2.0 + dw / 2.0 - 1e-9)
                        << "leg at " << leg << ", bar at " << bar.XMm;
                // Welded to, or tied round, a bar of the lower row: touching it
                // to the whole millimetre.
                const std::size_t lower = static_cast<std::size_t>(r.Layout.Rows.front().Count);
                EXPECT_TRUE(std::any_of(
                    r.Bottom.begin(), r.Bottom.begin() + static_cast<std::ptrdiff_t>(lower),
                    [&](const BarPoint& bar) {
                      return std::abs(leg - bar.XMm) <= bar.DiameterMm / 2.0 + dw / 2.0 + 1;
                    }))
                    << "leg at " << leg << " stands by no bar of the lower row";
                EXPECT_GE(leg - dw / 2.0, r.StirrupCoverMm - 1e-9);
                EXPECT_LE(leg + dw / 2.0, r.WidthMm - r.StirrupCoverMm + 1e-9);
              }
              for (std::size_t i = 1; i < r.Legs.size(); ++i)
                EXPECT_GE(r.Legs[i] - r.Legs[i - 1], dw);
              bool legsFinding = false;
              for (const section::Finding& f : r.Findings)
                if (f.Rule == "stirrup_legs") {
                  legsFinding = true;
                  EXPECT_EQ(f.Ok, static_cast<int>(r.Legs.size()) == legs);
                }
              EXPECT_TRUE(legsFinding);
              if (static_cast<int>(r.Legs.size()) < legs)
                ++short_;
            }
  EXPECT_GT(checked, 1000);
  EXPECT_GT(short_, 0); // some layouts leave no gap: the finding is exercised
}

TEST(Legs, AMiddleLegStandsAgainstTheMiddleBar) {
  // Three bars, the middle one at b/2 where even spacing would put the leg:
  // the leg touches it from the left, 10 + 4 mm off its centre.
  const Reinforcement r = ReinforcementOf(Sample(300, 600, 3, 20, BarRows::One, 3, 8), ",");
  ASSERT_EQ(r.Legs.size(), 3u);
  EXPECT_EQ(r.Legs[1], 136);
}

TEST(Legs, MoreLegsThanLowerBarsIsAFinding) {
  // Two bars and five legs: a leg for each bar, no more.
  const Reinforcement r = ReinforcementOf(Sample(300, 600, 2, 20, BarRows::One, 5, 8), ",");
  EXPECT_EQ(r.Legs.size(), 2u);
  EXPECT_EQ(r.LegsWanted, 5);
  const section::Finding& f = r.Findings.front();
  EXPECT_EQ(f.Rule, "stirrup_legs");
  EXPECT_FALSE(f.Ok);
  EXPECT_NE(f.Text.find("помещается 2"), std::string::npos) << f.Text;
  // The parts list carries the legs drawn, in their cages.
  EXPECT_EQ(r.Positions.back().Count, 2 * r.Zones.Stations());
  ASSERT_EQ(r.Cages.size(), 1u);
  EXPECT_EQ(r.Cages.front().Count, 2);
}

// Legs side by side need 2 c_w + n d_w across b: the original method's
// smallest section under 40 mm of cover (51 mm, c_w = 35) has none of it.
struct NarrowStirrup {
  const char* Name;
  int WidthMm;
  int Legs;
  section::Exposure Where;
  bool Fits;
};

class NarrowStirrups : public testing::TestWithParam<NarrowStirrup> {};

TEST_P(NarrowStirrups, LegsNeverCrossAndAFindingSaysWhenTheyDoNotFit) {
  const NarrowStirrup& c = GetParam();
  GivenSection g = Sample(c.WidthMm, 103, 6, 6, BarRows::One, c.Legs, 8);
  g.Where = c.Where;
  const Reinforcement r = ReinforcementOf(g, ",");
  ASSERT_EQ(static_cast<int>(r.Legs.size()), c.Legs);
  for (std::size_t i = 1; i < r.Legs.size(); ++i)
    EXPECT_GE(r.Legs[i] - r.Legs[i - 1], 8);
  EXPECT_NEAR(r.Legs.front() + r.Legs.back(), c.WidthMm, 1e-9); // about the middle
  const auto f =
      std::find_if(r.Findings.begin(), r.Findings.end(),
                   [](const section::Finding& x) { return x.Rule == "stirrup_legs"; });
  ASSERT_NE(f, r.Findings.end());
  EXPECT_EQ(f->Ok, c.Fits) << f->Text;
  if (!c.Fits) {
    EXPECT_EQ(f->Text, "Поперечные стержни не помещаются в ширину сечения: ветвям Ø8 (" +
                           std::to_string(c.Legs) + " шт.) с защитным слоем " +
                           std::to_string(r.StirrupCoverMm) + " мм нужно " +
                           std::to_string(2 * r.StirrupCoverMm + 8 * c.Legs) +
                           " мм при b = " + std::to_string(c.WidthMm) + " мм");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Widths, NarrowStirrups,
    testing::Values(NarrowStirrup{"GroundDesign", 51, 3, section::Exposure::Ground, false},
                    NarrowStirrup{"GroundTwoLegs", 51, 2, section::Exposure::Ground, false},
                    // c_w = 15 indoors: two legs need exactly 46 mm.
                    NarrowStirrup{"IndoorJustFits", 46, 2, section::Exposure::Indoor, true},
                    NarrowStirrup{"IndoorOneShort", 45, 2, section::Exposure::Indoor, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SideBars, OnlyAbove700AndNoMoreThan400Apart) {
  for (int h = 600; h <= 2000; h += 25) {
    const Reinforcement r = ReinforcementOf(Sample(400, h, 4, 25, BarRows::One, 3, 8), ",");
    SCOPED_TRACE("h " + std::to_string(h));
    EXPECT_EQ(r.Side.empty(), h <= 700);
    if (r.Side.empty())
      continue;
    EXPECT_LE(r.SideSpacingMm, kSideSpacingMm);
    const double strip = std::min(400 / 2.0, kSideStripMm);
    EXPECT_GE(codecheck::BarAreaMm2(r.Side.front().DiameterMm),
              kSideBarRatio * r.SideSpacingMm * strip * (1 - 1e-9) - 0.5);
    EXPECT_EQ(r.Side.size() % 2, 0u);
  }
}

// The schedule of the parts list: each cell is its positions' masses
// rounded to 0.1 kg, each Итого the sum of its cells, Всего the sum of them.
TEST(Schedule, TotalsAreTheSumsOfThePartsList) {
  for (int length : {300, 480, 720, 1000})
    for (int load : {20, 130, 400})
      for (bool two : {false, true}) {
        TRigelState state;
        SetRows(state, two);
        TRigelInput input;
        input.LengthCm = length;
        input.LoadKn = load;
        const RunResult run = RunCalculation(input, state);
        if (!run.Ok())
          continue;
        const PartsList parts = PartsListOf(ReinforcementOf(
            codecheck::FromDesign(input, run, two, section::Exposure::Indoor), ","));
        std::map<std::pair<codecheck::Steel, int>, long long> centi;
        for (const PartsListRow& row : parts.Rows) {
          EXPECT_EQ(row.TotalCentiKg, row.UnitCentiKg * row.Bar.Count);
          centi[{row.Bar.Grade, row.Bar.DiameterMm}] += row.TotalCentiKg;
        }
        long long all = 0;
        std::size_t cells = 0;
        for (const ScheduleSteel& steel : parts.Steel.Steels) {
          long long total = 0;
          for (const ScheduleCell& cell : steel.Cells) {
            const long long c = centi.at({steel.Grade, cell.DiameterMm});
            EXPECT_EQ(cell.DeciKg, (c + 5) / 10);
            total += cell.DeciKg;
            ++cells;
          }
          EXPECT_EQ(steel.TotalDeciKg, total);
          all += total;
        }
        EXPECT_EQ(cells, centi.size());
        EXPECT_EQ(parts.Steel.AllDeciKg, all);
      }
}

TEST(Schedule, SummedSchedulesKeepTheirSums) {
  const Reinforcement a = ReinforcementOf(Sample(300, 600, 4, 20, BarRows::One, 2, 8), ",");
  const Reinforcement b = ReinforcementOf(Sample(400, 900, 4, 28, BarRows::One, 3, 10), ",");
  const Schedule sa = PartsListOf(a).Steel, sb = PartsListOf(b).Steel;
  const Schedule sum = SumSchedules({sa, sb});
  EXPECT_EQ(sum.AllDeciKg, sa.AllDeciKg + sb.AllDeciKg);
  long long all = 0;
  for (const ScheduleSteel& steel : sum.Steels) {
    long long total = 0;
    for (const ScheduleCell& c : steel.Cells)
      total += c.DeciKg;
    EXPECT_EQ(steel.TotalDeciKg, total);
    all += total;
  }
  EXPECT_EQ(sum.AllDeciKg, all);
}

TEST(PartsList, NamesAndDecimals) {
  EXPECT_EQ(BarName({1, BarRole::Bottom, 25, codecheck::Steel::A400, 5960, 6}),
            "Ø25 A400, l = 5960 мм");
  EXPECT_EQ(DecimalText(158, 2, ","), "1,58");
  EXPECT_EQ(DecimalText(5, 2, ","), "0,05");
  EXPECT_EQ(DecimalText(3105, 1, "."), "310.5");
  EXPECT_EQ(DecimalText(0, 1, ","), "0,0");
  // Half up on the exact product: 570 mm of 8 mm bar is 22.515 hundredths.
  EXPECT_EQ(UnitMassCentiKg(8, 570), 23);
  EXPECT_EQ(UnitMassCentiKg(8, 1000), 40); // 0.395 kg
}

} // namespace
} // namespace rigel::drawings
