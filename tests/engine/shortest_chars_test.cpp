/*
 * Compares ShortestChars with std::to_chars in its shortest round-trip form, which gives the
 * expected text for each double. Actual writes into a buffer longer than the stated room and
 * reports any write into the extra bytes; Comparison gathers the mismatches of one test and
 * reports their count with the first. The tests cover every value the report holds over a sweep of
 * inputs, random bit patterns, random magnitudes with short decimals, and the subnormal, power and
 * limit values where the shortest form is hardest.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "engine/shortest_chars.h"
#include "report/run.h"

namespace rigel {
namespace {

std::string Expected(double v) {
  std::array<char, 64> buf{};
  return std::string(buf.data(), std::to_chars(buf.data(), buf.data() + buf.size(), v).ptr);
}

std::string Actual(double v) {
  // Marked room beyond the destination shows a write past it.
  std::array<char, kShortestCharsRoom + 8> buf{};
  buf.fill('#');
  // ShortestChars returns one past its last character, which bounds the string built below.
  char* end = ShortestChars(buf.data(), v);
  for (std::size_t i = kShortestCharsRoom; i < buf.size(); ++i)
    if (buf[i] != '#')
      return "wrote past its room";
  return std::string(buf.data(), end);
}

// Counts the doubles whose text differs and names the first.
class Comparison {
public:
  void Check(double v) {
    const std::string want = Expected(v), got = Actual(v);
    // The post-increment tests the count before adding one, so only the first mismatch is kept.
    if (want != got && mismatches_++ == 0)
      first_ = want + " written as " + got;
  }
  void Expect() const { EXPECT_EQ(mismatches_, 0) << "first: " << first_; }

private:
  long mismatches_ = 0;
  std::string first_;
};

TEST(ShortestChars, EveryDoubleTheTableWritesOverASweep) {
  Comparison c;
  // Every third span and every seventh load keep the sweep short while still covering every grade
  // and both row layouts; ASSERT stops at the first input that fails to design.
  for (std::int32_t L = kMinLengthCm; L <= kMaxLengthCm; L += 3)
    for (std::int32_t q = kMinLoadKn; q <= kMaxLoadKn; q += 7)
      for (std::int32_t grade = 0; grade < 6; ++grade)
        for (bool twoRows : {false, true}) {
          const RunResult d = CalculateDesign(q, L, grade, twoRows);
          ASSERT_TRUE(d.Ok()) << d.ErrorText;
          for (double v : {d.Moment, d.Height, d.Width, d.Volume, d.SteelArea, d.Shear, d.Step,
                           d.StepForce, d.ShearRest, d.StepForceReq})
            c.Check(v);
        }
  c.Expect();
}

TEST(ShortestChars, AMillionRandomBitPatterns) {
  // A fixed seed brings the same million patterns back on each run, NaNs, infinities and
  // subnormals among them.
  std::mt19937_64 bits(20261217);
  Comparison c;
  for (int i = 0; i < 1'000'000; ++i)
    c.Check(std::bit_cast<double>(bits()));
  c.Expect();
}

TEST(ShortestChars, RandomValuesOfEveryMagnitudeAndFewDigits) {
  std::mt19937_64 g(7);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_int_distribution<int> exponent(-30, 30), digits(1, 17);
  Comparison c;
  for (int i = 0; i < 200'000; ++i) {
    const double scale = std::pow(10.0, exponent(g));
    c.Check(unit(g) * scale);
    // Short decimals and their halfway points, where rounding ties matter.
    const double p = std::pow(10.0, digits(g));
    const double shortValue = std::round(unit(g) * p) / p * scale;
    c.Check(shortValue);
    c.Check(-shortValue);
    // Halfway points are left unscaled, so they lie between 0 and about 1.
    c.Check((std::round(unit(g) * p) + 0.5) / p);
  }
  c.Expect();
}

TEST(ShortestChars, SubnormalsPowersAndLimits) {
  Comparison c;
  for (std::uint64_t b = 1; b < 100'000; ++b)
    c.Check(std::bit_cast<double>(b));
  std::mt19937_64 g(3);
  for (int i = 0; i < 100'000; ++i)
    c.Check(std::bit_cast<double>(g() & ((std::uint64_t{1} << 52) - 1)));
  for (int k = -1074; k <= 1023; ++k) {
    const double v = std::ldexp(1.0, k);
    for (double x : {v, std::nextafter(v, 0.0), std::nextafter(v, HUGE_VAL), 3 * v, -v})
      c.Check(x);
  }
  // 10 to the -325 underflows to zero, so this loop also reaches zero and, through nextafter, the
  // smallest subnormal.
  for (int k = -325; k <= 308; ++k) {
    const double v = std::pow(10.0, k);
    for (double x : {v, std::nextafter(v, 0.0), std::nextafter(v, HUGE_VAL), 5 * v, -v})
      c.Check(x);
  }
  // Whole numbers past 2^53, where the fixed form is the exact integer.
  for (double v = 9007199254740992.0; v < 1e24; v *= 1.37)
    for (double x :
         {v, std::nextafter(v, 0.0), std::nextafter(v, HUGE_VAL), std::round(v / 1e3) * 1e3})
      c.Check(x);
  for (std::int64_t i = -100'000; i <= 100'000; ++i)
    c.Check(static_cast<double>(i));
  for (double x :
       {0.0, -0.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(), 1e23, 0.1, 0.3, 2.0 / 3, 1e-5, 1e-4,
        123456.0, 1234567.0, 1e21, 1e22})
    c.Check(x);
  c.Expect();
}

} // namespace
} // namespace rigel
