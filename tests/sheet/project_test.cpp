// The project file: what the window saves opens to the same section and
// the same findings; a damaged or foreign file is refused naming the field.
#include <gtest/gtest.h>

#include <string>

#include "codecheck/check.h"
#include "codecheck/from_design.h"
#include "report/run.h"
#include "sheet/project.h"

namespace {

using rigel::codecheck::GivenSection;
using rigel::sheet::Project;
using rigel::sheet::ProjectJson;
using rigel::sheet::ReadProject;

// The default design's section as the window shows it: b = 0.5 h, an
// exact double no 0.1 mm text gives back.
Project DefaultProject() {
  // The project starts from its default design input. Its section is derived from that input with
  // one row of bars.
  Project p;
  rigel::TRigelState state;
  rigel::SetRows(state, false);
  const rigel::RunResult r = rigel::RunCalculation(p.Design.Input, state);
  // The given section is built from the input, the run result, the row choice and the design's
  // exposure, and is then flagged as designed.
  p.Section = rigel::codecheck::FromDesign(p.Design.Input, r, false, p.Design.Exposure);
  p.AsDesigned = true;
  // The non-ASCII title and title-block fields test that UTF-8 text survives saving and reading.
  p.Design.Title = "Склад «Север», ось 3";
  p.Design.TitleBlock.Author = "Иванов";
  p.Design.TitleBlock.Code = "12-КЖ";
  return p;
}

// Replaces only the first match. When the text is absent, it records a non-fatal failure and
// returns the text unchanged. This way a damaged-file case that no longer matches the saved layout
// is reported rather than quietly testing a good file.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos)
    text.replace(at, from.size(), to);
  return text;
}

TEST(ProjectFile, SavedAndReadGivesTheSameSectionAndFindings) {
  Project p = DefaultProject();
  // These fields are moved off their defaults so that the round trip cannot pass merely by reading
  // defaults back.
  p.Section.Loads.LoadFactor = 1.15;
  p.Section.Loads.LongTermShare = 0.35;
  p.Section.Concrete = {rigel::codecheck::ConcreteClass::B25,
                        rigel::codecheck::ClassOrigin::Given, 0, 0, false};
  p.Section.Where = rigel::section::Exposure::Outdoor;
  const auto read = ReadProject(ProjectJson(p), "a.rigel");
  ASSERT_TRUE(read.Value) << read.Error;
  const GivenSection& s = read.Value->Section;
  // Exact double equality: the writer must keep enough digits for each width and height to read
  // back to the same value.
  EXPECT_EQ(s.WidthMm, p.Section.WidthMm); // bit for bit
  EXPECT_EQ(s.HeightMm, p.Section.HeightMm);
  EXPECT_EQ(s.Loads, p.Section.Loads);
  EXPECT_EQ(read.Value->Design.Title, p.Design.Title);
  EXPECT_EQ(read.Value->Design.TitleBlock.Author, "Иванов");
  EXPECT_EQ(read.Value->Design.TitleBlock.Code, "12-КЖ");
  EXPECT_TRUE(read.Value->AsDesigned);
  const auto before = rigel::codecheck::CheckSection(p.Section, ",");
  const auto after = rigel::codecheck::CheckSection(s, ",");
  ASSERT_EQ(after.Findings.size(), before.Findings.size());
  for (std::size_t i = 0; i < before.Findings.size(); ++i)
    EXPECT_EQ(after.Findings[i].Text, before.Findings[i].Text);
  // The basis lines and the verdict must also match, not only the findings.
  EXPECT_EQ(after.Basis, before.Basis);
  EXPECT_EQ(after.Verdict, before.Verdict);
  // And written again, the same bytes.
  EXPECT_EQ(ProjectJson(*read.Value), ProjectJson(p));
}

// Each form of the loads and the class of consequences come back as saved.
TEST(ProjectFile, EveryLoadFormIsSavedAndReadBack) {
  using rigel::codecheck::LoadForm;
  using rigel::codecheck::LoadInput;
  LoadInput split;
  split.Form = LoadForm::Split;
  split.PermanentKnM = 30.5;
  split.LiveKnM = 12;
  split.PermanentFactor = 1.1;
  split.LiveLongShare = 0.5;
  split.ConsequenceClass = 3;
  LoadInput collected;
  collected.Form = LoadForm::Collected;
  collected.SlabPermanentKpa = 4.5;
  collected.SlabLiveKpa = 1.5; // below 2 kPa: the default live factor is 1.3
  collected.TributaryM = 6;
  collected.LiveKnM = 2;
  collected.LiveFactor = 1.25;
  collected.ConsequenceClass = 1;
  collected.SelfWeight = false;
  // Each form is saved and read, then compared as loads, as rewritten bytes and through the basis
  // text CheckSection gives.
  for (const LoadInput& loads : {split, collected}) {
    Project p = DefaultProject();
    p.Section.Loads = loads;
    const auto read = ReadProject(ProjectJson(p), "a.rigel");
    ASSERT_TRUE(read.Value) << read.Error;
    EXPECT_EQ(read.Value->Section.Loads, loads);
    EXPECT_EQ(ProjectJson(*read.Value), ProjectJson(p));
    EXPECT_EQ(rigel::codecheck::CheckSection(read.Value->Section, ",").Basis,
              rigel::codecheck::CheckSection(p.Section, ",").Basis);
  }
  // A live factor left to its default stays so: null, not the figure.
  Project p = DefaultProject();
  p.Section.Loads = collected;
  // An empty optional must be written as JSON null and read back empty, not filled in with the
  // default figure.
  p.Section.Loads.LiveFactor.reset();
  EXPECT_NE(ProjectJson(p).find("\"live_factor\": null"), std::string::npos);
  const auto read = ReadProject(ProjectJson(p), "a.rigel");
  ASSERT_TRUE(read.Value) << read.Error;
  EXPECT_FALSE(read.Value->Section.Loads.LiveFactor);
}

// A class not named comes from the design's grade item, as in the window.
TEST(ProjectFile, AClassNotNamedFollowsTheGrade) {
  Project p = DefaultProject();
  // With grade item 3 the class and its origin both come from ClassForGrade, and both must survive
  // the file.
  p.Design.Input.GradeIndex = 3;
  p.Section.Concrete = rigel::codecheck::ClassForGrade(3);
  const auto read = ReadProject(ProjectJson(p), "a.rigel");
  ASSERT_TRUE(read.Value) << read.Error;
  EXPECT_EQ(read.Value->Section.Concrete.Class, p.Section.Concrete.Class);
  EXPECT_EQ(read.Value->Section.Concrete.Origin, p.Section.Concrete.Origin);
}

// Name labels the test, Make turns the good file text into a damaged one, and Says is a substring
// the error must contain.
struct Damaged {
  const char* Name;
  std::string (*Make)(const std::string& good);
  const char* Says; // part of the message, after the file's name
};

// Each Make edits the text ProjectJson writes. The cases therefore depend on its exact formatting,
// such as a space after each colon and the share written as 1.0.
const Damaged kDamaged[] = {
    {"not JSON", [](const std::string&) { return std::string("Расчет ригеля\n"); },
     "не читается как JSON"},
    {"truncated", [](const std::string& g) { return g.substr(0, g.size() / 2); },
     "не читается как JSON"},
    {"an array", [](const std::string&) { return std::string("[1,2]"); }, "нужен объект JSON"},
    {"no version", [](const std::string& g) { return Replaced(g, "\"version\": 1,", ""); },
     "«version»"},
    {"a newer version",
     [](const std::string& g) { return Replaced(g, "\"version\": 1", "\"version\": 7"); },
     "более новой версией программы (версия проекта 7"},
    {"a field missing",
     [](const std::string& g) { return Replaced(g, "\"stirrup_legs\": 3,", ""); },
     "поле «section.stirrup_legs»: нет такого поля"},
    {"a number as text",
     [](const std::string& g) {
       // The count is quoted, so it becomes a JSON string in place of a number.
       return Replaced(g, "\"bar_count\": 6", "\"bar_count\": \"6\"");
     },
     "поле «section.bar_count»: должно быть числом"},
    {"a width out of range",
     [](const std::string& g) { return Replaced(g, "\"b_mm\": ", "\"b_mm\": -"); },
     "поле «section.b_mm»: b: «-"},
    {"a share above 1",
     [](const std::string& g) {
       return Replaced(g, "\"long_term_share\": 1.0", "\"long_term_share\": 1.5");
     },
     "поле «section.loads.long_term_share»"},
    {"loads not an object",
     [](const std::string& g) { return Replaced(g, "\"loads\": {", "\"loads\": 5, \"x\": {"); },
     "поле «section.loads»: должно быть объектом"},
    {"an unknown load form",
     [](const std::string& g) {
       return Replaced(g, "\"form\": \"one_figure\"", "\"form\": \"kg\"");
     },
     "поле «section.loads.form»: «kg» — нужно one_figure, split или collected"},
    {"a split load without its keys",
     [](const std::string& g) {
       // Only the form switches to split, and the first split key reported as missing is
       // permanent_kn_m.
       return Replaced(g, "\"form\": \"one_figure\"", "\"form\": \"split\"");
     },
     "поле «section.loads.permanent_kn_m»: нет такого поля"},
    {"a consequence class out of range",
     [](const std::string& g) {
       // 4000000000 lies beyond the 32-bit int range, yet the error must still name the allowed
       // classes 1, 2 and 3.
       return Replaced(g, "\"consequence_class\": 2", "\"consequence_class\": 4000000000");
     },
     "поле «section.loads.consequence_class»: КС: «4000000000» — класс последствий только 1, 2 "
     "или 3"},
    {"a stirrup not made",
     [](const std::string& g) {
       // 7 is not one of the stirrup diameters 6, 8, 10 or 12.
       return Replaced(g, "\"stirrup_diameter_mm\": 8", "\"stirrup_diameter_mm\": 7");
     },
     "поле «section.stirrup_diameter_mm»: Ø хомутов: «7» — хомуты только 6, 8, 10 или 12 мм"},
    {"an unknown steel",
     [](const std::string& g) {
       return Replaced(g, "\"steel\": \"A400\"", "\"steel\": \"A1\"");
     },
     "section.steel"},
    {"a span the main window cannot hold",
     [](const std::string& g) {
       // 99999 cm is outside the 120 to 1200 cm the main window accepts.
       return Replaced(g, "\"length_cm\": 720", "\"length_cm\": 99999");
     },
     "поле «design.length_cm»: от 120 до 1200"},
    {"the design not an object",
     [](const std::string& g) {
       return Replaced(g, "\"design\": {", "\"design\": 5, \"x\": {");
     },
     "поле «design»: должно быть объектом"},
    {"over 1 MB",
     [](const std::string& g) {
       // A 1 MiB string of spaces inserted before "design" pushes the file over the size limit.
       return Replaced(g, "\"design\"",
                       "\"pad\": \"" + std::string(1024 * 1024, ' ') + "\", \"design\"");
     },
     "больше 1 МБ"},
};

void PrintTo(const Damaged& d, std::ostream* os) { *os << d.Name; }

class DamagedProject : public testing::TestWithParam<Damaged> {};

TEST_P(DamagedProject, IsRefusedNamingTheFileAndTheField) {
  const std::string good = ProjectJson(DefaultProject());
  // The untouched file must read first, so a refusal below can only come from the damage.
  ASSERT_TRUE(ReadProject(good, "a.rigel").Value);
  const auto read = ReadProject(GetParam().Make(good), "дом/a.rigel");
  EXPECT_FALSE(read.Value);
  // rfind with position 0 is a prefix test: the message must begin with the file's path as given,
  // non-ASCII directory included.
  EXPECT_EQ(read.Error.rfind("Проект «дом/a.rigel»: ", 0), 0u) << read.Error;
  EXPECT_NE(read.Error.find(GetParam().Says), std::string::npos) << read.Error;
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedProject, testing::ValuesIn(kDamaged),
                         [](const auto& info) {
                           std::string name;
                           for (const char c : std::string(info.param.Name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

} // namespace
