/*
 * Runs the programs end to end as child processes through RunProgram. It covers the CLI's drawing
 * and batch commands and the sheet program's --drawing and --drawings. Written files are read back
 * with pdfinfo and pdftotext, or by their PNG header. Each DrawingFiles test works in its own
 * temporary directory, which is removed afterwards. The refusal suites check three things for
 * every bad request: exit code 2, the message on stderr, and that no output file was created.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/sheet_tool/process.h"

namespace rigel::sheet_tool {
namespace {

namespace fs = std::filesystem;
using testing::RunProgram;

// Flags and their values alternate, so the values sit at the odd indices that the title-block test
// walks.
const std::vector<std::string> kTitle = {"--object",  "Жилой дом на ул. Строителей, 5",
                                         "--code",    "2025-017-КЖ",
                                         "--title",   "Ригель Р-1",
                                         "--author",  "Иванов",
                                         "--checker", "Петров",
                                         "--date",    "05.25"};

// pdftotext's spaces are not the drawing's: compare words.
std::string Words(const std::string& text) {
  std::string out;
  std::istringstream in(text);
  // Splitting on whitespace and rejoining with one space makes line breaks and runs of spaces
  // compare equal; expected strings go through the same function.
  for (std::string w; in >> w;)
    out += (out.empty() ? "" : " ") + w;
  return out;
}

class DrawingFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and test name keep parallel runs and separate tests from sharing files.
    dir_ = fs::temp_directory_path() /
           ("rigel-drawing-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // The design flags come first, then the title-block flags, then the output path.
  std::vector<std::string> Drawing(std::vector<std::string> design, const std::string& out) {
    std::vector<std::string> args = {RIGEL_CLI_EXE, "drawing"};
    args.insert(args.end(), design.begin(), design.end());
    args.insert(args.end(), kTitle.begin(), kTitle.end());
    args.insert(args.end(), {"-o", out});
    return args;
  }

  fs::path dir_;
};

struct Design {
  const char* Name;
  std::vector<std::string> Args;
};

class DrawingPdf : public DrawingFiles, public ::testing::WithParamInterface<Design> {};

// The reader finds every row of the parts list and every field given
// for the title block, on one A3 page.
TEST_P(DrawingPdf, HoldsThePartsListAndTheTitleBlock) {
  const std::string pdf = Path("drawing.pdf");
  const auto ran = RunProgram(Drawing(GetParam().Args, pdf));
  ASSERT_EQ(ran.Code, 0);
  std::vector<std::string> json = {RIGEL_CLI_EXE, "drawing", "--json"};
  json.insert(json.end(), GetParam().Args.begin(), GetParam().Args.end());
  // The same design run with --json gives the parts-list records from which the expected rows are
  // built.
  const auto records = nlohmann::json::parse(RunProgram(json).Out);

  const std::string info = RunProgram({"pdfinfo", pdf}).Out;
  // The required newline after the count keeps "1" from matching a count such as 10.
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+1\n)"))) << info;
  EXPECT_NE(info.find("(A3)"), std::string::npos) << info;
  const std::string text = Words(RunProgram({"pdftotext", pdf, "-"}).Out);
  for (const auto& p : records.at("positions")) {
    // Each position is expected as "Ø<diameter> <steel>, l = <length> мм", built from that
    // position's record.
    const std::string name = "Ø" + std::to_string(p.at("diameter_mm").get<int>()) + " " +
                             p.at("steel").get<std::string>() +
                             ", l = " + std::to_string(p.at("length_mm").get<int>()) + " мм";
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
  for (const char* t : {"Спецификация", "ГОСТ 34028-2016", "Ведомость расхода стали, кг",
                        "Фасад", "Итого", "Всего", "Лист", "Листов"})
    EXPECT_NE(text.find(t), std::string::npos) << t;
  // Starting at 1 with a step of 2 visits only the values, each normalised like the extracted
  // text.
  for (std::size_t i = 1; i < kTitle.size(); i += 2)
    EXPECT_NE(text.find(Words(kTitle[i])), std::string::npos) << kTitle[i];
}

INSTANTIATE_TEST_SUITE_P(
    Designs, DrawingPdf,
    ::testing::Values(Design{"DefaultTwoRows", {"--rows", "2"}},
                      Design{"GivenDeep",
                             {"--length", "900", "--section", "400x1200", "--bars", "8x25",
                              "--stirrups", "4x10@100", "--class", "B30"}}),
    [](const ::testing::TestParamInfo<Design>& info) { return std::string(info.param.Name); });

TEST_F(DrawingFiles, PngIsTheA3SheetAt150Dpi) {
  const std::string png = Path("drawing.png");
  ASSERT_EQ(RunProgram(Drawing({"--rows", "2"}, png)).Code, 0);
  std::ifstream in(png, std::ios::binary);
  std::string head(24, '\0');
  in.read(head.data(), 24);
  // Per the PNG format, byte 0 of the signature is not ASCII; "PNG" follows at bytes 1–3, and the
  // IHDR width and height are big-endian at offsets 16 and 20.
  ASSERT_EQ(head.substr(1, 3), "PNG");
  // Each char is cast to unsigned char first, so bytes above 127 do not sign-extend into the upper
  // bits.
  const auto be32 = [&](std::size_t at) {
    return (unsigned(static_cast<unsigned char>(head[at])) << 24) |
           (unsigned(static_cast<unsigned char>(head[at + 1])) << 16) |
           (unsigned(static_cast<unsigned char>(head[at + 2])) << 8) |
           unsigned(static_cast<unsigned char>(head[at + 3]));
  };
  // 420 mm / 25,4 · 150 dpi ≈ 2480,3, which gives 2480 px; likewise 297 mm gives 1753,9, which
  // gives 1754 px.
  EXPECT_EQ(be32(16), 2480u); // 420 mm
  EXPECT_EQ(be32(20), 1754u); // 297 mm
}

// One sheet a designed row, each with its row's mark: every row of the
// example is designed (its fractional load rounded up), so exit 0.
TEST_F(DrawingFiles, BatchWritesOneSheetADesignedRow) {
  const std::string pdf = Path("batch.pdf");
  const auto ran = RunProgram({RIGEL_CLI_EXE, "batch", RIGEL_EXAMPLE_CSV, "--drawings", pdf});
  EXPECT_EQ(ran.Code, 0);
  const std::string info = RunProgram({"pdfinfo", pdf}).Out;
  // Six pages, one for each designed row of the example.
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+6\n)"))) << info;
  const std::string second =
      Words(RunProgram({"pdftotext", "-f", "2", "-l", "2", pdf, "-"}).Out);
  // The second page carries the second row's mark.
  EXPECT_NE(second.find("Б-2"), std::string::npos) << second;
  EXPECT_NE(second.find("Спецификация"), std::string::npos);
}

TEST_F(DrawingFiles, TheSheetProgramRefusesABadRequest) {
  const auto ran =
      RunProgram({RIGEL_SHEET_EXE, "--drawing", R"({"b_mm":300})", "-o", Path("x.pdf")});
  // A request with only b_mm is refused with exit 2, and the output path is never created.
  EXPECT_EQ(ran.Code, 2);
  EXPECT_FALSE(fs::exists(Path("x.pdf")));
}

// A request of the sheet program's own, with its mark.
std::string Request(const std::string& title) {
  // Title aside, every page gets the same fixed section.
  return R"({"b_mm":300,"h_mm":600,"bars":4,"bar_mm":20,"rows":1,"legs":2,"stirrup_mm":8,)"
         R"("step_mm":150,"length_cm":600,"title":")" +
         title + "\"}";
}

// One page a request in the lines' order, blank lines skipped, whether the
// lines come from a named file or from standard input.
TEST_F(DrawingFiles, EveryRequestIsAPageInItsOrder) {
  const std::string lines = Path("requests.jsonl");
  // A blank line separates Р-1 from Р-2, and Р-3 has no line end; neither may add or lose a page.
  std::ofstream(lines) << Request("Р-1") << "\n\n" << Request("Р-2") << "\n" << Request("Р-3");
  for (const bool fromStdin : {false, true}) {
    SCOPED_TRACE(fromStdin ? "stdin" : "file");
    const std::string pdf = Path("requests.pdf");
    // In the stdin run the same file is passed to the program as its standard input, and "-" names
    // that input.
    const auto ran = fromStdin
                         ? RunProgram({RIGEL_SHEET_EXE, "--drawings", "-", "-o", pdf}, lines)
                         : RunProgram({RIGEL_SHEET_EXE, "--drawings", lines, "-o", pdf});
    ASSERT_EQ(ran.Code, 0);
    const std::string info = RunProgram({"pdfinfo", pdf}).Out;
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+3\n)"))) << info;
    // Pages are checked one by one so that page n must hold mark Р-n, which proves the order.
    for (int page = 1; page <= 3; ++page) {
      const std::string n = std::to_string(page);
      const std::string text = Words(RunProgram({"pdftotext", "-f", n, "-l", n, pdf, "-"}).Out);
      EXPECT_NE(text.find("Р-" + n), std::string::npos) << "page " << n;
      EXPECT_NE(text.find("Спецификация"), std::string::npos) << "page " << n;
    }
  }
}

struct DrawingRefusal {
  const char* Name;
  // Lines set to none writes no file, which gives the missing-file case.
  std::optional<std::string> Lines; // none: no such file
  const char* Output;
  const char* Message; // after "rigel-sheet: "
};

void PrintTo(const DrawingRefusal& r, std::ostream* os) { *os << r.Name; }

class DrawingRefusals : public DrawingFiles,
                        public ::testing::WithParamInterface<DrawingRefusal> {};

// Every line is read before the first page is drawn: whatever is wrong,
// wherever it is, exit 2, its line named, and no file.
TEST_P(DrawingRefusals, NamedAndNothingWritten) {
  const std::string lines = Path("requests.jsonl");
  // A missing input file is reported even though the output path would be valid.
  if (GetParam().Lines)
    std::ofstream(lines, std::ios::binary) << *GetParam().Lines;
  const std::string out = Path(GetParam().Output);
  const std::string err = Path("err.txt");
  // Standard error goes to a file so the message can be checked.
  const auto ran = RunProgram({RIGEL_SHEET_EXE, "--drawings", lines, "-o", out}, {}, err);
  std::stringstream message;
  message << std::ifstream(err).rdbuf();
  EXPECT_EQ(ran.Code, 2);
  // Only the start is compared, because some messages go on to name the path.
  EXPECT_TRUE(message.str().starts_with(std::string("rigel-sheet: ") + GetParam().Message))
      << message.str();
  EXPECT_FALSE(fs::exists(out));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DrawingRefusals,
    ::testing::Values(
        DrawingRefusal{"BadLastLine",
                       Request("Р-1") + "\n\n" + Request("Р-2") + "\n{\"b_mm\":\"300\"}\n",
                       "x.pdf", "--drawings: строка 4: «b_mm» должно быть целым числом"},
        DrawingRefusal{"NotAnObject", "[1]\n", "x.pdf",
                       "--drawings: строка 1: ожидался объект JSON"},
        DrawingRefusal{"LineOverTheLimit",
                       Request("Р-1") + "\n" + std::string((1 << 20) + 1, ' ') + "\n", "x.pdf",
                       "--drawings: строка 2: длиннее 1 МБ — это не строка чертежа"},
        DrawingRefusal{"OnlyBlankLines", std::string("\n  \n"), "x.pdf",
                       "нет ни одного чертежа"},
        DrawingRefusal{"TwoIntoOneSvg", Request("Р-1") + "\n" + Request("Р-2") + "\n", "x.svg",
                       "SVG и PNG вмещают один лист"},
        DrawingRefusal{"NoSuchFile", std::nullopt, "x.pdf",
                       "--drawings: не удалось открыть «"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The request with some keys set over Request's.
std::string RequestWith(const nlohmann::json& over) {
  nlohmann::json r = nlohmann::json::parse(Request("Р-1"));
  // update replaces or adds top-level keys, so every other field keeps Request's value.
  r.update(over);
  return r.dump();
}

struct SectionRefusal {
  const char* Name;
  nlohmann::json Over;
  const char* Message; // after "rigel-sheet: --drawing: "
};

void PrintTo(const SectionRefusal& r, std::ostream* os) { *os << r.Name; }

class SectionRefusals : public DrawingFiles,
                        public ::testing::WithParamInterface<SectionRefusal> {};

// A request holds to the limits of a section on the command line: exit 2,
// the key named, and no file, in every format.
TEST_P(SectionRefusals, KeyNamedAndNothingWritten) {
  // The same request is tried for each format, and each must be refused before anything is
  // written.
  for (const char* name : {"x.pdf", "x.png", "x.svg"}) {
    const std::string out = Path(name);
    const std::string err = Path("err.txt");
    const auto ran = RunProgram(
        {RIGEL_SHEET_EXE, "--drawing", RequestWith(GetParam().Over), "-o", out}, {}, err);
    std::stringstream message;
    message << std::ifstream(err).rdbuf();
    EXPECT_EQ(ran.Code, 2) << name;
    // The message is compared in full, with its trailing newline.
    EXPECT_EQ(message.str(),
              std::string("rigel-sheet: --drawing: ") + GetParam().Message + "\n");
    EXPECT_FALSE(fs::exists(out)) << name;
  }
}

// TenByTen: 2·40 cover + 50·40 bars + 49·40 gaps = 4040 mm. RowsAboveTheTop: 40 cover + 40 + 40
// gap + 40 + 40 cover = 200 mm. LegsAcross: 300 − 2·15 = 270, and 8·8 + 7·25 = 239 fits while 9
// legs need 272.
INSTANTIATE_TEST_SUITE_P(
    Limits, SectionRefusals,
    ::testing::Values(
        SectionRefusal{
            "TenByTen",
            {{"b_mm", 10}, {"h_mm", 10}, {"bars", 100}, {"bar_mm", 40}, {"rows", 2}},
            "«bars» — стержни не помещаются в сечение шириной 10 мм даже в два ряда: "
            "50 ⌀40 в ряду требуют 4040 мм (защитный слой 40 мм, расстояние в свету "
            "40 мм)"},
        SectionRefusal{
            "LowerThanWide", {{"h_mm", 200}}, "«h_mm» — высота h не меньше ширины b"},
        SectionRefusal{"TooHigh", {{"h_mm", 5001}}, "«h_mm» должно быть от 10 до 5000"},
        SectionRefusal{
            "RowsAboveTheTop",
            {{"b_mm", 130}, {"h_mm", 130}, {"bars", 2}, {"bar_mm", 40}, {"rows", 2}},
            "«rows» — стержни не помещаются по высоте сечения 130 мм: 2 ряда ⌀40 "
            "требуют 200 мм (защитный слой 40 мм снизу и сверху, между рядами 40 мм)"},
        SectionRefusal{"LegsAcross",
                       {{"legs", 21}},
                       "«legs» — по ширине 300 мм помещается не больше 8 ветвей ⌀8 (защитный "
                       "слой хомутов 15 мм, в свету между ветвями 25 мм)"},
        SectionRefusal{"StepBelow50", {{"step_mm", 1}}, "«step_mm» должно быть от 50 до 1000"},
        SectionRefusal{
            "StepAbove1000", {{"step_mm", 1001}}, "«step_mm» должно быть от 50 до 1000"},
        SectionRefusal{
            "AsLaidNotABoolean", {{"as_laid", 1}}, "«as_laid» должно быть true или false"},
        // A support no longer than a quarter of the 6000 mm beam.
        SectionRefusal{"BearingPastAQuarter",
                       {{"bearing_mm", 1501}},
                       "«bearing_mm» должно быть от 0 до 1500"},
        SectionRefusal{
            "BearingNegative", {{"bearing_mm", -1}}, "«bearing_mm» должно быть от 0 до 1500"},
        SectionRefusal{"CageKnitted",
                       {{"cage", "knitted"}},
                       "«cage»: «knitted» — допустимо welded или tied"},
        SectionRefusal{"FailuresNotAList",
                       {{"check_failures", "bending"}},
                       "«check_failures» должно быть списком не длиннее 64 находок"},
        SectionRefusal{"FailureNotAnObject",
                       {{"check_failures", nlohmann::json::array({1})}},
                       "«check_failures»: находка должна быть объектом"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A design's section is drawn as its method laid it, as the check takes it.
TEST_F(DrawingFiles, ADesignsSectionIsDrawnAsLaid) {
  // A small 51×78 section with six Ø6 bars in two rows and three legs, marked as_laid, is accepted
  // and its SVG is written.
  const auto ran = RunProgram({RIGEL_SHEET_EXE, "--drawing",
                               RequestWith({{"b_mm", 51},
                                            {"h_mm", 78},
                                            {"bars", 6},
                                            {"bar_mm", 6},
                                            {"rows", 2},
                                            {"legs", 3},
                                            {"as_laid", true}}),
                               "-o", Path("x.svg")});
  EXPECT_EQ(ran.Code, 0);
  EXPECT_TRUE(fs::exists(Path("x.svg")));
}

} // namespace
} // namespace rigel::sheet_tool
