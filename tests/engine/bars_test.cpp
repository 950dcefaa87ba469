/*
 * Tests BarsLine's report text and ChooseBarRow's choice of bar row for a required steel area.
 * Chosen builds the line for a row that covers the area with six bars. Fallback builds the line
 * used when no row covers it. Totals and bar counts use "," as the decimal separator.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/bars.h"

namespace rigel {
namespace {

struct BarCase {
  std::string name;
  double steelArea;
  std::string line;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class BarsLineCases : public ::testing::TestWithParam<BarCase> {};

// The whole line is compared, text and numbers alike.
TEST_P(BarsLineCases, NamesTheFirstRowThatCovers) {
  EXPECT_EQ(BarsLine(GetParam().steelArea, ","), GetParam().line);
}

std::string Chosen(const std::string& total, const std::string& diameter) {
  return " Арматуры  набрано 6 шт, всего на  " + total +
         " мм, выбран диаметр прута = " + diameter + " мм";
}

std::string Fallback(const std::string& bars) {
  return "Расчет не смого подсчитать арматуру кратную 3 (количество поперечных прутов), беру "
         "по среднему - трубется арматуры АIII 32 диаметра " +
         bars + " шт, расстановка производится не по расчету рядов (неудобная компоновка)";
}

// An area of 7539.5 still picks the 40 mm row totalling 7539,6, while 7539.6 falls back. Zero
// picks the smallest row, 6 mm.
INSTANTIATE_TEST_SUITE_P(
    Areas, BarsLineCases,
    ::testing::Values(BarCase{"DefaultDesign", 4789.262, Chosen("4825,8", "32")},
                      BarCase{"SmallestRow", 17.905, Chosen("169,8", "6")},
                      // Six times the stored 804.3 lies just below the double nearest 4825.8.
                      BarCase{"ExactProductMissesByAHair", 4825.8, Chosen("6107,4", "36")},
                      BarCase{"Row10NotRow9", 2945.4, Chosen("3694,8", "28")},
                      BarCase{"LargestRowStillCovers", 7539.5, Chosen("7539,6", "40")},
                      BarCase{"LargestRowTotalFallsBack", 7539.6, Fallback("9,4")},
                      BarCase{"WorstCase", 17190.237, Fallback("21,4")},
                      BarCase{"ZeroArea", 0, Chosen("169,8", "6")}),
    [](const auto& info) { return info.param.name; });

// The returned values are row indices, and no value is returned past the largest row.
TEST(ChooseBarRow, BoundariesUseTheExtendedProduct) {
  EXPECT_EQ(ChooseBarRow(4825.8), 12u);
  EXPECT_EQ(ChooseBarRow(2945.4), 10u);
  EXPECT_EQ(ChooseBarRow(7539.5), 13u);
  EXPECT_FALSE(ChooseBarRow(7539.6).has_value());
}

} // namespace
} // namespace rigel
