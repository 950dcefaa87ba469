// batch's load columns: a row given split or from the slab is designed by the
// code as design designs the same loads, and a bad value fails its row alone
// with the check's line, naming the column.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tables/csv_tokens.h"
#include "tests/cli/cli_outcome.h"

namespace rigel::cli {
namespace {

using test_support::Cli;
using test_support::Outcome;

using Row = std::map<std::string, std::string>;

// Reads CSV text split on commas. The first record is the header, and each later record becomes a
// map from header name to field. Fields past the shorter of the header and the record are dropped.
// If there is no header, the EXPECT fails and no rows are read.
std::vector<Row> Records(const std::string& csv) {
  tables::CsvTokenizer tokens(csv, ',');
  tables::CsvRecord header, r;
  EXPECT_TRUE(tokens.Next(header));
  std::vector<Row> rows;
  while (tokens.Next(r)) {
    auto& row = rows.emplace_back();
    for (std::size_t i = 0; i < header.fields.size() && i < r.fields.size(); ++i)
      row[header.fields[i]] = r.fields[i];
  }
  return rows;
}

// Eight columns separated by semicolons, so "4,5" keeps its decimal comma inside one field. Some
// headers are English and some Russian. The error cases below show that a row error names its
// column as the header spells it.
constexpr const char* kHeader = "length_cm;load_kn;Постоянная, кН/м;live;slab_permanent;"
                                "Временная на перекрытие, кПа;tributary;Класс последствий\n";

// Each test writes its own file and TearDown deletes it.
class BatchLoads : public ::testing::Test {
protected:
  void TearDown() override { std::remove(path_.c_str()); }
  Outcome Run(const std::string& rows, std::vector<std::string> more) {
    // The temporary ofstream is closed at the end of this statement, so the whole file is written
    // before batch reads it.
    std::ofstream(path_, std::ios::binary) << kHeader << rows;
    std::vector<std::string> args = {"batch", path_};
    args.insert(args.end(), more.begin(), more.end());
    return Cli(args);
  }

private:
  // One file a test: ctest runs the tests of this fixture at once.
  static std::string FileName() {
    // A parameterised test's name, such as "FailsAloneWithItsText/BothForms", contains '/'.
    // Replacing it with '-' keeps the name a single file in the temp directory rather than a path
    // into a subdirectory.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      c = c == '/' ? '-' : c;
    return ::testing::TempDir() + "rigel-batch-loads-" + name + ".csv";
  }
  // Set when the fixture is built, which gtest does while the test is already current, so FileName
  // sees the right test.
  std::string path_ = FileName();
};

// The section design chooses for the same loads, as the batch writes it.
Row Designed(std::vector<std::string> loads) {
  // The span is fixed at 600 cm, matching every row's length_cm. The five integers are turned into
  // strings to compare with the text of the batch CSV.
  std::vector<std::string> args = {"design", "--json", "--length", "600"};
  args.insert(args.end(), loads.begin(), loads.end());
  const Outcome o = Cli(args);
  EXPECT_EQ(o.code, 0) << o.err;
  const auto d = nlohmann::json::parse(o.out).at("design");
  const auto whole = [&d](const char* key) { return std::to_string(d.at(key).get<int>()); };
  return {{"b_mm", whole("b_mm")},
          {"h_mm", whole("h_mm")},
          {"bar_count", whole("bar_count")},
          {"bar_diameter_mm", whole("bar_diameter_mm")},
          {"stirrup_step_mm", whole("stirrup_step_mm")}};
}

// Streaming the key names the column that differs.
void ExpectSection(const Row& row, const Row& designed) {
  EXPECT_EQ(row.at("error"), "");
  for (const auto& [key, value] : designed)
    EXPECT_EQ(row.at(key), value) << key;
}

TEST_F(BatchLoads, EachFormIsDesignedAsDesignDesignsIt) {
  // The rows are, in order: permanent 30 with live 18; slab 4,5 and 1,5 kPa over a 6 m width with
  // class 3; one load of 50 with class 3; and one load of 50 alone.
  const Outcome o = Run("600;;30;18;;;;\n"
                        "600;;;;4,5;1,5;6;3\n"
                        "600;50;;;;;;3\n"
                        "600;50;;;;;;\n",
                        {"--by-code", "--live-factor", "1.4"});
  ASSERT_EQ(o.code, 0) << o.err;
  const auto rows = Records(o.out);
  ASSERT_EQ(rows.size(), 4u);
  // The command's factors reach the split rows, not the one figure.
  ExpectSection(rows[0],
                Designed({"--permanent", "30", "--live", "18", "--live-factor", "1.4"}));
  ExpectSection(rows[1],
                Designed({"--slab-permanent", "4.5", "--slab-live", "1.5", "--tributary", "6",
                          "--consequence-class", "3", "--live-factor", "1.4"}));
  // The single-figure rows are compared with design run without --live-factor, so the batch's 1.4
  // must leave them unchanged.
  ExpectSection(rows[2], Designed({"--load", "50", "--consequence-class", "3"}));
  ExpectSection(rows[3], Designed({"--load", "50"}));
  // A split row leaves load_kn empty instead of filling in a total.
  EXPECT_EQ(rows[0].at("load_kn"), ""); // no one figure was read
}

struct BadRow {
  const char* name;
  const char* row;
  std::vector<std::string> options;
  const char* error;
};

class BatchLoadRows : public BatchLoads, public ::testing::WithParamInterface<BadRow> {};

TEST_P(BatchLoadRows, FailsAloneWithItsText) {
  const BadRow& c = GetParam();
  const Outcome o = Run(std::string(c.row) + "\n600;50;;;;;;\n", c.options);
  EXPECT_EQ(o.code, 1) << o.err;
  const auto rows = Records(o.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("error"), c.error);
  EXPECT_EQ(rows[1].at("error"), "");
}

// ClassFour and SplitByTheOriginalMethod use --with-sp63. The last message says split and slab
// loads are only for --by-code, so that row fails there.
INSTANTIATE_TEST_SUITE_P(
    Rows, BatchLoadRows,
    ::testing::Values(
        BadRow{"BothForms",
               "600;40;30;;;;;",
               {"--by-code"},
               "строка 2: нагрузка «40» — задается либо одной величиной, либо раздельно: "
               "постоянная и временная"},
        BadRow{"Negative",
               "600;;-3;5;;;;",
               {"--by-code"},
               "строка 2: Постоянная, кН/м: «-3» — не может быть меньше 0 кН/м"},
        BadRow{"SlabWithoutWidth",
               "600;;;;4;;;",
               {"--by-code"},
               "строка 2: slab_permanent: «4» — нагрузка на перекрытие задается вместе с "
               "грузовой шириной (--tributary)"},
        BadRow{"WidthWithoutSlab",
               "600;;5;;;;6;",
               {"--by-code"},
               "строка 2: tributary: «6» — грузовая ширина задается вместе с нагрузкой на "
               "перекрытие (--slab-permanent, --slab-live)"},
        BadRow{"ClassFour",
               "600;50;;;;;;4",
               {"--with-sp63"},
               "строка 2: Класс последствий: «4» — класс последствий только 1, 2 или 3"},
        BadRow{"SplitByTheOriginalMethod",
               "600;;30;18;;;;",
               {"--with-sp63"},
               "строка 2: нагрузка раздельно и с перекрытия — только для подбора по СП 63 "
               "(--by-code): сечение по исходной методике подбирается по одной нагрузке"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchLoads, TheCommandGivesFactorsNotLoads) {
  // Loads given as command options are refused before any row is read: exit 2, nothing on stdout,
  // and one stderr line pointing to the row columns.
  const Outcome split = Run("600;50;;;;;;\n", {"--by-code", "--permanent", "5"});
  EXPECT_EQ(split.code, 2);
  EXPECT_EQ(split.out, "");
  EXPECT_EQ(split.err,
            "rigel-cli: --permanent: «5» — в списке нагрузка раздельно и с перекрытия "
            "задается в строках: столбцы permanent, live, slab_permanent, slab_live, "
            "tributary\n");
  // A factor of 4 is outside the allowed range (more than 0, at most 3), so the whole command
  // fails with exit 2 rather than a row failing with exit 1.
  const Outcome factor = Run("600;50;;;;;;\n", {"--by-code", "--live-factor", "4"});
  EXPECT_EQ(factor.code, 2);
  EXPECT_EQ(factor.err,
            "rigel-cli: --live-factor: «4» — нужен коэффициент больше 0 и не больше 3\n");
}

} // namespace
} // namespace rigel::cli
