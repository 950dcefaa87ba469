/*
 * Checks the section formulas against a worked example: q = 130 kN/m over 720 cm with the default
 * strength and one row of bars. Evaluate chains the formulas so each is fed by the ones before,
 * from moment and shear through height, width, alphaM, xi and steel area to the stirrup quantities
 * and volume, so a change in one early formula moves every later expected value. Further tests
 * cover the rebar offset set by SetRows, stirrup capacity per step and the table mapping a grade
 * list item to its strength.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/formulas.h"
#include "engine/grades.h"

namespace rigel {
namespace {

// Every quantity of one trial section, computed as the search computes it.
struct Trial {
  double M, Q, h, b, alphaM, xi, As, qswMin, Qb, rest, qswReq, V;
};

Trial Evaluate(std::int32_t q, std::int32_t L, double Rb, const TRigelState& s) {
  Trial t{};
  t.M = CalcMoment(q, L);
  t.Q = CalcShear(q, L);
  t.h = CalcHeight(t.M, Rb, s);
  t.b = CalcWidth(t.h);
  t.alphaM = CalcAlphaM(t.M, t.h, t.b, Rb, s);
  t.xi = CalcXi(t.alphaM);
  t.As = CalcAs(Rb, t.b, t.xi, t.h, s);
  t.qswMin = CalcQswMin(t.b);
  t.Qb = CalcQb(t.h, t.b, s);
  // The shear left for the stirrups is taken in long double and narrowed once: 466.83 − 247.397
  // gives 219.433.
  t.rest = static_cast<double>(static_cast<long double>(t.Q) - t.Qb);
  t.qswReq = CalcQswReq(t.rest, t.h, s);
  t.V = CalcVolume(L, t.h, t.b);
  return t;
}

struct QuantityCase {
  std::string name;
  std::function<double(const Trial&)> pick;
  double expected;
  int decimals; // the value is checked to the decimals it is quoted with
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const QuantityCase& c, std::ostream* os) { *os << c.name; }

class DefaultSection : public ::testing::TestWithParam<QuantityCase> {};

// q = 130 kN/m, L = 720 cm, no grade item, one row, delta = 0.
TEST_P(DefaultSection, MatchesTheWorkedExample) {
  TRigelState state;
  SetRows(state, false);
  const Trial t = Evaluate(130, 720, ConcreteRb(-1), state);
  const QuantityCase& c = GetParam();
  // A value quoted to n decimals passes within half a unit of its last decimal, 0.0005 for three
  // decimals.
  EXPECT_NEAR(c.pick(t), c.expected, 0.5 * std::pow(10.0, -c.decimals));
}

INSTANTIATE_TEST_SUITE_P(
    Quantities, DefaultSection,
    ::testing::Values(
        QuantityCase{"moment", [](const Trial& t) { return t.M; }, 840.294, 3},
        QuantityCase{"shear", [](const Trial& t) { return t.Q; }, 466.83, 2},
        QuantityCase{"height", [](const Trial& t) { return t.h; }, 0.715401, 6},
        QuantityCase{"width", [](const Trial& t) { return t.b; }, 0.357700, 6},
        QuantityCase{"alphaM", [](const Trial& t) { return t.alphaM; }, 0.374383, 6},
        QuantityCase{"xi", [](const Trial& t) { return t.xi; }, 0.498768, 6},
        QuantityCase{"steelArea", [](const Trial& t) { return t.As; }, 4789.262, 3},
        QuantityCase{"qswMin", [](const Trial& t) { return t.qswMin; }, 115.895, 3},
        QuantityCase{"concreteShear", [](const Trial& t) { return t.Qb; }, 247.397, 3},
        QuantityCase{"shearRest", [](const Trial& t) { return t.rest; }, 219.433, 3},
        QuantityCase{"qswReq", [](const Trial& t) { return t.qswReq; }, 171.324, 3},
        QuantityCase{"volume", [](const Trial& t) { return t.V; }, 1.842475, 6}),
    [](const auto& info) { return info.param.name; });

TEST(SetRows, TwoRowsGiveFiveCentimetresAndChangeOnlyAlphaM) {
  TRigelState state;
  SetRows(state, true);
  // Two rows give an offset of 0.05 and one row 0.075; between them only alphaM moves, from
  // 0.374383 to 0.346780.
  EXPECT_EQ(state.RebarOffset, 0.05);
  const Trial two = Evaluate(130, 720, ConcreteRb(-1), state);
  EXPECT_NEAR(two.alphaM, 0.346780, 5e-7);
  SetRows(state, false);
  EXPECT_EQ(state.RebarOffset, 0.075);
  const Trial one = Evaluate(130, 720, ConcreteRb(-1), state);
  EXPECT_EQ(one.h, two.h); // the height does not depend on the offset
}

TEST(CalcHeight, Grade150GivesTheTallerSection) {
  TRigelState state;
  SetRows(state, false);
  EXPECT_NEAR(CalcHeight(CalcMoment(130, 720), ConcreteRb(0), state), 0.939749, 5e-7);
}

TEST(CalcQsw, StirrupCapacityAtTwoSteps) {
  // Each expected value is 43.0065 divided by the step: 43.0065 / 0.2 = 215.0325 and 43.0065 /
  // 0.05 = 860.13.
  EXPECT_NEAR(CalcQsw(0.2), 215.0325, 5e-11);
  EXPECT_NEAR(CalcQsw(0.05), 860.13, 5e-10);
  EXPECT_NEAR(CalcQsw(0.25), 43.0065 / 0.25, 1e-12);
}

struct GradeCase {
  std::int32_t index;
  double rb;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const GradeCase& c, std::ostream* os) { *os << "grade index " << c.index; }

class GradeTable : public ::testing::TestWithParam<GradeCase> {};

TEST_P(GradeTable, ListItemGivesItsStrength) {
  EXPECT_EQ(ConcreteRb(GetParam().index), GetParam().rb);
}

// Indices 0 to 5 name the table's grades; -1, meaning no item, and any index outside the list give
// the default 15.3.
INSTANTIATE_TEST_SUITE_P(Items, GradeTable,
                         ::testing::Values(GradeCase{0, 6.75}, GradeCase{1, 7.65},
                                           GradeCase{2, 10.35}, GradeCase{3, 11.7},
                                           GradeCase{4, 13.05}, GradeCase{5, 15.3},
                                           GradeCase{-1, 15.3},
                                           // Past the list: the default, not a crash.
                                           GradeCase{6, 15.3}, GradeCase{-7, 15.3}));

TEST(GradeTable, NoItemAndItem400GiveIdenticalSections) {
  TRigelState state;
  SetRows(state, false);
  const Trial none = Evaluate(130, 720, ConcreteRb(-1), state);
  // The item "400" and no item must give the same strength, so height and steel area compare equal
  // exactly.
  const Trial item = Evaluate(130, 720, ConcreteRb(GradeItemIndex("400")), state);
  EXPECT_EQ(none.h, item.h);
  EXPECT_EQ(none.As, item.As);
}

TEST(GradeTable, ItemTextIsReadAsAGrade) {
  const std::array<std::string_view, 3> items = {"300", "4x", "999"};
  // This overload reads each item's text as a grade: "300" is found in the table at 11.7, while
  // text that is not a number or not a listed grade falls back to 15.3.
  EXPECT_EQ(ConcreteRb(0, items), 11.7);
  EXPECT_EQ(ConcreteRb(1, items), 15.3); // not a number
  EXPECT_EQ(ConcreteRb(2, items), 15.3); // not a grade of the table
}

} // namespace
} // namespace rigel
