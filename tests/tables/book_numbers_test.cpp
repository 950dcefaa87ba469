// Which cells the workbook takes for numbers, and which carried columns are
// numeric there.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tables/number_format.h"
#include "tables/numbers.h"
#include "tables/output_layout.h"
#include "tables/reader.h"

namespace rigel::tables {
namespace {

struct CellCase {
  const char* name;
  std::string cell;
  std::optional<double> value; // nullopt: the cell stays text
  int decimals = 0;
};

class SheetNumbers : public testing::TestWithParam<CellCase> {};

TEST_P(SheetNumbers, ReadAsASpreadsheetWritesThem) {
  const CellCase& c = GetParam();
  const std::optional<SheetNumber> n = ReadSheetNumber(c.cell);
  ASSERT_EQ(n.has_value(), c.value.has_value()) << c.cell;
  if (n) {
    EXPECT_EQ(n->value, *c.value);
    EXPECT_EQ(n->decimals, c.decimals);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, SheetNumbers,
    testing::Values(CellCase{"Whole", "720", 720.0}, CellCase{"DecimalComma", "42,5", 42.5, 1},
                    CellCase{"DecimalPoint", "-0.25", -0.25, 2},
                    CellCase{"TrailingZeroCountsAsWritten", "130,0", 130.0, 1},
                    CellCase{"GroupedThousands", "1 200", 1200.0},
                    CellCase{"NoBreakSpaceGroups", "1\u00A0000,5", 1000.5, 1},
                    CellCase{"PlusSign", "+3", 3.0}, CellCase{"NegativeZeroIsZero", "-0", 0.0},
                    CellCase{"Zero", "0", 0.0},
                    CellCase{"FifteenDigits", "123456789012345", 123456789012345.0},
                    CellCase{"LeadingZerosAreACode", "007", std::nullopt},
                    CellCase{"SixteenDigitsLoseSome", "1234567890123456", std::nullopt},
                    CellCase{"Exponent", "1e5", std::nullopt},
                    CellCase{"PointWithoutDecimals", "5,", std::nullopt},
                    CellCase{"DecimalsWithoutWhole", ",5", std::nullopt},
                    CellCase{"Formula", "-2+3", std::nullopt},
                    CellCase{"Text", "Б-1", std::nullopt}, CellCase{"Empty", "", std::nullopt},
                    CellCase{"SignAlone", "-", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct CarriedCase {
  const char* name;
  std::vector<std::string> cells; // one column, top to bottom
  NumberFormat format;
};

class CarriedColumns : public testing::TestWithParam<CarriedCase> {};

TEST_P(CarriedColumns, AreNumericOnlyWhenEveryCellIsANumber) {
  const CarriedCase& c = GetParam();
  std::string file = "Этаж;Пролет, см;Нагрузка, кН/м\n";
  for (const std::string& cell : c.cells)
    file += cell + ";720;130\n";
  const InputTable input = ReadInput(file, {});
  const std::vector<OutputColumn> layout = OutputLayout(input);
  ASSERT_EQ(layout[0].kind, OutputColumn::Kind::Carried);
  EXPECT_EQ(layout[0].format, c.format);
  EXPECT_EQ(layout[1].format, kWhole); // the length's, from the column table
}

INSTANTIATE_TEST_SUITE_P(
    Columns, CarriedColumns,
    testing::Values(CarriedCase{"WholeNumbers", {"1", "2", "10"}, kWhole},
                    CarriedCase{"EmptyCellsAside", {"1", "", "3"}, kWhole},
                    CarriedCase{"MostDecimalsWritten", {"1", "2,5", "0,125"}, Fixed(3)},
                    CarriedCase{"OneTextMakesItText", {"1", "2", "подвал"}, kGeneral},
                    CarriedCase{"CodesWithLeadingZeros", {"01", "02"}, kGeneral},
                    CarriedCase{"NothingInIt", {"", ""}, kGeneral}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rigel::tables
