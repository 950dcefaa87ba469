#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/cli_outcome.h"

namespace rigel::cli {
namespace {

using test_support::Cli;
using test_support::Lines;
using test_support::Outcome;

nlohmann::ordered_json Detailing(std::vector<std::string> args) {
  args.insert(args.begin(), {"report", "--json", "--separator", ","});
  const Outcome o = Cli(args);
  EXPECT_EQ(o.code, 0) << o.err;
  return nlohmann::ordered_json::parse(o.out)["detailing"];
}

TEST(Detailing, JsonKeysInOrder) {
  const auto d = Detailing({});
  std::vector<std::string> keys;
  for (const auto& item : d.items())
    keys.push_back(item.key());
  const std::vector<std::string> expected = {"exposure",
                                             "cover_mm",
                                             "clear_spacing_mm",
                                             "bar_count",
                                             "bar_diameter_mm",
                                             "bars_per_row",
                                             "width_needed_mm",
                                             "bars_fit",
                                             "rows_needed",
                                             "centroid_depth_needed",
                                             "reinforcement_ratio",
                                             "stirrup_limit_support",
                                             "stirrup_limit_midspan",
                                             "stirrups_ok",
                                             "findings",
                                             "basis"};
  EXPECT_EQ(keys, expected);
  const std::vector<std::string> findingKeys = {"rule",  "clause", "value",
                                                "limit", "ok",     "text"};
  for (const auto& f : d["findings"]) {
    std::vector<std::string> k;
    for (const auto& item : f.items())
      k.push_back(item.key());
    EXPECT_EQ(k, findingKeys);
  }
}

TEST(Detailing, StartUpDesignNeedsTwoRows) {
  const auto d = Detailing({});
  EXPECT_EQ(d["exposure"], "indoor");
  EXPECT_EQ(d["bars_per_row"], nlohmann::ordered_json::array({6}));
  EXPECT_EQ(d["width_needed_mm"], 416);
  EXPECT_EQ(d["bars_fit"], false);
  EXPECT_EQ(d["rows_needed"], 2);
  EXPECT_EQ(d["centroid_depth_needed"], 0.048);
  EXPECT_EQ(d["stirrups_ok"], false); // 0.5 m mid-span against 0.75 h0 = 0.48
  EXPECT_NE(d["findings"][2]["text"].get<std::string>().find("при ширине сечения 357,7 мм"),
            std::string::npos); // texts take the report's separator
}

TEST(Detailing, TwoRowsAndExposure) {
  const auto d = Detailing({"--rows", "2", "--exposure", "ground"});
  EXPECT_EQ(d["exposure"], "ground");
  EXPECT_EQ(d["cover_mm"], 43);
  EXPECT_EQ(d["bars_per_row"], nlohmann::ordered_json::array({3, 3}));
  EXPECT_EQ(d["bars_fit"], true);
}

TEST(Detailing, NoRowCountWhenNotOneBarFits) {
  // In the ground a 6 mm bar needs 2 * 43 + 6 = 92 mm; the section is 55.6 mm wide.
  const auto d =
      Detailing({"--length", "120", "--load", "1", "--grade", "150", "--exposure", "ground"});
  EXPECT_TRUE(d["rows_needed"].is_null());
  EXPECT_EQ(d["bars_fit"], false);
}

TEST(Detailing, UnknownExposureIsAUsageError) {
  for (const char* command : {"report", "section"}) {
    const Outcome o = Cli({command, "--exposure", "attic"});
    EXPECT_EQ(o.code, 2) << command;
    EXPECT_TRUE(o.out.empty());
    EXPECT_TRUE(o.err.starts_with("rigel-cli: --exposure: «attic»")) << o.err;
  }
}

TEST(SectionCommand, PrintsTheFindingsThenTheBasis) {
  const Outcome o = Cli({"section", "--separator", ","});
  EXPECT_EQ(o.code, 0) << o.err;
  const auto lines = Lines(o.out);
  ASSERT_EQ(lines.size(), 7u + 5u);
  EXPECT_TRUE(lines[0].starts_with("выполнено: Защитный слой")) << lines[0];
  EXPECT_TRUE(lines[2].starts_with("НЕ ВЫПОЛНЕНО: Стержни 6 ⌀32")) << lines[2];
  EXPECT_EQ(lines.back(),
            "марка введена вручную и не выбрана из списка: расчет выполнен для Rb = 15,3 МПа");
}

TEST(SectionCommand, SvgToStdoutSendsTheFindingsToStderr) {
  const Outcome o = Cli({"section", "--svg", "-"});
  EXPECT_EQ(o.code, 0);
  EXPECT_TRUE(o.out.starts_with("<?xml")) << o.out.substr(0, 40);
  EXPECT_TRUE(o.out.ends_with("</svg>\n"));
  EXPECT_EQ(Lines(o.err).size(), 12u);
}

TEST(SectionCommand, SvgFileIsWrittenWhole) {
  const auto dir =
      std::filesystem::temp_directory_path() /
      ("rigel-section-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto path = dir / "s.svg";
  const Outcome o = Cli({"section", "--rows", "2", "--svg", path.string()});
  EXPECT_EQ(o.code, 0) << o.err;
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)),
                         std::istreambuf_iterator<char>());
  EXPECT_EQ(text, Cli({"section", "--rows", "2", "--svg", "-"}).out);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator()),
            1); // no temporary left beside it

  const Outcome missing = Cli({"section", "--svg", (dir / "no" / "s.svg").string()});
  EXPECT_EQ(missing.code, 1);
  EXPECT_TRUE(missing.err.starts_with("rigel-cli: не удалось")) << missing.err;
  EXPECT_NE(missing.err.find("s.svg»"), std::string::npos) << missing.err;
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace rigel::cli
