// A bad row gets its error and leaves the rows around it as they would be
// without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/reader.h"
#include "tables/row_design.h"

namespace rigel::tables {
namespace {

struct BadRow {
  const char* name;
  std::string line; // between two good rows
  const char* error;
};

constexpr const char* kHeader = "Марка;Пролет, см;Нагрузка, кН/м;Марка бетона;Рядов\n";
constexpr const char* kBefore = "Б-1;720;130;400;1\n";
constexpr const char* kAfter = "Б-3;600;500;300;2\n";

class BadRows : public testing::TestWithParam<BadRow> {};

TEST_P(BadRows, ErrorForThatRowOnly) {
  const BadRow& c = GetParam();
  const std::string file = std::string(kHeader) + kBefore + c.line + "\n" + kAfter;
  const InputTable table = ReadInput(file, {});
  ASSERT_EQ(table.rows.size(), 3u);
  std::vector<RowDesign> rows;
  for (const CsvRecord& r : table.rows)
    rows.push_back(DesignRow(r, table.columns, table.header.size(), {}));

  EXPECT_EQ(rows[1].error, std::string("строка 3: ") + c.error);
  ASSERT_TRUE(rows[0].Ok()) << rows[0].error;
  ASSERT_TRUE(rows[2].Ok()) << rows[2].error;
  EXPECT_EQ(rows[2].line, 4u);
  EXPECT_EQ(table.rows[2].fields[0], "Б-3");
  EXPECT_EQ(rows[0].result.Moment, 840.294);
  EXPECT_EQ(rows[2].result.Step, 0.15000000000000002); // grade 300, two rows: 65 trials
  EXPECT_EQ(rows[2].result.RejectedTrials, 65);
}

INSTANTIATE_TEST_SUITE_P(
    Batch, BadRows,
    testing::Values(
        BadRow{"EmptyLine", "", "пустая строка"},
        BadRow{"OnlyDelimiters", ";;  ;;", "пустая строка"},
        BadRow{"EmptyLength", "Б-2;;130;400;1", "не задана длина, см"},
        BadRow{"TextLength", "Б-2;семьсот;130;400;1", "длина «семьсот» — не число"},
        BadRow{"DecimalCommaLength", "Б-2;12,5;130;400;1",
               "длина «12,5» см — не целое число (расчет ведется в целых)"},
        BadRow{"DecimalPointLoad", "Б-2;720;130.4;400;1",
               "нагрузка «130.4» кН/м — не целое число (расчет ведется в целых)"},
        BadRow{"LengthBelowRange", "Б-2;119;130;400;1", "длина 119 см — вне пределов 120…1200"},
        BadRow{"LoadZero", "Б-2;720;0;400;1", "нагрузка 0 кН/м — вне пределов 1…1000"},
        BadRow{"LoadNegative", "Б-2;720;-5;400;1", "нагрузка -5 кН/м — вне пределов 1…1000"},
        BadRow{"LengthPast32Bits", "Б-2;99 999 999 999 999;130;400;1",
               "длина «99 999 999 999 999» см — вне пределов 120…1200"},
        BadRow{"TypedGradeNotInList", "Б-2;720;130;500;1",
               "марка бетона «500» — нет в списке (150, 200, 250, 300, 350, 400)"},
        BadRow{"GradeWithLetter", "Б-2;720;130;М400;1",
               "марка бетона «М400» — нет в списке (150, 200, 250, 300, 350, 400)"},
        BadRow{"ThreeRows", "Б-2;720;130;400;3", "рядов «3» — допустимо только 1 или 2"},
        BadRow{"EveryProblemNamed", "Б-2;12,5;0;450;1",
               "длина «12,5» см — не целое число (расчет ведется в целых); нагрузка 0 кН/м — "
               "вне пределов 1…1000; марка бетона «450» — нет в списке (150, 200, 250, 300, "
               "350, 400)"},
        BadRow{"TooFewFields", "Б-2;720;130", "полей 3, а в заголовке 5"},
        BadRow{"TooManyFields", "Б-2;720;130;400;1;лишнее", "полей 6, а в заголовке 5"},
        BadRow{"QuoteInsideField", "Б-\"2;720;130;400;1", "лишняя или незакрытая кавычка"},
        BadRow{"TextAfterClosingQuote", "\"Б\"-2;720;130;400;1",
               "лишняя или незакрытая кавычка"},
        // Never closed: without recovery it would swallow the row after it.
        BadRow{"QuoteNeverClosed", "\"Б-2;720;130;400;1", "лишняя или незакрытая кавычка"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BadRows, EmptyTrailingFieldsBeyondHeaderAreFine) {
  const InputTable table = ReadInput(std::string(kHeader) + "Б-1;720;130;400;1;;\n", {});
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_TRUE(DesignRow(table.rows[0], table.columns, table.header.size(), {}).Ok());
}

TEST(BadRows, StrayQuoteRowKeepsItsCellsForTheOutput) {
  const InputTable table = ReadInput(std::string(kHeader) + "Б-\"2;720;130;400;1\n", {});
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_EQ(table.rows[0].fields,
            (std::vector<std::string>{"Б-\"2", "720", "130", "400", "1"}));
}

} // namespace
} // namespace rigel::tables
