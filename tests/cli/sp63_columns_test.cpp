#include <gtest/gtest.h>

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tables/sp63_columns.h"
#include "tests/cli/cli_outcome.h"

namespace rigel::cli {
namespace {

using test_support::Cli;
using test_support::Lines;
using test_support::Outcome;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
       start = comma + 1)
    fields.push_back(line.substr(start, comma - start));
  fields.push_back(line.substr(start));
  return fields;
}

double Number(const std::string& text) {
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// The seven columns as check --json gives them for the same design.
std::vector<double> FromCheck(const std::vector<std::string>& options) {
  std::vector<std::string> args = {"check", "--json"};
  args.insert(args.end(), options.begin(), options.end());
  const Outcome o = Cli(args);
  EXPECT_TRUE(o.code == 0 || o.code == 3) << o.err;
  const auto j = nlohmann::ordered_json::parse(o.out);
  const double shear =
      std::max({j["strip_util"].get<double>(), j["shear_support_util"].get<double>(),
                j["shear_midspan_util"].get<double>()});
  return {j["bending_util"],
          shear,
          j["crack_long_mm"],
          j["crack_short_mm"],
          j["deflection_mm"],
          j["deflection_limit_mm"],
          j["ok"].get<bool>() ? 1.0 : 0.0};
}

// The last seven fields of a table or batch line (before `skip` more).
std::vector<double> Sp63Fields(const std::string& line, std::size_t skip = 0) {
  const std::vector<std::string> f = Fields(line);
  std::vector<double> v;
  for (std::size_t i = f.size() - skip - tables::kSp63Columns.size(); i < f.size() - skip; ++i)
    v.push_back(Number(f[i]));
  return v;
}

class TableWithSp63 : public ::testing::TestWithParam<std::vector<std::string>> {};

// A table row's columns are the figures check gives the same design with
// the same options, to the bit.
TEST_P(TableWithSp63, SameFiguresAsCheck) {
  std::vector<std::string> args = {"table",   "--length",  "540:720:180", "--load",
                                   "130:130", "--grade",   "300",         "--rows",
                                   "2",       "--threads", "1",           "--with-sp63"};
  args.insert(args.end(), GetParam().begin(), GetParam().end());
  const Outcome o = Cli(args);
  ASSERT_EQ(o.code, 0) << o.err;
  const auto lines = Lines(o.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].ends_with(",sp63_bending_util,sp63_shear_util,sp63_crack_long_mm,"
                                 "sp63_crack_short_mm,sp63_deflection_mm,"
                                 "sp63_deflection_limit_mm,sp63_ok"))
      << lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> check = {
        "--length", Fields(lines[i])[0], "--load", "130", "--grade", "300", "--rows", "2"};
    check.insert(check.end(), GetParam().begin(), GetParam().end());
    EXPECT_EQ(Sp63Fields(lines[i]), FromCheck(check)) << lines[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Options, TableWithSp63,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{
                                               "--class", "B20", "--steel", "A500",
                                               "--stirrup-steel", "A240", "--long-term-share",
                                               "0,6", "--load-factor", "1,1",
                                               "--no-self-weight", "--exposure", "humid"}));

TEST(TableWithSp63Options, BadValueIsAUsageError) {
  const Outcome o = Cli({"table", "--length", "720:720", "--load", "130:130", "--with-sp63",
                         "--long-term-share", "2"});
  EXPECT_EQ(o.code, 2);
  EXPECT_TRUE(o.out.empty());
  EXPECT_TRUE(o.err.starts_with("rigel-cli: --long-term-share: «2» — ")) << o.err;
}

TEST(TableWithSp63Options, ChecksAndSp63Together) {
  const Outcome o = Cli({"table", "--length", "720:720", "--load", "130:130", "--grade", "400",
                         "--rows", "1", "--with-checks", "--with-sp63"});
  ASSERT_EQ(o.code, 0) << o.err;
  const auto lines = Lines(o.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Fields(lines[0]).size(), Fields(lines[1]).size());
  EXPECT_NE(lines[0].find(",stirrups_ok,sp63_bending_util,"), std::string::npos) << lines[0];
}

// A batch's class column overrides the grade's class for its row; a bad one
// is that row's error.
TEST(BatchWithSp63, ClassColumnPerRow) {
  char pattern[] = "/tmp/rigel-sp63-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const std::string path = dir + "/list.csv";
  std::ofstream(path, std::ios::binary) << "mark,length_cm,load_kn,Класс бетона\n"
                                           "Б-1,720,130,B25\n"
                                           "Б-2,720,130,В25\n"
                                           "Б-3,720,130,B45\n"
                                           "Б-4,720,130,\n";
  const Outcome o = Cli({"batch", path, "--with-sp63"});
  std::remove(path.c_str());
  ::rmdir(dir.c_str());
  EXPECT_EQ(o.code, 1);
  const auto lines = Lines(o.out);
  ASSERT_EQ(lines.size(), 5u) << o.out;
  EXPECT_TRUE(lines[0].ends_with(",sp63_deflection_limit_mm,sp63_ok,error")) << lines[0];
  const std::vector<std::string> design = {"--length", "720",     "--load",
                                           "130",      "--grade", "400"};
  std::vector<std::string> b25 = design;
  b25.insert(b25.end(), {"--class", "B25"});
  EXPECT_EQ(Sp63Fields(lines[1], 1), FromCheck(b25));
  EXPECT_EQ(Sp63Fields(lines[2], 1), FromCheck(b25));
  EXPECT_NE(lines[3].find("строка 4: класс бетона: «B45» — "), std::string::npos) << lines[3];
  EXPECT_EQ(Sp63Fields(lines[4], 1), FromCheck(design));
}

} // namespace
} // namespace rigel::cli
