#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawings/parts_list.h"
#include "drawings/reinforcement.h"

namespace rigel::drawings {
namespace {

using codecheck::BarRows;
using codecheck::ConcreteClass;
using codecheck::GivenSection;
using codecheck::Steel;
using section::Exposure;

struct Worked {
  const char* Name;
  GivenSection Section;
  std::vector<Position> Positions;
  std::vector<long long> UnitCentiKg;
  std::vector<double> BottomX, BottomY, Legs, TopX;
  double TopY;
  std::vector<double> SideY; // each face
  int Stations;
  // The schedule: per steel, (diameter, 0.1 kg) cells, then Итого; Всего.
  std::vector<std::pair<Steel, std::vector<std::pair<int, long long>>>> Cells;
  std::vector<long long> Totals;
  long long All;
  long long ConcreteCentiM3;
};

GivenSection Section(double b, double h, int n, int d, BarRows rows, int legs, int dw, double s,
                     Steel bars, Steel stirrups, ConcreteClass c, Exposure where,
                     int lengthCm) {
  GivenSection g;
  g.WidthMm = b;
  g.HeightMm = h;
  g.BarCount = n;
  g.BarDiameterMm = d;
  g.Rows = rows;
  g.StirrupLegs = legs;
  g.StirrupDiameterMm = dw;
  g.StirrupStepMm = s;
  g.BarSteel = bars;
  g.StirrupSteel = stirrups;
  g.Concrete.Class = c;
  g.Where = where;
  g.LengthCm = lengthCm;
  return g;
}

// Each figure below worked by hand from the rules beside ReinforcementOf
// and PartsListOf; the working is in the comments.
const Worked kWorked[] = {
    // 300 x 600, 4 d20 in one row, 2 legs d8 @150, indoor, l = 6000.
    // c = max(20, 20, 15 + 8) = 23, c_w = 15; the row's pitch (300 - 46 - 20)/3 = 78
    // from x = 33; legs at 19 and 281, top bars d10 beside them at 28 and 272,
    // 600 - 20 - 5 = 575 up. Bars 6000 - 40 = 5960, legs 600 - 30 = 570.
    // Zones: U = floor(5900/150) = 39, k = ceil(5800/600) = 10, W = 19: 10 + 9x2 + 10,
    // the odd step to the ends, (6000 - 5700)/2 = 150; 30 stations, 60 legs.
    // Masses: 5960 x 2466 = 1469.7 -> 14,70 kg; 5960 x 617 -> 3,68; 570 x 395 = 22.515 -> 0,23.
    // A240: d8 60 x 0,23 = 13,80 -> 13,8; d10 2 x 3,68 = 7,36 -> 7,4; 21,2.
    // A400: d20 4 x 14,70 = 58,8. All 80,0. Concrete 0,3 x 0,6 x 6 = 1,08.
    {"one row",
     Section(300, 600, 4, 20, BarRows::One, 2, 8, 150, Steel::A400, Steel::A240,
             ConcreteClass::B25, Exposure::Indoor, 600),
     {{1, BarRole::Bottom, 20, Steel::A400, 5960, 4},
      {2, BarRole::Top, 10, Steel::A240, 5960, 2},
      {3, BarRole::Stirrup, 8, Steel::A240, 570, 60}},
     {1470, 368, 23},
     {33, 111, 189, 267},
     {33, 33, 33, 33},
     {19, 281},
     {28, 272},
     575,
     {},
     30,
     {{Steel::A240, {{8, 138}, {10, 74}}}, {Steel::A400, {{20, 588}}}},
     {212, 588},
     800,
     108},
    // 300 x 650, 6 d25 in two rows, 3 legs d8 @100, humid (25), l = 5400.
    // c = max(25, 25, 20 + 8) = 28, c_w = 20; rows at 40.5 -> 41 and 90.5 -> 91, bars
    // at 40.5, 150, 259.5 -> 41, 150, 259 (from the nearer face). Outer legs 24, 276;
    // the middle one against the middle bar, on its left (150 is not right of b/2):
    // floor(150 - 12.5 - 4) = 133. Top bars beside the legs (4 + 5 = 9), inwards and
    // right of the middle leg: 33, 142, 267 at 650 - 25 - 5.
    // Bars 5360, legs 650 - 40 = 610. Zones: U = 53, k = ceil(5200/400) = 13, W = 27:
    // 13 + 13x2 + 13, ends (5400 - 5200)/2 = 100; 40 stations, 120 legs.
    // Masses: 5360 x 3853 -> 20,65; 5360 x 617 -> 3,31; 610 x 395 = 24.095 -> 0,24.
    // A240: d10 9,93 -> 9,9. A400: d8 28,80 -> 28,8; d25 123,90 -> 123,9; 152,7.
    // All 162,6. Concrete 1,053 -> 1,05.
    {"two rows",
     Section(300, 650, 6, 25, BarRows::Two, 3, 8, 100, Steel::A400, Steel::A400,
             ConcreteClass::B20, Exposure::Humid, 540),
     {{1, BarRole::Bottom, 25, Steel::A400, 5360, 6},
      {2, BarRole::Top, 10, Steel::A240, 5360, 3},
      {3, BarRole::Stirrup, 8, Steel::A400, 610, 120}},
     {2065, 331, 24},
     {41, 150, 259, 41, 150, 259},
     {41, 41, 41, 91, 91, 91},
     {24, 133, 276},
     {33, 142, 267},
     620,
     {},
     40,
     {{Steel::A240, {{10, 99}}}, {Steel::A400, {{8, 288}, {25, 1239}}}},
     {99, 1527},
     1626,
     105},
    // 400 x 900, 4 d28 A500, 3 legs d10 A240 @200, outdoor (30), l = 9000.
    // c = max(30, 28, 25 + 10) = 35, c_w = 25; bars at 49, 149.7, 250.3, 351 -> 49, 150,
    // 250, 351, 49 up. Legs 30, 370; the middle one's ideal is 200, where the bars at 150
    // and 250 offer floor(150 - 19) = 131 and ceil(250 + 19) = 269, as near: the first,
    // 131. Top bars d12 (legs over 8 mm) 5 + 6 = 11 beside them at 41, 142, 359,
    // 900 - 30 - 6 = 864 up.
    // Side bars: 864 - 49 = 815 needs ceil(815/400) - 1 = 2 a face, 271.7 apart;
    // 0,1 % x 271.7 x min(200, 200) = 54.3 mm2: d10 (78.5), at 321 and 592.
    // Bars 8960, legs 900 - 50 = 850. Zones: U = 44, k = ceil(8800/800) = 11, W = 22:
    // 11 + 11x2 + 11, ends 100; 34 stations, 102 legs.
    // Masses: 8960 x 4834 -> 43,31; x 888 -> 7,96; x 617 -> 5,53; 850 x 617 = 52.445 -> 0,52.
    // A240: d10 4 x 5,53 + 102 x 0,52 = 75,16 -> 75,2; d12 23,88 -> 23,9; 99,1.
    // A500: d28 173,24 -> 173,2. All 272,3. Concrete 3,24.
    {"deep with side bars",
     Section(400, 900, 4, 28, BarRows::One, 3, 10, 200, Steel::A500, Steel::A240,
             ConcreteClass::B30, Exposure::Outdoor, 900),
     {{1, BarRole::Bottom, 28, Steel::A500, 8960, 4},
      {2, BarRole::Top, 12, Steel::A240, 8960, 3},
      {3, BarRole::Side, 10, Steel::A240, 8960, 4},
      {4, BarRole::Stirrup, 10, Steel::A240, 850, 102}},
     {4331, 796, 553, 52},
     {49, 150, 250, 351},
     {49, 49, 49, 49},
     {30, 131, 370},
     {41, 142, 359},
     864,
     {321, 592},
     34,
     {{Steel::A240, {{10, 752}, {12, 239}}}, {Steel::A500, {{28, 1732}}}},
     {991, 1732},
     2723,
     324},
};

class WorkedByHand : public testing::TestWithParam<Worked> {};

TEST_P(WorkedByHand, PositionsLengthsAndCounts) {
  const Worked& w = GetParam();
  const Reinforcement r = ReinforcementOf(w.Section, ",");
  ASSERT_EQ(r.Positions.size(), w.Positions.size());
  for (std::size_t i = 0; i < w.Positions.size(); ++i) {
    const Position& got = r.Positions[i];
    const Position& want = w.Positions[i];
    SCOPED_TRACE("position " + std::to_string(want.Pos));
    EXPECT_EQ(got.Pos, want.Pos);
    EXPECT_EQ(got.Role, want.Role);
    EXPECT_EQ(got.DiameterMm, want.DiameterMm);
    EXPECT_EQ(got.Grade, want.Grade);
    EXPECT_EQ(got.LengthMm, want.LengthMm);
    EXPECT_EQ(got.Count, want.Count);
  }
  EXPECT_EQ(r.Zones.Stations(), w.Stations);
}

TEST_P(WorkedByHand, BarsStandWhereWorkedOut) {
  const Worked& w = GetParam();
  const Reinforcement r = ReinforcementOf(w.Section, ",");
  ASSERT_EQ(r.Bottom.size(), w.BottomX.size());
  for (std::size_t i = 0; i < w.BottomX.size(); ++i) {
    EXPECT_EQ(r.Bottom[i].XMm, w.BottomX[i]) << i;
    EXPECT_EQ(r.Bottom[i].YMm, w.BottomY[i]) << i;
  }
  EXPECT_EQ(r.Legs, w.Legs);
  ASSERT_EQ(r.Top.size(), w.TopX.size());
  for (std::size_t i = 0; i < w.TopX.size(); ++i) {
    EXPECT_EQ(r.Top[i].XMm, w.TopX[i]) << i;
    EXPECT_EQ(r.Top[i].YMm, w.TopY) << i;
  }
  ASSERT_EQ(r.Side.size(), 2 * w.SideY.size());
  for (std::size_t i = 0; i < r.Side.size(); ++i)
    EXPECT_EQ(r.Side[i].YMm, w.SideY[i % w.SideY.size()]) << i;
}

TEST_P(WorkedByHand, MassesAndSchedule) {
  const Worked& w = GetParam();
  const PartsList parts = PartsListOf(ReinforcementOf(w.Section, ","));
  ASSERT_EQ(parts.Rows.size(), w.UnitCentiKg.size());
  for (std::size_t i = 0; i < parts.Rows.size(); ++i) {
    EXPECT_EQ(parts.Rows[i].UnitCentiKg, w.UnitCentiKg[i]) << i;
    EXPECT_EQ(parts.Rows[i].TotalCentiKg, w.UnitCentiKg[i] * w.Positions[i].Count) << i;
  }
  ASSERT_EQ(parts.Steel.Steels.size(), w.Cells.size());
  for (std::size_t s = 0; s < w.Cells.size(); ++s) {
    const ScheduleSteel& steel = parts.Steel.Steels[s];
    EXPECT_EQ(steel.Grade, w.Cells[s].first);
    ASSERT_EQ(steel.Cells.size(), w.Cells[s].second.size());
    for (std::size_t c = 0; c < steel.Cells.size(); ++c) {
      EXPECT_EQ(steel.Cells[c].DiameterMm, w.Cells[s].second[c].first);
      EXPECT_EQ(steel.Cells[c].DeciKg, w.Cells[s].second[c].second);
    }
    EXPECT_EQ(steel.TotalDeciKg, w.Totals[s]);
  }
  EXPECT_EQ(parts.Steel.AllDeciKg, w.All);
  EXPECT_EQ(parts.ConcreteCentiM3, w.ConcreteCentiM3);
}

INSTANTIATE_TEST_SUITE_P(Designs, WorkedByHand, testing::ValuesIn(kWorked),
                         [](const testing::TestParamInfo<Worked>& info) {
                           std::string name = info.param.Name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// The parts list of each way of putting the transverse bars together,
// counted by hand: the cages' lines and the loose bars add up to every
// position's bars, and the schedule sums them whatever the grouping.
struct Grouped {
  const char* Name;
  GivenSection Section;
  CageKind Cage;
  std::vector<Position> Transverse;         // pos, role, d, steel, length, count
  std::vector<long long> TransverseCentiKg; // one of each
  std::vector<PositionCount> CageParts;     // one КР-1; empty when tied
  int Cages;
  long long CageCentiKg;
  std::vector<PositionCount> Loose;
  long long AllDeciKg;
};

const Grouped kGrouped[] = {
    // The one-row section above: legs at 19 and 281, 30 stations. A cage: pos 1
    // (14,70) + pos 2 (3,68) + 30 legs of 0,23 = 25,28 kg, two of them 50,56; the other
    // two bottom bars loose, 29,40: 79,96 in all, as the positions' 58,80 + 7,36 + 13,80.
    {"welded one row",
     Section(300, 600, 4, 20, BarRows::One, 2, 8, 150, Steel::A400, Steel::A240,
             ConcreteClass::B25, Exposure::Indoor, 600),
     CageKind::Welded,
     {{3, BarRole::Stirrup, 8, Steel::A240, 570, 60}},
     {23},
     {{1, 1}, {2, 1}, {3, 30}},
     2,
     2528,
     {{1, 2}},
     800},
    // Tied: one closed stirrup round the legs 262 apart, 570 - 8 = 562 high, hooks
    // max(6 x 8, 75) = 75: 2 (262 + 562) + 2 x 75 = 1798 mm, 1798 x 395 -> 0,71 kg, 30 of
    // them 21,30. A240: d8 21,3 + d10 7,4 = 28,7; A400 58,8: 87,5 in all.
    {"tied one row",
     Section(300, 600, 4, 20, BarRows::One, 2, 8, 150, Steel::A400, Steel::A240,
             ConcreteClass::B25, Exposure::Indoor, 600),
     CageKind::Tied,
     {{3, BarRole::Hoop, 8, Steel::A240, 1798, 30}},
     {71},
     {},
     0,
     0,
     {{1, 4}, {2, 2}, {3, 30}},
     875},
    // Tied, three legs (24, 133, 276), 40 stations: a stirrup round the outer two,
    // 252 x (610 - 8 = 602), 2 (252 + 602) + 150 = 1858 -> 0,73 kg; the middle leg a
    // tie, 602 + 150 = 752 -> 0,30 kg. A400 d8 40 x (0,73 + 0,30) = 41,2, d25 123,9:
    // 165,1; A240 d10 9,9; 175,0 in all.
    {"tied three legs",
     Section(300, 650, 6, 25, BarRows::Two, 3, 8, 100, Steel::A400, Steel::A400,
             ConcreteClass::B20, Exposure::Humid, 540),
     CageKind::Tied,
     {{3, BarRole::Hoop, 8, Steel::A400, 1858, 40}, {4, BarRole::Tie, 8, Steel::A400, 752, 40}},
     {73, 30},
     {},
     0,
     0,
     {{1, 6}, {2, 3}, {3, 40}, {4, 40}},
     1750},
    // Welded, three cages of the same section: 3 x (20,65 + 3,31 + 40 x 0,24 = 33,56);
    // the other three bottom bars loose.
    {"welded three legs",
     Section(300, 650, 6, 25, BarRows::Two, 3, 8, 100, Steel::A400, Steel::A400,
             ConcreteClass::B20, Exposure::Humid, 540),
     CageKind::Welded,
     {{3, BarRole::Stirrup, 8, Steel::A400, 610, 120}},
     {24},
     {{1, 1}, {2, 1}, {3, 40}},
     3,
     3356,
     {{1, 3}},
     1626},
};

class GroupedByHand : public testing::TestWithParam<Grouped> {};

TEST_P(GroupedByHand, CagesLooseBarsAndSchedule) {
  const Grouped& g = GetParam();
  const Reinforcement r = ReinforcementOf(g.Section, ",", {0, g.Cage, "", {}});
  const PartsList parts = PartsListOf(r);
  std::vector<Position> transverse;
  std::vector<long long> unit;
  for (const PartsListRow& row : parts.Rows)
    if (row.Bar.Pos >= 3) {
      transverse.push_back(row.Bar);
      unit.push_back(row.UnitCentiKg);
    }
  ASSERT_EQ(transverse.size(), g.Transverse.size());
  for (std::size_t i = 0; i < transverse.size(); ++i) {
    SCOPED_TRACE("position " + std::to_string(g.Transverse[i].Pos));
    EXPECT_EQ(transverse[i].Pos, g.Transverse[i].Pos);
    EXPECT_EQ(transverse[i].Role, g.Transverse[i].Role);
    EXPECT_EQ(transverse[i].Grade, g.Transverse[i].Grade);
    EXPECT_EQ(transverse[i].LengthMm, g.Transverse[i].LengthMm);
    EXPECT_EQ(transverse[i].Count, g.Transverse[i].Count);
    EXPECT_EQ(unit[i], g.TransverseCentiKg[i]);
  }
  if (g.Cages == 0) {
    EXPECT_TRUE(parts.Cages.empty());
  } else {
    ASSERT_EQ(parts.Cages.size(), 1u);
    const CageRow& c = parts.Cages.front();
    EXPECT_EQ(c.Unit.Count, g.Cages);
    EXPECT_EQ(c.UnitCentiKg, g.CageCentiKg);
    EXPECT_EQ(c.TotalCentiKg, g.Cages * g.CageCentiKg);
    ASSERT_EQ(c.Parts.size(), g.CageParts.size());
    for (std::size_t i = 0; i < c.Parts.size(); ++i) {
      EXPECT_EQ(c.Parts[i].Bar.Pos, g.CageParts[i].Pos);
      EXPECT_EQ(c.Parts[i].Bar.Count, g.CageParts[i].Count);
    }
  }
  ASSERT_EQ(parts.Loose.size(), g.Loose.size());
  for (std::size_t i = 0; i < parts.Loose.size(); ++i) {
    EXPECT_EQ(parts.Loose[i].Bar.Pos, g.Loose[i].Pos);
    EXPECT_EQ(parts.Loose[i].Bar.Count, g.Loose[i].Count);
  }
  // The lines of the list, cages and loose bars, weigh what the positions do.
  long long listed = 0, positions = 0;
  for (const CageRow& c : parts.Cages)
    listed += c.TotalCentiKg;
  for (const PartsListRow& row : parts.Loose)
    listed += row.TotalCentiKg;
  for (const PartsListRow& row : parts.Rows)
    positions += row.TotalCentiKg;
  EXPECT_EQ(listed, positions);
  EXPECT_EQ(parts.Steel.AllDeciKg, g.AllDeciKg);
  // Whichever way, every station holds the legs the check counts.
  int legs = 0;
  for (const Position& p : r.Positions)
    legs += p.Role == BarRole::Hoop      ? 2
            : p.Role == BarRole::Stirrup ? 0
                                         : p.Role == BarRole::Tie;
  if (g.Cage == CageKind::Tied)
    EXPECT_EQ(legs, g.Section.StirrupLegs);
  else
    EXPECT_EQ(r.PositionOf(r.TransversePos()).Count,
              g.Section.StirrupLegs * r.Zones.Stations());
}

INSTANTIATE_TEST_SUITE_P(Choices, GroupedByHand, testing::ValuesIn(kGrouped),
                         [](const testing::TestParamInfo<Grouped>& info) {
                           std::string name = info.param.Name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

} // namespace
} // namespace rigel::drawings
