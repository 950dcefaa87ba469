#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "codecheck/candidates.h"
#include "codecheck/check.h"
#include "codecheck/cost.h"
#include "codecheck/design.h"
#include "codecheck/findings.h"
#include "codecheck/parse.h"
#include "engine/bars.h"

namespace rigel::codecheck {
namespace {

DesignInputs Inputs(int lengthCm, double load) {
  DesignInputs in;
  in.LengthCm = lengthCm;
  in.Loads.LoadKnM = load;
  return in;
}

DesignResult Design(int lengthCm, double load, double price = kDefaultSteelPrice) {
  DesignOptions o;
  o.Space.Price.Steel = price;
  return DesignByCode(Inputs(lengthCm, load), o);
}

TEST(BarMass, EveryRowIsSteelOfItsListedArea) {
  // 7850 kg/m3: a typo in either column shows as a density off by far more
  // than the tables' rounding.
  for (const BarRow& row : kBarAssortment)
    EXPECT_NEAR(row.MassKgPerM / row.AreaMm2, 7.85e-3, 0.02e-3) << int(row.DiameterMm);
  EXPECT_EQ(BarMassKgPerM(6), 0.222);
  EXPECT_EQ(BarMassKgPerM(36), 7.990);
  EXPECT_EQ(BarMassKgPerM(40), 9.865);
  EXPECT_EQ(BarMassKgPerM(7), 0);
}

TEST(CandidateRules, LegsByWidthStirrupByBarStepByDepthShapeByRatio) {
  EXPECT_EQ(StirrupLegsFor(150), 2);
  EXPECT_EQ(StirrupLegsFor(350), 2);
  EXPECT_EQ(StirrupLegsFor(400), 3);
  EXPECT_EQ(StirrupLegsFor(600), 3);
  EXPECT_EQ(StirrupLegsFor(650), 4);
  EXPECT_EQ(StirrupLegsFor(650, 3), 3); // one leg a bar of the lower row
  EXPECT_EQ(StirrupLegsFor(650, 5), 4);
  EXPECT_EQ(StirrupDiameterFor(12, 800), 6);
  EXPECT_EQ(StirrupDiameterFor(22, 800), 6);
  EXPECT_EQ(StirrupDiameterFor(25, 800), 8); // 6.25 > 6
  EXPECT_EQ(StirrupDiameterFor(32, 800), 8);
  EXPECT_EQ(StirrupDiameterFor(36, 800), 10);
  EXPECT_EQ(StirrupDiameterFor(40, 800), 10);
  // Deeper than 800 mm: 8 mm at least.
  EXPECT_EQ(StirrupDiameterFor(12, 850), 8);
  EXPECT_EQ(StirrupDiameterFor(40, 850), 10);
  // h0 = 400: 2 s_w <= 300 binds before s_w <= 200.
  EXPECT_TRUE(StepAllowed(150, 400));
  EXPECT_FALSE(StepAllowed(200, 400));
  // Deep sections: 2 s_w <= 500 caps it at 250, and 300 never passes.
  EXPECT_TRUE(StepAllowed(250, 2400));
  EXPECT_FALSE(StepAllowed(300, 2400));
  EXPECT_TRUE(ShapeAllowed(200, 300));
  EXPECT_TRUE(ShapeAllowed(200, 700));
  EXPECT_FALSE(ShapeAllowed(200, 750));
  EXPECT_FALSE(ShapeAllowed(300, 400));
}

Candidate At(int b, int h, int n, int d, int step, double cost) {
  Candidate c{b, h, n, d, BarRows::One, step, {}};
  c.Cost.CostPerM = cost;
  return c;
}

TEST(Cheapest, EqualCostsGoBySmallerHThenBThenLargerDThenLargerStep) {
  const double c = 0.5;
  const double tie = c + 0.5e-12;
  const auto pick = [](std::vector<Candidate> v) { return *Cheapest(v); };
  EXPECT_EQ(pick({At(300, 900, 4, 20, 200, c), At(400, 850, 4, 20, 200, tie)}).HeightMm, 850);
  EXPECT_EQ(pick({At(400, 850, 4, 20, 200, c), At(300, 850, 4, 20, 200, tie)}).WidthMm, 300);
  EXPECT_EQ(pick({At(300, 850, 6, 16, 200, c), At(300, 850, 4, 20, 200, tie)}).BarDiameterMm,
            20);
  EXPECT_EQ(pick({At(300, 850, 4, 20, 150, c), At(300, 850, 4, 20, 200, tie)}).StepMm, 200);
  // Beyond the tie, the cost alone decides.
  EXPECT_EQ(pick({At(300, 900, 4, 20, 200, c), At(300, 850, 4, 20, 200, c + 2e-12)}).HeightMm,
            900);
  EXPECT_FALSE(Cheapest({}));
}

// The least section of the space with the least bars passes a short, light
// beam: b = 200 (the least width by default), h = 300 (the lowest), 2 of
// 12 mm (the lightest pair), which nothing else undercuts, as every other
// candidate has more concrete, formwork or bars. c = max(20, 12, 15 + 6) =
// 21, a_s = 27, h0 = 273: s_w <= 136.5 and 2 s_w <= 204.75, so 100 mm. Two
// legs of 6 mm, c_w = 15, each 270 mm, 7.5 a metre: G = 2 * 0.888 + 2 *
// 0.27 * 0.222 * 7.5 = 1.776 + 0.8991 = 2.6751 kg/m; the formwork
// 0.2 + 2 * 0.3 = 0.8 m2; C = 0.06 + 0.15 * 0.8 + 12 * 2.6751 / 1000.
TEST(DesignByCode, ShortLightBeamTakesTheLeastSectionOfTheSpace) {
  const DesignResult r = Design(120, 10);
  ASSERT_TRUE(r.Found);
  EXPECT_EQ(r.Section.WidthMm, 200);
  EXPECT_EQ(r.Section.HeightMm, 300);
  EXPECT_EQ(r.Section.BarCount, 2);
  EXPECT_EQ(r.Section.BarDiameterMm, 12);
  EXPECT_EQ(r.Section.Rows, BarRows::One);
  EXPECT_EQ(r.Section.StirrupLegs, 2);
  EXPECT_EQ(r.Section.StirrupDiameterMm, 6);
  EXPECT_EQ(r.Section.StirrupStepMm, 100);
  EXPECT_DOUBLE_EQ(r.Cost.ConcreteM3PerM, 0.06);
  EXPECT_DOUBLE_EQ(r.Cost.FormworkM2PerM, 0.8);
  EXPECT_DOUBLE_EQ(r.Cost.SteelKgPerM, 2.6751);
  EXPECT_DOUBLE_EQ(r.Cost.CostPerM, 0.06 + 0.15 * 0.8 + 12 * 2.6751 / 1000);
  EXPECT_TRUE(r.Check.Ok);
  EXPECT_TRUE(r.Failure.empty());
  // The first candidate looked at is the answer.
  EXPECT_EQ(r.CandidatesExamined, 1);
}

// The default beam: deeper than 800 mm, so stirrups of 8 mm and a cover of
// max(20, 20, 15 + 8) = 23. Fourteen 20 mm need 2 * 23 + 14 * 20 + 13 * 25 =
// 651 mm in one row, more than 350, so 7 + 7 (336 mm): a_s = (33 + 78) / 2 =
// 55.5, h0 = 844.5. Two legs of 870 mm at 250 and 500 mm, 3 a metre:
// G = 14 * 2.466 + 2 * 0.87 * 0.395 * 3 = 36.5859 kg/m.
TEST(DesignByCode, DefaultBeamLaysItsBarsInTwoRows) {
  const DesignResult r = Design(720, 130);
  ASSERT_TRUE(r.Found);
  EXPECT_EQ(r.Section.WidthMm, 350);
  EXPECT_EQ(r.Section.HeightMm, 900);
  EXPECT_EQ(r.Section.BarCount, 14);
  EXPECT_EQ(r.Section.BarDiameterMm, 20);
  EXPECT_EQ(r.Section.Rows, BarRows::Two);
  EXPECT_EQ(r.Section.StirrupDiameterMm, 8);
  EXPECT_EQ(r.Section.StirrupStepMm, 250);
  const CheckFigures& f = r.Check.Figures;
  EXPECT_EQ(f.RowCount, 2);
  EXPECT_EQ(f.BarsPerRow[0], 7);
  EXPECT_EQ(f.BarsPerRow[1], 7);
  EXPECT_EQ(f.DepthMm, 844.5);
  EXPECT_DOUBLE_EQ(r.Cost.SteelKgPerM, 36.5859);
  EXPECT_TRUE(r.Check.Ok);
  EXPECT_FALSE(f.Bend.OverReinforced);
  // Fed back to the check with the rows left to the layout, the same figures.
  GivenSection given = r.Section;
  given.Rows = BarRows::Auto;
  const CheckFigures again = ComputeCheck(given);
  EXPECT_EQ(again.DepthMm, f.DepthMm);
  EXPECT_EQ(again.BendingUtil, f.BendingUtil);
  EXPECT_EQ(again.Support.Utilisation, f.Support.Utilisation);
  EXPECT_EQ(again.CrackLongMm, f.CrackLongMm);
  EXPECT_EQ(again.DeflectionMm, f.DeflectionMm);
  EXPECT_TRUE(again.Ok);
}

// The answers an engineer found no office builds, and what the design gives
// for them now: each passes every finding and none is over-reinforced.
struct OfficeCase {
  const char* name;
  int lengthCm;
  double load;
  ConcreteClass concrete;
  Steel bars;
  double steelPrice;
  int b, h, n, d;
};

void PrintTo(const OfficeCase& c, std::ostream* os) { *os << c.name; }

class WhatAnOfficeBuilds : public ::testing::TestWithParam<OfficeCase> {};

TEST_P(WhatAnOfficeBuilds, AnswerPassesEveryFindingUnderXiR) {
  const OfficeCase& c = GetParam();
  DesignInputs in = Inputs(c.lengthCm, c.load);
  in.Concrete.Class = c.concrete;
  in.BarSteel = c.bars;
  DesignOptions o;
  o.Space.Price.Steel = c.steelPrice;
  const DesignResult r = DesignByCode(in, o);
  ASSERT_TRUE(r.Found) << r.Failure;
  EXPECT_EQ(r.Section.WidthMm, c.b);
  EXPECT_EQ(r.Section.HeightMm, c.h);
  EXPECT_EQ(r.Section.BarCount, c.n);
  EXPECT_EQ(r.Section.BarDiameterMm, c.d);
  for (const section::Finding& f : r.Check.Findings)
    EXPECT_TRUE(f.Ok) << f.Rule;
  EXPECT_TRUE(r.Check.Ok);
  EXPECT_FALSE(r.Check.Figures.Bend.OverReinforced);
  EXPECT_LE(r.Section.StirrupLegs, r.Check.Figures.BarsPerRow[0]);
}

INSTANTIATE_TEST_SUITE_P(Why, WhatAnOfficeBuilds,
                         ::testing::Values(OfficeCase{"Defaults", 720, 130, ConcreteClass::B30,
                                                      Steel::A400, 12, 350, 900, 14, 20},
                                           OfficeCase{"B15", 450, 43, ConcreteClass::B15,
                                                      Steel::A400, 12, 200, 550, 7, 14},
                                           OfficeCase{"A500", 540, 80, ConcreteClass::B30,
                                                      Steel::A500, 12, 200, 650, 8, 18},
                                           OfficeCase{"LongHeavy", 900, 200, ConcreteClass::B30,
                                                      Steel::A400, 12, 400, 1400, 10, 32},
                                           OfficeCase{"DearSteel", 720, 130, ConcreteClass::B30,
                                                      Steel::A400, 30, 350, 1200, 9, 22},
                                           OfficeCase{"ShortLight", 360, 60, ConcreteClass::B30,
                                                      Steel::A400, 12, 200, 400, 8, 14}),
                         [](const ::testing::TestParamInfo<OfficeCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(CandidateRules, LegsStandOnTheLowerRowAndDeepBeamsTakeEightMillimetres) {
  DesignInputs in = Inputs(720, 130);
  // Two bars under a 400 mm wide beam: two legs, not the width's three.
  EXPECT_EQ(CandidateSection(in, 400, 800, 2, 16, BarRows::One, 100).StirrupLegs, 2);
  EXPECT_EQ(CandidateSection(in, 400, 800, 3, 16, BarRows::One, 100).StirrupLegs, 3);
  // 5 in two rows: 3 below.
  EXPECT_EQ(CandidateSection(in, 650, 1300, 5, 40, BarRows::Two, 100).StirrupLegs, 3);
  EXPECT_EQ(CandidateSection(in, 300, 800, 4, 16, BarRows::One, 100).StirrupDiameterMm, 6);
  EXPECT_EQ(CandidateSection(in, 300, 850, 4, 16, BarRows::One, 100).StirrupDiameterMm, 8);
}

TEST(DesignSpace, WidthsAndHeightsByTheUsersConstraints) {
  DesignSpace space;
  EXPECT_EQ(WidthsOf(space).front(), 200);
  EXPECT_EQ(WidthsOf(space).back(), 1000);
  space.MinWidthMm = 150;
  EXPECT_EQ(WidthsOf(space).front(), 150);
  EXPECT_TRUE(HeightAllowed(space, 200, 700));
  EXPECT_FALSE(HeightAllowed(space, 200, 750));
  space.MaxHeightMm = 649;
  EXPECT_TRUE(HeightAllowed(space, 200, 600));
  EXPECT_FALSE(HeightAllowed(space, 200, 650));
  // A fixed width: b <= h <= 4 b, any whole mm.
  space = {};
  space.WidthMm = 333;
  EXPECT_EQ(WidthsOf(space), std::vector<int>{333});
  EXPECT_FALSE(HeightAllowed(space, 333, 300));
  EXPECT_TRUE(HeightAllowed(space, 333, 350));
  EXPECT_TRUE(HeightAllowed(space, 333, 1300));
  EXPECT_FALSE(HeightAllowed(space, 333, 1350));
}

// The user's constraints hold in the answer and in every alternative, and
// the alternatives are one a height, the answer first, by cost.
TEST(DesignByCode, ConstraintsHoldInTheAnswerAndEveryAlternative) {
  DesignOptions o;
  o.Space.WidthMm = 400;
  o.Space.MaxHeightMm = 1000;
  o.Alternatives = 50;
  const DesignResult r = DesignByCode(Inputs(720, 130), o);
  ASSERT_TRUE(r.Found);
  ASSERT_GT(r.Alternatives.size(), 2u);
  EXPECT_EQ(r.Alternatives.front().Section.HeightMm, r.Section.HeightMm);
  EXPECT_EQ(r.Alternatives.front().Cost.CostPerM, r.Cost.CostPerM);
  std::vector<double> heights;
  for (std::size_t i = 0; i < r.Alternatives.size(); ++i) {
    const DesignAlternative& a = r.Alternatives[i];
    EXPECT_EQ(a.Section.WidthMm, 400);
    EXPECT_LE(a.Section.HeightMm, 1000);
    EXPECT_TRUE(CheckSection(a.Section, ",").Ok) << i;
    EXPECT_FALSE(ComputeCheck(a.Section).Bend.OverReinforced) << i;
    if (i > 0) {
      EXPECT_GE(a.Cost.CostPerM, r.Alternatives[i - 1].Cost.CostPerM) << i;
    }
    heights.push_back(a.Section.HeightMm);
  }
  std::sort(heights.begin(), heights.end());
  EXPECT_EQ(std::adjacent_find(heights.begin(), heights.end()), heights.end());
}

// A cap too low for any passing section: the line names the largest
// section's closest check and the constraint that keeps the answer out.
TEST(DesignByCode, NoneUnderACapNamesTheConstraintThatBinds) {
  DesignOptions o;
  o.Space.MaxHeightMm = 400;
  const DesignResult r = DesignByCode(Inputs(720, 130), o);
  ASSERT_FALSE(r.Found);
  // The most concrete under the cap: 1.5 b <= 400.
  EXPECT_EQ(r.Section.HeightMm, 400);
  EXPECT_EQ(r.Section.WidthMm, 250);
  EXPECT_NE(r.Failure.find("ограничение «наибольшая высота 400 мм» не пропускает: без него "
                           "подходит сечение 350 × 900 мм"),
            std::string::npos)
      << r.Failure;
  EXPECT_EQ(r.Failure.find("ширина"), std::string::npos) << r.Failure;
}

// A fixed width with a cap that leaves no height (h >= b): no section at all.
TEST(DesignByCode, NoHeightUnderTheConstraintsIsSaid) {
  DesignOptions o;
  o.Space.WidthMm = 1000;
  o.Space.MaxHeightMm = 900;
  const DesignResult r = DesignByCode(Inputs(720, 130), o);
  ASSERT_FALSE(r.Found);
  EXPECT_TRUE(r.Check.Findings.empty());
  EXPECT_EQ(r.Failure.find("в переборе нет ни одного сечения"), 0u) << r.Failure;
}

// 1000 kN/m over 12 m: even 1000 x 2500 with 24 of 40 mm (12 + 12) fails,
// bending the closest to passing.
TEST(DesignByCode, NoCandidatePassesNamesTheLargestSectionsClosestCheck) {
  const DesignResult r = Design(1200, 1000);
  EXPECT_FALSE(r.Found);
  EXPECT_EQ(r.Section.WidthMm, 1000);
  EXPECT_EQ(r.Section.HeightMm, 2500);
  EXPECT_EQ(r.Section.BarCount, 24);
  EXPECT_EQ(r.Section.BarDiameterMm, 40);
  EXPECT_EQ(r.Section.Rows, BarRows::Two);
  EXPECT_EQ(r.Section.StirrupLegs, 4);
  EXPECT_EQ(r.Section.StirrupDiameterMm, 10);
  EXPECT_EQ(r.Section.StirrupStepMm, 50);
  EXPECT_FALSE(r.Check.Ok);
  EXPECT_EQ(r.ClosestRule, "bending");
  EXPECT_EQ(r.Failure,
            "ни одно сечение из перебора не удовлетворяет всем проверкам СП 63.13330.2018; "
            "у наибольшего сечения 1000 × 2500 мм (24 ⌀40 в 2 ряда, хомуты 4 ⌀10 с шагом "
            "50 мм) ближе всего к выполнению проверка «прочность нормального сечения»: "
            "M/M_ult = 1,053, допускается не более 1 (п. 8.1.8–8.1.12)");
}

// The line naming the closest check writes its figure and limit as that
// finding's own line does (a limit of 26.001 mm there reads 26).
struct ClosestCase {
  const char* name;
  int lengthCm;
  double load;
  std::optional<int> maxHeightMm;
  const char* rule;
};

void PrintTo(const ClosestCase& c, std::ostream* os) { *os << c.name; }

class ClosestLine : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(ClosestLine, RoundsAsTheFindingsOwnLine) {
  const ClosestCase& c = GetParam();
  DesignOptions o;
  o.Space.MaxHeightMm = c.maxHeightMm;
  const DesignResult r = DesignByCode(Inputs(c.lengthCm, c.load), o);
  ASSERT_FALSE(r.Found);
  EXPECT_EQ(r.ClosestRule, c.rule);
  const auto closest =
      std::find_if(r.Check.Findings.begin(), r.Check.Findings.end(),
                   [&](const section::Finding& f) { return f.Rule == c.rule; });
  ASSERT_NE(closest, r.Check.Findings.end());
  const FindingFigures figures = FiguresOf(*closest, ",");
  for (const std::string& figure : {figures.Value, figures.Limit}) {
    EXPECT_NE(r.Failure.find(" " + figure), std::string::npos) << figure << ": " << r.Failure;
    EXPECT_NE(closest->Text.find(figure), std::string::npos) << figure << ": " << closest->Text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Failing, ClosestLine,
    ::testing::Values(ClosestCase{"StepUnderAHeightCap", 720, 130, 300, "stirrup_step"},
                      ClosestCase{"BendingOfTheLargest", 1200, 1000, std::nullopt, "bending"}),
    [](const ::testing::TestParamInfo<ClosestCase>& i) { return std::string(i.param.name); });

TEST(DesignByCode, AStepLimitUnderACapReadsInTheFindingsDigits) {
  DesignOptions o;
  o.Space.MaxHeightMm = 300;
  const DesignResult r = DesignByCode(Inputs(720, 130), o);
  EXPECT_NE(r.Failure.find("«шаг хомутов у опор»: 50 мм, допускается не более 26 мм (п. "),
            std::string::npos)
      << r.Failure;
}

// With compression bars tried the largest section takes the most of them
// that fit, and the line names them.
TEST(DesignByCode, NoCandidatePassesWithCompressionBarsNamesTheLargestsTopBars) {
  DesignInputs in;
  in.LengthCm = 1200;
  in.Loads.LoadKnM = 1000;
  in.Slab = Flange{6000, 160, 6000};
  DesignOptions o;
  o.Space.CompressionBars = true;
  const DesignResult r = DesignByCode(in, o);
  EXPECT_FALSE(r.Found);
  ASSERT_TRUE(r.Section.TopBars);
  EXPECT_EQ(r.Section.TopBars->Count, 4);
  EXPECT_EQ(r.Section.TopBars->DiameterMm, 25);
  EXPECT_TRUE(r.Section.Slab);
  EXPECT_NE(r.Failure.find("у наибольшего сечения 1000 × 2500 мм (24 ⌀40 в 2 ряда и 4 ⌀25 у "
                           "верха, хомуты 4 ⌀10 с шагом 50 мм)"),
            std::string::npos)
      << r.Failure;
}

// The web below the slab is the crossbar's concrete and formwork; the
// compression bars are steel of its own.
TEST(SectionCost, SlabLeavesTheWebBelowItAndTopBarsAddTheirMass) {
  DesignInputs in;
  in.LengthCm = 600;
  in.Loads.LoadKnM = 50;
  GivenSection s = CandidateSection(in, 300, 700, 4, 20, BarRows::One, 150);
  const Prices price{12, 0.15};
  const SectionCost plain = CostOf(s, 20, price);
  s.Slab = Flange{2000, 160, {}};
  s.TopBars = CompressionBars{3, 16, {}};
  const SectionCost tee = CostOf(s, 20, price);
  EXPECT_DOUBLE_EQ(tee.ConcreteM3PerM, 0.3 * 0.54);
  EXPECT_DOUBLE_EQ(tee.FormworkM2PerM, 0.3 + 2 * 0.54);
  EXPECT_DOUBLE_EQ(tee.SteelKgPerM, plain.SteelKgPerM + 3 * 1.578);
  EXPECT_DOUBLE_EQ(tee.CostPerM, tee.ConcreteM3PerM + 0.15 * tee.FormworkM2PerM +
                                     12 * tee.SteelKgPerM / 1000);
}

TEST(DesignByCode, ClosestCheckIsTheLeastOverItsLimit) {
  // B10 and A240: the largest beam fails several checks, and the line
  // names the one nearest its limit.
  DesignInputs in = Inputs(1200, 1000);
  in.Concrete.Class = ConcreteClass::B10;
  in.BarSteel = Steel::A240;
  DesignOptions o;
  const DesignResult r = DesignByCode(in, o);
  ASSERT_FALSE(r.Found);
  double closest = 0;
  int failed = 0;
  for (const section::Finding& f : r.Check.Findings) {
    if (f.Ok)
      continue;
    ++failed;
    if (f.Rule == r.ClosestRule)
      closest = f.Value / f.Limit;
  }
  ASSERT_GT(failed, 1);
  for (const section::Finding& f : r.Check.Findings) {
    if (!f.Ok) {
      EXPECT_LE(closest, f.Value / f.Limit) << f.Rule;
    }
  }
}

// Steel dearer against concrete: the answer never takes more steel nor less
// concrete (swap two optima and add the two inequalities), and over the
// whole range it does change.
TEST(DesignByCode, DearerSteelGivesALargerSectionWithLessSteel) {
  const std::vector<double> prices = {1, 12, 100, 1000};
  std::vector<DesignResult> r;
  for (const double p : prices) {
    r.push_back(Design(720, 130, p));
    ASSERT_TRUE(r.back().Found) << p;
  }
  for (std::size_t i = 1; i < r.size(); ++i) {
    EXPECT_GE(r[i].Cost.ConcreteM3PerM, r[i - 1].Cost.ConcreteM3PerM) << prices[i];
    EXPECT_LE(r[i].Cost.SteelKgPerM, r[i - 1].Cost.SteelKgPerM) << prices[i];
  }
  EXPECT_GT(r.back().Section.HeightMm, r.front().Section.HeightMm);
  EXPECT_LT(r.back().Cost.SteelKgPerM, r.front().Cost.SteelKgPerM);
  EXPECT_EQ(r.back().Section.WidthMm, 600);
  EXPECT_EQ(r.back().Section.HeightMm, 2000);
}

TEST(DesignByCode, OptionsReachTheCheck) {
  DesignInputs in = Inputs(540, 47.5);
  in.Concrete.Class = ConcreteClass::B20;
  in.BarSteel = Steel::A500;
  in.StirrupSteel = Steel::A240;
  in.Where = section::Exposure::Humid;
  in.Loads.LongTermShare = 0.5;
  in.Loads.LoadFactor = 1.2;
  in.Loads.SelfWeight = false;
  const DesignResult r = DesignByCode(in, {});
  ASSERT_TRUE(r.Found);
  EXPECT_EQ(r.Section.Concrete.Class, ConcreteClass::B20);
  EXPECT_EQ(r.Section.BarSteel, Steel::A500);
  EXPECT_EQ(r.Section.StirrupSteel, Steel::A240);
  EXPECT_EQ(r.Section.Where, section::Exposure::Humid);
  EXPECT_EQ(r.Section.Loads.LongTermShare, 0.5);
  EXPECT_EQ(r.Section.Loads.LoadFactor, 1.2);
  EXPECT_FALSE(r.Section.Loads.SelfWeight);
  EXPECT_EQ(r.Section.Loads.LoadKnM, 47.5);
  EXPECT_EQ(r.Check.Figures.Load.SelfWeightKnM, 0);
  EXPECT_EQ(r.Check.Figures.RsMpa, 435);
}

TEST(ParseSteelPrice, AboveZeroUpToAThousand) {
  EXPECT_EQ(*ParseSteelPrice("--steel-price", "12"), 12);
  EXPECT_EQ(*ParseSteelPrice("--steel-price", "0,5"), 0.5);
  EXPECT_EQ(*ParseSteelPrice("--steel-price", "1000"), 1000);
  for (const char* bad : {"0", "-3", "1000.5", "", "дорого"})
    EXPECT_FALSE(ParseSteelPrice("--steel-price", bad)) << bad;
  EXPECT_EQ(ParseSteelPrice("--steel-price", "0").Error,
            "--steel-price: «0» — нужна цена тонны стали в м³ бетона больше 0 и не больше "
            "1000");
}

} // namespace
} // namespace rigel::codecheck
