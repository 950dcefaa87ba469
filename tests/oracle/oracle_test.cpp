// The reference implementation checked against the worked values the
// calculation is known to produce; the cross-checks are only as good as this.
#include "oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string Take(char* s) {
  std::string t(s);
  std::free(s);
  return t;
}

struct Oracle {
  oracle_result r{};
  explicit Oracle(int length, int load, int grade = -1, const char* text = "400",
                  int two_rows = 0, const char* sep = ",") {
    oracle_input in{length, load, grade, text, two_rows, sep};
    oracle_run(&in, &r);
  }
  ~Oracle() { oracle_free(&r); }
  Oracle(const Oracle&) = delete;
  Oracle& operator=(const Oracle&) = delete;
  std::string Line(int number) const { return r.lines[number - 1]; }
};

// ---- number rendering ----

struct RoundCase {
  const char* name;
  double value;
  int digits;
  const char* expected;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class RoundStrTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundStrTest, RendersRoundedValue) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(Take(oracle_round_str(c.value, c.digits, ",")), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundStrTest,
    testing::Values(RoundCase{"quarter", 0.25, 2, "0,25"},
                    RoundCase{"trailing_zero_dropped", 0.5, 2, "0,5"},
                    RoundCase{"whole_number_bare", 8, 3, "8"},
                    RoundCase{"moment", 840.294, 2, "840,29"},
                    RoundCase{"tie_down_to_even", 0.125, 2, "0,12"},
                    RoundCase{"tie_up_to_even", 0.375, 2, "0,38"},
                    RoundCase{"small_negative_loses_sign", -0.001, 2, "0"},
                    RoundCase{"negative", -1.5743, 2, "-1,57"},
                    RoundCase{"kilograms_whole", 130 * 101.9, 1, "13247"},
                    RoundCase{"kilograms_one_decimal", 1 * 101.9, 1, "101,9"},
                    RoundCase{"largest_kilograms", 2147483647 * 101.9, 1, "218828583629,3"},
                    RoundCase{"leading_zeros_after_separator", 0.001, 3, "0,001"},
                    RoundCase{"zero", 0, 2, "0"}),
    [](const testing::TestParamInfo<RoundCase>& i) { return std::string(i.param.name); });

TEST(FloatText, SixBarsOfSixMillimetresInExtended) {
  EXPECT_EQ(Take(oracle_float_text(6 * static_cast<long double>(28.3), ",")), "169,8");
}

TEST(FloatText, SeparatorIsTheGivenOne) {
  EXPECT_EQ(Take(oracle_round_str(840.294, 2, ".")), "840.29");
  EXPECT_EQ(Take(oracle_round_str(840.294, 2, "<>")), "840<>29");
}

TEST(FloatText, NegativeZeroHasNoSign) { EXPECT_EQ(Take(oracle_float_text(-0.0L, ",")), "0"); }

// ---- bar selection ----

struct BarsCase {
  const char* name;
  double steel_area;
  int diameter; // 0: the fallback line
  const char* total_or_count;
};

void PrintTo(const BarsCase& c, std::ostream* os) { *os << c.name; }

class BarsLineTest : public testing::TestWithParam<BarsCase> {};

TEST_P(BarsLineTest, ChoosesFirstRowCoveringTheArea) {
  const BarsCase& c = GetParam();
  int diameter = -1;
  std::string text = Take(oracle_bars_line(c.steel_area, ",", &diameter));
  EXPECT_EQ(diameter, c.diameter);
  if (c.diameter > 0) {
    EXPECT_EQ(text, std::string(" Арматуры  набрано 6 шт, всего на  ") + c.total_or_count +
                        " мм, выбран диаметр прута = " + std::to_string(c.diameter) + " мм");
  } else {
    EXPECT_EQ(text, std::string("Расчет не смого подсчитать арматуру кратную 3 (количество "
                                "поперечных прутов), беру по среднему - трубется арматуры АIII "
                                "32 диаметра ") +
                        c.total_or_count +
                        " шт, расстановка производится не по расчету рядов (неудобная "
                        "компоновка)");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Areas, BarsLineTest,
    testing::Values(BarsCase{"typical", 4789.262, 32, "4825,8"},
                    BarsCase{"smallest_row", 17.905, 6, "169,8"},
                    BarsCase{"stored_804_3_times_six_falls_short", 4825.8, 36, "6107,4"},
                    BarsCase{"stored_490_9_times_six_falls_short", 2945.4, 28, "3694,8"},
                    BarsCase{"largest_row", 7539.5, 40, "7539,6"},
                    BarsCase{"largest_row_just_short", 7539.6, 0, "9,4"},
                    BarsCase{"far_above", 17190.237, 0, "21,4"}),
    [](const testing::TestParamInfo<BarsCase>& i) { return std::string(i.param.name); });

// ---- the whole run ----

TEST(OracleRun, TypicalReportLineByLine) {
  Oracle run(720, 130);
  ASSERT_EQ(run.r.error, 0);
  const std::vector<std::string> expected = {
      "Расчет ригеля на прочность по нормальным сечениям",
      "Распределенная нагрузка на балку: 130 кН ",
      "Длина балки: 720 см ",
      "Марка бетона балки: 400 кгс ",
      "Максимальный изгибающий момент в середине балки будет: 840,29 кН",
      "Вычисляемая высота балки: 0,72 м ",
      "Вычисляемая ширина балки: 0,36 м ",
      "Объем балки в бетоне: 1,84 м3",
      " Арматуры  набрано 6 шт, всего на  4825,8 мм, выбран диаметр прута = 32 мм",
      "Требуется арматуры мм = 4789,262",
      "Расчет ригеля на прочность по наклонным сечениям",
      "Поперечная перерезывающая сила на опоре балки = 466,83 кН",
      "Диаметр поперечной арматуры 8 мм, по 3 штуки на шаг....",
      "Шаг поперечной арматуры на приопорных участках = 0,25 м",
      "Шаг поперечной арматуры на в середине пролета = 0,5 м",
      "Усилие в поперечной арматуре на единицу длины балки = 172,03 кН",
      "Требуемая несущая способность арматуры = 219,43 кН",
      "Требуемая интенсивность усилий в поперечной арматуре = 171,32 кН",
      "Условие по несущей способности поперечной арматуры выполнено, прочность по наклонному "
      "сечению прогона обеспечена ",
  };
  for (int i = 0; i < 19; ++i)
    EXPECT_EQ(run.Line(i + 1), expected[i]) << "line " << i + 1;
}

TEST(OracleRun, TypicalValuesToTheirShownDecimals) {
  Oracle run(720, 130);
  const oracle_result& r = run.r;
  EXPECT_EQ(r.rejected_trials, 0);
  EXPECT_EQ(r.height_add, 0.0);
  EXPECT_EQ(r.stirrup_step, 0.25);
  EXPECT_EQ(r.rebar_offset, 0.075);
  EXPECT_NEAR(r.moment, 840.294, 5e-4);
  EXPECT_NEAR(r.shear, 466.83, 5e-3);
  EXPECT_NEAR(r.height, 0.715401, 5e-7);
  EXPECT_NEAR(r.width, 0.357700, 5e-7);
  EXPECT_NEAR(r.steel_area, 4789.262, 5e-4);
  EXPECT_NEAR(r.step_force, 172.026, 5e-4);
  EXPECT_NEAR(r.shear - r.shear_rest, 247.397, 5e-4); // Qb
  EXPECT_NEAR(r.shear_rest, 219.433, 5e-4);
  EXPECT_NEAR(r.step_force_req, 171.324, 5e-4);
  EXPECT_NEAR(r.volume, 1.842475, 5e-7);
  EXPECT_EQ(r.bar_diameter, 32);
}

// The numbers of report lines 5-8, 10, 12 and 14-18, and what line 9 shows.
struct ReportCase {
  const char* name;
  int length, load, grade, two_rows;
  int rejected_trials;
  double step, height; // height -1: not given
  int diameter;
  const char* bars; // the total, or the bar count of the fallback line
  std::vector<const char*> numbers;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class ReportNumbersTest : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportNumbersTest, MatchesWorkedExample) {
  const ReportCase& c = GetParam();
  Oracle run(c.length, c.load, c.grade, c.grade < 0 ? "400" : nullptr, c.two_rows);
  ASSERT_EQ(run.r.error, 0);
  EXPECT_EQ(run.r.rejected_trials, c.rejected_trials);
  EXPECT_NEAR(run.r.stirrup_step, c.step, 1e-12);
  if (c.height > 0) {
    EXPECT_NEAR(run.r.height, c.height, 5e-6);
  }
  EXPECT_EQ(run.r.bar_diameter, c.diameter);
  EXPECT_NE(run.Line(9).find(std::string(c.bars) + (c.diameter ? " мм," : " шт,")),
            std::string::npos)
      << run.Line(9);
  const int lines[] = {5, 6, 7, 8, 10, 12, 14, 15, 16, 17, 18};
  ASSERT_EQ(c.numbers.size(), std::size(lines));
  for (size_t i = 0; i < std::size(lines); ++i) {
    const std::string text = run.Line(lines[i]);
    const std::string number = c.numbers[i];
    // The number is followed by the unit or ends the line.
    const size_t at = text.rfind(number);
    ASSERT_NE(at, std::string::npos) << "line " << lines[i] << ": " << text;
    EXPECT_TRUE(text[at - 1] == ' ' &&
                (at + number.size() == text.size() || text[at + number.size()] == ' '))
        << "line " << lines[i] << ": " << text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Worked, ReportNumbersTest,
    testing::Values(ReportCase{"typical",
                               720,
                               130,
                               -1,
                               0,
                               0,
                               0.25,
                               0.715401,
                               32,
                               "4825,8",
                               {"840,29", "0,72", "0,36", "1,84", "4789,262", "466,83", "0,25",
                                "0,5", "172,03", "219,43", "171,32"}},
                    ReportCase{"two_rows_grade_300_shrinks_step_twice",
                               600,
                               500,
                               3,
                               1,
                               65,
                               0.15,
                               1.41044,
                               36,
                               "6107,4",
                               {"2244,38", "1,41", "0,71", "5,97", "4912,134", "1496,25",
                                "0,15", "0,3", "286,71", "460,09", "169,09"}},
                    ReportCase{"largest_inputs_fall_back_on_bars",
                               1200,
                               1000,
                               5,
                               0,
                               217,
                               0.05,
                               3.07018,
                               0,
                               "21,4",
                               {"17955", "3,07", "1,54", "56,56", "17190,237", "5985", "0,05",
                                "0,1", "860,13", "1019,28", "170,15"}},
                    ReportCase{"smallest_inputs_negative_rest",
                               120,
                               1,
                               0,
                               0,
                               11,
                               0.25,
                               -1,
                               6,
                               "169,8",
                               {"0,18", "0,11", "0,06", "0,01", "17,905", "0,6", "0,25", "0,5",
                                "172,03", "-1,57", "-21,75"}}),
    [](const testing::TestParamInfo<ReportCase>& i) { return std::string(i.param.name); });

TEST(OracleRun, HeightAddIsAccumulatedStepByStep) {
  Oracle run(600, 500, 3, "300", 1);
  EXPECT_NEAR(run.r.height_add, 0.325, 5e-13);
  EXPECT_NEAR(run.r.width, 0.70522, 5e-6);
}

TEST(OracleRun, SmallestInputsSearchThroughNegativeEffectiveDepth) {
  Oracle run(120, 1, 0, "150");
  EXPECT_EQ(run.r.rejected_trials, 11);
  EXPECT_NEAR(run.r.shear_rest, -1.57, 5e-3);
  EXPECT_NEAR(run.r.step_force_req, -21.75, 5e-3);
}

TEST(OracleRun, TypedGradeKeepsDefaultStrengthButIsShown) {
  Oracle typed(720, 130, -1, "500");
  Oracle item(720, 130, 5, "400");
  Oracle none(720, 130, -1, "400");
  EXPECT_EQ(typed.Line(4), "Марка бетона балки: 500 кгс ");
  for (const Oracle* other : {&item, &none}) {
    EXPECT_EQ(typed.r.height, other->r.height);
    EXPECT_EQ(typed.r.steel_area, other->r.steel_area);
    EXPECT_EQ(typed.r.step_force_req, other->r.step_force_req);
  }
}

TEST(OracleRun, TwoRowsChangesOnlyTheOffset) {
  Oracle one(720, 130, -1, "400", 0);
  Oracle two(720, 130, -1, "400", 1);
  EXPECT_EQ(two.r.rebar_offset, 0.05);
  EXPECT_EQ(one.r.moment, two.r.moment);
  EXPECT_EQ(one.r.height, two.r.height);
  EXPECT_LT(two.r.steel_area, one.r.steel_area);
}

TEST(OracleRun, SeparatorReachesEveryNumber) {
  Oracle run(720, 130, -1, "400", 0, ".");
  EXPECT_EQ(run.Line(5), "Максимальный изгибающий момент в середине балки будет: 840.29 кН");
  EXPECT_EQ(run.Line(9),
            " Арматуры  набрано 6 шт, всего на  4825.8 мм, выбран диаметр прута = 32 мм");
}

// ---- the search, trial by trial ----

std::vector<oracle_trial> Trace(int length, int load, int grade, int two_rows) {
  oracle_input in{length, load, grade, nullptr, two_rows, ","};
  std::vector<oracle_trial> trials(400);
  const int n = oracle_trace(&in, trials.data(), static_cast<int>(trials.size()));
  trials.resize(n < 0 ? 0 : n);
  return trials;
}

TEST(OracleSearch, FirstTrialQuantitiesOfTheTypicalDesign) {
  const auto trials = Trace(720, 130, -1, 0);
  ASSERT_EQ(trials.size(), 1u);
  const oracle_trial& t = trials[0];
  EXPECT_EQ(t.failed, 0);
  EXPECT_NEAR(t.alpha_m, 0.374383, 5e-7);
  EXPECT_NEAR(oracle_calc_xi(t.alpha_m), 0.498768, 5e-7);
  EXPECT_NEAR(t.qsw_step, 172.026, 5e-4);
  EXPECT_NEAR(t.qsw_min, 115.895, 5e-4);
  EXPECT_NEAR(t.qb, 247.397, 5e-4);
  EXPECT_NEAR(t.rest, 219.433, 5e-4);
  EXPECT_NEAR(t.qsw_req, 171.324, 5e-4);
}

TEST(OracleSearch, TwoRowsChangesAlphaMThroughTheOffsetOnly) {
  EXPECT_NEAR(Trace(720, 130, -1, 1)[0].alpha_m, 0.346780, 5e-7);
}

TEST(OracleSearch, WeakestGradeStartsHigher) {
  EXPECT_NEAR(Trace(720, 130, 0, 0)[0].height, 0.939749, 5e-7);
}

TEST(OracleSearch, StirrupForceAtGivenSteps) {
  EXPECT_NEAR(oracle_calc_qsw(0.2), 215.0325, 5e-11);
  EXPECT_NEAR(oracle_calc_qsw(0.05), 860.13, 5e-10);
}

TEST(OracleSearch, OutOfRangeHasNoTrials) {
  oracle_input in{119, 130, -1, "400", 0, ","};
  EXPECT_EQ(oracle_trace(&in, nullptr, 0), -1);
}

struct TraceCase {
  const char* name;
  int length, load, grade, two_rows;
  int rejected;
  std::vector<int> stirrup_failures; // trial numbers from 1
  int other_failure;                 // the condition every other rejection fails
};

void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name; }

class SearchTraceTest : public testing::TestWithParam<TraceCase> {};

TEST_P(SearchTraceTest, RejectionsFailTheExpectedConditions) {
  const TraceCase& c = GetParam();
  const auto trials = Trace(c.length, c.load, c.grade, c.two_rows);
  ASSERT_EQ(static_cast<int>(trials.size()), c.rejected + 1);
  EXPECT_EQ(trials.back().failed, 0);
  for (int i = 0; i < c.rejected; ++i) {
    const bool stirrups = std::find(c.stirrup_failures.begin(), c.stirrup_failures.end(),
                                    i + 1) != c.stirrup_failures.end();
    EXPECT_EQ(trials[i].failed, stirrups ? 2 : c.other_failure) << "trial " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Worked, SearchTraceTest,
    testing::Values(TraceCase{"accepted_at_once", 720, 130, -1, 0, 0, {}, 0},
                    TraceCase{"two_rows_grade_300", 600, 500, 3, 1, 65, {1, 50}, 3},
                    TraceCase{"largest_inputs", 1200, 1000, 5, 0, 217, {1, 2, 3, 135}, 3},
                    TraceCase{"smallest_inputs", 120, 1, 0, 0, 11, {}, 1}),
    [](const testing::TestParamInfo<TraceCase>& i) { return std::string(i.param.name); });

TEST(OracleSearch, NegativeEffectiveDepthMakesAlphaMRiseThenFall) {
  const auto trials = Trace(120, 1, 0, 0);
  const double expected[] = {2.67, 4.55, 10.3, 51.3, 500,  17.1,
                             4.94, 2.23, 1.23, 0.77, 0.52, 0.366};
  ASSERT_EQ(trials.size(), std::size(expected));
  EXPECT_LT(trials[0].height, 0.075); // below the offset: h0 < 0
  for (size_t i = 0; i < trials.size(); ++i) {
    EXPECT_NEAR(trials[i].alpha_m, expected[i], expected[i] * 0.02) << "trial " << i + 1;
    EXPECT_EQ(trials[i].stirrup_step, 0.25);
  }
}

struct RangeCase {
  const char* name;
  int length, load;
  bool accepted;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class RangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeTest, BoundsAreInclusive) {
  const RangeCase& c = GetParam();
  Oracle run(c.length, c.load);
  EXPECT_EQ(run.r.error, c.accepted ? 0 : 1);
  if (c.accepted) {
    EXPECT_NE(run.r.lines[0], nullptr);
  } else {
    EXPECT_STREQ(run.r.error_text,
                 "Вы ввели недопустимые значения ввода!, рядом с входными данными есть "
                 "границы, соблюдайте их!");
    EXPECT_EQ(run.r.lines[0], nullptr);
    EXPECT_EQ(run.r.height_add, 0.0); // the reset still happened
    EXPECT_EQ(run.r.stirrup_step, 0.25);
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, RangeTest,
                         testing::Values(RangeCase{"length_below", 119, 130, false},
                                         RangeCase{"length_above", 1201, 130, false},
                                         RangeCase{"length_bad_load_bad", 1201, 0, false},
                                         RangeCase{"load_zero", 120, 0, false},
                                         RangeCase{"load_above", 120, 1001, false},
                                         RangeCase{"negative_length", -720, 130, false},
                                         RangeCase{"negative_load", 720, -130, false},
                                         RangeCase{"int_min", INT_MIN, INT_MIN, false},
                                         RangeCase{"int_max", INT_MAX, INT_MAX, false},
                                         RangeCase{"lowest_both", 120, 1, true},
                                         RangeCase{"highest_both", 1200, 1000, true}),
                         [](const testing::TestParamInfo<RangeCase>& i) {
                           return std::string(i.param.name);
                         });

} // namespace
