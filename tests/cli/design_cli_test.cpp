/*
 * Drives the design command through Cli and Json and checks its text and JSON, its exit codes and
 * that each option reaches the chosen section. Unlike report, design turns an out-of-range value
 * into a usage error with exit 2, naming the option and value, and exits 3 when no candidate
 * section passes. Args joins a command head with further arguments to build each command line. The
 * DesignUsageError suites check that each bad option gives one Russian line on stderr behind the
 * "rigel-cli: " prefix. DesignThroughCheck hands the chosen section back to the check command with
 * the same options and demands identical JSON.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/cli_outcome.h"

namespace rigel::cli {
namespace {

using test_support::Cli;
using test_support::Json;
using test_support::Lines;
using test_support::Outcome;

// head is taken by value, so the caller's vector is left as it was and the arguments keep their
// order.
std::vector<std::string> Args(std::vector<std::string> head,
                              const std::vector<std::string>& more) {
  head.insert(head.end(), more.begin(), more.end());
  return head;
}

TEST(DesignCommand, DefaultsFindAPassingSection) {
  const Outcome o = Cli({"design", "--separator", ","});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_TRUE(o.err.empty());
  const auto lines = Lines(o.out);
  ASSERT_EQ(lines.size(), 7u + 12u + 1u); // the design, the findings, the verdict
  EXPECT_TRUE(lines[0].starts_with("Сечение по СП 63.13330.2018: b × h = ")) << lines[0];
  EXPECT_TRUE(lines[3].starts_with("Бетон: ")) << lines[3];
  EXPECT_TRUE(lines[4].starts_with("Сталь: ")) << lines[4];
  EXPECT_TRUE(lines[5].starts_with("Опалубка: ")) << lines[5];
  for (std::size_t i = 7; i < lines.size() - 1; ++i)
    EXPECT_TRUE(lines[i].starts_with("✓ выполнено: ")) << lines[i];
  EXPECT_EQ(lines.back(), "Итог: сечение удовлетворяет всем проверкам СП 63.13330.2018");
}

TEST(DesignCommand, JsonKeys) {
  // Json also accepts exit 3 and shows stderr on any other code, so a failure here still prints
  // the reason.
  const auto j = Json({"design", "--json"});
  ASSERT_TRUE(j.contains("design") && j.contains("check"));
  std::vector<std::string> keys;
  for (const auto& item : j["design"].items())
    keys.push_back(item.key());
  const std::vector<std::string> wanted = {"b_mm",
                                           "h_mm",
                                           "bar_count",
                                           "bar_diameter_mm",
                                           "bars_per_row",
                                           "stirrup_legs",
                                           "stirrup_diameter_mm",
                                           "stirrup_step_mm",
                                           "concrete_m3_per_m",
                                           "formwork_m2_per_m",
                                           "steel_kg_per_m",
                                           "cost_per_m",
                                           "candidates_examined"};
  // Key order is compared as well as the set of keys.
  EXPECT_EQ(keys, wanted);
  // Asked for none, the alternatives are the answer alone.
  ASSERT_EQ(j["alternatives"].size(), 1u);
  EXPECT_EQ(j["alternatives"][0]["h_mm"], j["design"]["h_mm"]);
  EXPECT_EQ(j["alternatives"][0]["cost_per_m"], j["design"]["cost_per_m"]);
  EXPECT_EQ(j["check"]["ok"], true);
  EXPECT_EQ(j["check"]["b_mm"], j["design"]["b_mm"]);
  EXPECT_GT(j["design"]["candidates_examined"].get<long>(), 0);
}

TEST(DesignCommand, FractionalLoadIsTaken) {
  // A decimal comma is accepted, and check echoes the load back as exactly 47.5.
  const auto j = Json({"design", "--length", "540", "--load", "47,5", "--json"});
  EXPECT_EQ(j["check"]["load_kn_m"], 47.5);
}

TEST(DesignCommand, HigherSteelPriceTakesLessSteel) {
  const auto cheap = Json({"design", "--steel-price", "1", "--json"});
  const auto dear = Json({"design", "--steel-price", "1000", "--json"});
  // LE and GE allow equality, since both prices may pick the same section.
  EXPECT_LE(dear["design"]["steel_kg_per_m"].get<double>(),
            cheap["design"]["steel_kg_per_m"].get<double>());
  EXPECT_GE(dear["design"]["concrete_m3_per_m"].get<double>(),
            cheap["design"]["concrete_m3_per_m"].get<double>());
}

TEST(DesignCommand, AlternativesAreListedAnswerFirst) {
  const auto j = Json({"design", "--alternatives", "5", "--json"});
  // Five requested give five, the answer first; every later one differs from it in height, and
  // costs never fall along the list.
  ASSERT_EQ(j["alternatives"].size(), 5u);
  EXPECT_EQ(j["alternatives"][0]["b_mm"], j["design"]["b_mm"]);
  EXPECT_EQ(j["alternatives"][0]["h_mm"], j["design"]["h_mm"]);
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_NE(j["alternatives"][i]["h_mm"], j["design"]["h_mm"]);
    EXPECT_GE(j["alternatives"][i]["cost_per_m"].get<double>(),
              j["alternatives"][i - 1]["cost_per_m"].get<double>());
  }
  // The text's table: a title, a head and one line each, the answer marked.
  const Outcome o = Cli({"design", "--alternatives", "3", "--separator", ","});
  ASSERT_EQ(o.code, 0) << o.err;
  const auto lines = Lines(o.out);
  std::size_t title = 0;
  // Finds the table title; title + 4 < size guarantees the rows indexed below exist, with the head
  // at title + 1.
  while (title < lines.size() && !lines[title].starts_with("Варианты: "))
    ++title;
  ASSERT_LT(title + 4, lines.size());
  EXPECT_TRUE(lines[title + 2].starts_with("→")) << lines[title + 2];
  EXPECT_TRUE(lines[title + 2].ends_with("ответ")) << lines[title + 2];
  EXPECT_TRUE(lines[title + 3].ends_with(" %")) << lines[title + 3];
}

TEST(DesignCommand, ConstraintsReachTheAnswer) {
  // An exact --width fixes b at 455, and --max-height bounds h.
  const auto wide = Json({"design", "--width", "455", "--json"});
  EXPECT_EQ(wide["design"]["b_mm"], 455);
  const auto capped = Json({"design", "--max-height", "700", "--json"});
  EXPECT_LE(capped["design"]["h_mm"].get<double>(), 700);
  // Without --min-width a light case still gets b of at least 200, while --min-width 150 lets it
  // go down to 150.
  const auto narrow = Json({"design", "--length", "360", "--load", "60", "--json"});
  EXPECT_GE(narrow["design"]["b_mm"].get<double>(), 200);
  const auto lowered =
      Json({"design", "--length", "360", "--load", "60", "--min-width", "150", "--json"});
  EXPECT_EQ(lowered["design"]["b_mm"], 150);
  // Allowing over-reinforced sections may only lower the cost or leave it as it is.
  const auto over = Json({"design", "--allow-over-reinforced", "--json"});
  EXPECT_LE(over["design"]["cost_per_m"].get<double>(),
            Json({"design", "--json"})["design"]["cost_per_m"].get<double>());
  // With formwork free, the cost per metre must equal concrete volume plus 12 × steel kg / 1000
  // within 1e-12, so no formwork term remains.
  const auto free = Json({"design", "--formwork-price", "0", "--json"});
  EXPECT_NEAR(free["design"]["cost_per_m"].get<double>(),
              free["design"]["concrete_m3_per_m"].get<double>() +
                  12 * free["design"]["steel_kg_per_m"].get<double>() / 1000,
              1e-12);
}

TEST(DesignCommand, RangeNamedAsUsageAndNoCandidateThree) {
  // Both "0,5" and "1000.5" are read as numbers and then refused by range, so a comma and a point
  // both work as decimal marks; drawing --by-code shares the same load check.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"design", "--length", "1201"}, "--length: «1201» — от 120 до 1200 см"},
      {{"design", "--load", "0,5"}, "--load: «0,5» — от 1 до 1000 кН/м"},
      {{"design", "--load", "1000.5", "--json"}, "--load: «1000.5» — от 1 до 1000 кН/м"},
      {{"drawing", "--by-code", "--load", "0", "-o", "x.svg"},
       "--load: «0» — от 1 до 1000 кН/м"}};
  for (const auto& [args, line] : cases) {
    const Outcome o = Cli(args);
    EXPECT_EQ(o.code, 2) << args[1];
    EXPECT_TRUE(o.out.empty()) << o.out;
    EXPECT_EQ(o.err, "rigel-cli: " + line + "\n");
  }
  // Length and load at the tops of their ranges let no section pass: exit 3, stdout empty, and a
  // single line on stderr.
  const Outcome none = Cli({"design", "--length", "1200", "--load", "1000"});
  EXPECT_EQ(none.code, 3);
  EXPECT_TRUE(none.out.empty()) << none.out;
  EXPECT_TRUE(none.err.starts_with("ни одно сечение из перебора не удовлетворяет")) << none.err;
  EXPECT_EQ(Lines(none.err).size(), 1u);
  // Under --json the same failure goes to stdout as an "error" key, still with exit 3.
  const Outcome json = Cli({"design", "--length", "1200", "--load", "1000", "--json"});
  EXPECT_EQ(json.code, 3);
  EXPECT_TRUE(nlohmann::ordered_json::parse(json.out)["error"].get<std::string>().starts_with(
      "ни одно сечение"));
  // Under a cap: the constraint that keeps every section out is named.
  const Outcome capped = Cli({"design", "--max-height", "400"});
  EXPECT_EQ(capped.code, 3);
  EXPECT_EQ(Lines(capped.err).size(), 1u);
  EXPECT_NE(capped.err.find("ограничение «наибольшая высота 400 мм» не пропускает"),
            std::string::npos)
      << capped.err;
}

// One rejected set of design options.
struct Bad {
  std::vector<std::string> args; // after "design"
  const char* err;               // the start of the one line on stderr
};

// Prints the arguments separated by spaces, so a failing case shows as its command line; the
// suites have no name generator, so tests are numbered.
void PrintTo(const Bad& b, std::ostream* os) {
  for (const std::string& a : b.args)
    *os << a << ' ';
}

class DesignUsageError : public ::testing::TestWithParam<Bad> {};

TEST_P(DesignUsageError, OneRussianLineAndNothingElse) {
  const Outcome o = Cli(Args({"design"}, GetParam().args));
  EXPECT_EQ(o.code, 2);
  EXPECT_TRUE(o.out.empty()) << o.out;
  // A prefix match lets cases give only part of the message, down to "rigel-cli: " alone where
  // only the failure itself is pinned.
  EXPECT_TRUE(o.err.starts_with(GetParam().err)) << o.err;
  EXPECT_EQ(Lines(o.err).size(), 1u) << o.err;
}

// Per option: zero, fractions, words and values just outside the range, plus conflicting pairs
// such as --grade with --class and --width with --min-width.
INSTANTIATE_TEST_SUITE_P(
    EachOptionKind, DesignUsageError,
    ::testing::Values(
        Bad{{"--steel-price", "0"}, "rigel-cli: --steel-price: «0» — нужна цена тонны стали"},
        Bad{{"--steel-price", "1000,5"}, "rigel-cli: --steel-price: «1000,5» — "},
        Bad{{"--steel-price", "дорого"}, "rigel-cli: --steel-price: «дорого» — "},
        Bad{{"--load", "сто"}, "rigel-cli: --load: «сто» — нужно число"},
        Bad{{"--length", "7,2"}, "rigel-cli: --length: длина — целое число сантиметров"},
        Bad{{"--grade", "999"}, "rigel-cli: --grade: «999» — нет в списке марок"},
        Bad{{"--grade", "400", "--class", "B25"}, "rigel-cli: "},
        Bad{{"--class", "B45"}, "rigel-cli: --class: «B45» — допустимо только B10"},
        Bad{{"--steel", "A300"}, "rigel-cli: --steel: «A300» — "},
        Bad{{"--stirrup-steel", "A1000"}, "rigel-cli: --stirrup-steel: «A1000» — "},
        Bad{{"--long-term-share", "-0,1"}, "rigel-cli: --long-term-share: «-0,1» — нужна доля"},
        Bad{{"--load-factor", "3.5"}, "rigel-cli: --load-factor: «3.5» — нужен коэффициент"},
        Bad{{"--exposure", "attic"}, "rigel-cli: --exposure: «attic»"},
        Bad{{"--width", "149"}, "rigel-cli: --width: «149» — нужна ширина в целых мм от 150"},
        Bad{{"--width", "1001"}, "rigel-cli: --width: «1001» — "},
        Bad{{"--width", "400,5"}, "rigel-cli: --width: «400,5» — "},
        Bad{{"--min-width", "100"}, "rigel-cli: --min-width: «100» — нужна ширина, мм, от 150"},
        Bad{{"--min-width", "275"}, "rigel-cli: --min-width: «275» — "},
        Bad{{"--width", "400", "--min-width", "250"}, "rigel-cli: "},
        Bad{{"--max-height", "299"}, "rigel-cli: --max-height: «299» — нужна высота"},
        Bad{{"--max-height", "2501"}, "rigel-cli: --max-height: «2501» — "},
        Bad{{"--formwork-price", "-0,1"}, "rigel-cli: --formwork-price: «-0,1» — нужна цена"},
        Bad{{"--alternatives", "0"}, "rigel-cli: --alternatives: «0» — нужно целое число"},
        Bad{{"--alternatives", "51"}, "rigel-cli: --alternatives: «51» — "}));

// --flange-width and --crossbar-spacing need --slab-thickness and the other way round; values are
// then checked against other figures, such as the thickness against --max-height and the spacing
// against --width.
INSTANTIATE_TEST_SUITE_P(
    EachSlabOption, DesignUsageError,
    ::testing::Values(
        Bad{{"--flange-width", "1800"},
            "rigel-cli: --flange-width задается вместе с --slab-thickness"},
        Bad{{"--crossbar-spacing", "6000"},
            "rigel-cli: --crossbar-spacing задается вместе с --slab-thickness"},
        Bad{{"--slab-thickness", "160"},
            "rigel-cli: --slab-thickness задается вместе с --flange-width или "
            "--crossbar-spacing"},
        Bad{{"--slab-thickness", "0", "--flange-width", "1800"},
            "rigel-cli: --slab-thickness: «0» — нужно целое число мм больше 0"},
        Bad{{"--slab-thickness", "16,5", "--flange-width", "1800"},
            "rigel-cli: --slab-thickness: «16,5» — "},
        Bad{{"--slab-thickness", "800", "--flange-width", "1800", "--max-height", "800"},
            "rigel-cli: --slab-thickness: «800» — толщина полки h′f должна быть меньше "
            "наибольшей высоты сечения 800 мм"},
        Bad{{"--slab-thickness", "160", "--flange-width", "180"},
            "rigel-cli: --flange-width: «180» — ширина полки b′f = 180 мм меньше наименьшей "
            "ширины ребра b = 200 мм"},
        Bad{{"--slab-thickness", "160", "--crossbar-spacing", "350", "--width", "400"},
            "rigel-cli: --crossbar-spacing: «350» — шаг ригелей 350 мм меньше наименьшей "
            "ширины ребра b = 400 мм"},
        Bad{{"--slab-thickness", "160", "--crossbar-spacing", "шесть"},
            "rigel-cli: --crossbar-spacing: «шесть» — "}));

// The design, handed to check as a given section with the same options,
// gets the same check: figures, findings, basis and verdict.
class DesignThroughCheck : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(DesignThroughCheck, SameFigures) {
  // Both commands get the same options, so any difference comes from design choosing the section.
  const std::vector<std::string> options = Args(GetParam(), {"--separator", ",", "--json"});
  const auto design = Json(Args({"design"}, options));
  const auto& d = design["design"];
  const auto whole = [](const nlohmann::ordered_json& v) {
    // Casts to long, truncating, so a double such as 455.0 is written as "455" in the section and
    // stirrup arguments.
    return std::to_string(static_cast<long>(v.get<double>()));
  };
  // Rebuilds the section in check's syntax: BxH, the count and diameter of bars, the number of
  // rows as the size of bars_per_row, and legs x diameter @ step.
  const std::vector<std::string> given = {
      "--section",
      whole(d["b_mm"]) + "x" + whole(d["h_mm"]),
      "--bars",
      std::to_string(d["bar_count"].get<int>()) + "x" +
          std::to_string(d["bar_diameter_mm"].get<int>()),
      "--bar-rows",
      std::to_string(d["bars_per_row"].size()),
      "--stirrups",
      std::to_string(d["stirrup_legs"].get<int>()) + "x" +
          std::to_string(d["stirrup_diameter_mm"].get<int>()) + "@" +
          whole(d["stirrup_step_mm"])};
  const auto check = Json(Args(Args({"check"}, options), given));
  // The whole JSON must be equal; on failure both sides are dumped with an indent of 1 for
  // comparison.
  EXPECT_EQ(check, design["check"]) << check.dump(1) << "\n" << design["check"].dump(1);
}

// Defaults, the largest span with a heavy load, lower-strength materials without self-weight, and
// a humid exposure with a grade and a load factor.
INSTANTIATE_TEST_SUITE_P(
    SomeInputs, DesignThroughCheck,
    ::testing::Values(std::vector<std::string>{},
                      std::vector<std::string>{"--length", "1200", "--load", "300"},
                      std::vector<std::string>{"--length", "300", "--load", "40", "--class",
                                               "B20", "--steel", "A500", "--stirrup-steel",
                                               "A240", "--long-term-share", "0,6",
                                               "--no-self-weight"},
                      std::vector<std::string>{"--length", "900", "--load", "600", "--grade",
                                               "300", "--exposure", "humid", "--load-factor",
                                               "1,2"}));

} // namespace
} // namespace rigel::cli
