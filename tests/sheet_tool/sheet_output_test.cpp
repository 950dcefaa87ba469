#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "report/report.h"
#include "sheet/note_layout.h"
#include "sheet/sheet.h"
#include "tests/sheet/step_figures.h"
#include "tests/sheet_tool/process.h"

namespace rigel::sheet_tool {
namespace {

namespace fs = std::filesystem;
using testing::Ran;
using testing::RunProgram;

struct WorkedDesign {
  const char* name;
  const char* json;
  TRigelInput input;
  bool twoRows;
  const char* exposure = "indoor";
};

const WorkedDesign kWorked[] = {
    {"Default",
     R"({"length_cm":720,"load_kn":130,"title":"Б-1"})",
     {720, 130, -1, "400"},
     false},
    {"TwoRowsGrade300",
     R"({"length_cm":600,"load_kn":500,"grade_index":3,"grade_text":"300","rows":2})",
     {600, 500, 3, "300"},
     true},
    {"LargestFallsBackTo32mm",
     R"({"length_cm":1200,"load_kn":1000,"grade_index":5})",
     {1200, 1000, 5, "400"},
     false},
    {"SmallestNegativeRest",
     R"({"length_cm":120,"load_kn":1,"grade_index":0,"exposure":"ground"})",
     {120, 1, 0, "150"},
     false,
     "ground"},
};

// Spaces as pdftotext gives them are not the report's: compare words.
std::string Words(const std::string& text) {
  std::string out;
  std::istringstream in(text);
  for (std::string w; in >> w;)
    out += (out.empty() ? "" : " ") + w;
  return out;
}

// The title block's numbers: Лист and Листов on the first page (form 5),
// Лист alone on the others (form 6), its number the last word of the page
// (pdftotext orders a block's cells by its own reckoning).
bool NumberedAs(const std::string& words, int page, int pages) {
  if (page == 1)
    return words.find("Лист 1 Листов " + std::to_string(pages)) != std::string::npos;
  const std::string tail = words.substr(words.size() > 80 ? words.size() - 80 : 0);
  return words.ends_with(" " + std::to_string(page)) &&
         tail.find("Лист") != std::string::npos && words.find("Листов") == std::string::npos;
}

class SheetFiles : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("rigel-sheet-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // All designs, two pages each (the calculation, then its check), into one
  // PDF through the batch interface.
  std::string WorkedPdf() {
    const std::string lines = Path("designs.jsonl");
    std::ofstream(lines) << kWorked[0].json << "\n\n"
                         << kWorked[1].json << '\n'
                         << kWorked[2].json << '\n'
                         << kWorked[3].json << '\n';
    const std::string pdf = Path("worked.pdf");
    const auto ran = RunProgram({RIGEL_SHEET_EXE, "--designs", "-", "-o", pdf, "--separator",
                                 ",", "--date", "16.12.2026"},
                                lines);
    EXPECT_EQ(ran.Code, 0);
    return pdf;
  }

  fs::path dir_;
};

std::string PageText(const std::string& pdf, int page) {
  return RunProgram(
             {"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"})
      .Out;
}

// A note's text column, page after page, the title blocks left out: a line
// that runs over a page reads whole.
std::string NoteText(const std::string& pdf) {
  const std::string info = RunProgram({"pdfinfo", pdf}).Out;
  std::smatch m;
  if (!std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")))
    return {};
  std::string text;
  const auto pt = [](double mm) { return std::to_string(static_cast<int>(mm * 72 / 25.4)); };
  for (int page = 1; page <= std::stoi(m[1]); ++page)
    text += RunProgram({"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page),
                        "-x", "0", "-y", "0", "-W", pt(sheet::kPageWidthMm), "-H",
                        pt(sheet::ColumnBottomMm(page) + 1), pdf, "-"})
                .Out;
  return text;
}

TEST_F(SheetFiles, EveryPageCarriesItsReportInputsAndStepFigures) {
  const std::string pdf = WorkedPdf();
  for (int i = 0; i < 4; ++i) {
    const WorkedDesign& d = kWorked[i];
    SCOPED_TRACE(d.name);
    const int page = 2 * i + 1;
    const std::string text = PageText(pdf, page);
    sheet::SheetDesign design;
    design.Input = d.input;
    design.TwoRows = d.twoRows;
    design.Exposure = *section::ParseExposure(d.exposure);
    const sheet::SheetRun run = sheet::MakeSheet(design, {"1.0.0", "16.12.2026"}, ",");
    ASSERT_TRUE(run.Result.Ok());

    // The 19 report lines, in order.
    const std::string words = Words(text);
    std::size_t at = 0;
    for (const std::string& line : BuildReport(d.input, run.Result, ",")) {
      const std::size_t found = words.find(Words(line), at);
      ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line;
      at = found + 1;
    }
    for (const std::string& line : run.Page.Inputs.Lines)
      EXPECT_NE(words.find(Words(line)), std::string::npos) << line;
    // Every detailing finding with its mark, the basis, and the section
    // drawing's sizes and title painted on the page.
    ASSERT_FALSE(run.Page.Findings.Lines.empty());
    for (const std::string& line : run.Page.Findings.Lines)
      EXPECT_NE(words.find(Words(line)), std::string::npos) << line;
    for (const std::string& line : run.Page.Basis.Lines)
      EXPECT_NE(words.find(Words(line)), std::string::npos) << line;
    // The page prints the drawing at its own scale or, short of room, at a
    // coarser one: the one whose caption is there, with all its labels.
    std::vector<const drawing::Drawing*> drawings{&run.Page.Section};
    for (const drawing::Drawing& dwg : run.Page.CoarserSections)
      drawings.push_back(&dwg);
    const drawing::Drawing* printed = nullptr;
    for (const drawing::Drawing* dwg : drawings) {
      const auto* caption = std::get_if<drawing::Text>(&dwg->Items.front());
      ASSERT_TRUE(caption);
      if (!printed && words.find(Words(caption->Utf8) + " ") != std::string::npos)
        printed = dwg;
    }
    ASSERT_TRUE(printed) << "no drawing caption on the page";
    int labels = 0;
    for (const drawing::Item& item : printed->Items)
      if (const auto* t = std::get_if<drawing::Text>(&item)) {
        ++labels;
        EXPECT_NE(words.find(Words(t->Utf8)), std::string::npos) << "drawing label " << t->Utf8;
      }
    EXPECT_GT(labels, 1);
    for (const auto& f : sheet::testing::StepFigures()) {
      if (!sheet::testing::Worked(f, run.Result))
        continue;
      const auto printed = sheet::testing::FindFigure(text, f.Pattern);
      ASSERT_TRUE(printed) << f.Name;
      EXPECT_TRUE(sheet::testing::IsRounded(*printed, f.Value(run.Result), f.Digits))
          << f.Name << ": printed " << *printed << ", computed " << f.Value(run.Result);
    }
    EXPECT_TRUE(NumberedAs(words, page, 8)) << words.substr(words.size() - 120);

    // The next page: the check of the design's section, every line of it.
    const std::string check = Words(PageText(pdf, page + 1));
    ASSERT_FALSE(run.Page.Check.Lines.empty());
    EXPECT_NE(check.find(run.Page.Check.Heading), std::string::npos);
    for (const std::string& line : run.Page.Check.Lines)
      EXPECT_NE(check.find(Words(line)), std::string::npos) << line;
    EXPECT_TRUE(NumberedAs(check, page + 1, 8)) << check.substr(check.size() - 120);
  }
}

TEST_F(SheetFiles, PdfIsA4WithItsPageCountAndEveryFontEmbedded) {
  const std::string pdf = WorkedPdf();
  const std::string info = RunProgram({"pdfinfo", pdf}).Out;
  EXPECT_NE(info.find("Pages:           8"), std::string::npos) << info;
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;

  const std::string fonts = RunProgram({"pdffonts", pdf}).Out;
  std::istringstream rows(fonts);
  std::string row;
  std::getline(rows, row); // header
  std::getline(rows, row); // rule
  int count = 0;
  for (; std::getline(rows, row); ++count)
    EXPECT_TRUE(
        std::regex_search(row, std::regex(R"(\s+yes\s+(yes|no)\s+yes\s+\d+\s+\d+\s*$)")))
        << "font not embedded or without a text map: " << row;
  EXPECT_GE(count, 2) << fonts;
  EXPECT_NE(fonts.find("FreeSans"), std::string::npos);
  EXPECT_NE(fonts.find("LiberationSerif"), std::string::npos);
}

TEST_F(SheetFiles, ToolWritesPdfToStdoutAndTitlesTheSheet) {
  const auto ran =
      RunProgram({RIGEL_CLI_EXE, "sheet", "--title", "Склад №2, ригель Р-3", "-o", "-"});
  ASSERT_EQ(ran.Code, 0);
  ASSERT_TRUE(ran.Out.starts_with("%PDF-"));
  const std::string pdf = Path("stdout.pdf");
  std::ofstream(pdf, std::ios::binary) << ran.Out;
  const std::string text = RunProgram({"pdftotext", pdf, "-"}).Out;
  EXPECT_NE(text.find("Объект: Склад №2, ригель Р-3"), std::string::npos) << text;
}

// The title block's fields as rigel-cli sheet takes them: the object, the
// code and the signatures on the first page (form 5), the code and the
// sheet's number on the check's page (form 6).
TEST_F(SheetFiles, TitleBlockCarriesTheUsersFields) {
  const std::string pdf = Path("signed.pdf");
  const auto ran =
      RunProgram({RIGEL_CLI_EXE, "sheet", "--title", "Склад №2", "--code", "2025-017-РР",
                  "--author", "Иванов", "--checker", "Петров", "--date", "05.25", "-o", pdf});
  ASSERT_EQ(ran.Code, 0);
  const std::string first = Words(PageText(pdf, 1));
  for (const char* wanted : {"Разраб. Иванов", "Пров. Петров", "05.25", "2025-017-РР",
                             "Склад №2 Пояснительная записка", "Стадия Р Лист 1 Листов 2"})
    EXPECT_NE(first.find(wanted), std::string::npos) << wanted << " in " << first;
  const std::string second = Words(PageText(pdf, 2));
  EXPECT_NE(second.find("2025-017-РР"), std::string::npos);
  EXPECT_EQ(second.find("Иванов"), std::string::npos);
  EXPECT_TRUE(NumberedAs(second, 2, 2)) << second;
}

TEST_F(SheetFiles, SvgKeepsTheTextAsText) {
  const std::string svg = Path("sheet.svg");
  ASSERT_EQ(RunProgram({RIGEL_CLI_EXE, "sheet", "--separator", ",", "-o", svg}).Code, 0);
  std::stringstream content;
  content << std::ifstream(svg).rdbuf();
  EXPECT_NE(content.str().find("Требуется арматуры мм = 4789,262"), std::string::npos);
  EXPECT_NE(content.str().find("</svg>"), std::string::npos);
}

// A figure of `check --json` as the check page names it: the pattern's one
// group is the printed number, in the json's unit times Scale.
struct NamedFigure {
  const char* Key;
  const char* Pattern;
  double Scale = 1;
};

const NamedFigure kNamedFigures[] = {
    {"long_term_share", R"(ψl = ([\d.]+):)"},
    {"self_weight_kn_m", R"(собственный вес 25 кН/м³ × b × h: ([\d.]+);)"},
    {"length_cm", R"(Пролет l = ([\d.]+) м)", 0.01},
    {"load_kn_m", R"(нагрузка q: ([\d.]+);)"},
    {"service_load_kn_m", R"(q_n = ([\d.]+) кН/м,)"},
    {"design_load_kn_m", R"(q_d = γn·Σ = ([\d.]+) кН/м)"},
    {"b_mm", R"(b × h = ([\d.]+) ×)"},
    {"h_mm", R"(b × h = \S+ × ([\d.]+) мм)"},
    {"a_s_mm", R"(a_s = ([\d.]+) мм от низа)"},
    {"h0_mm", R"(h0 = ([\d.]+) мм;)"},
    {"bar_count", R"(стержни (\d+) ⌀)"},
    {"bar_diameter_mm", R"(стержни \d+ ⌀(\d+))"},
    {"stirrup_legs", R"(хомуты (\d+) ⌀\d+ \(Asw)"},
    {"stirrup_diameter_mm", R"(хомуты \d+ ⌀(\d+) \(Asw)"},
    {"stirrup_step_mm", R"(с шагом ([\d.]+) мм у опор)"},
    {"moment_kn_m", R"(M = q_d·l²/8 = ([\d.]+) кН·м)"},
    {"shear_kn", R"(Q = q_d·l/2 = ([\d.]+) кН)"},
    {"m_ult_kn_m", R"(M_ult = Rb·b·x·\(h0 − x/2\) = [^=]+= ([\d.]+) кН·м)"},
    {"xi", R"(ξ = x/h0 = \S+ = ([\d.]+))"},
    {"xi_r", R"(ξR = ([\d.]+))"},
    {"bending_util", R"(M/M_ult = ([\d.]+))"},
    {"strip_util", R"(полосы между наклонными сечениями \S+ = \S+ кН: использование ([\d.]+))"},
    {"shear_support_util",
     R"(у опоры \(п[^)]+\): [^;]+; [^:]+: \(Q − q_d·c\)/\(Qb \+ Qsw\) = ([\d.]+))"},
    {"shear_midspan_util",
     R"(четверти пролета \(п[^)]+\): [^;]+; [^:]+: \(Q − q_d·c\)/\(Qb \+ Qsw\) = ([\d.]+))"},
    {"step_max_mm", R"(s_w,max = Rbt·b·h0²/Q = \S+ = ([\d.]+) мм против)"},
    {"m_crc_kn_m", R"(M_crc = Rbt,ser·W_pl = ([\d.]+) кН·м)"},
    {"crack_long_mm", R"(a_crc1 = ([\d.]+) мм)"},
    {"crack_short_mm", R"(a_crc1 \+ a_crc2 − a_crc3 = ([\d.]+) мм)"},
    {"deflection_mm", R"(f = 5/48·\(1/r\)·l² = ([\d.]+) мм против)"},
    {"deflection_limit_mm", R"(f_ult = ([\d.]+) мм)"},
};

int DecimalsOf(const std::string& number) {
  const std::size_t dot = number.find('.');
  return dot == std::string::npos ? 0 : int(number.size() - dot - 1);
}

// The sheet an engineer hands in states the check the tool gives: each figure
// the page names is the tool's, rounded as printed, and each finding, basis
// line and the verdict are there word for word.
TEST_F(SheetFiles, CheckPageCarriesTheFiguresOfCheckJson) {
  const auto ran = RunProgram({RIGEL_CLI_EXE, "check", "--json"});
  ASSERT_EQ(ran.Code, 3) << ran.Out; // the default design fails some checks
  const nlohmann::json check = nlohmann::json::parse(ran.Out);
  const std::string pdf = Path("default.pdf");
  ASSERT_EQ(RunProgram({RIGEL_CLI_EXE, "sheet", "--separator", ".", "-o", pdf}).Code, 0);
  const std::string page = Words(PageText(pdf, 2));

  for (const NamedFigure& f : kNamedFigures) {
    SCOPED_TRACE(f.Key);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(page, m, std::regex(f.Pattern))) << page;
    const std::string printed = m[1].str();
    const double value = check.at(f.Key).get<double>() * f.Scale;
    EXPECT_TRUE(sheet::testing::IsRounded(std::stod(printed), value, DecimalsOf(printed)))
        << "printed " << printed << ", check gives " << value;
  }
  const std::pair<const char*, const char*> materials[] = {
      {"class", R"(Бетон (B\d+) )"},
      {"steel", R"(Арматура (A\d+):)"},
      {"stirrup_steel", R"(хомуты (A\d+): Rsw)"}};
  for (const auto& [key, pattern] : materials) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(page, m, std::regex(pattern))) << key;
    EXPECT_EQ(m[1].str(), check.at(key).get<std::string>());
  }
  for (const auto& finding : check.at("findings"))
    EXPECT_NE(page.find(Words(finding.at("text").get<std::string>())), std::string::npos)
        << finding.at("text");
  for (const auto& line : check.at("basis"))
    EXPECT_NE(page.find(Words(line.get<std::string>())), std::string::npos) << line;
  EXPECT_NE(page.find(Words(check.at("verdict").get<std::string>())), std::string::npos);
}

// The check's options reach the check page through the design line: the
// section given, its class and loads, as `check` states them.
TEST_F(SheetFiles, CheckOptionsReachTheCheckPage) {
  const std::vector<std::string> options = {"--section",
                                            "400x800",
                                            "--bars",
                                            "8x25",
                                            "--bar-rows",
                                            "2",
                                            "--stirrups",
                                            "4x10@150",
                                            "--class",
                                            "B25",
                                            "--steel",
                                            "A500",
                                            "--stirrup-steel",
                                            "A240",
                                            "--long-term-share",
                                            "0,6",
                                            "--load-factor",
                                            "1,2",
                                            "--no-self-weight"};
  std::vector<std::string> args = {RIGEL_CLI_EXE, "check", "--separator", ","};
  args.insert(args.end(), options.begin(), options.end());
  const auto ran = RunProgram(args);
  ASSERT_TRUE(ran.Code == 0 || ran.Code == 3) << ran.Out;
  const std::string pdf = Path("given.pdf");
  args[1] = "sheet";
  args.insert(args.end(), {"-o", pdf});
  ASSERT_EQ(RunProgram(args).Code, 0);
  // The note: the task and the section first, the check after them.
  const std::string page = Words(NoteText(pdf));
  std::istringstream lines(ran.Out);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_NE(page.find(Words(line)), std::string::npos) << line;
  EXPECT_GT(count, 8);
  EXPECT_NE(page.find("b × h = 400 × 800 мм"), std::string::npos) << page;
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  int code;
  const char* message; // on stderr, after "rigel-cli: "
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class SheetRefusals : public SheetFiles, public ::testing::WithParamInterface<Refusal> {
protected:
  Ran RunWithStderr(const std::vector<std::string>& args, std::stringstream& message) {
    const std::string err = Path("err.txt");
    const auto ran = RunProgram(args, {}, err);
    message << std::ifstream(err).rdbuf();
    return ran;
  }
};

TEST_P(SheetRefusals, ExitCodeAndNoFileLeft) {
  const std::string out = Path(GetParam().args.back());
  std::vector<std::string> args = {RIGEL_CLI_EXE, "sheet"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end() - 1);
  args.push_back(out);
  std::stringstream message;
  const auto ran = RunWithStderr(args, message);
  EXPECT_EQ(ran.Code, GetParam().code);
  EXPECT_TRUE(message.str().starts_with(std::string("rigel-cli: ") + GetParam().message))
      << message.str();
  EXPECT_FALSE(fs::exists(out));
}

INSTANTIATE_TEST_SUITE_P(
    Sheet, SheetRefusals,
    ::testing::Values(
        Refusal{"LengthOutOfRange",
                {"--length", "1201", "-o", "x.pdf"},
                1,
                "Вы ввели недопустимые"},
        Refusal{"UnknownExtension", {"-o", "x.txt"}, 2, "-o: «"},
        Refusal{
            "UnknownExposure", {"--exposure", "sea", "-o", "x.pdf"}, 2, "--exposure: «sea»"},
        Refusal{"GradeNotInList", {"--grade", "500", "-o", "x.pdf"}, 2, "--grade: «500»"},
        // A separator the report would refuse is refused for the sheet too.
        Refusal{
            "SeparatorIsADigit", {"--separator", "5", "-o", "x.pdf"}, 2, "--separator: «5»"},
        Refusal{"RowsNotOneOrTwo", {"--rows", "3", "-o", "x.pdf"}, 2, "--rows: «3»"},
        // The check's options are judged as check judges them.
        Refusal{"ClassNotInCode", {"--class", "B45", "-o", "x.pdf"}, 2, "--class: «B45»"},
        Refusal{"ShareAboveOne",
                {"--long-term-share", "1,5", "-o", "x.pdf"},
                2,
                "--long-term-share: «1,5»"},
        Refusal{"BarsWithoutSection", {"--bars", "4x20", "-o", "x.pdf"}, 2, "не хватает"},
        Refusal{"BarsDoNotFit",
                {"--section", "200x400", "--bars", "9x32", "--bar-rows", "1", "--stirrups",
                 "3x8@150", "-o", "x.pdf"},
                2,
                "--bar-rows: «1»"}),
    [](const auto& info) { return std::string(info.param.name); });

// rigel-sheet's own command line is told in Russian like rigel-cli's,
// naming what was wrong, with no English words of the parser's.
TEST_F(SheetRefusals, SheetToolUsageErrorsAreRussian) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"--frob", "-o", Path("x.pdf")}, {"--design", "-o", Path("x.pdf")}};
  for (const std::vector<std::string>& c : cases) {
    std::vector<std::string> args = {RIGEL_SHEET_EXE};
    args.insert(args.end(), c.begin(), c.end());
    std::stringstream message;
    EXPECT_EQ(RunWithStderr(args, message).Code, 2);
    const std::string text = message.str();
    const std::string prefix = "rigel-sheet: ";
    ASSERT_TRUE(text.starts_with(prefix)) << text;
    const unsigned char first = static_cast<unsigned char>(text[prefix.size()]);
    EXPECT_TRUE(first == 0xD0 || first == 0xD1) << "not a Russian word first: " << text;
    for (const char* english : {"required", "expected", "argument", "Could"})
      EXPECT_EQ(text.find(english), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(Path("x.pdf")));
  }
}

TEST_F(SheetFiles, BatchNamesTheBadLineAndWritesNothing) {
  const std::string lines = Path("bad.jsonl");
  std::ofstream(lines) << R"({"length_cm":720,"load_kn":130})" << '\n'
                       << R"({"length_cm":720,"load_kn":"130"})" << '\n';
  const std::string pdf = Path("bad.pdf");
  EXPECT_EQ(RunProgram({RIGEL_SHEET_EXE, "--designs", lines, "-o", pdf}).Code, 2);
  EXPECT_FALSE(fs::exists(pdf));

  std::ofstream(lines) << R"({"length_cm":720,"load_kn":130})" << '\n'
                       << R"({"length_cm":720,"load_kn":1300})" << '\n';
  EXPECT_EQ(RunProgram({RIGEL_SHEET_EXE, "--designs", lines, "-o", pdf}).Code, 1);
  EXPECT_FALSE(fs::exists(pdf));
}

} // namespace
} // namespace rigel::sheet_tool
