#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "report/report.h"
#include "sheet/sheet.h"
#include "tests/sheet/step_figures.h"
#include "tests/sheet_tool/process.h"

namespace rigel::sheet_tool {
namespace {

namespace fs = std::filesystem;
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

  // All designs, one page each, into one PDF through the batch interface.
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

TEST_F(SheetFiles, EveryPageCarriesItsReportInputsAndStepFigures) {
  const std::string pdf = WorkedPdf();
  for (int page = 1; page <= 4; ++page) {
    const WorkedDesign& d = kWorked[page - 1];
    SCOPED_TRACE(d.name);
    const std::string text = RunProgram({"pdftotext", "-f", std::to_string(page), "-l",
                                         std::to_string(page), pdf, "-"})
                                 .Out;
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
      const auto printed = sheet::testing::FindFigure(text, f.Pattern);
      ASSERT_TRUE(printed) << f.Name;
      EXPECT_TRUE(sheet::testing::IsRounded(*printed, f.Value(run.Result), f.Digits))
          << f.Name << ": printed " << *printed << ", computed " << f.Value(run.Result);
    }
    EXPECT_NE(text.find("Лист " + std::to_string(page) + " из 4"), std::string::npos);
  }
}

TEST_F(SheetFiles, PdfIsA4WithItsPageCountAndEveryFontEmbedded) {
  const std::string pdf = WorkedPdf();
  const std::string info = RunProgram({"pdfinfo", pdf}).Out;
  EXPECT_NE(info.find("Pages:           4"), std::string::npos) << info;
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

TEST_F(SheetFiles, SvgKeepsTheTextAsText) {
  const std::string svg = Path("sheet.svg");
  ASSERT_EQ(RunProgram({RIGEL_CLI_EXE, "sheet", "--separator", ",", "-o", svg}).Code, 0);
  std::stringstream content;
  content << std::ifstream(svg).rdbuf();
  EXPECT_NE(content.str().find("Требуется арматуры мм = 4789,262"), std::string::npos);
  EXPECT_NE(content.str().find("</svg>"), std::string::npos);
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  int code;
  const char* message; // on stderr, after "rigel-cli: "
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class SheetRefusals : public SheetFiles, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SheetRefusals, ExitCodeAndNoFileLeft) {
  const std::string out = Path(GetParam().args.back());
  std::vector<std::string> args = {RIGEL_CLI_EXE, "sheet"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end() - 1);
  args.push_back(out);
  const std::string err = Path("err.txt");
  // stderr into a file through a tiny redirection of our own
  const int saved = dup(2);
  FILE* f = std::fopen(err.c_str(), "w");
  dup2(fileno(f), 2);
  const auto ran = RunProgram(args);
  dup2(saved, 2);
  std::fclose(f);
  close(saved);
  std::stringstream message;
  message << std::ifstream(err).rdbuf();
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
        Refusal{"RowsNotOneOrTwo", {"--rows", "3", "-o", "x.pdf"}, 2, "--rows: «3»"}),
    [](const auto& info) { return std::string(info.param.name); });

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
