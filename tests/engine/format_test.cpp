/*
 * Checks the text forms of the formatting engine on ordinary report values: RoundStr rounds to a
 * number of decimals, FloatText writes a long double to 15 significant digits, GroupedStr adds
 * thin spaces between thousands of the whole part, and ShortestText writes a double that reads
 * back unchanged. RoundStr, FloatText and GroupedStr take the decimal separator as an argument,
 * and the locale test shows that the C library's numeric locale changes neither RoundStr nor
 * ShortestText.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/format.h"

namespace rigel {
namespace {

struct RoundCase {
  std::string name;
  double value;
  int digits;
  std::string text;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class RoundStrCases : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundStrCases, RendersWithComma) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(RoundStr(c.value, c.digits, ","), c.text);
}

// 0.125 and 0.375 are exact in binary, so each is a true tie at two decimals and goes to the even
// last digit, 0,12 and 0,38. Trailing zeros are dropped, so 0.5 at two decimals reads 0,5 and 8 at
// three reads 8.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundStrCases,
    ::testing::Values(
        RoundCase{"TwoDecimals", 0.25, 2, "0,25"},
        RoundCase{"TrailingZeroDropped", 0.5, 2, "0,5"},
        RoundCase{"WholeNumberHasNoSeparator", 8, 3, "8"},
        RoundCase{"Moment", 840.294, 2, "840,29"},
        RoundCase{"TieGoesDownToEven", 0.125, 2, "0,12"},
        RoundCase{"TieGoesUpToEven", 0.375, 2, "0,38"},
        RoundCase{"NegativeRoundingToZeroHasNoSign", -0.001, 2, "0"},
        RoundCase{"NegativeZero", -0.0, 2, "0"}, RoundCase{"Negative", -1.5743, 2, "-1,57"},
        RoundCase{"ThreeDecimals", 4789.261726585889, 3, "4789,262"},
        RoundCase{"KilogramsOfDefaultLoad", 13247.0, 1, "13247"},
        RoundCase{"KilogramsOfUnitLoad", 101.9, 1, "101,9"},
        RoundCase{"LargestLoadInKilograms", 2147483647.0 * 101.9, 1, "218828583629,3"},
        // Past what a 64-bit integer holds: the value stands as it is.
        RoundCase{"HugeValue", 1e300, 2, "1" + std::string(300, '0')},
        RoundCase{"Infinity", std::numeric_limits<double>::infinity(), 2, "INF"},
        RoundCase{"NegativeInfinity", -std::numeric_limits<double>::infinity(), 1, "-INF"},
        RoundCase{"NaN", std::numeric_limits<double>::quiet_NaN(), 3, "NAN"}),
    [](const auto& info) { return info.param.name; });

TEST(FloatText, SixBarsOfSixMillimetresInExtended) {
  // 6 × 28.3 in long double is not exactly 169.8, since 28.3 has no exact binary form, but 15
  // significant digits round that error away.
  EXPECT_EQ(FloatText(6 * static_cast<long double>(28.3), ","), "169,8");
}

TEST(FloatText, FifteenSignificantDigits) {
  // 15 significant digits in all: 123456789.123456789 keeps six decimals after its nine whole
  // digits, rounded to 123457.
  EXPECT_EQ(FloatText(1.0L / 3, ","), "0,333333333333333");
  EXPECT_EQ(FloatText(123456789.123456789L, ","), "123456789,123457");
  EXPECT_EQ(FloatText(0.001L, ","), "0,001");
  EXPECT_EQ(FloatText(-12.5L, ","), "-12,5");
  EXPECT_EQ(FloatText(1e12L, ","), "1000000000000");
}

TEST(FloatText, SeparatorIsAParameter) {
  EXPECT_EQ(RoundStr(840.294, 2, "."), "840.29");
  EXPECT_EQ(RoundStr(840.294, 2, "\u066B"), "840\u066B29"); // Arabic decimal separator
}

// The C library's numeric locale must not leak into the digits.
TEST(FloatText, IgnoresTheCLibraryLocale) {
  const char* locales[] = {"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};
  const char* set = nullptr;
  // Tries locales whose decimal mark is a comma until setlocale accepts one; the test skips when
  // none is installed.
  for (const char* l : locales)
    if ((set = std::setlocale(LC_NUMERIC, l)))
      break;
  if (!set)
    GTEST_SKIP() << "no locale with a decimal comma on this machine";
  EXPECT_EQ(RoundStr(840.294, 2, "."), "840.29");
  EXPECT_EQ(ShortestText(0.25), "0.25");
  // Puts the C locale back so later tests in the same process see the default; a failed EXPECT
  // above does not return, so this line still runs.
  std::setlocale(LC_NUMERIC, "C");
}

TEST(GroupedStr, ThinSpaceBetweenThousandsOfTheWholePart) {
  const std::string thin = "\u2009";
  // Rounding comes before grouping: 999.95 rounds to 1000,0, the zero decimal is dropped and the
  // new fourth digit gets a thin space.
  EXPECT_EQ(GroupedStr(999.95, 1, ","), "1" + thin + "000");
  EXPECT_EQ(GroupedStr(295.5, 1, ","), "295,5");
  EXPECT_EQ(GroupedStr(1234567.891, 3, ","), "1" + thin + "234" + thin + "567,891");
  EXPECT_EQ(GroupedStr(-12345.6, 1, "."), "-12" + thin + "345.6");
  EXPECT_EQ(GroupedStr(0, 3, ","), "0");
}

TEST(ShortestText, ReadsBackToTheSameDouble) {
  EXPECT_EQ(ShortestText(0.25), "0.25");
  EXPECT_EQ(ShortestText(720), "720");
  EXPECT_EQ(ShortestText(172.02599999999998), "172.02599999999998");
  EXPECT_EQ(std::stod(ShortestText(0.1 + 0.2)), 0.1 + 0.2);
}

} // namespace
} // namespace rigel
