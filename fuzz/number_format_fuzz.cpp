// FloatText and RoundStr over arbitrary doubles, extended values and 0..3
// decimals: the text is well formed and reads back to the value it renders.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/format.h"

namespace {

// -?D+(,D*[1-9])? with no leading zero, or one of the three special texts.
bool WellFormed(const std::string& t) {
  if (t == "NAN" || t == "INF" || t == "-INF" || t == "0")
    return true;
  std::size_t i = t[0] == '-' ? 1 : 0;
  const std::size_t intStart = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9')
    ++i;
  if (i == intStart || (t[intStart] == '0' && i - intStart > 1))
    return false;
  if (i == t.size())
    return t != "-0";
  if (t[i] != ',')
    return false;
  const std::size_t fracStart = ++i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9')
    ++i;
  return i == t.size() && i > fracStart && t.back() != '0';
}

long double ReadBack(std::string t) {
  for (char& c : t)
    if (c == ',')
      c = '.';
  return std::strtold(t.c_str(), nullptr);
}

// The text holds 15 significant digits of v.
void CheckText(const std::string& t, long double v) {
  if (!WellFormed(t))
    std::abort();
  if (std::isnan(v)) {
    if (t != "NAN")
      std::abort();
    return;
  }
  if (std::isinf(v)) {
    if (t != (v < 0 ? "-INF" : "INF"))
      std::abort();
    return;
  }
  const long double back = ReadBack(t);
  if (std::fabs(back - v) > std::fabs(v) * 1e-14L)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9)
    return 0;
  double value;
  std::memcpy(&value, data, sizeof value);
  const int digits = data[8] & 3;

  CheckText(rigel::FloatText(value, ","), value);

  // RoundStr lies within half a unit of its last decimal of the value.
  const std::string rounded = rigel::RoundStr(value, digits, ",");
  if (!WellFormed(rounded))
    std::abort();
  if (std::isfinite(value)) {
    const long double back = ReadBack(rounded);
    const long double unit = std::pow(10.0L, -digits);
    const long double slack = unit / 2 + std::fabs(static_cast<long double>(value)) * 1e-14L;
    if (!(std::fabs(back - value) <= slack))
      std::abort();
  } else if (rounded != rigel::FloatText(value, ",")) {
    std::abort();
  }

  // Extended values past the double range, built from a significand and an
  // exponent so that every one is a valid x87 number.
  if (size >= 20) {
    std::uint64_t mantissa;
    std::int16_t exponent;
    std::memcpy(&mantissa, data + 9, sizeof mantissa);
    std::memcpy(&exponent, data + 17, sizeof exponent);
    long double ext = std::ldexp(static_cast<long double>(mantissa), exponent % 16500 - 63);
    if (data[19] & 1)
      ext = -ext;
    CheckText(rigel::FloatText(ext, ","), ext);
  }
  return 0;
}
