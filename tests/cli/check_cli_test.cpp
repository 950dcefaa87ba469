/*
 * Tests the check command by running the CLI and reading its exit code, stdout and stderr: 0 when
 * the section passes, 3 when a check fails, 1 for a range error, and 2 for a usage error, which
 * prints one line on stderr and nothing on stdout. Most cases start from kPassing and use With to
 * swap or add options. The JSON figures are compared against report --json's sp63 object and
 * against codecheck::ComputeCheck run on the same input. Projects are written to the gtest temp
 * directory with sheet::ProjectJson and read back through --project, which must give what the
 * matching options give.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "codecheck/check.h"
#include "codecheck/from_design.h"
#include "report/run.h"
#include "report/texts.h"
#include "sheet/project.h"
#include "tests/cli/cli_outcome.h"
#include "tests/codecheck/section_of.h"

namespace rigel::cli {
namespace {

using test_support::Cli;
using test_support::Json;
using test_support::Lines;
using test_support::Outcome;

// Passes every check: span 600 cm, load 50, class B25, a 300x600 section, six ⌀22 bars and
// two-legged ⌀8 stirrups at 200. The comma separator makes the decimal commas in the expected text
// predictable.
const std::vector<std::string> kPassing = {
    "check",   "--length", "600",  "--load",     "50",      "--class",     "B25", "--section",
    "300x600", "--bars",   "6x22", "--stirrups", "2x8@200", "--separator", ","};

// args with each option of `more` set to its value there: replaced where args
// have it already, appended where not.
std::vector<std::string> With(std::vector<std::string> args,
                              const std::vector<std::string>& more) {
  // An item is an option's value when it follows an option and does not start with "--", so a bare
  // flag such as "--json" is appended alone, while "-3" still counts as a value. For example,
  // With(kPassing, {"--class", "B45"}) overwrites "B25" in place, and With(kPassing, {"--json"})
  // appends one item. std::find replaces only the first occurrence.
  for (std::size_t i = 0; i < more.size(); ++i) {
    const bool hasValue = i + 1 < more.size() && !more[i + 1].starts_with("--");
    auto at = std::find(args.begin(), args.end(), more[i]);
    if (at == args.end()) {
      args.push_back(more[i]);
      if (hasValue)
        args.push_back(more[i + 1]);
    } else if (hasValue) {
      *(at + 1) = more[i + 1];
    }
    // Skips the value just used so it is not read as an option on the next pass.
    if (hasValue)
      ++i;
  }
  return args;
}

// With no section given, check judges the default design. That gives 25 lines: 12 findings, 12
// basis lines and the verdict. Failing checks are reported on stdout with stderr empty and exit
// code 3.
TEST(CheckCommand, DefaultDesignFailsWithExitThree) {
  const Outcome o = Cli({"check", "--separator", ","});
  EXPECT_EQ(o.code, 3);
  EXPECT_TRUE(o.err.empty());
  const auto lines = Lines(o.out);
  ASSERT_EQ(lines.size(), 12u + 12u + 1u); // findings, basis, verdict
  EXPECT_TRUE(lines[0].starts_with("✗ НЕ ВЫПОЛНЕНО: Изгибающий момент M = 1056,48 кН·м"))
      << lines[0];
  EXPECT_TRUE(lines[1].starts_with("✓ выполнено: ")) << lines[1];
  EXPECT_TRUE(lines[5].starts_with("✗ НЕ ВЫПОЛНЕНО: Ширина продолжительного раскрытия трещин "
                                   "a_crc1 = 0,41 мм"))
      << lines[5];
  EXPECT_TRUE(lines[7].starts_with("✗ НЕ ВЫПОЛНЕНО: Прогиб f = 5/48·(1/r)·l² = 35,6 мм, "
                                   "допускается не более 33,6 мм"))
      << lines[7];
  // Its six bars do not fit across: the detailing finding fails too.
  EXPECT_TRUE(lines[9].starts_with("✗ НЕ ВЫПОЛНЕНО: Защитный слой до стержней")) << lines[9];
  EXPECT_TRUE(lines[12].starts_with("Бетон B30")) << lines[12];
  EXPECT_EQ(lines[17], "Сбор нагрузок, кН/м: нормативная; γf; расчетная; длительная часть");
  // The count in the verdict must match the failing findings: 6 of the 12.
  EXPECT_EQ(lines.back(),
            "Итог: сечение НЕ удовлетворяет СП 63.13330.2018 — не выполнено проверок: 6 из 12");
}

TEST(CheckCommand, PassingSectionExitsZero) {
  // The JSON form of the same section must also exit 0, so the exit code does not depend on the
  // output format.
  const Outcome o = Cli(kPassing);
  EXPECT_EQ(o.code, 0) << o.out;
  EXPECT_EQ(Lines(o.out).back(), "Итог: сечение удовлетворяет всем проверкам СП 63.13330.2018");
  EXPECT_EQ(Cli(With(kPassing, {"--json"})).code, 0);
}

// Without a section of one's own: the original method's message.
TEST(CheckCommand, RangeErrorExitsOne) {
  // 1201 cm and 1001 kN are each one above the upper bound. These give exit 1 with kRangeError on
  // stderr, not a usage error with exit 2.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"check", "--length", "1201"},
        std::vector<std::string>{"check", "--load", "1001"}}) {
    const Outcome o = Cli(args);
    EXPECT_EQ(o.code, 1);
    EXPECT_TRUE(o.out.empty());
    EXPECT_EQ(o.err, std::string(texts::kRangeError) + "\n");
  }
  // With --json, the range error goes to stdout as the "error" field instead of stderr.
  const Outcome json = Cli({"check", "--length", "119", "--json"});
  EXPECT_EQ(json.code, 1);
  EXPECT_EQ(nlohmann::ordered_json::parse(json.out)["error"], std::string(texts::kRangeError));
}

// One usage-error case. Its args go through With over kPassing, so each case changes only the
// options it names.
struct Bad {
  std::vector<std::string> args; // after the passing section's
  const char* err;               // the start of the one line on stderr
};

// Lets gtest print a case's arguments in failure output instead of its raw bytes.
void PrintTo(const Bad& b, std::ostream* os) {
  for (const std::string& a : b.args)
    *os << a << ' ';
}

class CheckUsageError : public ::testing::TestWithParam<Bad> {};

TEST_P(CheckUsageError, OneRussianLineAndNothingElse) {
  // Merging into kPassing makes the named option the only bad input, so the error must come from
  // that option.
  const Outcome o = Cli(With(kPassing, GetParam().args));
  EXPECT_EQ(o.code, 2);
  EXPECT_TRUE(o.out.empty()) << o.out;
  EXPECT_TRUE(o.err.starts_with(GetParam().err)) << o.err;
  EXPECT_EQ(Lines(o.err).size(), 1u) << o.err;
}

// Cases that combine several options, such as 130x130 with 2x40 bars, rely on With replacing each
// pair. Two rows of ⌀40 need 200 mm of height, which is more than 130. In 150x150, a single ⌀40
// bar needs a compression zone of 224,7 mm, deeper than h.
INSTANTIATE_TEST_SUITE_P(
    EachOptionKind, CheckUsageError,
    ::testing::Values(
        Bad{{"--class", "B45"}, "rigel-cli: --class: «B45» — допустимо только B10"},
        Bad{{"--steel", "A300"}, "rigel-cli: --steel: «A300» — "},
        Bad{{"--stirrup-steel", "A1000"}, "rigel-cli: --stirrup-steel: «A1000» — "},
        Bad{{"--long-term-share", "1,2"}, "rigel-cli: --long-term-share: «1,2» — нужна доля"},
        Bad{{"--load-factor", "0"}, "rigel-cli: --load-factor: «0» — нужен коэффициент"},
        Bad{{"--load-factor", "3.5"}, "rigel-cli: --load-factor: «3.5» — "},
        Bad{{"--section", "99x600"}, "rigel-cli: --section: «99x600» — ширина b не меньше 100"},
        Bad{{"--section", "400x300"}, "rigel-cli: --section: «400x300» — высота h не меньше"},
        Bad{{"--bars", "6x23"}, "rigel-cli: --bars: «6x23» — диаметра 23 мм нет в сортаменте"},
        Bad{{"--bars", "6,22"}, "rigel-cli: --bars: «6,22» — нужны число стержней и диаметр"},
        Bad{{"--bars", "14x22"},
            "rigel-cli: --bars: «14x22» — стержни не помещаются в сечение "
            "шириной 300 мм даже в два ряда"},
        Bad{{"--bar-rows", "1"},
            "rigel-cli: --bar-rows: «1» — стержни не помещаются в сечение "
            "шириной 300 мм в один ряд"},
        Bad{{"--bar-rows", "3"}, "rigel-cli: --bar-rows: «3» — допустимо только 1 или 2"},
        Bad{{"--stirrups", "2x8@0"}, "rigel-cli: --stirrups: «2x8@0» — шаг хомутов"},
        // Stirrups and bars no section holds: never judged as a check.
        Bad{{"--stirrups", "99999x8@200"},
            "rigel-cli: --stirrups: «99999x8@200» — по ширине 300 мм помещается не больше 8 "
            "ветвей ⌀8"},
        Bad{{"--stirrups", "9x8@200"}, "rigel-cli: --stirrups: «9x8@200» — по ширине 300 мм"},
        Bad{{"--stirrups", "2x8@1"},
            "rigel-cli: --stirrups: «2x8@1» — шаг хомутов от 50 до "
            "1000 мм"},
        Bad{{"--stirrups", "2x8@1001"},
            "rigel-cli: --stirrups: «2x8@1001» — шаг хомутов от 50"},
        Bad{{"--section", "130x130", "--bars", "2x40", "--bar-rows", "2", "--stirrups",
             "2x6@50"},
            "rigel-cli: --bar-rows: «2» — стержни не помещаются по высоте сечения 130 мм: 2 "
            "ряда ⌀40 требуют 200 мм"},
        Bad{{"--section", "130x130", "--bars", "2x40", "--stirrups", "2x6@50"},
            "rigel-cli: --bars: «2x40» — стержни не помещаются по высоте сечения 130 мм"},
        Bad{{"--section", "150x150", "--bars", "1x40", "--stirrups", "2x6@50"},
            "rigel-cli: --bars: «1x40» — стержней больше, чем бетон сечения может "
            "уравновесить: сжатая зона x = Rs·As/(Rb·b) = 224,7 мм глубже сечения h = 150 мм"},
        Bad{{"--section", "6000x6000"},
            "rigel-cli: --section: «6000x6000» — высота h не больше "
            "5000 мм"},
        Bad{{"--stirrups", "2x9@100"}, "rigel-cli: --stirrups: «2x9@100» — диаметр хомутов"},
        Bad{{"--exposure", "attic"}, "rigel-cli: --exposure: «attic»"},
        Bad{{"--rows", "3"}, "rigel-cli: --rows: «3»"}));

// Section, bars and stirrups are required together. Giving only some of them, including --bar-rows
// alone, is a usage error for the missing parameter.
TEST(CheckCommand, SectionBarsAndStirrupsGoTogether) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"check", "--section", "300x600", "--bars", "6x22"},
        std::vector<std::string>{"check", "--bars", "6x22"},
        std::vector<std::string>{"check", "--bar-rows", "2"}}) {
    const Outcome o = Cli(args);
    EXPECT_EQ(o.code, 2);
    EXPECT_TRUE(o.out.empty());
    EXPECT_TRUE(o.err.starts_with("rigel-cli: не хватает параметра")) << o.err;
  }
}

// Help for check is Russian only, and the top-level help lists the check command.
TEST(CheckCommand, HelpIsRussian) {
  const Outcome help = Cli({"check", "--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("Требует: --section"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("Needs"), std::string::npos);
  EXPECT_NE(Cli({"--help"}).out.find("check"), std::string::npos);
}

// Default design in JSON form, whose figures fail the checks.
TEST(CheckCommand, JsonKeys) {
  const auto j = Json({"check", "--json"});
  std::vector<std::string> keys;
  for (const auto& item : j.items())
    keys.push_back(item.key());
  // The keys, in this order, among the others.
  const std::vector<std::string> wanted = {"class",
                                           "steel",
                                           "stirrup_steel",
                                           "exposure",
                                           "long_term_share",
                                           "load_factor",
                                           "self_weight_kn_m",
                                           "b_mm",
                                           "h_mm",
                                           "a_s_mm",
                                           "h0_mm",
                                           "bar_count",
                                           "bar_diameter_mm",
                                           "bars_per_row",
                                           "stirrup_legs",
                                           "stirrup_diameter_mm",
                                           "stirrup_step_mm",
                                           "moment_kn_m",
                                           "shear_kn",
                                           "m_ult_kn_m",
                                           "xi",
                                           "xi_r",
                                           "bending_util",
                                           "strip_util",
                                           "shear_support_util",
                                           "shear_midspan_util",
                                           "step_max_mm",
                                           "m_crc_kn_m",
                                           "crack_long_mm",
                                           "crack_short_mm",
                                           "deflection_mm",
                                           "deflection_limit_mm",
                                           "ok",
                                           "findings",
                                           "basis"};
  // Walks the keys in output order and advances only on the next wanted key. Extra keys between
  // the wanted ones are allowed, but a key out of order stops the match.
  std::size_t at = 0;
  for (const std::string& key : keys)
    if (at < wanted.size() && key == wanted[at])
      ++at;
  // std::min keeps the index valid when every key matched and names the first wanted key not
  // found.
  EXPECT_EQ(at, wanted.size()) << "missing or out of order: "
                               << wanted[std::min(at, wanted.size() - 1)];
  EXPECT_EQ(j["class"], "B30");
  // The default design holds its six bars in one row.
  EXPECT_EQ(j["bars_per_row"], nlohmann::ordered_json::array({6}));
  EXPECT_EQ(j["ok"], false);
  EXPECT_EQ(j["findings"].size(), 12u);
}

TEST(CheckCommand, OptionsReachTheCheck) {
  // "В40" is written with a Cyrillic В and must come out as Latin "B40". The decimal comma in
  // "0,6" must read as 0.6.
  const auto j = Json({"check", "--json", "--class", "В40", "--steel", "A500",
                       "--stirrup-steel", "A240", "--long-term-share", "0,6", "--load-factor",
                       "1.2", "--no-self-weight", "--exposure", "humid"});
  EXPECT_EQ(j["class"], "B40");
  EXPECT_EQ(j["steel"], "A500");
  EXPECT_EQ(j["stirrup_steel"], "A240");
  EXPECT_EQ(j["exposure"], "humid");
  EXPECT_EQ(j["long_term_share"], 0.6);
  EXPECT_EQ(j["load_factor"], 1.2);
  EXPECT_EQ(j["self_weight_kn_m"], 0);
  // With self weight off, the moment is factor · q · l² / 8. Here that is 1.2 · 130 · 7.2² / 8 =
  // 1010.88 kN·m, so the load factor and the default load reach the check.
  EXPECT_DOUBLE_EQ(j["moment_kn_m"].get<double>(), 1.2 * 130 * 7.2 * 7.2 / 8);
  // 0.8 / (1 + 435/700) ≈ 0.4934, compared exactly as a double.
  EXPECT_EQ(j["xi_r"], 0.8 / (1 + 435 / 700.0));
}

// check --json, report --json's sp63 and the core give one set of figures.
TEST(CheckCommand, SameFiguresAsReportAndTheCore) {
  // Runs the default design and a second design with two rows and ground exposure. For each, check
  // and report must agree.
  for (const std::vector<std::string>& design :
       {std::vector<std::string>{},
        std::vector<std::string>{"--length", "600", "--load", "500", "--grade", "300", "--rows",
                                 "2", "--exposure", "ground"}}) {
    const auto check = Json(With({"check", "--json", "--separator", ","}, design));
    const Outcome report = Cli(With({"report", "--json", "--separator", ","}, design));
    ASSERT_EQ(report.code, 0);
    const auto sp63 = nlohmann::ordered_json::parse(report.out)["sp63"];
    // check --json must equal report --json's sp63 object field by field.
    EXPECT_EQ(check, sp63);

    // Rebuilds the same design for the core. GradeIndex 3 with GradeText "300" mirrors --grade
    // 300, twoRows mirrors --rows 2, and Ground mirrors --exposure ground.
    TRigelInput input;
    bool twoRows = false;
    auto where = section::Exposure::Indoor;
    if (!design.empty()) {
      input.LengthCm = 600;
      input.LoadKn = 500;
      input.GradeIndex = 3;
      input.GradeText = "300";
      twoRows = true;
      where = section::Exposure::Ground;
    }
    TRigelState state;
    // The row choice is set on the state before RunCalculation, which takes the state as input.
    SetRows(state, twoRows);
    const RunResult r = RunCalculation(input, state);
    const codecheck::CheckFigures f =
        codecheck::ComputeCheck(codecheck::FromDesign(input, r, twoRows, where));
    // Width is in metres, so it is scaled to compare with b_mm.
    EXPECT_EQ(check["b_mm"], r.Width * 1000);
    EXPECT_EQ(check["a_s_mm"], f.BarsDepthMm);
    EXPECT_EQ(check["moment_kn_m"], f.Load.MomentKnM);
    EXPECT_EQ(check["m_ult_kn_m"], f.Bend.MUltKnM);
    EXPECT_EQ(check["shear_support_util"], f.Support.Utilisation);
    EXPECT_EQ(check["shear_midspan_util"], f.Midspan.Utilisation);
    EXPECT_EQ(check["m_crc_kn_m"], f.CrackingMomentKnM);
    EXPECT_EQ(check["crack_short_mm"], f.CrackShortMm);
    EXPECT_EQ(check["deflection_mm"], f.DeflectionMm);
    EXPECT_EQ(check["ok"], f.Ok);
  }
}

TEST(CheckCommand, GivenSectionFiguresAreTheCores) {
  // kPassing's own section must give the figures that ComputeCheck gives for the same section
  // built in the test.
  const auto j = Json(With(kPassing, {"--json"}));
  // kPassing's section.
  const codecheck::CheckFigures f = codecheck::ComputeCheck(
      codecheck::test_support::SectionOf({300, 600}, {6, 22}, {2, 8, 200}));
  // Six ⌀22 bars in a 300 mm width are laid as two rows of three, which is why --bar-rows 1 is
  // refused above.
  EXPECT_EQ(j["bars_per_row"], nlohmann::ordered_json::array({3, 3}));
  EXPECT_EQ(j["bending_util"], f.BendingUtil);
  EXPECT_EQ(j["strip_util"], f.StripUtil);
  EXPECT_EQ(j["step_max_mm"], f.StepMaxMm);
  EXPECT_EQ(j["crack_long_mm"], f.CrackLongMm);
  EXPECT_EQ(j["deflection_limit_mm"], 30);
  EXPECT_EQ(j["ok"], true);
}

// A project saved with the section of kPassing: check and design read it
// as they read the same options.
std::string PassingProject(const std::string& name, bool damaged,
                           const codecheck::LoadInput* loads = nullptr) {
  // Saves kPassing's span, load and section as a project in the temp directory under the given
  // name. damaged sets the stirrup step to 0, below the 50 mm minimum. loads, when not null,
  // replaces the section's load input. The file is written and closed before the path is returned.
  sheet::Project p;
  p.Design.Input.LengthCm = 600;
  p.Design.Input.LoadKn = 50;
  p.Section = codecheck::test_support::SectionOf({300, 600}, {6, 22}, {2, 8, 200});
  if (damaged)
    p.Section.StirrupStepMm = 0;
  if (loads)
    p.Section.Loads = *loads;
  const std::string path = testing::TempDir() + name;
  std::ofstream(path) << sheet::ProjectJson(p);
  return path;
}

TEST(CheckCommand, ProjectGivesWhatItsOptionsGive) {
  // The check output from the project must match kPassing byte for byte, including the exit code.
  const std::string path = PassingProject("passing.rigel", false);
  const Outcome byOptions = Cli(kPassing);
  const Outcome byProject = Cli({"check", "--project", path, "--separator", ","});
  EXPECT_EQ(byProject.code, byOptions.code) << byProject.err;
  EXPECT_EQ(byProject.out, byOptions.out);
  // design reads the same project as the options for span 600, load 50 and class B25.
  const Outcome design = Cli({"design", "--project", path, "--separator", ","});
  EXPECT_EQ(design.code, 0) << design.err;
  EXPECT_EQ(design.out, Cli({"design", "--length", "600", "--load", "50", "--class", "B25",
                             "--separator", ","})
                            .out);
  // The space and the listing stay the command's own beside a project.
  const Outcome fixed = Cli({"design", "--project", path, "--width", "400", "--max-height",
                             "900", "--alternatives", "3", "--separator", ","});
  EXPECT_EQ(fixed.code, 0) << fixed.err;
  EXPECT_EQ(fixed.out,
            Cli({"design", "--length", "600", "--load", "50", "--class", "B25", "--width",
                 "400", "--max-height", "900", "--alternatives", "3", "--separator", ","})
                .out);
  EXPECT_NE(fixed.out, design.out);
}

// The loads collected from the slab, with the class of consequences: the
// project and the options give the same verdict and the same table.
TEST(CheckCommand, AProjectsLoadsFromTheSlabAreTheOptions) {
  // Collected loads: 4.5 and 1.5 kPa over a 3 m tributary width, with consequence class 3.
  codecheck::LoadInput loads;
  loads.Form = codecheck::LoadForm::Collected;
  loads.SlabPermanentKpa = 4.5;
  loads.SlabLiveKpa = 1.5;
  loads.TributaryM = 3;
  loads.ConsequenceClass = 3;
  const std::string path = PassingProject("slab.rigel", false, &loads);
  // Gives the same loads as options with decimal commas. The values read from text must equal the
  // doubles stored in the project.
  const std::vector<std::string> options = {
      "check", "--section",        "300x600", "--bars",
      "6x22",  "--stirrups",       "2x8@200", "--class",
      "B25",   "--length",         "600",     "--separator",
      ",",     "--slab-permanent", "4,5",     "--slab-live",
      "1,5",   "--tributary",      "3",       "--consequence-class",
      "3"};
  const Outcome byOptions = Cli(options);
  const Outcome byProject = Cli({"check", "--project", path, "--separator", ","});
  EXPECT_EQ(byProject.code, byOptions.code) << byProject.err;
  EXPECT_EQ(byProject.out, byOptions.out);
  // The output must show that the loads were collected from the slab.
  EXPECT_NE(byProject.out.find("с перекрытия"), std::string::npos) << byProject.out;
}

TEST(CheckCommand, ADamagedProjectIsAUsageErrorNamingTheField) {
  // The stored stirrup step of 0 is refused the same way by check and by design. The one-line
  // error names the project path and the field.
  const std::string path = PassingProject("damaged.rigel", true);
  for (const char* command : {"check", "design"}) {
    const Outcome o = Cli({command, "--project", path});
    EXPECT_EQ(o.code, 2) << command;
    EXPECT_TRUE(o.out.empty()) << command;
    EXPECT_EQ(
        o.err,
        "rigel-cli: Проект «" + path +
            "»: поле «section.stirrup_step_mm»: шаг: «0» — шаг хомутов от 50 до 1000 мм\n")
        << command;
  }
  // The project holds every input: no option may change one.
  EXPECT_EQ(Cli({"check", "--project", path, "--length", "600"}).code, 2);
}

} // namespace
} // namespace rigel::cli
