/*
 * Runs hand-worked designs through the calculation, the section layout and CheckDetailing. It
 * compares each of the seven findings in fixed rule order, the rows needed, the centroid depth the
 * layout needs and the stirrup spacing limits. Every finding's text must end by citing the clause
 * it reports. Two more tests show that exposure raises the cover and lifts the bars. BasisLines
 * adds a closing note only for a grade typed in rather than picked, and writes numbers with the
 * decimal separator it is given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/grades.h"
#include "report/run.h"
#include "section/basis.h"
#include "section/findings.h"
#include "section/layout.h"

namespace rigel::section {
namespace {

// The order CheckDetailing must return its findings in; indices 5 and 6 are the two stirrup rules.
constexpr std::array<const char*, 7> kRules = {
    "cover",           "clear_spacing",  "bars_fit", "centroid_depth", "reinforcement_ratio",
    "stirrup_support", "stirrup_midspan"};

struct Design {
  const char* name;
  int length, load, grade; // grade list index, -1 for none
  bool twoRows;
  // Expected Ok flag per rule, aligned index by index with kRules.
  std::array<bool, 7> ok; // in kRules order
  std::optional<int> rowsNeeded;
  // All three figures are in metres: the centroid depth needed and the stirrup spacing limits near
  // the supports and at mid-span.
  double centroidM, supportLimitM, midspanLimitM;
};

// Names the parameter in gtest failure output.
void PrintTo(const Design& d, std::ostream* os) { *os << d.name; }

RunResult Calculate(const Design& d) {
  TRigelState state;
  SetRows(state, d.twoRows);
  TRigelInput input;
  input.LengthCm = d.length;
  input.LoadKn = d.load;
  input.GradeIndex = d.grade;
  return RunCalculation(input, state);
}

class WorkedDesign : public ::testing::TestWithParam<Design> {};

TEST_P(WorkedDesign, Findings) {
  const Design& d = GetParam();
  const RunResult r = Calculate(d);
  // A fatal assertion, so a failed run is never laid out or checked.
  ASSERT_TRUE(r.Ok());
  const SectionLayout l = LayoutSection(r, d.twoRows, Exposure::Indoor);
  const std::vector<Finding> f = CheckDetailing(l, r, ",");
  ASSERT_EQ(f.size(), kRules.size());
  for (std::size_t i = 0; i < f.size(); ++i) {
    EXPECT_EQ(f[i].Rule, kRules[i]);
    EXPECT_EQ(f[i].Ok, d.ok[i]) << f[i].Text;
    // Each text must end with the code reference followed by the finding's own Clause field.
    EXPECT_TRUE(f[i].Text.ends_with(" — СП 63.13330.2018, п. " + f[i].Clause)) << f[i].Text;
  }
  EXPECT_EQ(l.RowsNeeded, d.rowsNeeded);
  EXPECT_NEAR(l.CentroidDepthNeededM, d.centroidM, 1e-12);
  const StirrupLimits s = StirrupLimitsOf(r);
  // A looser tolerance, because the hand figures such as h0 = 0.640401 are rounded to six
  // decimals.
  EXPECT_NEAR(s.SupportM, d.supportLimitM, 5e-7);
  EXPECT_NEAR(s.MidspanM, d.midspanLimitM, 5e-7);
  // The limits count as met only when both stirrup findings pass; in StartUp the mid-span check
  // fails, so s.Ok is false.
  EXPECT_EQ(s.Ok, d.ok[5] && d.ok[6]);
}

// Figures by hand from the reports: h0 = h - a; near the supports
// min(0.5 h0, 0.3) while the stirrups carry shear (rest > 0), else
// min(0.75 h0, 0.5); mid-span min(0.75 h0, 0.5).
INSTANTIATE_TEST_SUITE_P(Specified, WorkedDesign,
                         ::testing::Values(
                             // Six 32 mm: c 32, s 32, need 416 mm > 357.7; three a row need
                             // 224. h0 0.640401: mid-span 0.5 m against 0.4803 fails.
                             Design{"StartUp",
                                    720,
                                    130,
                                    -1,
                                    false,
                                    {true, false, false, true, true, true, false},
                                    2,
                                    0.048,
                                    0.3,
                                    0.75 * 0.640401},
                             // Six 36 mm in two rows of three, 72 + 108 + 72 = 252 in 705 mm;
                             // centroid (54 + 126) / 2 = 90 mm against a = 0.05.
                             Design{"TwoRowsGrade300",
                                    600,
                                    500,
                                    3,
                                    true,
                                    {true, true, true, false, true, true, true},
                                    1,
                                    0.090,
                                    0.3,
                                    0.5},
                             // 22 bars of 32 mm, 1440 mm in 1535; step 0.05 and 0.1.
                             Design{"Fallback",
                                    1200,
                                    1000,
                                    5,
                                    false,
                                    {true, true, true, true, true, true, true},
                                    1,
                                    0.048,
                                    0.3,
                                    0.5},
                             // Six 6 mm: c 23, need 207 mm in 55.7; one bar needs 52, so six
                             // rows. rest < 0 and h0 0.0362: both limits 0.75 h0.
                             Design{"Smallest",
                                    120,
                                    1,
                                    0,
                                    false,
                                    {true, false, false, true, true, false, false},
                                    6,
                                    0.026,
                                    0.75 * 0.036181948,
                                    0.75 * 0.036181948}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Findings, ExposureSetsTheCoverAndMovesTheBars) {
  TRigelState state;
  SetRows(state, true);
  const RunResult r = RunCalculation(TRigelInput{}, state); // six 32 mm in two rows
  const auto indoor = CheckDetailing(LayoutSection(r, true, Exposure::Indoor), r, ",");
  const auto ground = CheckDetailing(LayoutSection(r, true, Exposure::Ground), r, ",");
  // Indoors the cover is set by the 32 mm bar itself.
  EXPECT_DOUBLE_EQ(indoor[0].Value, 32); // the bar's diameter governs indoors
  EXPECT_DOUBLE_EQ(ground[0].Value, 43); // in the ground the stirrup's 35 + 8
  EXPECT_NE(indoor[0].Text, ground[0].Text);
  EXPECT_NE(ground[0].Text.find("в грунте"), std::string::npos);
  // Three a row still fit (86 + 96 + 64 = 246), but 11 mm higher up.
  EXPECT_TRUE(ground[2].Ok);
  // A cover of 43 instead of 32 mm lifts the bar rows by 11 mm, which is 0.011 m of centroid
  // depth.
  EXPECT_NEAR(ground[3].Value - indoor[3].Value, 0.011, 1e-12);
}

TEST(Basis, TypedGradeIsNamedOnlyWithoutAListItem) {
  TRigelState state;
  SetRows(state, false);
  TRigelInput typed;
  // Only the text is set, with no list index, so the run counts as a typed grade.
  typed.GradeText = "500";
  const RunResult r = RunCalculation(typed, state);
  const std::vector<std::string> lines = BasisLines(typed, r, false, ",");
  EXPECT_EQ(lines.back(),
            "марка введена вручную и не выбрана из списка: расчет выполнен для Rb = 15,3 МПа");
  EXPECT_NE(lines[0].find("Rb = 15,3 МПа"), std::string::npos);
  EXPECT_NE(lines[1].find("0,95 × 1,05"), std::string::npos);
  // One row gives a = 0.075 m; the picked case below with two rows gives 0.05 m.
  EXPECT_NE(lines[2].find("a = 0,075 м (1 ряд)"), std::string::npos);
  EXPECT_NE(lines[3].find("b = h/2"), std::string::npos);

  TRigelInput picked;
  picked.GradeIndex = GradeItemIndex("300");
  picked.GradeText = "300";
  SetRows(state, true);
  const RunResult p = RunCalculation(picked, state);
  const std::vector<std::string> pickedLines = BasisLines(picked, p, true, ".");
  // Picking the grade from the list drops the closing note, leaving exactly one line fewer. A "."
  // separator writes 11.7 instead of 11,7.
  EXPECT_EQ(pickedLines.size(), lines.size() - 1);
  EXPECT_NE(pickedLines[0].find("Rb = 11.7 МПа"), std::string::npos);
  EXPECT_NE(pickedLines[2].find("a = 0.05 м (2 ряда)"), std::string::npos);
}

} // namespace
} // namespace rigel::section
