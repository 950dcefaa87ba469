#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/grades.h"
#include "report/report.h"

namespace rigel {
namespace {

std::vector<std::string> ReportFor(const TRigelInput& input, bool twoRows) {
  TRigelState state;
  SetRows(state, twoRows);
  const RunResult r = RunCalculation(input, state);
  EXPECT_TRUE(r.Ok()) << r.ErrorText;
  return BuildReport(input, r, ",");
}

TEST(BuildReport, DefaultInputsGiveTheWholeReport) {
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
      "Условие по несущей способности поперечной арматуры выполнено, прочность по "
      "наклонному сечению прогона обеспечена ",
  };
  EXPECT_EQ(ReportFor({720, 130, -1, "400"}, false), expected);
}

// Lines 5 to 10, 12 and 14 to 18 of the worked designs.
struct ReportCase {
  const char* name;
  std::int32_t length, load, grade;
  const char* gradeText;
  bool twoRows;
  std::vector<std::string> values; // in line order, each line's number text
  std::string barsLine;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class WorkedReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(WorkedReports, CarryTheListedNumbers) {
  const ReportCase& c = GetParam();
  const std::vector<std::string> lines =
      ReportFor({c.length, c.load, c.grade, c.gradeText}, c.twoRows);
  ASSERT_EQ(lines.size(), kReportLineCount);
  const std::vector<std::size_t> numbered = {5, 6, 7, 8, 10, 12, 14, 15, 16, 17, 18};
  ASSERT_EQ(numbered.size(), c.values.size());
  for (std::size_t i = 0; i < numbered.size(); ++i) {
    const std::string& line = lines[numbered[i] - 1];
    // The number ends its line or stands before the line's unit.
    const std::size_t at =
        line.rfind(": ") != std::string::npos && line.find(" = ") == std::string::npos
            ? line.rfind(": ") + 2
            : line.rfind(" = ") + 3;
    const std::size_t end = line.find(' ', at);
    EXPECT_EQ(line.substr(at, end == std::string::npos ? end : end - at), c.values[i])
        << "line " << numbered[i] << ": " << line;
  }
  EXPECT_EQ(lines[8], c.barsLine);
}

std::string Bars(const std::string& total, const std::string& diameter) {
  return " Арматуры  набрано 6 шт, всего на  " + total +
         " мм, выбран диаметр прута = " + diameter + " мм";
}

INSTANTIATE_TEST_SUITE_P(
    Designs, WorkedReports,
    ::testing::Values(
        ReportCase{"Grade300TwoRows",
                   600,
                   500,
                   3,
                   "300",
                   true,
                   {"2244,38", "1,41", "0,71", "5,97", "4912,134", "1496,25", "0,15", "0,3",
                    "286,71", "460,09", "169,09"},
                   Bars("6107,4", "36")},
        ReportCase{"WorstCase",
                   1200,
                   1000,
                   5,
                   "400",
                   false,
                   {"17955", "3,07", "1,54", "56,56", "17190,237", "5985", "0,05", "0,1",
                    "860,13", "1019,28", "170,15"},
                   "Расчет не смого подсчитать арматуру кратную 3 (количество поперечных "
                   "прутов), беру по среднему - трубется арматуры АIII 32 диаметра 21,4 шт, "
                   "расстановка производится не по расчету рядов (неудобная компоновка)"},
        ReportCase{"SmallestBeam",
                   120,
                   1,
                   0,
                   "150",
                   false,
                   {"0,18", "0,11", "0,06", "0,01", "17,905", "0,6", "0,25", "0,5", "172,03",
                    "-1,57", "-21,75"},
                   Bars("169,8", "6")}),
    [](const auto& info) { return info.param.name; });

TEST(BuildReport, TypedGradeTextIsRepeatedAsItStands) {
  const std::vector<std::string> typed = ReportFor({720, 130, -1, "500"}, false);
  const std::vector<std::string> plain = ReportFor({720, 130, -1, "400"}, false);
  EXPECT_EQ(typed[3], "Марка бетона балки: 500 кгс ");
  for (std::size_t i = 4; i < kReportLineCount; ++i)
    EXPECT_EQ(typed[i], plain[i]); // computed with the default strength
}

TEST(BuildReport, SeparatorReachesEveryNumber) {
  TRigelState state;
  SetRows(state, false);
  const TRigelInput input;
  const RunResult r = RunCalculation(input, state);
  const std::vector<std::string> lines = BuildReport(input, r, "#");
  EXPECT_EQ(lines[4], "Максимальный изгибающий момент в середине балки будет: 840#29 кН");
  EXPECT_EQ(lines[8], Bars("4825#8", "32"));
  const std::regex commaNumber("[0-9],[0-9]");
  for (const std::string& line : lines)
    EXPECT_FALSE(std::regex_search(line, commaNumber)) << line;
}

} // namespace
} // namespace rigel
