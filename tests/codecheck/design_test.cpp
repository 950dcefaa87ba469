#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "codecheck/candidates.h"
#include "codecheck/check.h"
#include "codecheck/cost.h"
#include "codecheck/design.h"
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
  o.SteelPrice = price;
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
  EXPECT_EQ(StirrupDiameterFor(12), 6);
  EXPECT_EQ(StirrupDiameterFor(22), 6);
  EXPECT_EQ(StirrupDiameterFor(25), 8); // 6.25 > 6
  EXPECT_EQ(StirrupDiameterFor(32), 8);
  EXPECT_EQ(StirrupDiameterFor(36), 10);
  EXPECT_EQ(StirrupDiameterFor(40), 10);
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
// beam: b = 150 (the narrowest), h = 300 (the lowest), 2 of 12 mm (the
// lightest pair), which nothing else undercuts, as every other candidate has
// more concrete or more bars. c = max(20, 12, 15 + 6) = 21, a_s = 27,
// h0 = 273: s_w <= 136.5 and 2 s_w <= 204.75, so 100 mm. Two legs of 6 mm,
// c_w = 15, each 270 mm, 7.5 a metre: G = 2 * 0.888 + 2 * 0.27 * 0.222 * 7.5
// = 1.776 + 0.8991 = 2.6751 kg/m; C = 0.045 + 12 * 2.6751 / 1000.
TEST(DesignByCode, ShortLightBeamTakesTheLeastSectionOfTheSpace) {
  const DesignResult r = Design(120, 10);
  ASSERT_TRUE(r.Found);
  EXPECT_EQ(r.Section.WidthMm, 150);
  EXPECT_EQ(r.Section.HeightMm, 300);
  EXPECT_EQ(r.Section.BarCount, 2);
  EXPECT_EQ(r.Section.BarDiameterMm, 12);
  EXPECT_EQ(r.Section.Rows, BarRows::One);
  EXPECT_EQ(r.Section.StirrupLegs, 2);
  EXPECT_EQ(r.Section.StirrupDiameterMm, 6);
  EXPECT_EQ(r.Section.StirrupStepMm, 100);
  EXPECT_DOUBLE_EQ(r.Cost.ConcreteM3PerM, 0.045);
  EXPECT_DOUBLE_EQ(r.Cost.SteelKgPerM, 2.6751);
  EXPECT_DOUBLE_EQ(r.Cost.CostPerM, 0.045 + 12 * 2.6751 / 1000);
  EXPECT_TRUE(r.Check.Ok);
  EXPECT_TRUE(r.Failure.empty());
  // The first candidate looked at is the answer.
  EXPECT_EQ(r.CandidatesExamined, 1);
}

// The default beam: seven 28 mm need 2 * 28 + 7 * 28 + 6 * 28 = 420 mm in one
// row, more than 300, so 4 + 3 (252 mm): a_s = (4 * 42 + 3 * 98) / 7 = 66,
// h0 = 984. G = 7 * 4.834 + 2 * 1.01 * 0.395 * 3 = 36.2317 kg/m.
TEST(DesignByCode, DefaultBeamLaysItsBarsInTwoRows) {
  const DesignResult r = Design(720, 130);
  ASSERT_TRUE(r.Found);
  EXPECT_EQ(r.Section.WidthMm, 300);
  EXPECT_EQ(r.Section.HeightMm, 1050);
  EXPECT_EQ(r.Section.BarCount, 7);
  EXPECT_EQ(r.Section.BarDiameterMm, 28);
  EXPECT_EQ(r.Section.Rows, BarRows::Two);
  EXPECT_EQ(r.Section.StirrupDiameterMm, 8);
  EXPECT_EQ(r.Section.StirrupStepMm, 250);
  const CheckFigures& f = r.Check.Figures;
  EXPECT_EQ(f.RowCount, 2);
  EXPECT_EQ(f.BarsPerRow[0], 4);
  EXPECT_EQ(f.BarsPerRow[1], 3);
  EXPECT_EQ(f.DepthMm, 984);
  EXPECT_DOUBLE_EQ(r.Cost.SteelKgPerM, 36.2317);
  EXPECT_TRUE(r.Check.Ok);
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
  EXPECT_EQ(r.back().Section.HeightMm, 2050);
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
