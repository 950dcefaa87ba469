// The CSV, the Excel CSV and the workbook of one output must head the same
// columns in the same order: all three read the one list of columns.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "io/output_sink.h"
#include "tables/check_columns.h"
#include "tables/csv_writer.h"
#include "tables/output_layout.h"
#include "tables/reader.h"
#include "tables/result_columns.h"
#include "tables/table_sinks.h"

namespace rigel::tables {
namespace {

std::vector<std::string> Split(std::string_view line, char delimiter) {
  std::vector<std::string> fields;
  for (;;) {
    const std::size_t end = line.find(delimiter);
    fields.emplace_back(line.substr(0, end));
    if (end == std::string_view::npos)
      return fields;
    line.remove_prefix(end + 1);
  }
}

// The header line of text, without the BOM and the line end it must carry.
std::string_view HeaderLine(std::string_view text, bool bom, std::string_view lineEnd) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  EXPECT_EQ(text.substr(0, kBom.size()) == kBom, bom);
  if (bom)
    text.remove_prefix(kBom.size());
  const std::size_t end = text.find(lineEnd);
  EXPECT_NE(end, std::string_view::npos);
  return text.substr(0, end);
}

// What a name is titled in the one list, empty when it is none of its names.
std::string_view ListedTitle(std::string_view name) {
  for (const ColumnName& c : kInputColumns)
    if (c.name == name)
      return c.title;
  for (const ColumnName& c : kResultColumns)
    if (c.name == name)
      return c.title;
  for (const ColumnName& c : kCheckColumns)
    if (c.name == name)
      return c.title;
  return kErrorColumn.name == name ? kErrorColumn.title : std::string_view();
}

class TableHeaders : public ::testing::TestWithParam<bool> {};

TEST_P(TableHeaders, CsvExcelAndWorkbookNameTheSameColumnsInOrder) {
  const bool withChecks = GetParam();
  const std::string csv = TableHeader(withChecks);
  const std::vector<std::string> names = Split(HeaderLine(csv, false, "\n"), ',');
  ASSERT_EQ(names.size(), withChecks ? 21u : 16u);
  EXPECT_EQ(names.front(), "length_cm");
  EXPECT_EQ(names.back(), withChecks ? "stirrups_ok" : "step_force_req");

  // The Excel CSV is the table's own CSV mapped by ExcelCsvSink.
  std::ostringstream excelText;
  io::StreamSink stream(excelText);
  ExcelCsvSink excel(stream);
  ASSERT_TRUE(excel.Write(csv.data(), csv.size()));
  EXPECT_EQ(Split(HeaderLine(excelText.str(), true, "\r\n"), ';'), names);

  // The workbook's header row is the columns' titles, one for each name.
  const std::vector<ColumnName> book = TableColumns(withChecks);
  ASSERT_EQ(book.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(book[i].name, names[i]) << i;
    EXPECT_EQ(book[i].title, ListedTitle(names[i])) << names[i];
  }
}

INSTANTIATE_TEST_SUITE_P(PlainAndWithChecks, TableHeaders, ::testing::Bool());

// The batch fed the table's own header gives back the same columns, in the
// table's order, with the error last: in its CSV, its Excel CSV and its
// workbook alike.
TEST(BatchHeaders, TableHeaderComesBackAsTheSameColumns) {
  const InputTable input = ReadInput(TableHeader(true) + "720,130,400,1\n", {});
  const std::vector<OutputColumn> layout = OutputLayout(input);
  std::vector<std::string> want;
  for (const ColumnName& c : TableColumns(true))
    want.emplace_back(c.name);
  want.emplace_back(kErrorColumn.name);

  EXPECT_EQ(Split(HeaderLine(WriteCsv(input, {}, layout, kPlainCsv), false, "\n"), ','), want);
  EXPECT_EQ(Split(HeaderLine(WriteCsv(input, {}, layout, kExcelCsv), true, "\r\n"), ';'), want);
  ASSERT_EQ(layout.size(), want.size());
  for (std::size_t i = 0; i < layout.size(); ++i)
    EXPECT_EQ(layout[i].title, ListedTitle(want[i])) << want[i];
}

} // namespace
} // namespace rigel::tables
