// A crossbar cast with its slab (a flange in compression) and compression
// bars: the width counted, the top row, bending in each of its cases, the
// reduced and cracked sections, and the rectangle kept to the bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "codecheck/check.h"
#include "codecheck/flange.h"
#include "codecheck/flanged_check.h"
#include "codecheck/flanged_strength.h"
#include "codecheck/serviceability.h"
#include "codecheck/strength.h"
#include "tests/codecheck/figures_list.h"

namespace rigel::codecheck {
namespace {

// Tolerance is 1e-9 of the expected value, but never below 1e-9 absolute, so near-zero figures are
// not held to zero error. Example: expected 2200 allows 2.2e-6.
void ExpectClose(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

TEST(FlangedRequiredSteel, ReproducesThePublishedExampleInBothRoundings) {
  // Strengths given directly, without gamma_b1, as the example takes them.
  const FlangedSteelDemand need = RequiredSteelFlanged(158.3, 200, 1660, 50, 415, 7.65, 355);
  // Arguments run M, b, b'f, h'f, h0, Rb, Rs. The flange's moment is 7.65 * 1660 * 50 * (415 - 25)
  // = 247.6e6 N mm, which is above 158.3 kN m, so the zone stays in the flange.
  EXPECT_TRUE(need.InFlange);
  EXPECT_NEAR(need.FlangeMomentKnM, 247.6, 0.05); // Rb b'f h'f (h0 - h'f / 2) > M
  EXPECT_NEAR(need.Demand.AlphaM, 0.072, 0.0005);
  // alpha_m unrounded: about 1117 mm2.
  EXPECT_NEAR(need.Demand.AsMm2, 1117, 1);
  EXPECT_TRUE(need.Demand.WithinXiR);
  // alpha_m first rounded to 0.072, as the example does: 1110 mm2.
  EXPECT_NEAR(SteelForAlphaM(0.072, 1660, 415, 7.65, 355), 1110, 0.5);
}

TEST(FlangedRequiredSteel, ZoneInTheWebCarriesTheOverhangsAndThenTheWeb) {
  // M above the flange's own moment: the overhangs' share first.
  const double m = 400;
  const FlangedSteelDemand need = RequiredSteelFlanged(m, 250, 700, 70, 540, 10.35, 350);
  ASSERT_FALSE(need.InFlange);
  // The force in newtons of both overhangs: Rb (b'f - b) h'f. Its arm to the tension bars is h0 -
  // h'f / 2 = 540 - 35.
  const double overhangs = 10.35 * 450 * 70;
  const double alphaM = (m * 1e6 - overhangs * (540 - 35)) / (10.35 * 250 * 540.0 * 540.0);
  ExpectClose(need.Demand.AlphaM, alphaM, "alpha_m");
  const double xi = 1 - std::sqrt(1 - 2 * alphaM);
  // The steel balances the web's compression plus the overhangs' force, all divided by Rs.
  ExpectClose(need.Demand.AsMm2, (xi * 10.35 * 250 * 540 + overhangs) / 350, "As");
  // The area found carries the moment back.
  const Bending back =
      FlangedBendingCapacity({250, 540, need.Demand.AsMm2, 10.35, 350, 700, 70, 0, 0, 0});
  // The round trip from demand back to capacity must close to 1e-6 kN m.
  EXPECT_NEAR(back.MUltKnM, m, 1e-6);
}

// `flange` holds the built width, thickness and optional crossbar spacing. `width` and `governs`
// are the expected counted width and the limit that sets it.
struct WidthCase {
  const char* name;
  Flange flange;
  double web, height, span;
  double width;
  FlangeLimit governs;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class FlangeWidthCounted : public ::testing::TestWithParam<WidthCase> {};

TEST_P(FlangeWidthCounted, CutsEachOverhangToTheLeastLimit) {
  const WidthCase& c = GetParam();
  // Worked limits with web 200 and span 6000. A sixth of the span gives 1000 per side, so 2200.
  // Six thicknesses of 40 give 240 per side, so 680. Spacing 1400 leaves a clear 1200, half of it
  // 600 per side, so 1400.
  const CountedFlange f = CountFlange(c.flange, c.web, c.height, c.span);
  ExpectClose(f.WidthMm, c.width, "b'f,eff");
  EXPECT_EQ(f.Governs, c.governs);
  // The built overhang is (b'f - b) / 2 whichever limit governs. With a flange as wide as the web
  // it is zero.
  ExpectClose(f.OverhangBuiltMm, (c.flange.WidthMm - c.web) / 2, "built overhang");
}

INSTANTIATE_TEST_SUITE_P(
    Limits, FlangeWidthCounted,
    ::testing::Values(
        WidthCase{"narrow slab counted whole",
                  {800, 80, {}},
                  200,
                  450,
                  6000,
                  800,
                  FlangeLimit::AsBuilt},
        WidthCase{"a sixth of the span",
                  {3000, 80, {}},
                  200,
                  450,
                  6000,
                  2200,
                  FlangeLimit::SpanSixth},
        // h'f = 40 < 0.1 h = 45: six thicknesses each side.
        WidthCase{"thin slab six thicknesses",
                  {3000, 40, {}},
                  200,
                  450,
                  6000,
                  680,
                  FlangeLimit::SixThicknesses},
        // h'f = 0.1 h exactly: the rule of six thicknesses does not apply.
        WidthCase{"slab of a tenth of h is not thin",
                  {3000, 45, {}},
                  200,
                  450,
                  6000,
                  2200,
                  FlangeLimit::SpanSixth},
        WidthCase{"half the clear distance to the next crossbar",
                  {3000, 80, 1400},
                  200,
                  450,
                  6000,
                  1400,
                  FlangeLimit::HalfClearSpacing},
        WidthCase{"spacing wider than the slab leaves it",
                  {900, 80, 6000},
                  200,
                  450,
                  6000,
                  900,
                  FlangeLimit::AsBuilt},
        WidthCase{
            "as wide as the web", {200, 80, 200}, 200, 450, 6000, 200, FlangeLimit::AsBuilt}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores. These case names have nothing
      // but letters and spaces, so replacing spaces is enough.
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST(TopRow, LiesAtTheBottomBarsCoverAndFitsByTheWiderSpacing) {
  // Indoor, 8 mm stirrups: c' = max(20, d', 15 + 8).
  const TopRow two = LayTopRow({2, 16, {}}, Steel::A500, 200, section::Exposure::Indoor, 8);
  EXPECT_EQ(two.BarSteel, Steel::A500); // the bottom bars' steel
  EXPECT_EQ(two.RscMpa, 400);
  ExpectClose(two.AsMm2, 2 * 201.1, "A's");
  // The cover is max(20, 16, 15 + 8) = 23, and the depth to the bars' centre is 23 + 16 / 2 = 31.
  EXPECT_EQ(two.CoverMm, 23);
  EXPECT_EQ(two.DepthMm, 31);
  EXPECT_EQ(two.ClearSpacingMm, 30);
  EXPECT_TRUE(two.Fits);

  const TopRow own =
      LayTopRow({3, 25, Steel::A240}, Steel::A500, 200, section::Exposure::Indoor, 8);
  // A steel given for the top bars replaces the bottom bars' steel.
  EXPECT_EQ(own.RscMpa, 210);
  // For 25 mm bars the diameter wins: max(20, 25, 23) = 25, giving a depth of 25 + 12.5.
  EXPECT_EQ(own.CoverMm, 25);
  EXPECT_EQ(own.DepthMm, 37.5);
  // 2 * 25 + 3 * 25 + 2 * 30 = 185 fits in 200; four do not (240).
  EXPECT_EQ(own.WidthNeededMm, 185);
  EXPECT_TRUE(own.Fits);
  // Four 25 mm bars need 2 * 25 + 4 * 25 + 3 * 30 = 240, more than 200.
  EXPECT_FALSE(LayTopRow({4, 25, {}}, Steel::A400, 200, section::Exposure::Indoor, 8).Fits);
  // 30 mm, not the bottom row's 25, between 12 mm bars: 5 need 46 + 60 + 120 = 226.
  EXPECT_FALSE(LayTopRow({5, 12, {}}, Steel::A400, 225, section::Exposure::Indoor, 8).Fits);
  // A width equal to the width needed counts as fitting. Here the cover is max(20, 12, 23) = 23.
  EXPECT_TRUE(LayTopRow({5, 12, {}}, Steel::A400, 226, section::Exposure::Indoor, 8).Fits);
}

// Bending: the figures worked by hand from the formulas.
struct BendingCase {
  // `mUlt` is in kN m and `x` in mm. `over`, `counted` and `armGoverns` are the expected
  // OverReinforced, TopBarsCounted and TopArmGoverns flags.
  const char* name;
  FlangedSection section;
  double mUlt, x;
  BendingZone zone;
  bool over, counted, armGoverns;
};

void PrintTo(const BendingCase& c, std::ostream* os) { *os << c.name; }

class FlangedBending : public ::testing::TestWithParam<BendingCase> {};

TEST_P(FlangedBending, GivesTheHandFigures) {
  const BendingCase& c = GetParam();
  const Bending b = FlangedBendingCapacity(c.section);
  ExpectClose(b.MUltKnM, c.mUlt, "M_ult");
  ExpectClose(b.XMm, c.x, "x");
  EXPECT_EQ(b.Zone, c.zone);
  EXPECT_EQ(b.OverReinforced, c.over);
  EXPECT_EQ(b.TopBarsCounted, c.counted);
  EXPECT_EQ(b.TopArmGoverns, c.armGoverns);
}

// Worked case one: x = 435 * 615.6 / (10.35 * 1800) = 14.37, and M = 267786 * (413 - x / 2) =
// 108.67 kN m. Adding 226.2 mm2 at 350 gives x = 10.12 with the same M, since the bars are
// dropped. In the last case the overhangs take 10.35 * 400 * 200 = 828000 N, leaving x = 477000 /
// 2070 = 230.43. With bars beyond the tension steel, M is the bare rectangle's: x0 = 45.3, so
// 140770 * (550 - 22.7).
INSTANTIATE_TEST_SUITE_P(
    Cases, FlangedBending,
    ::testing::Values(
        // 4 bars of 14 mm A500 in a 200 x 450 under a slab of 1800 x 80, B20.
        BendingCase{"zone in the flange",
                    {200, 413, 615.6, 10.35, 435, 1800, 80, 0, 0, 0},
                    108.67105166086955,
                    14.373913043478261,
                    BendingZone::Flange,
                    false,
                    false,
                    false},
        BendingCase{"zone in the web",
                    {200, 415, 2000, 10.35, 350, 600, 60, 0, 0, 0},
                    233.7865120772947,
                    218.16425120772948,
                    BendingZone::Web,
                    false,
                    false,
                    false},
        BendingCase{"zone in the web with compression bars counted",
                    {250, 540, 6 * 490.9, 10.35, 350, 700, 70, 3 * 314.2, 350, 33},
                    507.21530330434774,
                    144.91014492753624,
                    BendingZone::Web,
                    false,
                    true,
                    false},
        // x = 10.1 < 2a' = 58: the section without them is the larger.
        BendingCase{"flange zone below twice a' without the bars",
                    {200, 413, 615.6, 10.35, 435, 1800, 80, 226.2, 350, 29},
                    108.67105166086955,
                    10.124315619967794,
                    BendingZone::Flange,
                    false,
                    false,
                    false},
        // x = 50 < 2a' = 60 and a' below x0 / 2: Rs As (h0 - a') the larger.
        BendingCase{"below twice a' the tension arm",
                    {200, 415, 3 * 201.1, 10.35, 350, 0, 0, 2 * 153.9, 350, 30},
                    81.29467499999998,
                    49.96376811594202,
                    BendingZone::Rectangle,
                    false,
                    false,
                    true},
        BendingCase{"compression bars beyond the tension: x negative",
                    {300, 550, 402.2, 10.35, 350, 0, 0, 1256.6, 350, 35},
                    74.23248665056362,
                    -96.30917874396134,
                    BendingZone::Rectangle,
                    false,
                    false,
                    false},
        // x = 442.7 > xi_R h0 = 389.3: capped, the bars still counted.
        BendingCase{"over-reinforced with compression bars",
                    {300, 730, 8 * 804.3, 15.3, 350, 0, 0, 2 * 314.2, 350, 33},
                    1109.96026,
                    442.72331154684093,
                    BendingZone::Rectangle,
                    true,
                    true,
                    false},
        BendingCase{"over-reinforced in the web",
                    {300, 730, 8 * 804.3, 15.3, 350, 500, 100, 0, 0, 0},
                    1164.74208,
                    423.9738562091503,
                    BendingZone::Web,
                    true,
                    false,
                    false},
        // x = 230.4 in the web, capped at xi_R h0 = 148.0 within h'f = 200:
        // alpha_R Rb b'f h0^2, not the whole overhangs over h'f.
        BendingCase{"over-reinforced capped within the flange",
                    {200, 300, 3000, 10.35, 435, 600, 200, 0, 0, 0},
                    207.7287119874245,
                    230.43478260869566,
                    BendingZone::Web,
                    true,
                    false,
                    false}),
    [](const auto& info) {
      // These names carry apostrophes and colons, so every non-alphanumeric character becomes an
      // underscore.
      std::string n = info.param.name;
      std::replace_if(
          n.begin(), n.end(),
          [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
      return n;
    });

// The T-section never carries less than the rectangle of its web, nor less
// without its compression bars.
TEST(FlangedBending, NeverCarriesLessThanTheRectangleOfItsWeb) {
  // 5184 combinations. b'f runs from the web's own width (extra 0) to seven times it, and top bars
  // range from none to 2513.2 mm2.
  for (const double b : {200.0, 300.0, 400.0})
    for (const double h0 : {300.0, 550.0, 900.0})
      for (const double as : {300.0, 1200.0, 3000.0, 8000.0})
        for (const double rs : {210.0, 350.0, 435.0})
          for (const double extra : {0.0, 0.5, 2.0, 6.0})
            for (const double hf : {40.0, 100.0, 200.0})
              for (const double top : {0.0, 226.2, 942.6, 2513.2}) {
                const double rb = 10.35;
                const Bending web = BendingCapacity(b, h0, as, rb, rs);
                // Rsc 350 and a' 33 stay fixed. Only the top bar area varies between the two runs.
                const FlangedSection t{b, h0, as, rb, rs, b * (1 + extra), hf, top, 350, 33};
                FlangedSection noTop = t;
                // The copy keeps every other field, so only the compression bars differ between
                // the two capacities.
                noTop.TopAsMm2 = 0;
                const double withTop = FlangedBendingCapacity(t).MUltKnM;
                const double flangeOnly = FlangedBendingCapacity(noTop).MUltKnM;
                // The factor 1 - 1e-15 lets rounding in the last bits pass without hiding a real
                // drop.
                ASSERT_GE(flangeOnly, web.MUltKnM * (1 - 1e-15))
                    << b << " " << h0 << " " << as << " " << rs << " " << extra << " " << hf;
                ASSERT_GE(withTop, flangeOnly * (1 - 1e-15))
                    << b << " " << h0 << " " << as << " " << rs << " " << extra << " " << hf
                    << " " << top;
              }
}

// The cracked section: x_m from the first moments, I_cr about it, worked
// by bisection of the first moments (an independent way to the root).
struct CrackCase {
  const char* name;
  ServiceSection section;
  // `alpha` is the modular ratio passed to Crack. `x` and `inertia` are the expected depth in mm
  // and I_cr in mm4.
  double alpha, x, inertia;
};

void PrintTo(const CrackCase& c, std::ostream* os) { *os << c.name; }

class CrackedFlanged : public ::testing::TestWithParam<CrackCase> {};

TEST_P(CrackedFlanged, GivesTheHandFigures) {
  const CrackCase& c = GetParam();
  const CrackedSection k = Crack(c.section, c.alpha);
  ExpectClose(k.DepthMm, c.x, "x_m");
  ExpectClose(k.InertiaMm4, c.inertia, "I_cr");
}

// 300 x 800, h0 = 730, As = 2000, alpha' = 20.
ServiceSection Cracking(double overhangs, double hf, double topAs, double topDepth) {
  // The fourth field, 70, equals h - h0. Zero overhangs, flange and top bars leave the plain
  // rectangle of the last two cases. OverhangsMm is the total of both sides, so 900 makes b'f
  // 1200.
  ServiceSection s{300, 800, 730, 70, 2000, 25};
  s.OverhangsMm = overhangs;
  s.FlangeThicknessMm = hf;
  s.TopAsMm2 = topAs;
  s.TopDepthMm = topDepth;
  return s;
}

// Rectangle check: 150 x^2 = 20 * 2000 * (730 - x) gives x = 327.58. Then I = 300 x^3 / 3 + 40000
// * 402.42^2 ≈ 9.993e9. With the flange at h'f = 200, x = 189.78 is the root for a 1200 mm wide
// rectangle, lying inside the flange.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrackedFlanged,
    ::testing::Values(CrackCase{"x_m inside the flange", Cracking(900, 200, 0, 0), 20,
                                189.7760070757535, 14407586562.672215},
                      CrackCase{"x_m below the flange", Cracking(900, 100, 0, 0), 20,
                                208.88504420225576, 14120860353.805033},
                      CrackCase{"x_m below the flange with compression bars",
                                Cracking(900, 100, 628.4, 33), 20, 198.02812267966823,
                                14485722840.262068},
                      CrackCase{"rectangle with compression bars", Cracking(0, 0, 628.4, 33),
                                20, 302.4091897949037, 10991129862.77884},
                      CrackCase{"rectangle", Cracking(0, 0, 0, 0), 20, 327.58362713182953,
                                9992891220.532047}),
    [](const auto& info) {
      std::string n = info.param.name;
      std::replace_if(
          n.begin(), n.end(),
          [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
      return n;
    });

TEST(ReducedFlanged, TakesTheOverhangsAndBothBarGroups) {
  // Summed part by part about the bottom face.
  const ReducedSection r = Reduce(Cracking(900, 100, 628.4, 33), 6.15);
  // A = 300 * 800 + 900 * 100 + 6.15 * (2000 + 628.4). Each bar group is weighted by the full
  // ratio.
  ExpectClose(r.AreaMm2, 346164.66, "A");
  // y_t = (240000 * 400 + 90000 * 750 + 12300 * 70 + 3864.66 * (800 - 33)) / A. The top bars sit
  // 33 below the top face.
  ExpectClose(r.CentroidMm, 483.3687939722097, "y_t");
  // A relative 1e-6 here, looser than ExpectClose, for the large sums of squares.
  EXPECT_NEAR(r.InertiaMm4, 23354029635.452858, 1e-6 * 23354029635.452858);
}

// A section with everything the check reads.
GivenSection Rectangle(double b, double h, int n, int d, double step, int lengthCm, double load,
                       BarRows rows) {
  // Two 8 mm legs, B25 given directly and 60 % of the load long-term. Every other field keeps
  // GivenSection's default.
  GivenSection s;
  s.WidthMm = b;
  s.HeightMm = h;
  s.BarCount = n;
  s.BarDiameterMm = d;
  s.Rows = rows;
  s.StirrupLegs = 2;
  s.StirrupDiameterMm = 8;
  s.StirrupStepMm = step;
  s.Concrete = {ConcreteClass::B25, ClassOrigin::Given, 0, 0, false};
  s.LengthCm = lengthCm;
  s.Loads.LoadKnM = load;
  s.Loads.LongTermShare = 0.6;
  return s;
}

// Compares bit patterns rather than using ==. So 0.0 and -0.0 differ, and a NaN matches only the
// same NaN bits.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i]))
      return false;
  return true;
}

class FlangeOfTheWebsWidth : public ::testing::TestWithParam<GivenSection> {};

TEST_P(FlangeOfTheWebsWidth, LeavesEveryFigureOfTheRectangleToTheBit) {
  const GivenSection plain = GetParam();
  const std::vector<double> rectangle = Flatten(ComputeCheck(plain));
  // For h = 450 the thicknesses are 30, 80, 225 and 449, reaching just short of the whole height.
  for (const double hf : {30.0, 80.0, plain.HeightMm / 2, plain.HeightMm - 1}) {
    GivenSection t = plain;
    // The spacing equal to the web width is accepted (see the SlabInput cases), and the flange
    // adds no width.
    t.Slab = Flange{plain.WidthMm, hf, plain.WidthMm};
    // An empty group of top bars must change nothing either.
    t.TopBars = CompressionBars{0, 16, {}};
    EXPECT_TRUE(SameBits(Flatten(ComputeCheck(t)), rectangle)) << "h'f = " << hf;
    // Both entry points must reproduce the plain rectangle's flattened figures.
    EXPECT_TRUE(SameBits(Flatten(ComputeCheckFigures(t)), rectangle)) << "h'f = " << hf;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sections, FlangeOfTheWebsWidth,
    ::testing::Values(Rectangle(200, 450, 4, 14, 150, 600, 20, BarRows::Auto),
                      Rectangle(300, 800, 8, 32, 100, 900, 120,
                                BarRows::Two),                               // over-reinforced
                      Rectangle(250, 500, 3, 12, 200, 360, 2, BarRows::One), // no cracks
                      Rectangle(400, 1000, 6, 25, 200, 1200, 60, BarRows::Auto)));

TEST(FlangedCheck, ASlabRaisesTheCapacityAndStiffensTheSection) {
  GivenSection plain = Rectangle(200, 450, 4, 14, 150, 600, 20, BarRows::Auto);
  plain.BarSteel = Steel::A500;
  GivenSection t = plain;
  t.Slab = Flange{1800, 80, {}};
  const CheckFigures r = ComputeCheck(plain);
  const CheckFigures f = ComputeCheck(t);
  // Assert first, since the next line dereferences the optional.
  ASSERT_TRUE(f.Slab);
  EXPECT_EQ(f.Slab->Governs, FlangeLimit::AsBuilt); // l/6 = 1000 > 800
  EXPECT_EQ(f.Bend.Zone, BendingZone::Flange);
  EXPECT_GT(f.Bend.MUltKnM, r.Bend.MUltKnM);
  // The web alone takes the shear.
  EXPECT_EQ(f.StripCapacityKn, r.StripCapacityKn);
  EXPECT_EQ(f.Support.Utilisation, r.Support.Utilisation);
  EXPECT_EQ(f.StepMaxMm, r.StepMaxMm);
  // Crack spacing by the web's tension zone, a stiffer section.
  EXPECT_GT(f.CrackingMomentKnM, r.CrackingMomentKnM);
  EXPECT_LT(f.Cracked.DepthMm, r.Cracked.DepthMm);
  EXPECT_LT(f.DeflectionMm, r.DeflectionMm);
  // The load is the same beam's.
  EXPECT_EQ(f.Load.MomentKnM, r.Load.MomentKnM);
}

TEST(FlangedCheck, FindingsNameTheCaseAndTheBasisTheLimit) {
  GivenSection t = Rectangle(200, 450, 4, 14, 150, 600, 20, BarRows::Auto);
  t.Slab = Flange{3000, 80, {}};
  t.TopBars = CompressionBars{2, 12, {}};
  // The second argument is the decimal separator, which is why the basis reads 226,2.
  const SectionCheck c = CheckSection(t, ",");
  // Bars of 2 ⌀12 give 226.2 mm2, and x in the 2200 mm flange falls below 2a' = 58. So the finding
  // reports the flange zone and the uncounted compression bars.
  EXPECT_NE(c.Findings[0].Text.find("сжатая зона в полке"), std::string::npos)
      << c.Findings[0].Text;
  EXPECT_NE(c.Findings[0].Text.find("сжатая арматура не учтена (x < 2a′"), std::string::npos)
      << c.Findings[0].Text;
  EXPECT_EQ(c.Findings[0].Clause, "8.1.8–8.1.14");
  // Each flag is ORed over all basis lines, so the order of the lines does not matter.
  bool limit = false, shear = false, bars = false;
  for (const std::string& line : c.Basis) {
    limit |= line.find("определяет l/6; в расчете b′f = 2200 мм") != std::string::npos;
    shear |= line.find("Поперечную силу воспринимает ребро b = 200 мм") != std::string::npos;
    bars |= line.find("Сжатая арматура 2 ⌀12 A400 в 1 ряд у верха: A′s = 226,2 мм², Rsc = "
                      "350 МПа, a′ = c′ + d′/2 = 29 мм") != std::string::npos;
  }
  EXPECT_TRUE(limit);
  EXPECT_TRUE(shear);
  EXPECT_TRUE(bars);
}

struct FaultCase {
  const char* name;
  std::optional<Flange> slab;
  std::optional<CompressionBars> top;
  // An empty field means the input must be accepted, with no fault.
  std::optional<SlabField> field;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class SlabInput : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SlabInput, IsRefusedWhereItCannotBeBuilt) {
  const FaultCase& c = GetParam();
  GivenSection s = Rectangle(200, 450, 4, 14, 150, 600, 20, BarRows::Auto);
  s.Slab = c.slab;
  s.TopBars = c.top;
  const std::optional<SlabFault> fault = SlabFaultOf(s, ",");
  // Presence of a fault must match the case before its field is read.
  ASSERT_EQ(fault.has_value(), c.field.has_value());
  if (fault) {
    EXPECT_EQ(fault->Field, *c.field);
    EXPECT_FALSE(fault->Why.empty());
  }
}

// The boundaries are inclusive. A flange of the web's width (200) and a spacing of 200 pass, while
// 199 fails. A thickness of 0 or of the full 450 is refused. Three 20 mm bars need 46 + 60 + 60 =
// 166 and fit, but four 25 mm bars need 240.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlabInput,
    ::testing::Values(
        FaultCase{"flange as wide as the web", Flange{200, 80, {}}, {}, {}},
        FaultCase{
            "flange narrower than the web", Flange{199, 80, {}}, {}, SlabField::FlangeWidth},
        FaultCase{"flange as thick as the section",
                  Flange{1000, 450, {}},
                  {},
                  SlabField::FlangeThickness},
        FaultCase{
            "flange of no thickness", Flange{1000, 0, {}}, {}, SlabField::FlangeThickness},
        FaultCase{
            "spacing below the web", Flange{1000, 80, 199}, {}, SlabField::CrossbarSpacing},
        FaultCase{"spacing of the web", Flange{1000, 80, 200}, {}, {}},
        FaultCase{"top bars in one row", {}, CompressionBars{3, 20, {}}, {}},
        FaultCase{"top bars too many for one row",
                  {},
                  CompressionBars{4, 25, {}},
                  SlabField::TopBars}),
    [](const auto& info) {
      // These names hold only letters and spaces.
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

} // namespace
} // namespace rigel::codecheck
