// The texts a user types may be any length; the sheet keeps every word
// inside its frame and above its title block, as a reader of the PDF finds
// them: each word's box from pdftotext, in the order the page paints them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/sheet_tool/process.h"

namespace rigel::sheet_tool {
namespace {

namespace fs = std::filesystem;
using testing::RunProgram;

constexpr double kPtPerMm = 72 / 25.4;
// The A4 page's frame and its title blocks' heights (form 5, then form 6).
constexpr double kFrameLeft = 20, kFrameRight = 205, kFrameTop = 5, kFrameBottom = 292;
constexpr double kFirstBlockMm = 40, kNextBlockMm = 15;

struct Word {
  double x0, y0, x1, y1; // mm
  std::string text;
};

// Each page's words in the order they are painted (pdftotext -raw).
std::vector<std::vector<Word>> PageWords(const std::string& pdf) {
  const std::string xml = RunProgram({"pdftotext", "-raw", "-bbox", pdf, "-"}).Out;
  static const std::regex word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<std::vector<Word>> pages;
  for (std::size_t at = xml.find("<page "); at != std::string::npos;) {
    const std::size_t end = xml.find("</page>", at);
    const std::string page = xml.substr(at, end - at);
    std::vector<Word>& words = pages.emplace_back();
    for (std::sregex_iterator m(page.begin(), page.end(), word), none; m != none; ++m)
      words.push_back({std::stod((*m)[1]) / kPtPerMm, std::stod((*m)[2]) / kPtPerMm,
                       std::stod((*m)[3]) / kPtPerMm, std::stod((*m)[4]) / kPtPerMm, (*m)[5]});
    at = xml.find("<page ", end);
  }
  return pages;
}

std::string Repeat(const std::string& piece, int times, const std::string& between = "") {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += (i > 0 ? between : "") + piece;
  return out;
}

const std::string kLongWord = Repeat("Ж", 90);
const std::string kManyWords = Repeat("слово", 1000, " ");
const std::string kHugeGrade = Repeat("9", 60000);

struct LongText {
  const char* name;
  std::vector<std::string> options; // of rigel-cli sheet
  // The paragraph the text is in, by its first word and the word after it;
  // none for a text the title block alone shows.
  const char* first = nullptr;
  const char* next = nullptr;
  bool cut = false; // the paragraph ends in "…"
};

void PrintTo(const LongText& t, std::ostream* os) { *os << t.name; }

const LongText kTexts[] = {
    {"LongWordTitle", {"--title", kLongWord}, "Объект:", "Исходные", false},
    {"ManyWordsTitle", {"--title", kManyWords}, "Объект:", "Исходные", true},
    {"TwoLinesOfTitleStayWhole",
     {"--title", Repeat("слово", 30, " ")},
     "Объект:",
     "Исходные",
     false},
    {"HugeGradeText", {"--grade-text", kHugeGrade}, "Марка", "Рядов", true},
    {"ManyWordsDate", {"--date", kManyWords}, "Программа", "Объект:", true},
    // Графа 1 is on every page's title block, form 6 too.
    {"LongWordCode", {"--code", kLongWord + " " + kManyWords}},
    {"EveryTextAtOnce",
     {"--title", kManyWords, "--grade-text", kHugeGrade, "--date", kManyWords, "--code",
      kManyWords, "--author", kLongWord, "--checker", kManyWords},
     "Объект:",
     "Исходные",
     true},
};

// The designs whose pages are fullest: the drawing beside the report or
// below it, one row of bars or two.
const std::vector<std::string> kDesigns[] = {
    {},
    {"--length", "600", "--load", "500", "--rows", "2"},
    {"--length", "120", "--load", "1", "--exposure", "ground"},
};

class PageBounds : public ::testing::TestWithParam<std::tuple<LongText, int>> {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rigel-bounds-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(PageBounds, EveryWordInsideTheFrameAndAboveTheTitleBlock) {
  const auto& [text, design] = GetParam();
  const std::string pdf = (dir_ / "sheet.pdf").string();
  std::vector<std::string> args = {RIGEL_CLI_EXE, "sheet", "-o", pdf, "--separator", ","};
  args.insert(args.end(), kDesigns[design].begin(), kDesigns[design].end());
  args.insert(args.end(), text.options.begin(), text.options.end());
  ASSERT_EQ(RunProgram(args).Code, 0);

  const std::vector<std::vector<Word>> pages = PageWords(pdf);
  ASSERT_EQ(pages.size(), 2u);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::vector<Word>& words = pages[p];
    const double blockTop = kFrameBottom - (p == 0 ? kFirstBlockMm : kNextBlockMm);
    // The title block is painted last, its first word the changes' "Изм.".
    std::size_t block = 0;
    while (block < words.size() &&
           !(words[block].text == "Изм." && words[block].y0 >= blockTop))
      ++block;
    ASSERT_LT(block, words.size()) << "page " << p + 1 << " has no title block";
    for (std::size_t i = 0; i < words.size(); ++i) {
      const Word& w = words[i];
      const std::string where =
          "page " + std::to_string(p + 1) + ": «" + w.text.substr(0, 40) + "»";
      EXPECT_GE(w.x0, kFrameLeft) << where;
      EXPECT_LE(w.x1, kFrameRight) << where;
      EXPECT_GE(w.y0, kFrameTop) << where;
      EXPECT_LE(w.y1, kFrameBottom) << where;
      if (i < block) {
        EXPECT_LE(w.y1, blockTop) << where << " runs into the title block";
      }
    }
  }

  if (text.first == nullptr)
    return;
  const std::vector<Word>& first = pages.front();
  auto at = std::find_if(first.begin(), first.end(),
                         [&, &t = text](const Word& w) { return w.text == t.first; });
  ASSERT_NE(at, first.end());
  const auto after =
      std::find_if(at, first.end(), [&, &t = text](const Word& w) { return w.text == t.next; });
  ASSERT_NE(after, first.end());
  const std::string& last = std::prev(after)->text;
  EXPECT_EQ(last.ends_with("…"), text.cut) << last;
}

INSTANTIATE_TEST_SUITE_P(Texts, PageBounds,
                         ::testing::Combine(::testing::ValuesIn(kTexts),
                                            ::testing::Range(0, int(std::size(kDesigns)))),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_Design" +
                                  std::to_string(std::get<1>(info.param));
                         });

} // namespace
} // namespace rigel::sheet_tool
