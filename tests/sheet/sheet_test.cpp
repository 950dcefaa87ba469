/*
 * Tests the calculation sheet that MakeSheet builds for a design. The parameterised cases check
 * two things. First, every printed step figure must be the engine's RunResult value rounded to
 * that figure's digits. Second, the report block must equal what BuildReport gives for a fresh
 * RunCalculation. The fixed tests check chosen step sentences, the input lines, the refusal of
 * out-of-range input, the check and findings blocks, and the round trip of a design line through
 * SheetDesignJson and ParseDesign.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "codecheck/check.h"
#include "codecheck/from_design.h"
#include "report/report.h"
#include "sheet/design_line.h"
#include "sheet/sheet.h"
#include "tests/sheet/step_figures.h"

namespace rigel::sheet {
namespace {

// One case of the WorkedSheet suite: a name that becomes the test-name suffix, the engine input,
// and whether the bars are laid in two rows.
struct WorkedDesign {
  const char* name;
  TRigelInput input;
  bool twoRows;
};

// gtest finds this overload by argument-dependent lookup, so failure output shows the case name
// instead of the struct's raw bytes.
void PrintTo(const WorkedDesign& d, std::ostream* os) { *os << d.name; }

// The third input field is -1 when the grade was typed and a list index when it was picked, as the
// SheetInputs tests below show.
const WorkedDesign kWorked[] = {
    {"Default", {720, 130, -1, "400"}, false},
    {"TwoRowsGrade300", {600, 500, 3, "300"}, true},
    {"LargestFallsBackTo32mm", {1200, 1000, 5, "400"}, false},
    {"SmallestNegativeRest", {120, 1, 0, "150"}, false},
};

// Every line gets a '\n', the last one included, so a pattern can match up to a line end; an empty
// vector gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + '\n';
  return text;
}

class WorkedSheet : public ::testing::TestWithParam<WorkedDesign> {
protected:
  // Exposure, title and check keep their SheetDesign defaults; the second argument is a version
  // and date for the heading, and "," is the decimal separator.
  SheetRun Run() const {
    SheetDesign d;
    d.Input = GetParam().input;
    d.TwoRows = GetParam().twoRows;
    return MakeSheet(d, {"1.0.0", "16.12.2026"}, ",");
  }
};

// Figures that Worked rejects for this result are skipped, because the sheet does not print qsw
// req or qsw ref when Q − Qb is negative.
TEST_P(WorkedSheet, EveryStepFigureIsTheEnginesValueRounded) {
  const SheetRun run = Run();
  // An error run leaves the page empty, so stopping here avoids one failure per figure.
  ASSERT_TRUE(run.Result.Ok());
  const std::string text = Joined(run.Page.Steps.Lines);
  for (const testing::StepFigure& f : testing::StepFigures()) {
    if (!testing::Worked(f, run.Result))
      continue;
    const std::optional<double> printed = testing::FindFigure(text, f.Pattern);
    // A figure the pattern cannot find stops the test and prints the whole step text to show what
    // was printed instead.
    ASSERT_TRUE(printed) << f.Name << " not found in\n" << text;
    EXPECT_TRUE(testing::IsRounded(*printed, f.Value(run.Result), f.Digits))
        << f.Name << ": printed " << *printed << ", computed " << f.Value(run.Result);
  }
}

// The engine is run a second time with the rows set through SetRows, so any change or re-rounding
// of the report lines by the sheet would show as a mismatch.
TEST_P(WorkedSheet, ReportBlockIsTheNineteenLinesUnchanged) {
  const SheetRun run = Run();
  TRigelState state;
  SetRows(state, GetParam().twoRows);
  const RunResult again = RunCalculation(GetParam().input, state);
  EXPECT_EQ(run.Page.Report.Lines, BuildReport(GetParam().input, again, ","));
}

INSTANTIATE_TEST_SUITE_P(Worked, WorkedSheet, ::testing::ValuesIn(kWorked),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetSteps, TrialsAndFinalStepOfALongSearch) {
  // 65 rejected trials; the step went 0.25 -> 0.2 -> 0.15.
  SheetDesign d;
  d.Input = {600, 500, 3, "300"};
  d.TwoRows = true;
  const std::string text = Joined(MakeSheet(d, {}, ",").Page.Steps.Lines);
  // The trailing comma keeps 65 from matching the start of a larger count.
  EXPECT_NE(text.find("отклонено проб 65,"), std::string::npos) << text;
  EXPECT_NE(text.find("итоговая добавка δ = 0,325 м"), std::string::npos);
  EXPECT_NE(text.find("s = 0,15 м у опор, 2s = 0,3 м"), std::string::npos);
  // For a Ø36 bar the area is π·36²/4 ≈ 1017,9 mm², and 6·1017,9 = 6107,4.
  EXPECT_NE(text.find("Принято 6 Ø36: As,факт = 6·1017,9 = 6107,4 мм²"), std::string::npos);
  // The three rejection counts add up to the 65 trials (0 + 2 + 63), and the two shortenings match
  // the step going 0,25 → 0,2 → 0,15.
  EXPECT_NE(
      text.find("Пробы отклонены: по моменту (αm ≥ 0,433) — 0, по минимуму хомутов — 2, "
                "по поперечной силе — 63; шаг хомутов сокращен на 0,05 м в пробах 1 и 50, "
                "с 0,25 до 0,15 м"),
      std::string::npos)
      << text;
}

// With q = 1 kN/m, Q − Qb is negative, so the sheet names the concrete alone and prints neither
// the shear condition nor qsw,тр.
TEST(SheetSteps, NegativeRestLeavesTheShearToTheConcrete) {
  SheetDesign d;
  d.Input = {120, 1, 0, "150"};
  const std::string text = Joined(MakeSheet(d, {}, ",").Page.Steps.Lines);
  EXPECT_NE(text.find("Q − Qb < 0: поперечную силу воспринимает один бетон, хомуты ставятся по "
                      "конструктивным требованиям"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("условие выполнено"), std::string::npos) << text;
  EXPECT_EQ(text.find("qsw,тр"), std::string::npos) << text;
}

// The required count 21,4 is rounded up to 22 bars of Ø32. No assortment row is chosen, so the
// capitalised "Принято" line used in the long-search test never appears.
TEST(SheetSteps, NoRowOfTheAssortmentCountsBarsOf32mm) {
  SheetDesign d;
  d.Input = {1200, 1000, 5, "400"};
  const std::string text = Joined(MakeSheet(d, {}, ",").Page.Steps.Lines);
  EXPECT_NE(text.find("= 21,4 шт Ø32; принято 22 Ø32, As = 17 694,6 мм²"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("Принято"), std::string::npos);
}

// Worked number: q₁ = 130·0,95·1,05 = 129,675, and 129,675·7,2²/8 = 129,675·6,48 ≈ 840,29. The
// regex then proves that no comma is left between two digits anywhere.
TEST(SheetSteps, SeparatorIsTheOneGiven) {
  SheetDesign d;
  const std::string text = Joined(MakeSheet(d, {}, ".").Page.Steps.Lines);
  EXPECT_NE(text.find("M = q₁·l²/8 = 129.675·7.2²/8 = 840.29 кН·м"), std::string::npos) << text;
  // the formulas' constants too, not only the figures
  EXPECT_NE(text.find("q₁ = q·0.95·1.05"), std::string::npos);
  EXPECT_NE(text.find("шаг 0.005 м"), std::string::npos);
  EXPECT_FALSE(std::regex_search(text, std::regex(R"(\d,\d)"))) << text;
}

// Each input is shown in both units (720 cm = 7,2 m); two rows give a = 0,05 m; the title gets the
// "Объект: " prefix; the last heading line carries the version and date.
TEST(SheetInputs, UnitsBothWaysAndTheStrengthUsed) {
  SheetDesign d;
  d.Input = {720, 130, -1, "500"}; // typed, not picked: computed with 15.3
  d.TwoRows = true;
  d.Exposure = section::Exposure::Outdoor;
  d.Title = "Б-1";
  const Sheet s = MakeSheet(d, {"1.0.0", "16.12.2026"}, ",").Page;
  const std::vector<std::string> expected = {
      "Пролет (длина балки): L = 720 см = 7,2 м",
      "Распределенная нагрузка: q = 130 кН/м = 13247 кгс/м",
      "Марка бетона: «500» (введена, из списка не выбрана), расчетное сопротивление Rb = 15,3 "
      "МПа",
      "Рядов продольной арматуры: 2, расстояние от низа до центра тяжести арматуры a = 0,05 м",
      "Условия эксплуатации: на открытом воздухе",
  };
  EXPECT_EQ(s.Inputs.Lines, expected);
  EXPECT_EQ(s.Title, "Объект: Б-1");
  EXPECT_NE(s.Heading.back().find("версия 1.0.0; дата расчета 16.12.2026"), std::string::npos);
}

// Index 0 picks grade "150", and its strength 6,75 MPa is printed with the note that it was
// picked.
TEST(SheetInputs, PickedGradeGivesItsOwnStrength) {
  SheetDesign d;
  d.Input = {720, 130, 0, "150"};
  const Sheet s = MakeSheet(d, {}, ",").Page;
  EXPECT_EQ(s.Inputs.Lines[2],
            "Марка бетона: «150» (выбрана из списка), расчетное сопротивление Rb = 6,75 МПа");
}

TEST(MakeSheet, OutOfRangeInputGivesTheErrorAndNoPage) {
  SheetDesign d;
  // A length of 1201 cm is one more than the 1200 used by the largest worked case.
  d.Input = {1201, 130, -1, "400"};
  const SheetRun run = MakeSheet(d, {}, ",");
  EXPECT_FALSE(run.Result.Ok());
  // On an error both the report and the step blocks stay empty.
  EXPECT_TRUE(run.Page.Report.Lines.empty());
  EXPECT_TRUE(run.Page.Steps.Lines.empty());
}

// The check part is the check of the design's own section, line for line
// as CheckBlock makes it; no request leaves the sheet without it.
TEST(SheetCheck, DefaultIsTheDesignsSectionAndNoneIsNone) {
  SheetDesign d;
  d.Input = {720, 130, -1, "400"};
  const SheetRun run = MakeSheet(d, {}, ",");
  ASSERT_TRUE(run.Result.Ok());
  // The section is rebuilt from the same input, result, rows and exposure, so the sheet's check
  // block must match CheckBlock line for line.
  const codecheck::GivenSection s =
      codecheck::FromDesign(d.Input, run.Result, d.TwoRows, d.Exposure);
  EXPECT_EQ(run.Page.Check.Lines, CheckBlock(s, codecheck::CheckSection(s, ","), ",").Lines);
  // Clearing the request removes the whole check block.
  d.Check = std::nullopt;
  EXPECT_TRUE(MakeSheet(d, {}, ",").Page.Check.Lines.empty());
}

// Failed checks are printed red on both pages: exactly the lines marked ✗
// are flagged, so the paper shows what the window shows.
TEST(SheetFindings, FailedLinesAreFlaggedOnBothPages) {
  SheetDesign d;
  d.Input = {720, 130, -1, "400"}; // fails detailing and the code check
  const SheetRun run = MakeSheet(d, {}, ",");
  ASSERT_TRUE(run.Result.Ok());
  const Block& findings = run.Page.Findings;
  // Failed runs parallel to Lines, with one flag per line.
  ASSERT_EQ(findings.Failed.size(), findings.Lines.size());
  int failed = 0;
  for (std::size_t i = 0; i < findings.Lines.size(); ++i) {
    // rfind at position 0 tests for a prefix, so a line is flagged exactly when it starts with ✗.
    EXPECT_EQ(findings.Failed[i], findings.Lines[i].rfind("✗", 0) == 0) << findings.Lines[i];
    failed += findings.Failed[i];
  }
  EXPECT_GT(failed, 0);
  ASSERT_EQ(run.Page.Check.Failed.size(), run.Page.Check.Lines.size());
  // The last check line is the overall verdict.
  EXPECT_TRUE(run.Page.Check.Failed.back()); // the verdict: it fails
}

// What the tool writes the sheet program reads back as it was, both ways.
TEST(DesignLine, CheckRequestTravelsBothWays) {
  codecheck::CheckRequest r;
  r.Class = "B25";
  r.BarSteel = "A500";
  r.StirrupSteel = "A240";
  r.LongTermShare = "0,6";
  r.LoadFactor = "1.2";
  r.ConsequenceClass = "3";
  r.NoSelfWeight = true;
  r.Section = "400x800";
  r.Bars = "8x25";
  r.BarRows = "2";
  r.Stirrups = "4x10@150";
  const TRigelInput input{720, 130, -1, "400"};
  // Three cases: a filled request, an empty request and no request. Each must parse back equal, so
  // an empty request stays distinct from an absent one.
  for (const std::optional<codecheck::CheckRequest>& check :
       {std::optional(r), std::optional(codecheck::CheckRequest{}),
        std::optional<codecheck::CheckRequest>()}) {
    const std::string line = SheetDesignJson(input, false, "indoor", std::nullopt, check);
    EXPECT_EQ(ParseDesign(line).Check, check) << line;
  }
  // With no check argument the line has no "check" key at all.
  EXPECT_EQ(SheetDesignJson(input, false, "indoor", std::nullopt).find("check"),
            std::string::npos);
}

TEST(DesignLine, CheckThatDoesNotReadIsRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("check":{"class":"B45"})", "--class: «B45»"},
      {R"("check":{"colour":"red"})", "неизвестный ключ «colour»"},
      {R"("check":{"bars":"4x20"})", "--section"},
      {R"("check":{"self_weight":"no"})", "self_weight"},
      {R"("check":"yes")", "«check»"},
  };
  for (const auto& [key, message] : cases) {
    // Length and load are given so that only the check object can cause the refusal.
    const std::string line = std::string(R"({"length_cm":720,"load_kn":130,)") + key + "}";
    try {
      ParseDesign(line);
      // ADD_FAILURE records the failure but does not return, so the remaining cases still run.
      ADD_FAILURE() << line;
    } catch (const DesignError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  // A number is read as the text it is written with.
  EXPECT_EQ(ParseDesign(R"({"length_cm":720,"load_kn":130,"check":{"long_term_share":0.5}})")
                .Check->LongTermShare,
            "0.5");
}

} // namespace
} // namespace rigel::sheet
