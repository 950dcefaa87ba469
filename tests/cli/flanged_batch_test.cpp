// batch --with-sp63 with a slab as a flange and compression bars: the check's
// columns take them, a row they cannot stand on has its error.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tables/csv_tokens.h"
#include "tests/cli/cli_outcome.h"

namespace rigel::cli {
namespace {

using test_support::Cli;
using test_support::Outcome;

std::vector<std::map<std::string, std::string>> Records(const std::string& csv) {
  tables::CsvTokenizer tokens(csv, ',');
  tables::CsvRecord header, r;
  EXPECT_TRUE(tokens.Next(header));
  std::vector<std::map<std::string, std::string>> rows;
  while (tokens.Next(r)) {
    auto& row = rows.emplace_back();
    for (std::size_t i = 0; i < header.fields.size() && i < r.fields.size(); ++i)
      row[header.fields[i]] = r.fields[i];
  }
  return rows;
}

class FlangedBatch : public ::testing::Test {
protected:
  void SetUp() override {
    std::ofstream(path_, std::ios::binary) << "length_cm,load_kn\n720,130\n600,50\n";
  }
  void TearDown() override { std::remove(path_.c_str()); }
  Outcome Run(std::vector<std::string> more) {
    std::vector<std::string> args = {"batch", path_, "--with-sp63"};
    args.insert(args.end(), more.begin(), more.end());
    return Cli(args);
  }

private:
  // One file a test: ctest runs the tests of this fixture at once.
  std::string path_ = ::testing::TempDir() + "rigel-flanged-batch-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv";
};

TEST_F(FlangedBatch, TheSlabLowersEveryRowsBendingUse) {
  const auto plain = Records(Run({}).out);
  const Outcome o = Run({"--flange", "6000x160", "--crossbar-spacing", "6000"});
  const auto tee = Records(o.out);
  ASSERT_EQ(plain.size(), 2u);
  ASSERT_EQ(tee.size(), 2u);
  for (std::size_t i = 0; i < tee.size(); ++i) {
    EXPECT_EQ(tee[i].at("error"), "");
    EXPECT_LT(std::stod(tee[i].at("sp63_bending_util")),
              std::stod(plain[i].at("sp63_bending_util")));
  }
}

TEST_F(FlangedBatch, TopBarsThatDoNotFitAreTheRowsError) {
  const Outcome o = Run({"--top-bars", "12x25"});
  EXPECT_EQ(o.code, 1);
  const auto rows = Records(o.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].at("error").starts_with(
      "строка 2: --top-bars: «12x25» — сжатые стержни не помещаются в один ряд"))
      << rows[0].at("error");
}

TEST_F(FlangedBatch, TheSlabWithoutTheCheckIsAUsageError) {
  const Outcome o = Cli({"batch", "x.csv", "--flange", "6000x160"});
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.err, "rigel-cli: --flange и --top-bars задаются только с --with-sp63, без "
                   "--by-code\n");
}

} // namespace
} // namespace rigel::cli
