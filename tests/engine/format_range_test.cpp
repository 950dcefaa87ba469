// FloatText and RoundStr over the whole double range, not only the values a
// report holds: every input gives a defined text and no undefined behaviour
// (the sanitizer build runs these too).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "engine/format.h"

namespace rigel {
namespace {

// Checks that RoundStr and FloatText give a fixed text for values at the edges of the double range
// and past it: denormals, the largest finite values, infinities, NaN of either sign and products
// beyond a 64-bit integer. Each case carries its expected string and names its generated test. The
// expected texts show the rules the functions keep: zero and NaN lose their sign, at most 15
// significant digits are kept with zeros filling the rest of the whole part, and non-finite input
// reads INF or NAN.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Builds a text of significant digits followed by zeros; "179769313486232" plus 294 zeros gives
// the 309 whole digits of DBL_MAX.
std::string Digits(const char* head, std::size_t zeros) {
  return head + std::string(zeros, '0');
}

struct RoundCase {
  const char* name;
  double value;
  int digits;
  std::string text;
};

class RoundStrRange : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundStrRange, GivesTheDefinedText) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(RoundStr(c.value, c.digits, ","), c.text);
}

// -2^63 / 1000 multiplied by 10^3 lands exactly on the int64 minimum, and 2^64 at zero decimals
// keeps its first 15 digits, 184467440737096, then zeros.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundStrRange,
    ::testing::Values(
        RoundCase{"SmallestDenormal", 4.9406564584124654e-324, 3, "0"},
        RoundCase{"NegativeDenormal", -4.9406564584124654e-324, 1, "0"},
        RoundCase{"SmallestNormal", DBL_MIN, 2, "0"}, RoundCase{"NegativeZero", -0.0, 2, "0"},
        RoundCase{"DblMax", DBL_MAX, 3, Digits("179769313486232", 294)},
        RoundCase{"MinusDblMax", -DBL_MAX, 1, "-" + Digits("179769313486232", 294)},
        // value x 10^digits past 2^63: the value is already whole.
        RoundCase{"ProductPastInt64", 9.3e15, 3, "9300000000000000"},
        RoundCase{"NegativeProductPastInt64", -9.3e15, 3, "-9300000000000000"},
        RoundCase{"ProductJustBelowInt64", 9.2e15, 3, "9200000000000000"},
        RoundCase{"ProductExactlyInt64Min", -9223372036854775808.0 / 1000, 3,
                  "-9223372036854780"},
        RoundCase{"TwoToSixtyFourWholeDigits", 18446744073709551616.0, 0,
                  "18446744073709600000"},
        RoundCase{"Huge", 1e300, 2, Digits("1", 300)}, RoundCase{"Infinity", kInf, 2, "INF"},
        RoundCase{"MinusInfinity", -kInf, 3, "-INF"}, RoundCase{"NaN", kNan, 1, "NAN"},
        RoundCase{"NegativeNaN", -kNan, 1, "NAN"}, RoundCase{"ZeroDigits", 2.5, 0, "2"},
        RoundCase{"KilogramLabelOfInt32Max", 2147483647 * 101.9, 1, "218828583629,3"}),
    [](const auto& info) { return info.param.name; });

// FloatText takes a long double and no digit count; DBL_MIN shows 307 zeros then only 14 digits
// because its fifteenth significant digit is a zero and is dropped.
struct FloatCase {
  const char* name;
  long double value;
  std::string text;
};

class FloatTextRange : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatTextRange, GivesTheDefinedText) {
  EXPECT_EQ(FloatText(GetParam().value, ","), GetParam().text);
}

// 999999999999999.5 has 16 significant digits, so rounding to 15 carries through every nine into
// 1000000000000000.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatTextRange,
    ::testing::Values(FloatCase{"SmallestDenormal", 4.9406564584124654e-324L,
                                "0," + std::string(323, '0') + "494065645841247"},
                      FloatCase{"SmallestNormal", DBL_MIN,
                                "0," + std::string(307, '0') + "22250738585072"},
                      FloatCase{"DblMax", DBL_MAX, Digits("179769313486232", 294)},
                      FloatCase{"MinusDblMax", -static_cast<long double>(DBL_MAX),
                                "-" + Digits("179769313486232", 294)},
                      FloatCase{"NegativeZero", -0.0L, "0"}, FloatCase{"Infinity", kInf, "INF"},
                      FloatCase{"MinusInfinity", -kInf, "-INF"}, FloatCase{"NaN", kNan, "NAN"},
                      FloatCase{"RoundsUpToANewDigit", 999999999999999.5L, "1000000000000000"}),
    [](const auto& info) { return info.param.name; });

// Past the double range in extended: still plain digits, first and last
// characters as expected and nothing else in between.
TEST(FloatTextRange, ExtendedExtremesArePlainDigits) {
  // Holds where long double is the extended format with a maximum near 1.19e4932: 4933 whole
  // digits, of which only the first 15 are non-zero.
  const std::string big = FloatText(LDBL_MAX, ",");
  EXPECT_EQ(big.size(), 4933u);
  EXPECT_EQ(big.substr(0, 15), "118973149535723");
  EXPECT_EQ(big.find_first_not_of('0', 15), std::string::npos);

  const std::string tiny = FloatText(-LDBL_TRUE_MIN, ",");
  EXPECT_EQ(tiny.substr(0, 3), "-0,");
  EXPECT_EQ(tiny.find_first_not_of('0', 3), 3u + 4950);
  EXPECT_EQ(tiny.substr(3 + 4950), "364519953188247");
}

} // namespace
} // namespace rigel
