// `table --with-checks`: the detailing columns say what `report --json` says.
#include <gtest/gtest.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tests/cli/cli_outcome.h"

namespace rigel::cli {
namespace {

using test_support::Outcome;

struct Design {
  const char* name;
  const char* length;
  const char* load;
  const char* grade;
  const char* rows;
  const char* exposure;
};

void PrintTo(const Design& d, std::ostream* os) { *os << d.name; }

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  for (;;) {
    const auto at = line.find(',', start);
    fields.push_back(line.substr(start, at - start));
    if (at == std::string::npos)
      return fields;
    start = at + 1;
  }
}

// The number in a cell, read back to its bits.
double Number(const std::string& cell) {
  double v = 0;
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
  EXPECT_TRUE(ec == std::errc{} && end == cell.data() + cell.size()) << cell;
  return v;
}

class TableChecks : public testing::TestWithParam<Design> {};

TEST_P(TableChecks, EqualTheReportsDetailing) {
  const Design& d = GetParam();
  const Outcome table =
      test_support::Cli({"table", "--length", d.length, "--load", d.load, "--grade", d.grade,
                         "--rows", d.rows, "--with-checks", "--exposure", d.exposure});
  ASSERT_EQ(table.code, 0) << table.err;
  const std::string::size_type eol = table.out.find('\n');
  ASSERT_EQ(
      table.out.substr(0, eol),
      "length_cm,load_kn,grade,rows,rejected_trials,height,width,volume,moment,steel_area,"
      "bar_diameter,shear,stirrup_step,step_force,shear_rest,step_force_req,"
      "bars_fit,rows_needed,centroid_depth_needed,reinforcement_ratio,stirrups_ok");
  const std::vector<std::string> row =
      Fields(table.out.substr(eol + 1, table.out.size() - eol - 2));
  ASSERT_EQ(row.size(), 21u);

  const Outcome report =
      test_support::Cli({"report", "--length", d.length, "--load", d.load, "--grade", d.grade,
                         "--rows", d.rows, "--exposure", d.exposure, "--json"});
  ASSERT_EQ(report.code, 0) << report.err;
  const auto j = nlohmann::json::parse(report.out).at("detailing");
  EXPECT_EQ(row[16], j.at("bars_fit").get<bool>() ? "1" : "0");
  if (j.at("rows_needed").is_null())
    EXPECT_EQ(row[17], "");
  else
    EXPECT_EQ(row[17], std::to_string(j.at("rows_needed").get<int>()));
  EXPECT_EQ(Number(row[18]), j.at("centroid_depth_needed").get<double>());
  EXPECT_EQ(Number(row[19]), j.at("reinforcement_ratio").get<double>());
  EXPECT_EQ(row[20], j.at("stirrups_ok").get<bool>() ? "1" : "0");
}

INSTANTIATE_TEST_SUITE_P(
    Designs, TableChecks,
    testing::Values(Design{"one_row_does_not_fit", "720", "130", "400", "1", "indoor"},
                    Design{"two_rows", "720", "130", "400", "2", "indoor"},
                    Design{"fallback_bars", "1200", "1000", "400", "1", "indoor"},
                    Design{"fallback_two_rows_ground", "1200", "1000", "400", "2", "ground"},
                    Design{"short_light_humid", "300", "20", "150", "1", "humid"},
                    Design{"outdoor_two_rows", "900", "400", "250", "2", "outdoor"},
                    Design{"not_one_bar_across", "960", "1", "400", "2", "ground"}),
    [](const auto& info) { return std::string(info.param.name); });

// The cover follows the exposure: a design's checks are not the indoor ones.
TEST(TableChecksExposure, ChangesTheChecks) {
  const auto checks = [](const char* where) {
    const Outcome o =
        test_support::Cli({"table", "--length", "720", "--load", "130", "--grade", "400",
                           "--rows", "2", "--with-checks", "--exposure", where});
    return o.out;
  };
  EXPECT_NE(checks("indoor"), checks("ground"));
}

TEST(TableChecksExposure, UnknownExposureIsAUsageError) {
  const Outcome o = test_support::Cli(
      {"table", "--length", "720", "--load", "130", "--with-checks", "--exposure", "sea"});
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("--exposure: «sea»"), std::string::npos) << o.err;
}

// Accepted without --with-checks, and then it changes nothing.
TEST(TableChecksExposure, WithoutChecksLeavesThePlainTable) {
  const std::vector<std::string> plain = {"table", "--length", "700:720:10", "--load", "130"};
  std::vector<std::string> withExposure = plain;
  withExposure.insert(withExposure.end(), {"--exposure", "ground"});
  const Outcome a = test_support::Cli(plain);
  const Outcome b = test_support::Cli(withExposure);
  EXPECT_EQ(b.code, 0);
  EXPECT_EQ(b.out, a.out);
}

} // namespace
} // namespace rigel::cli
