#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <string>

#include "codecheck/check.h"
#include "codecheck/serviceability.h"
#include "codecheck/strength.h"

namespace rigel::codecheck {
namespace {

// A section as the user gives it, the options at their defaults.
GivenSection Section(double b, double h, int n, int d, int legs, int dw, double step,
                     ConcreteClass cls, int lengthCm, double load, bool selfWeight = true) {
  GivenSection s;
  s.WidthMm = b;
  s.HeightMm = h;
  s.BarCount = n;
  s.BarDiameterMm = d;
  s.StirrupLegs = legs;
  s.StirrupDiameterMm = dw;
  s.StirrupStepMm = step;
  s.Concrete = {cls, ClassOrigin::Given, 0, 0, false};
  s.LengthCm = lengthCm;
  s.Loads.LoadKnM = load;
  s.Loads.SelfWeight = selfWeight;
  return s;
}

// The loads the worked figures below were taken at: the own weight in q and
// both under one factor 0.95 * 1.05, so the figures test the check alone.
GivenSection AtOneFactor(GivenSection s) {
  if (s.Loads.SelfWeight)
    s.Loads.LoadKnM += kConcreteWeightKnM3 * s.WidthMm * s.HeightMm / 1e6;
  s.Loads.SelfWeight = false;
  s.Loads.LoadFactor = 0.95 * 1.05;
  return s;
}

struct Expected {
  int rows;
  double barsDepth, moment, shear, x, mUlt, bendingUtil, stripUtil;
  double supportUtil, supportC;
  bool supportStirrups;
  double midspanUtil;
  bool midspanStirrups;
  double stepMax, yt, inertia, mCrc, crack1, crackShort, deflection, deflectionLimit;
  bool overReinforced, ok;
};

struct Worked {
  const char* name;
  GivenSection section;
  Expected e;
};

void PrintTo(const Worked& w, std::ostream* os) { *os << w.name; }

// Relative to the figure, as the hand figures below carry ten digits.
void ExpectClose(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

class WorkedSection : public ::testing::TestWithParam<Worked> {};

TEST_P(WorkedSection, GivesTheHandFigures) {
  const Worked& w = GetParam();
  const Expected& e = w.e;
  const CheckFigures f = ComputeCheck(AtOneFactor(w.section));
  EXPECT_EQ(f.RowCount, e.rows);
  ExpectClose(f.BarsDepthMm, e.barsDepth, "a_s");
  ExpectClose(f.DepthMm, w.section.HeightMm - e.barsDepth, "h0");
  ExpectClose(f.Load.MomentKnM, e.moment, "M");
  ExpectClose(f.Load.ShearKn, e.shear, "Q");
  ExpectClose(f.Bend.XMm, e.x, "x");
  EXPECT_EQ(f.Bend.OverReinforced, e.overReinforced);
  ExpectClose(f.Bend.MUltKnM, e.mUlt, "M_ult");
  ExpectClose(f.BendingUtil, e.bendingUtil, "bending");
  ExpectClose(f.StripUtil, e.stripUtil, "strip");
  ExpectClose(f.Support.Utilisation, e.supportUtil, "support zone");
  ExpectClose(f.Support.GoverningCMm, e.supportC, "support c");
  EXPECT_EQ(f.Support.StirrupsCount, e.supportStirrups);
  ExpectClose(f.Midspan.Utilisation, e.midspanUtil, "quarter point");
  EXPECT_EQ(f.Midspan.StirrupsCount, e.midspanStirrups);
  ExpectClose(f.StepMaxMm, e.stepMax, "s_w,max");
  ExpectClose(f.Reduced.CentroidMm, e.yt, "y_t");
  ExpectClose(f.Reduced.InertiaMm4, e.inertia, "I");
  ExpectClose(f.CrackingMomentKnM, e.mCrc, "M_crc");
  ExpectClose(f.CrackLongMm, e.crack1, "a_crc1");
  ExpectClose(f.CrackShortMm, e.crackShort, "a_crc short");
  ExpectClose(f.DeflectionMm, e.deflection, "f");
  ExpectClose(f.DeflectionLimitMm, e.deflectionLimit, "f_ult");
  EXPECT_EQ(f.Ok, e.ok);
}

GivenSection Humid() {
  GivenSection s = Section(300, 600, 4, 16, 2, 8, 200, ConcreteClass::B20, 600, 40);
  s.Where = section::Exposure::Humid;
  return s;
}

GivenSection LongTermShare(double share) {
  GivenSection s = Section(400, 750, 8, 28, 3, 8, 150, ConcreteClass::B25, 720, 130);
  s.Loads.LongTermShare = share;
  return s;
}

GivenSection NoSelfWeight() {
  return Section(400, 750, 8, 28, 3, 8, 150, ConcreteClass::B25, 720, 130, false);
}

// k = 0.95 * 1.05 = 0.9975 on q + g throughout (AtOneFactor); Rb' = 0.9 Rb, Rbt' = 0.9 Rbt;
// A400: Rs 350, Rsw 280, xi_R = 0.8 / (1 + 350/700) = 0.5333.
INSTANTIATE_TEST_SUITE_P(
    Definition, WorkedSection,
    ::testing::Values(
        // 4 d16, B25, 3 m, 10 kN/m. c = max(20, 16, 15 + 8) = 23, one row 2*23 + 64 + 3*25
        // = 185 <= 300, a_s = 31, h0 = 569. g = 25 * 0.3 * 0.6 = 4.5, q_d = 14.5 * 0.9975
        // = 14.464, M = 14.464 * 9 / 8 = 16.27. x = 350 * 804.4 / (13.05 * 300) = 71.91;
        // M_ult = 13.05 * 300 * 71.91 * (569 - 35.96) = 150.07. alpha = 6.667: y_t = 292.2,
        // I = 5.777e9, M_crc = 1.55 * 1.3 I / y_t = 39.83 > M_ser = 16.31: no cracks. f from
        // E1 = 25500 (short) and 30000 / 3.5 (long), each with I at Es / E1; l/150 at 3 m.
        // Mid-span q_sw = 280 * 100.6 / 400 = 70.4 < 0.25 * 0.945 * 300 = 70.9: not counted.
        Worked{"Uncracked",
               Section(300, 600, 4, 16, 2, 8, 200, ConcreteClass::B25, 300, 10),
               {1,
                31,
                16.27171875,
                21.695625,
                71.91315453384419,
                150.07304523627076,
                0.10842532530996668,
                0.032464362429213044,
                0.04457814133723388,
                569,
                true,
                0.010819392913710427,
                false,
                4230.633756805808,
                292.21764900519344,
                5776821435.168534,
                39.83433318107942,
                0,
                0,
                0.2691103272604655,
                20,
                false,
                true}},
        // 8 d28 in 400 mm: one row needs 56 + 224 + 196 = 476, so two of 4 (252 each):
        // a_s = (42 + 98) / 2 = 70, h0 = 680. g = 7.5, q_d = 137.5 * 0.9975, M = 888.77.
        // x = 350 * 4926.4 / (13.05 * 400) = 330.3, xi = 0.486 < 0.533; M_ult = 887.71.
        // alpha_s1 = 2e5 / (18.5 / 0.0015) = 16.22, mu = 0.01811: x_m = 358.4,
        // I_cr = 1.440e10; sigma_s = 891e6 * 321.6 * 16.22 / I_cr = 322.7; y_t' = 344.9,
        // l_s = 0.5 * 400 * 344.9 / 4926.4 * 28 = 392.1 -> 392.1 (within 280 ... 400);
        // a_crc1 = 1.4 * 0.5 * psi_s (1 - 0.8 * 98.24 / 891) * 322.7 / 2e5 * 392.1.
        // l/200 + (l - 6 m) / 6 m * (48 - 30) = 33.6 at 7.2 m.
        Worked{"TwoRowsCracked",
               Section(400, 750, 8, 28, 3, 8, 150, ConcreteClass::B25, 720, 130),
               {2,
                70,
                888.7725,
                493.7625,
                330.31417624521066,
                887.7127423754789,
                1.0011938069309283,
                0.4636790060851927,
                0.7734701312527804,
                822.8,
                true,
                0.33652285950502625,
                true,
                353.99043062200957,
                344.9046596590181,
                16816223641.199844,
                98.24364411462864,
                0.4037095099305262,
                0.40370950993052623,
                35.04805889169821,
                33.6,
                false,
                false}},
        // 6 d25 in 200 mm: c 25, two rows of 3 (175 mm), a_s = (37.5 + 87.5) / 2 = 62.5,
        // h0 = 337.5. x = 350 * 2945.4 / (13.05 * 200) = 395.0 > h0: xi = 1.17 > 0.533, so
        // M_ult = alpha_R Rb b h0^2 with alpha_R = 0.5333 * (1 - 0.2667) = 0.3911:
        // 0.3911 * 13.05 * 200 * 337.5^2 = 116.28. f_ult = 20 + 1/3 * (30 - 20) at 4 m.
        // Every utilisation passes, but 2 * 150 mm in the middle half is over
        // 0.75 h0 = 253.1 mm (10.3.13): the section fails.
        Worked{"OverReinforced",
               Section(200, 400, 6, 25, 2, 8, 150, ConcreteClass::B25, 400, 40),
               {2,
                62.5,
                83.79,
                83.79,
                394.97701149425285,
                116.27550000000001,
                0.7206161229149735,
                0.3170710940825883,
                0.49004873773058427,
                378.00000000000006,
                true,
                0.23304616308185802,
                true,
                256.9313909774436,
                172.9018627805211,
                1364746176.0809345,
                15.904765284650773,
                0.08100733214769622,
                0.08100733214769622,
                11.832920212147224,
                23.333333333333332,
                true,
                false}},
        // 2 legs of 6 mm at 300: q_sw = 280 * 56.6 / 300 = 52.8 < 0.25 * 0.945 * 400 = 94.5,
        // so only the concrete counts: the largest (Q - q_d c) / Qb is at c = 1.95 h0.
        // c = max(20, 20, 15 + 6) = 21, a_s = 31. l/200 at 6 m.
        Worked{"StirrupsNotCounted",
               Section(400, 800, 4, 20, 2, 6, 300, ConcreteClass::B25, 600, 60),
               {1,
                31,
                305.235,
                203.49,
                84.26819923371647,
                319.7337722605364,
                0.9546536102269422,
                0.16897598015036694,
                0.4551646835717382,
                1499.55,
                false,
                0.11371815248278187,
                false,
                1098.5034055727554,
                390.5848695002517,
                18178405276.07694,
                93.78112029316954,
                0.37227289903121497,
                0.37227289903121497,
                11.974109876255469,
                30,
                false,
                false}},
        // Above 75 % humidity: c = max(25, 16, 20 + 8) = 28 (indoors 23), a_s = 36;
        // phi_b,cr = 2.0 (not 2.8) and eps_b1,red = 0.0024 (not 0.0028) for B20.
        Worked{"HumidExposure",
               Humid(),
               {1,
                36,
                199.74937500000001,
                133.16625,
                90.6731078904992,
                146.02450660225443,
                1.3679167945698516,
                0.25347329290437526,
                0.42716772675903203,
                744.48,
                true,
                0.17775262396964664,
                true,
                580.4573456112191,
                291.6898224963216,
                5794899634.974799,
                34.86597088765078,
                0.6024006228482485,
                0.6024006228482484,
                26.633974630552153,
                30,
                false,
                false}},
        // psi_l = 0.6: a_crc1 at 0.6 M_ser with phi1 1.4, a_crc2 at M_ser, a_crc3 at 0.6 M_ser
        // (0.2266 + 0.2884 - 0.1619 = 0.3531); 1/r = short(M_ser) - short(M_l) + long(M_l).
        Worked{"LongTermShare06",
               LongTermShare(0.6),
               {2,
                70,
                888.7725,
                493.7625,
                330.31417624521066,
                887.7127423754789,
                1.0011938069309283,
                0.4636790060851927,
                0.7734701312527804,
                822.8,
                true,
                0.33652285950502625,
                true,
                353.99043062200957,
                344.9046596590181,
                16816223641.199844,
                98.24364411462864,
                0.2266031967777694,
                0.3531077061725957,
                31.2611008571326,
                33.6,
                false,
                false}},
        // q_n = q: q_d = 130 * 0.9975, M = 840.29, Q = 466.83; bending and the
        // deflection pass now, the cracks (0.380 mm) still do not.
        Worked{"NoSelfWeight",
               NoSelfWeight(),
               {2,
                70,
                840.2940000000001,
                466.83000000000004,
                330.31417624521066,
                887.7127423754789,
                0.9465832356437868,
                0.43838742393509134,
                0.7312808513662652,
                822.8,
                true,
                0.3181670671683885,
                true,
                374.412955465587,
                344.9046596590181,
                16816223641.199844,
                98.24364411462864,
                0.3795586490460594,
                0.3795586490460594,
                33.0535496886372,
                33.6,
                false,
                false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Deflection, UncrackedCurvatureTakesTheSectionAtEachModulus) {
  // 4 d16 B25, 3 m: short-term E1 = 0.85 * 30000 with alpha = 7.843 gives I = 5.841e9,
  // long-term 30000 / 3.5 with alpha = 23.33 gives I = 6.630e9.
  const CheckFigures f =
      ComputeCheck(Section(300, 600, 4, 16, 2, 8, 200, ConcreteClass::B25, 300, 10));
  EXPECT_FALSE(f.ShortFull.Cracked);
  EXPECT_NEAR(f.ShortFull.ModulusMpa, 25500, 1e-9);
  EXPECT_NEAR(f.ShortFull.InertiaMm4, 5841067503.788773, 1e-3);
  EXPECT_NEAR(f.LongLong.ModulusMpa, 30000 / 3.5, 1e-9);
  EXPECT_NEAR(f.LongLong.InertiaMm4, 6629919058.33898, 1e-3);
  // With all of the load long-term the two short-term curvatures cancel.
  EXPECT_DOUBLE_EQ(f.CurvaturePerMm, f.LongLong.PerMm);
}

TEST(Cracks, CrackedSectionFigures) {
  const CheckFigures f =
      ComputeCheck(Section(400, 750, 8, 28, 3, 8, 150, ConcreteClass::B25, 720, 130));
  EXPECT_NEAR(f.CrackAlpha, 200000 / (18.5 / 0.0015), 1e-12);
  EXPECT_NEAR(f.Cracked.DepthMm, 358.4077479801565, 1e-9);
  EXPECT_NEAR(f.Cracked.InertiaMm4, 14400720380.745804, 1e-2);
  EXPECT_NEAR(f.Crack2.SteelStressMpa, 322.6625706707698, 1e-9);
  EXPECT_NEAR(f.Spacing.SpacingUsedMm, 392.06440688748404, 1e-9);
  EXPECT_TRUE(f.LongLong.Cracked);
  EXPECT_NEAR(f.LongLong.ModulusMpa, 18.5 / 0.0028, 1e-9);
}

struct SpanLimit {
  double spanMm, limitMm;
};

class DeflectionLimit : public ::testing::TestWithParam<SpanLimit> {};

TEST_P(DeflectionLimit, LinearBetweenTheTablePoints) {
  EXPECT_NEAR(DeflectionLimitMm(GetParam().spanMm), GetParam().limitMm, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(EachInterval, DeflectionLimit,
                         ::testing::Values(SpanLimit{600, 5},             // l/120 below 1 m
                                           SpanLimit{1000, 1000.0 / 120}, // the first point
                                           SpanLimit{2000, (1000.0 / 120 + 20) / 2},
                                           SpanLimit{3000, 20},    // l/150
                                           SpanLimit{4500, 25},    // halfway to 30
                                           SpanLimit{6000, 30},    // l/200
                                           SpanLimit{7200, 33.6},  // 30 + 0.2 * 18
                                           SpanLimit{12000, 48},   // l/250
                                           SpanLimit{15000, 60})); // l/250 above 12 m

// The definition's loop as written: every c_k = h0 (1 + 2k/200), the first largest.
struct Largest {
  long double u, c;
};

// Only the c whose section ends within the zone; 0 where none is positive.
Largest EveryC(double shear, double load, double step, double asw, double rsw, double rbt,
               double b, double h0, double zone) {
  using X = long double;
  const X rbtB = static_cast<X>(rbt) * b;
  const X qsw = static_cast<X>(rsw) * asw / step;
  const X counted = qsw >= 0.25L * rbtB ? qsw : 0;
  const X hh = h0;
  Largest best{-INFINITY, 0};
  for (int k = 0; k <= 200; ++k) {
    const X c = hh * (1 + 2 * static_cast<X>(k) / 200);
    if (c > zone)
      break;
    const X qb = std::clamp(1.5L * rbtB * hh * hh / c, 0.5L * rbtB * hh, 2.5L * rbtB * hh);
    const X qs = 0.75L * counted * std::min(c, 2 * hh);
    const X u = (shear * 1e3L - load * c) / (qb + qs);
    if (u > best.u)
      best = {u, c};
  }
  if (best.u == -INFINITY)
    return {0, 0};
  return {std::max(best.u, 0.0L), best.c};
}

TEST(InclinedSection, LargestOverEveryC) {
  // Loads from a light beam to ones whose worst c is the first, stirrups that count
  // and that do not, shallow and deep sections.
  std::mt19937_64 random(18);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 20000; ++i) {
    const double b = 100 + 900 * unit(random);
    const double h0 = b * (0.3 + 3 * unit(random));
    const double shear = i % 50 == 0 ? 0 : std::exp(std::log(20000.0) * unit(random));
    const double load = i % 40 == 0 ? 0 : shear * 2e3 / (h0 * (0.01 + 20 * unit(random)));
    const double step = 50 + 500 * unit(random);
    const double asw = 500 * unit(random);
    // Most zones hold every c up to 3 h0; some end before it, some before h0.
    const double zone = i % 3 == 0 ? h0 * (0.8 + 2.4 * unit(random)) : 4 * h0;
    const InclinedZone z = InclinedSection(shear, load, step, asw, 280, 1.035, b, h0, zone);
    const Largest e = EveryC(shear, load, step, asw, 280, 1.035, b, h0, zone);
    ASSERT_EQ(z.Utilisation, static_cast<double>(e.u)) << i;
    ASSERT_EQ(z.GoverningCMm, static_cast<double>(e.c)) << i;
  }
}

TEST(Bending, PublishedExample) {
  // b = 350, h0 = 865 mm, M = 595.68 kN*m, Rb' = 10.35, Rs = 355: alpha_m =
  // 595.68e6 / (10.35 * 350 * 865^2) = 0.2198, which the example rounds to 0.22 and
  // so gets As = (1 - sqrt(0.56)) * 10.35 * 350 * 865 / 355 = 2221 mm2 (2218.7 unrounded).
  const SteelDemand need = RequiredSteel(595.68, 350, 865, 10.35, 355);
  EXPECT_NEAR(need.AlphaM, 0.22, 0.0005);
  EXPECT_NEAR(need.AsMm2, 2221, 3);
  EXPECT_TRUE(need.WithinXiR);
  // Six 22 mm bars, 6 * 380.1 = 2280.6 mm2, carry it.
  const Bending six22 = BendingCapacity(350, 865, 6 * 380.1, 10.35, 355);
  EXPECT_FALSE(six22.OverReinforced);
  EXPECT_GT(six22.MUltKnM, 595.68);
  // x = 355 * 2280.6 / (10.35 * 350) = 223.50; M_ult = 10.35 * 350 * 223.50 * (865 - 111.75)
  EXPECT_NEAR(six22.MUltKnM, 609.8428, 1e-3);
}

TEST(Bending, XiRByTheSteel) {
  // 0.8 / (1 + Rs / 700)
  EXPECT_NEAR(XiR(210), 0.8 / 1.3, 1e-15);
  EXPECT_NEAR(XiR(350), 0.8 / 1.5, 1e-15);
  EXPECT_NEAR(XiR(435), 0.8 / (1 + 435.0 / 700), 1e-15);
}

TEST(Fit, AutoRowsTakeTwoOnlyWhenOneDoesNotFit) {
  GivenSection s = Section(400, 750, 8, 28, 3, 8, 150, ConcreteClass::B25, 720, 130);
  EXPECT_EQ(ComputeCheck(s).RowCount, 2); // one row would need 476 mm
  EXPECT_EQ(FitError(s, ","), "");
  s.BarCount = 6; // 56 + 168 + 140 = 364
  EXPECT_EQ(ComputeCheck(s).RowCount, 1);
  s.Rows = BarRows::Two; // as asked, though one would do
  EXPECT_EQ(ComputeCheck(s).RowCount, 2);
  EXPECT_EQ(ComputeCheck(s).BarsPerRow, (std::array<int, 2>{3, 3}));
}

TEST(Fit, RefusedWhenEvenTwoRowsDoNotFit) {
  // 12 d32 in 300: six a row need 64 + 192 + 160 = 416 mm.
  GivenSection s = Section(300, 600, 12, 32, 3, 8, 150, ConcreteClass::B25, 600, 50);
  EXPECT_EQ(FitError(s, ","), "стержни не помещаются в сечение шириной 300 мм даже в два ряда: "
                              "6 ⌀32 в ряду требуют 416 мм "
                              "(защитный слой 32 мм, расстояние в свету 32 мм)");
  // Eight in one row asked for: 476 in 400, although two rows would fit.
  GivenSection one = Section(400, 750, 8, 28, 3, 8, 150, ConcreteClass::B25, 720, 130);
  one.Rows = BarRows::One;
  EXPECT_NE(FitError(one, ",").find("в один ряд"), std::string::npos);
}

TEST(Fit, StirrupDiameterSetsTheCover) {
  // In the ground c = max(40, 12, 35 + d_w): 43 with 8 mm stirrups, 47 with 12 mm.
  GivenSection s = Section(300, 600, 2, 12, 2, 8, 150, ConcreteClass::B25, 600, 50);
  s.Where = section::Exposure::Ground;
  EXPECT_DOUBLE_EQ(ComputeCheck(s).CoverMm, 43);
  EXPECT_DOUBLE_EQ(ComputeCheck(s).BarsDepthMm, 49);
  s.StirrupDiameterMm = 12;
  EXPECT_DOUBLE_EQ(ComputeCheck(s).CoverMm, 47);
  EXPECT_DOUBLE_EQ(ComputeCheck(s).BarsDepthMm, 53);
}

TEST(Loads, FactorAndShareAsGiven) {
  GivenSection s = Section(300, 600, 4, 16, 2, 8, 200, ConcreteClass::B25, 600, 40);
  s.Loads.LoadFactor = 1.3;
  s.Loads.LongTermShare = 0.5;
  const Loads q = ComputeCheck(s).Load;
  // g = 4.5 at 1.1, q = 40 at 1.3: 4.95 + 52; the own weight long-term whole.
  EXPECT_DOUBLE_EQ(q.SelfWeightKnM, 4.5);
  EXPECT_DOUBLE_EQ(q.ServiceKnM, 44.5);
  EXPECT_DOUBLE_EQ(q.LoadFactor, 1.3);
  EXPECT_NEAR(q.DesignKnM, 56.95, 1e-12);
  EXPECT_NEAR(q.MomentKnM, 56.95 * 36 / 8, 1e-12);
  EXPECT_NEAR(q.ShearKn, 56.95 * 3, 1e-12);
  EXPECT_NEAR(q.ServiceMomentKnM, 44.5 * 36 / 8, 1e-12);
  EXPECT_NEAR(q.LongTermMomentKnM, 24.5 * 36 / 8, 1e-12);
}

} // namespace
} // namespace rigel::codecheck
