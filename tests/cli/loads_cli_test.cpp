// The loads' options of every command that checks: each form computed as
// the core computes it, and bad input one Russian line, exit 2, nothing
// written.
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

// A given section shared by the check runs and by some refused cases; loads are added after it.
const std::vector<std::string> kSection = {"--length",   "600",     "--class", "B25",
                                           "--section",  "300x600", "--bars",  "6x22",
                                           "--stirrups", "2x8@200"};

// `head` is taken by value, so the caller's vector is left unchanged.
std::vector<std::string> Args(std::vector<std::string> head,
                              const std::vector<std::string>& more) {
  head.insert(head.end(), more.begin(), more.end());
  return head;
}

// Exit 3 is a check that fails and still prints its JSON, so both 0 and 3 are accepted before
// parsing.
nlohmann::ordered_json CheckJson(const std::vector<std::string>& more) {
  const Outcome o = Cli(Args(Args({"check", "--json"}, kSection), more));
  EXPECT_TRUE(o.code == 0 || o.code == 3) << o.err;
  return nlohmann::ordered_json::parse(o.out);
}

// The normative load is the unfactored sum, 4.5 + 20 + 15 = 39.5. The long-term load takes all the
// permanent load and 0.35 of the live one: 4.5 + 20 + 5.25 = 29.75. The three rows match the three
// parts in the comment above.
TEST(LoadOptions, SplitLoadReachesTheCheck) {
  // g = 4.5 at 1.1, G = 20 and P = 15 at 1.2: 4.95 + 24 + 18.
  const auto j = CheckJson({"--permanent", "20", "--live", "15"});
  const auto& q = j.at("loads");
  EXPECT_EQ(q.at("form"), "split");
  EXPECT_NEAR(q.at("q_d_kn_m").get<double>(), 46.95, 1e-12);
  EXPECT_NEAR(q.at("q_n_kn_m").get<double>(), 39.5, 1e-12);
  EXPECT_NEAR(q.at("q_l_kn_m").get<double>(), 4.5 + 20 + 0.35 * 15, 1e-12);
  // With a split load there is no single load factor to report.
  EXPECT_FALSE(j.contains("load_factor")); // the one figure's only
  EXPECT_EQ(q.at("rows").size(), 3u);
}

// Both decimal commas are accepted as points. The sum is 1.2·27 = 32.4 plus 1.3·9 = 11.7, which is
// 44.1, and 44.1 × 1.1 = 48.51. Class 3 sets γn to 1.1.
TEST(LoadOptions, CollectedLoadWithACommaAndClassThree) {
  // 4.5 and 1.5 kPa over 6 m, no own weight: 1.1 * (1.2 * 27 + 1.3 * 9).
  const auto j = CheckJson({"--slab-permanent", "4,5", "--slab-live", "1,5", "--tributary", "6",
                            "--consequence-class", "3", "--no-self-weight"});
  const auto& q = j.at("loads");
  EXPECT_EQ(q.at("form"), "collected");
  EXPECT_EQ(q.at("gamma_n"), 1.1);
  EXPECT_EQ(q.at("live_factor"), 1.3);
  EXPECT_NEAR(q.at("q_d_kn_m").get<double>(), 48.51, 1e-12);
}

// The designed section is rebuilt as check options, so both commands judge the same beam under the
// same decimal load.
TEST(LoadOptions, DecimalLoadAgreesWithTheDesign) {
  // design --load 267.9 gives a section; check takes it with the same load.
  const Outcome d = Cli({"design", "--json", "--length", "600", "--load", "267.9"});
  ASSERT_EQ(d.code, 0) << d.err;
  const auto design = nlohmann::ordered_json::parse(d.out);
  const auto& s = design.at("design");
  // Truncates the JSON number to a whole-number string, so 300.0 is passed as "300".
  const auto whole = [](const nlohmann::ordered_json& v) {
    return std::to_string(static_cast<long>(v.get<double>()));
  };
  // The row count is the length of the `bars_per_row` list.
  const std::string rows = std::to_string(s.at("bars_per_row").size());
  const Outcome c =
      Cli({"check", "--json", "--length", "600", "--load", "267.9", "--section",
           whole(s.at("b_mm")) + "x" + whole(s.at("h_mm")), "--bars",
           whole(s.at("bar_count")) + "x" + whole(s.at("bar_diameter_mm")), "--bar-rows", rows,
           "--stirrups",
           whole(s.at("stirrup_legs")) + "x" + whole(s.at("stirrup_diameter_mm")) + "@" +
               whole(s.at("stirrup_step_mm"))});
  ASSERT_EQ(c.code, 0) << c.err << c.out;
  const auto check = nlohmann::ordered_json::parse(c.out);
  // Exact equality here shows that 267.9 reaches the check unrounded, and both commands find the
  // same bending use.
  EXPECT_EQ(check.at("load_kn_m"), 267.9);
  EXPECT_EQ(check.at("bending_util"), design.at("check").at("bending_util"));
}

// `line` is the whole stderr message after "rigel-cli: ", with no newline.
struct Refused {
  const char* name;
  std::vector<std::string> args;
  const char* line;
};

void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

class LoadUsageError : public ::testing::TestWithParam<Refused> {};

// The message is compared whole. Exit 2 and an empty stdout mean nothing was computed or written.
TEST_P(LoadUsageError, OneRussianLineExitTwoNothingWritten) {
  const Outcome o = Cli(GetParam().args);
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, std::string("rigel-cli: ") + GetParam().line + "\n");
}

// The cases show that split loads are refused for the original method and in the table. A single
// figure cannot be mixed with a split load, and a factor above 3, class 4, an exponent form and a
// decimal load for the original method are all refused.
INSTANTIATE_TEST_SUITE_P(
    Options, LoadUsageError,
    ::testing::Values(
        Refused{"SplitWithTheOriginalDesign",
                {"check", "--permanent", "20", "--live", "10"},
                "--permanent: «20» — нагрузка раздельно и с перекрытия — только для заданного "
                "сечения (--section) или подбора по СП 63 (design, --by-code): сечение по "
                "исходной методике подбирается по одной нагрузке --load"},
        Refused{"SplitInTheTable",
                {"table", "--length", "600", "--load", "100", "--with-sp63", "--live", "10"},
                "--live: «10» — нагрузка раздельно и с перекрытия — только для заданного "
                "сечения (--section) или подбора по СП 63 (design, --by-code): сечение по "
                "исходной методике подбирается по одной нагрузке --load"},
        Refused{"OneFigureAndSplit",
                Args(Args({"check"}, kSection), {"--load", "50", "--live", "10"}),
                "--load: «50» — нагрузка задается либо одной величиной, либо раздельно: "
                "постоянная и временная (--live)"},
        Refused{"DesignOneFigureAndSplit",
                {"design", "--load", "50", "--permanent", "10"},
                "--load: «50» — нагрузка задается либо одной величиной, либо раздельно: "
                "постоянная и временная (--permanent)"},
        Refused{"FactorAboveThree", Args(Args({"check"}, kSection), {"--load-factor", "3,5"}),
                "--load-factor: «3,5» — нужен коэффициент больше 0 и не больше 3"},
        Refused{"ClassFour",
                {"design", "--consequence-class", "4"},
                "--consequence-class: «4» — класс последствий только 1, 2 или 3"},
        Refused{"ExponentLoad", Args(Args({"check"}, kSection), {"--load", "1e-3"}),
                "--load: «1e-3» — нужно число, кН/м, цифрами с точкой или запятой, без знака и "
                "степени (например 12,5 или 0,001)"},
        Refused{"DecimalForTheOriginalDesign",
                {"check", "--load", "267.9"},
                "--load: «267.9» — сечение по исходной методике подбирается по целой "
                "нагрузке, кН/м; дробная — для заданного сечения (--section) или подбора по "
                "СП 63 (design)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rigel::cli
