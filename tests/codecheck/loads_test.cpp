// The loads as SP 20 factors them, on cases worked by hand, and the request
// options that give them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "codecheck/check.h"
#include "codecheck/load_table.h"
#include "codecheck/loads.h"
#include "codecheck/request.h"

namespace rigel::codecheck {
namespace {

// `design`, `service` and `longTerm` are in kN/m. `rows` is the expected number of rows in the
// load table.
struct LoadCase {
  const char* name;
  LoadInput in;
  double b, h; // mm, for the own weight
  double design, service, longTerm;
  std::size_t rows;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Only the one figure is set. At the defaults the own weight is added and the whole load counts as
// long-term, as the first case shows.
LoadInput OneFigure(double q) {
  LoadInput in;
  in.LoadKnM = q;
  return in;
}

LoadInput Split(double g, double p) {
  LoadInput in;
  in.Form = LoadForm::Split;
  in.PermanentKnM = g;
  in.LiveKnM = p;
  return in;
}

// The own weight is turned off so a slab case carries only the slab and per-metre loads.
LoadInput Slab(double ga, double pa, double width) {
  LoadInput in;
  in.Form = LoadForm::Collected;
  in.SlabPermanentKpa = ga;
  in.SlabLiveKpa = pa;
  in.TributaryM = width;
  in.SelfWeight = false;
  return in;
}

// Takes the input by value, lets the lambda change the copy and returns it, so a case can adjust a
// helper's result in place.
LoadInput With(LoadInput in, auto change) {
  change(in);
  return in;
}

class HandWorked : public ::testing::TestWithParam<LoadCase> {};

TEST_P(HandWorked, DesignServiceAndLongTermLoads) {
  const LoadCase& c = GetParam();
  // The length is in cm: 600 gives l = 6 m, hence the factors 4.5 and 3 below.
  const Loads q = LoadsOf(c.in, c.b, c.h, 600);
  EXPECT_NEAR(q.DesignKnM, c.design, 1e-12 * c.design);
  EXPECT_NEAR(q.ServiceKnM, c.service, 1e-12 * c.service);
  EXPECT_NEAR(q.LongTermKnM, c.longTerm, 1e-12 * c.longTerm);
  EXPECT_EQ(q.RowCount, c.rows);
  // l = 6 m: M = q l^2 / 8, Q = q l / 2.
  EXPECT_NEAR(q.MomentKnM, c.design * 4.5, 1e-12 * c.design);
  EXPECT_NEAR(q.ShearKn, c.design * 3, 1e-12 * c.design);
  EXPECT_NEAR(q.ServiceMomentKnM, c.service * 4.5, 1e-12 * c.service);
  EXPECT_NEAR(q.LongTermMomentKnM, c.longTerm * 4.5, 1e-12 * c.longTerm);
}

// Worked slab case: Slab(3, 2, 5) plus 2 kN/m gives G = 17 and P = 10, so 1.2 * 17 + 1.2 * 10 =
// 32.4 and q_l = 17 + 0.35 * 10 = 20.5. In the last case the slab permanent load is zero and makes
// no row, leaving one row: 1.2 * 3 and 0.35 * 3.
INSTANTIATE_TEST_SUITE_P(
    Forms, HandWorked,
    ::testing::Values(
        // g = 25 * 0.3 * 0.6 = 4.5: 1.1 * 4.5 + 1.2 * 40.
        LoadCase{"OneFigureAtTheDefaults", OneFigure(40), 300, 600, 52.95, 44.5, 44.5, 2},
        // psi_l = 0.5 of q only: the own weight is long-term whole.
        LoadCase{"OneFigurePartLongTerm",
                 With(OneFigure(40), [](LoadInput& in) { in.LongTermShare = 0.5; }), 300, 600,
                 52.95, 44.5, 24.5, 2},
        // g = 3.125: 3.4375 + 1.2 * 20 + 1.2 * 15; q_l = 3.125 + 20 + 0.35 * 15.
        LoadCase{"SplitAtTheDefaults", Split(20, 15), 250, 500, 45.4375, 38.125, 28.375, 3},
        // KS-1 and both factors given: 0.8 * (1.1 * 10 + 1.4 * 10); q_l = 10 + 0.5 * 10.
        LoadCase{"SplitFactorsGivenClassOne",
                 With(Split(10, 10),
                      [](LoadInput& in) {
                        in.SelfWeight = false;
                        in.PermanentFactor = 1.1;
                        in.LiveFactor = 1.4;
                        in.LiveLongShare = 0.5;
                        in.ConsequenceClass = 1;
                      }),
                 0, 0, 20, 20, 15, 2},
        // 4.5 and 1.5 kPa over 6 m: G = 27, P = 9 at 1.3 (below 2.0 kPa); KS-3:
        // 1.1 * (1.2 * 27 + 1.3 * 9); q_l = 27 + 0.35 * 9.
        LoadCase{"SlabLightLiveClassThree",
                 With(Slab(4.5, 1.5, 6), [](LoadInput& in) { in.ConsequenceClass = 3; }), 0, 0,
                 48.51, 36, 30.15, 2},
        // 2.0 kPa is not below 2.0: 1.2; the per-metre G adds: G = 2 + 15, P = 10.
        LoadCase{"SlabAtTwoKpaAddsToPerMetre",
                 With(Slab(3, 2, 5), [](LoadInput& in) { in.PermanentKnM = 2; }), 0, 0, 32.4,
                 27, 20.5, 3},
        // A live factor given wins over the slab's 1.3: 1.2 * 3.
        LoadCase{"SlabLiveFactorGiven",
                 With(Slab(0, 1, 3), [](LoadInput& in) { in.LiveFactor = 1.2; }), 0, 0, 3.6, 3,
                 1.05, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Loads, LightSlabFactorIsSaidInTheTable) {
  const LoadInput in = Slab(4.5, 1.5, 6);
  const Loads q = LoadsOf(in, 0, 0, 600);
  ASSERT_EQ(q.RowCount, 2u);
  EXPECT_EQ(q.Rows[1].Kind, LoadKind::SlabLive);
  // Exact equality: the factor is stored as the literal 1.3, not computed.
  EXPECT_EQ(q.Rows[1].Factor, 1.3);
  // 1.3 * 1.5 kPa * 6 m = 1.3 * 9.
  EXPECT_NEAR(q.Rows[1].DesignKnM, 11.7, 1e-12);
  EXPECT_EQ(LoadRowTitle(q.Rows[1], in, ","), "временная с перекрытия 1,5 кПа × 6 м");
  const std::vector<std::string> lines = LoadTableLines(in, q, ",");
  // The fields run service, factor, design, long-term, where 3,15 = 0.35 * 9, all with the comma
  // separator.
  EXPECT_EQ(lines[2], "— временная с перекрытия 1,5 кПа × 6 м: 9; 1,3; 11,7; 3,15");
  EXPECT_NE(lines[4].find("γf = 1,3 к временной нагрузке: на перекрытие 1,5 кПа, менее 2 кПа"),
            std::string::npos)
      << lines[4];
}

// At gamma_f = 1 and without the own weight the one figure is edition 1's
// load to the bit: q_d = q, M = l^2 q / 8 in the engine's order.
TEST(Loads, OneFigureAtFactorOneIsTheOldLoadToTheBit) {
  // 84 lengths and 27 loads. Odd steps keep the products away from round figures.
  for (int length = 120; length <= 1200; length += 13) {
    for (double q = 1; q <= 1000; q += 37.25) {
      LoadInput in = OneFigure(q);
      in.LoadFactor = 1;
      in.SelfWeight = false;
      const Loads r = LoadsOf(in, 300, 600, length);
      // The expected values are worked in long double in the engine's order, then cast. Equality
      // to the bit means LoadsOf must round the same way.
      const long double l = length;
      EXPECT_EQ(r.DesignKnM, q);
      // Dividing by 10000 turns cm2 into m2.
      EXPECT_EQ(r.MomentKnM, static_cast<double>(l * l * q / 8 / 10000));
      EXPECT_EQ(r.ShearKn, static_cast<double>(q * (l / 100) / 2));
      EXPECT_EQ(r.ServiceMomentKnM, r.MomentKnM);
      EXPECT_EQ(r.LongTermMomentKnM, r.MomentKnM);
    }
  }
}

// Only a length and a one-figure load, so every refusal below comes from the request's options.
GivenSection Frame() {
  GivenSection s;
  s.LengthCm = 600;
  s.Loads.LoadKnM = 130;
  return s;
}

struct Refusal {
  const char* name;
  CheckRequest request;
  const char* error;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RefusedLoads : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedLoads, OneLineNamingTheOptionAndValue) {
  // Parsed converts to false on refusal and then holds the single error line.
  const Parsed<GivenSection> p = RequestedSection(GetParam().request, Frame(), ",");
  EXPECT_FALSE(p);
  EXPECT_EQ(p.Error, GetParam().error);
}

// Starts from a default request, so only the options the lambda sets are present.
CheckRequest Req(auto set) {
  CheckRequest r;
  set(r);
  return r;
}

// The limits hold at their edges: a factor must be above 0 and at most 3, a share from 0 to 1, and
// a class 1 to 3. "0,0" reads as zero, so BothZero is refused and names --permanent. Point and
// comma both read as decimal marks, but an exponent is refused.
INSTANTIATE_TEST_SUITE_P(
    BadInput, RefusedLoads,
    ::testing::Values(
        Refusal{"FactorZero", Req([](CheckRequest& r) { r.LoadFactor = "0"; }),
                "--load-factor: «0» — нужен коэффициент больше 0 и не больше 3"},
        Refusal{"LiveFactorAboveThree", Req([](CheckRequest& r) {
                  r.Live = "5";
                  r.LiveFactor = "3,01";
                }),
                "--live-factor: «3,01» — нужен коэффициент больше 0 и не больше 3"},
        Refusal{"ShareAboveOne", Req([](CheckRequest& r) {
                  r.Permanent = "5";
                  r.LiveLongShare = "1.5";
                }),
                "--live-long-share: «1.5» — нужна доля от 0 до 1"},
        Refusal{"NegativeLoad", Req([](CheckRequest& r) { r.Permanent = "-5"; }),
                "--permanent: «-5» — не может быть меньше 0 кН/м"},
        Refusal{"NegativeWidth", Req([](CheckRequest& r) {
                  r.SlabLive = "2";
                  r.Tributary = "-1";
                }),
                "--tributary: «-1» — не может быть меньше 0 м"},
        Refusal{"WidthWithoutAreaLoad", Req([](CheckRequest& r) { r.Tributary = "6"; }),
                "--tributary: «6» — грузовая ширина задается вместе с нагрузкой на перекрытие "
                "(--slab-permanent, --slab-live)"},
        Refusal{"AreaLoadWithoutWidth", Req([](CheckRequest& r) { r.SlabLive = "1,5"; }),
                "--slab-live: «1,5» — нагрузка на перекрытие задается вместе с грузовой "
                "шириной (--tributary)"},
        Refusal{"OneFigureAndSplit", Req([](CheckRequest& r) {
                  r.Load = "100";
                  r.Live = "5";
                }),
                "--load: «100» — нагрузка задается либо одной величиной, либо раздельно: "
                "постоянная и временная (--live)"},
        Refusal{"SplitFactorWithoutSplit", Req([](CheckRequest& r) { r.LiveFactor = "1.3"; }),
                "--live-factor: «1.3» — задается только с нагрузкой, заданной раздельно "
                "(--permanent, --live, --slab-permanent, --slab-live)"},
        Refusal{"BothZero", Req([](CheckRequest& r) {
                  r.Permanent = "0";
                  r.Live = "0,0";
                }),
                "--permanent: «0» — постоянная и временная нагрузки не могут быть обе равны "
                "нулю"},
        Refusal{"ClassFour", Req([](CheckRequest& r) { r.ConsequenceClass = "4"; }),
                "--consequence-class: «4» — класс последствий только 1, 2 или 3"},
        Refusal{"Exponent", Req([](CheckRequest& r) { r.Load = "1e-3"; }),
                "--load: «1e-3» — нужно число, кН/м, цифрами с точкой или запятой, без знака и "
                "степени (например 12,5 или 0,001)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RequestedLoads, SplitAndCollectedReadWithPointOrComma) {
  CheckRequest r;
  // A per-metre permanent load together with a slab load and a tributary width reads as the
  // collected form.
  r.Permanent = "12,5";
  r.SlabLive = "1.5";
  r.Tributary = "6";
  r.ConsequenceClass = "3";
  r.NoSelfWeight = true;
  const Parsed<GivenSection> p = RequestedSection(r, Frame(), ",");
  ASSERT_TRUE(p) << p.Error;
  const LoadInput& in = p->Loads;
  EXPECT_EQ(in.Form, LoadForm::Collected);
  EXPECT_EQ(in.PermanentKnM, 12.5);
  EXPECT_EQ(in.SlabLiveKpa, 1.5);
  EXPECT_EQ(in.TributaryM, 6);
  EXPECT_EQ(in.ConsequenceClass, 3);
  EXPECT_FALSE(in.SelfWeight);
  // Clears every option before the one-figure request.
  r = {};
  r.Load = "267.9";
  const Parsed<GivenSection> one = RequestedSection(r, Frame(), ",");
  ASSERT_TRUE(one) << one.Error;
  EXPECT_EQ(one->Loads.Form, LoadForm::OneFigure);
  EXPECT_EQ(one->Loads.LoadKnM, 267.9);
}

// A design's inputs handed on as options (a project's note): read back, the
// same materials and loads to the last bit, in each form, with figures no
// short decimal holds.
class InputsAsOptions : public ::testing::TestWithParam<LoadInput> {};

TEST_P(InputsAsOptions, ReadBackToTheSameInputs) {
  DesignInputs in;
  in.LengthCm = 660;
  in.Loads = GetParam();
  in.Concrete = {ConcreteClass::B25, ClassOrigin::Given, 0, 0, false};
  in.BarSteel = Steel::A500;
  in.StirrupSteel = Steel::A240;
  GivenSection frame;
  frame.LengthCm = in.LengthCm;
  frame.Loads.LoadKnM = 130; // the frame's own figure gives way
  // RequestOf writes the inputs out as option strings. Reading them back must restore every field
  // exactly.
  const Parsed<GivenSection> p = RequestedSection(RequestOf(in), frame, ",");
  ASSERT_TRUE(p) << p.Error;
  LoadInput expected = in.Loads;
  if (expected.Form != LoadForm::OneFigure)
    expected.LoadKnM = frame.Loads.LoadKnM; // not read in that form
  // The whole LoadInput is compared, not only the figures read.
  EXPECT_EQ(p->Loads, expected);
  EXPECT_EQ(p->Concrete.Class, in.Concrete.Class);
  EXPECT_EQ(p->BarSteel, in.BarSteel);
  EXPECT_EQ(p->StirrupSteel, in.StirrupSteel);
}

LoadInput OneFigure() {
  LoadInput l;
  // 130.1 / 3 has no short decimal form, so the round trip must carry all its digits.
  l.LoadKnM = 130.1 / 3;
  l.LoadFactor = 1.15;
  l.LongTermShare = 0.6;
  l.ConsequenceClass = 1;
  l.SelfWeight = false;
  return l;
}

LoadInput Split(std::optional<double> liveFactor) {
  LoadInput l;
  l.Form = LoadForm::Split;
  l.PermanentKnM = 20.0 / 3;
  l.LiveKnM = 30;
  l.PermanentFactor = 1.1;
  // Passing nullopt checks that an unset live factor stays unset after the round trip.
  l.LiveFactor = liveFactor;
  l.LiveLongShare = 0.35;
  l.ConsequenceClass = 3;
  return l;
}

LoadInput Collected() {
  // Keeps Split's per-metre permanent load and factors, zeroing the live load so the slab's kPa
  // carry the live part.
  LoadInput l = Split(std::nullopt);
  l.Form = LoadForm::Collected;
  l.LiveKnM = 0;
  l.SlabPermanentKpa = 4.5;
  l.SlabLiveKpa = 1.5;
  l.TributaryM = 6.3;
  return l;
}

INSTANTIATE_TEST_SUITE_P(EachForm, InputsAsOptions,
                         ::testing::Values(OneFigure(), Split(1.3), Split(std::nullopt),
                                           Collected()));

// A list gives its loads row by row: its factors are read with no load.
TEST(RequestedLoads, SplitFactorsReadWithoutALoad) {
  CheckRequest r;
  r.PermanentFactor = "1,1";
  r.LiveFactor = "1.4";
  // Reads only the factors and the share, with no load option present.
  const Parsed<LoadInput> p = SplitLoadFactors(r);
  ASSERT_TRUE(p) << p.Error;
  EXPECT_EQ(p->PermanentFactor, 1.1);
  EXPECT_EQ(p->LiveFactor, 1.4);
  // An absent share falls back to kDefaultLiveLongShare.
  EXPECT_EQ(p->LiveLongShare, kDefaultLiveLongShare);
  r.LiveLongShare = "1.5";
  // Refused with the same line RequestedSection gives.
  EXPECT_EQ(SplitLoadFactors(r).Error, "--live-long-share: «1.5» — нужна доля от 0 до 1");
}

} // namespace
} // namespace rigel::codecheck
