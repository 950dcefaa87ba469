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

// Parses CSV text into one map per data row, keyed by the header's names. The first record is
// taken as the header, and an input with none fails the EXPECT. A cell past the header's width is
// dropped. A row shorter than the header has no key for its missing columns, so `.at()` on such a
// column throws.
std::vector<std::map<std::string, std::string>> Records(const std::string& csv) {
  tables::CsvTokenizer tokens(csv, ',');
  tables::CsvRecord header, r;
  EXPECT_TRUE(tokens.Next(header));
  std::vector<std::map<std::string, std::string>> rows;
  while (tokens.Next(r)) {
    auto& row = rows.emplace_back();
    // The bound is the shorter of the header and the row, so neither index runs past its own
    // fields.
    for (std::size_t i = 0; i < header.fields.size() && i < r.fields.size(); ++i)
      row[header.fields[i]] = r.fields[i];
  }
  return rows;
}

// Each test gets a two-row batch input of its own, written before the test and removed after it.
class FlangedBatch : public ::testing::Test {
protected:
  void SetUp() override {
    // The two rows are 720 cm at 130 kN and 600 cm at 50 kN. Binary mode writes the bytes as
    // given, with no newline translation.
    std::ofstream(path_, std::ios::binary) << "length_cm,load_kn\n720,130\n600,50\n";
  }
  void TearDown() override { std::remove(path_.c_str()); }
  // Every run through the fixture starts with the input and `--with-sp63`; the test's options
  // follow them.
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

// Both runs read the same input, so row i of each output is the same beam; only the slab options
// differ between them.
TEST_F(FlangedBatch, TheSlabLowersEveryRowsBendingUse) {
  const auto plain = Records(Run({}).out);
  const Outcome o = Run({"--flange", "6000x160", "--crossbar-spacing", "6000"});
  const auto tee = Records(o.out);
  // The sizes are asserted before the loop so that `plain[i]` is never read past its end.
  ASSERT_EQ(plain.size(), 2u);
  ASSERT_EQ(tee.size(), 2u);
  for (std::size_t i = 0; i < tee.size(); ++i) {
    // An empty error cell means the row was checked, so its utilisation is a number `std::stod`
    // can read.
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
  // `starts_with` is used because the message goes on past this prefix.
  EXPECT_TRUE(rows[0].at("error").starts_with(
      "строка 2: --top-bars: «12x25» — сжатые стержни не помещаются в один ряд"))
      << rows[0].at("error");
}

// `x.csv` is never created, so the option conflict has to be reported, with exit 2, before the
// input is read.
TEST_F(FlangedBatch, TheSlabWithoutTheCheckIsAUsageError) {
  const Outcome o = Cli({"batch", "x.csv", "--flange", "6000x160"});
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.err, "rigel-cli: --flange и --top-bars задаются только с --with-sp63, без "
                   "--by-code\n");
}

// By the code each row is cast with the slab of its columns, or of the
// options where it has none; the design of a row is design's with that slab.
TEST(FlangedBatchByCode, RowsTakeTheirSlabColumnsOverTheOptions) {
  // This path is fixed and not per test, and the file is written here without the fixture.
  const std::string path = ::testing::TempDir() + "rigel-flanged-batch-by-code.csv";
  // The first row leaves both slab cells empty, so it takes the options (160, 6000). The second
  // row gives its own values (120, 3000).
  std::ofstream(path, std::ios::binary)
      << "length_cm,load_kn,slab_thickness,crossbar_spacing\n720,130,,\n720,130,120,3000\n";
  const Outcome o = Cli(
      {"batch", path, "--by-code", "--slab-thickness", "160", "--crossbar-spacing", "6000"});
  // The file is removed before any check, so a failing ASSERT below still leaves nothing behind.
  std::remove(path.c_str());
  EXPECT_EQ(o.code, 0) << o.err;
  const auto rows = Records(o.out);
  ASSERT_EQ(rows.size(), 2u);
  // Runs `design --json` with one slab and reduces its answer to the text "BxH NxD", for
  // comparison with a batch row.
  const auto design = [](std::vector<std::string> slab) {
    std::vector<std::string> args = {"design", "--json"};
    args.insert(args.end(), slab.begin(), slab.end());
    const Outcome d = Cli(args);
    EXPECT_EQ(d.code, 0) << d.err;
    const std::string& out = d.out;
    const auto key = [&out](const std::string& k) {
      // The value starts after the quoted key, the colon and the space, which is the key's length
      // plus 4 characters. For "b_mm" found at p, the value starts at p + 8 and ends at the next
      // comma or closing brace. This depends on design printing `": "` and on the first match
      // being the wanted key.
      const std::size_t at = out.find("\"" + k + "\": ") + k.size() + 4;
      return out.substr(at, out.find_first_of(",}", at) - at);
    };
    return key("b_mm") + "x" + key("h_mm") + " " + key("bar_count") + "x" +
           key("bar_diameter_mm");
  };
  // Builds the same "BxH NxD" text from a batch row's columns, so equal strings mean the same
  // section and bars.
  const auto row = [&rows](std::size_t i) {
    return rows[i].at("b_mm") + "x" + rows[i].at("h_mm") + " " + rows[i].at("bar_count") + "x" +
           rows[i].at("bar_diameter_mm");
  };
  EXPECT_EQ(row(0), design({"--slab-thickness", "160", "--crossbar-spacing", "6000"}));
  EXPECT_EQ(row(1), design({"--slab-thickness", "120", "--crossbar-spacing", "3000"}));
}

// The quoted header keeps its comma inside one column name. The rows give a zero thickness, a
// flange width without a thickness, and no slab at all.
TEST(FlangedBatchByCode, BadSlabCellIsTheRowsErrorNamingTheColumn) {
  const std::string path = ::testing::TempDir() + "rigel-flanged-batch-bad-slab.csv";
  std::ofstream(path, std::ios::binary)
      << "length_cm,load_kn,\"Толщина плиты, мм\",flange_width\n720,130,0,1800\n"
         "600,50,,1800\n600,50,,\n";
  const Outcome o = Cli({"batch", path, "--by-code"});
  std::remove(path.c_str());
  // Exit 1 comes from the failing rows, yet all three rows are still written.
  EXPECT_EQ(o.code, 1);
  const auto rows = Records(o.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("error"),
            "строка 2: Толщина плиты, мм: «0» — нужно целое число мм больше 0");
  // The error names the column by its header exactly as typed in the file.
  EXPECT_EQ(rows[1].at("error"), "строка 3: flange_width задается вместе с Толщина плиты, мм");
  // A row with neither slab cell is still designed without error.
  EXPECT_EQ(rows[2].at("error"), "");
}

// With the check each row's flange and top bars are its columns'.
TEST_F(FlangedBatch, RowsTopBarsColumnReachesItsCheck) {
  const std::string path = ::testing::TempDir() + "rigel-flanged-batch-top-bars.csv";
  std::ofstream(path, std::ios::binary)
      << "length_cm,load_kn,top_bars,flange_width,slab_thickness\n720,130,,,\n720,130,2x25,,\n"
         "720,130,,6000,160\n720,130,12x25,,\n";
  const Outcome o = Cli({"batch", path, "--with-sp63"});
  std::remove(path.c_str());
  const auto rows = Records(o.out);
  ASSERT_EQ(rows.size(), 4u);
  const auto util = [&rows](std::size_t i) {
    return std::stod(rows[i].at("sp63_bending_util"));
  };
  // Rows 1 and 2 are compared with row 0, the same span and load with nothing added.
  EXPECT_LT(util(1), util(0));
  EXPECT_LT(util(2), util(0));
  EXPECT_TRUE(rows[3].at("error").starts_with(
      "строка 5: top_bars: «12x25» — сжатые стержни не помещаются в один ряд"))
      << rows[3].at("error");
}

// table --with-sp63 checks every row with the flange and top bars; a row
// whose section cannot take them has no figures and fails.
TEST(FlangedTable, TheFlangeReachesEveryRowsCheck) {
  // The ranges give two lengths (600, 720) and two loads (100, 130), and four rows are expected.
  const std::vector<std::string> table = {"table",      "--length",   "600:720:120", "--load",
                                          "100:130:30", "--grade",    "400",         "--rows",
                                          "1",          "--with-sp63"};
  // The table must exit 0 even when every row fails its check, unlike batch, which exits 1.
  const auto run = [&table](std::vector<std::string> more) {
    std::vector<std::string> args = table;
    args.insert(args.end(), more.begin(), more.end());
    const Outcome o = Cli(args);
    EXPECT_EQ(o.code, 0) << o.err;
    return Records(o.out);
  };
  const auto plain = run({});
  const auto tee = run({"--flange", "6000x160", "--crossbar-spacing", "6000"});
  const auto crowded = run({"--top-bars", "12x25"});
  ASSERT_EQ(plain.size(), 4u);
  ASSERT_EQ(tee.size(), 4u);
  ASSERT_EQ(crowded.size(), 4u);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_LT(std::stod(tee[i].at("sp63_bending_util")),
              std::stod(plain[i].at("sp63_bending_util")));
    // Rows whose top bars do not fit have an empty utilisation and `sp63_ok` set to "0".
    EXPECT_EQ(crowded[i].at("sp63_bending_util"), "");
    EXPECT_EQ(crowded[i].at("sp63_ok"), "0");
  }
}

} // namespace
} // namespace rigel::cli
