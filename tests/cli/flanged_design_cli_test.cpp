// design with a slab and compression bars: the design's check is the check
// of the same section with the slab and the bars given, the slab's concrete
// is not the crossbar's, compression bars let a capped section pass, bad
// input is one Russian line.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/cli_outcome.h"

namespace rigel::cli {
namespace {

using test_support::Cli;
using test_support::Outcome;

std::vector<std::string> Args(std::vector<std::string> head,
                              const std::vector<std::string>& more) {
  head.insert(head.end(), more.begin(), more.end());
  return head;
}

nlohmann::ordered_json Json(const std::vector<std::string>& args) {
  const Outcome o = Cli(args);
  EXPECT_EQ(o.code, 0) << o.err;
  return nlohmann::ordered_json::parse(o.out);
}

std::string Whole(const nlohmann::ordered_json& v) {
  return std::to_string(static_cast<long>(v.get<double>()));
}

struct Through {
  std::vector<std::string> design; // the design's own options
  std::vector<std::string> check;  // the same slab as check takes it
};

void PrintTo(const Through& t, std::ostream* os) {
  for (const std::string& a : t.design)
    *os << a << ' ';
}

class FlangedDesignThroughCheck : public ::testing::TestWithParam<Through> {};

TEST_P(FlangedDesignThroughCheck, SameFiguresAsTheCheckOfItsSection) {
  const Through& t = GetParam();
  const std::vector<std::string> common = {"--separator", ",", "--json"};
  const auto design = Json(Args(Args({"design"}, common), t.design));
  const auto& d = design["design"];
  std::vector<std::string> given = {"--section",
                                    Whole(d["b_mm"]) + "x" + Whole(d["h_mm"]),
                                    "--bars",
                                    Whole(d["bar_count"]) + "x" + Whole(d["bar_diameter_mm"]),
                                    "--bar-rows",
                                    std::to_string(d["bars_per_row"].size()),
                                    "--stirrups",
                                    Whole(d["stirrup_legs"]) + "x" +
                                        Whole(d["stirrup_diameter_mm"]) + "@" +
                                        Whole(d["stirrup_step_mm"])};
  if (d.contains("top_bar_count"))
    given = Args(given, {"--top-bars",
                         Whole(d["top_bar_count"]) + "x" + Whole(d["top_bar_diameter_mm"])});
  const auto check = Json(Args(Args(Args({"check"}, common), given), t.check));
  EXPECT_EQ(check, design["check"]) << check.dump(1) << "\n" << design["check"].dump(1);
}

INSTANTIATE_TEST_SUITE_P(
    Slabs, FlangedDesignThroughCheck,
    ::testing::Values(
        // The slab as wide as the crossbars' spacing: l/6 governs.
        Through{{"--slab-thickness", "160", "--crossbar-spacing", "6000"},
                {"--flange", "6000x160", "--crossbar-spacing", "6000"}},
        // A narrow slab as built, a thin one: 6 h'f.
        Through{{"--length", "600", "--load", "60", "--slab-thickness", "40", "--flange-width",
                 "1500"},
                {"--length", "600", "--load", "60", "--flange", "1500x40"}},
        // Compression bars under a height cap.
        Through{{"--width", "300", "--max-height", "800", "--compression-bars"}, {}}));

TEST(FlangedDesignCommand, CompressionBarsLetACappedSectionPass) {
  const std::vector<std::string> capped = {
      "design", "--class", "B20", "--load", "110", "--width", "300", "--max-height", "800"};
  const Outcome without = Cli(capped);
  EXPECT_EQ(without.code, 3) << without.out;
  const auto with = Json(Args(capped, {"--compression-bars", "--json"}));
  EXPECT_EQ(with["design"]["h_mm"], 800);
  ASSERT_TRUE(with["design"].contains("top_bar_count"));
  EXPECT_EQ(with["check"]["top_bars"]["counted"], true);
  EXPECT_EQ(with["check"]["ok"], true);
  // Where bars at the top cost more than they save the answer has none
  // (more candidates are examined to learn that).
  auto tried = Json({"design", "--compression-bars", "--json"})["design"];
  auto plain = Json({"design", "--json"})["design"];
  EXPECT_GT(tried["candidates_examined"], plain["candidates_examined"]);
  tried.erase("candidates_examined");
  plain.erase("candidates_examined");
  EXPECT_EQ(tried, plain);
}

TEST(FlangedDesignCommand, SlabConcreteIsNotTheCrossbars) {
  const auto j =
      Json({"design", "--slab-thickness", "160", "--flange-width", "2000", "--json"});
  const auto& d = j["design"];
  const double b = d["b_mm"], h = d["h_mm"];
  EXPECT_DOUBLE_EQ(d["concrete_m3_per_m"].get<double>(), b * (h - 160) / 1e6);
  EXPECT_DOUBLE_EQ(d["formwork_m2_per_m"].get<double>(), (b + 2 * (h - 160)) / 1000);
  const Outcome text = Cli({"design", "--slab-thickness", "160", "--flange-width", "2000"});
  EXPECT_NE(text.out.find("Плита (полка): b′f × h′f = 2000 × 160 мм, в расчете b′f = "),
            std::string::npos)
      << text.out;
}

} // namespace
} // namespace rigel::cli
