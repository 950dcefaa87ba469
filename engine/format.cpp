/*
 * Turns values into locale-free positional decimal text. FloatText takes std::to_chars' correctly
 * rounded scientific form, splits it into a bare digit string and an exponent, and places the
 * decimal point itself. RoundStr scales by a power of ten in extended precision, rounds to a whole
 * number, scales back and hands the result to FloatText. ShortestText hands its buffer to
 * ShortestChars.
 */
#include "engine/format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/precision.h"
#include "engine/shortest_chars.h"

namespace rigel {

namespace {

constexpr int kSignificantDigits = 15;

} // namespace

std::string FloatText(long double value, std::string_view decimalSeparator) {
  if (std::isnan(value))
    return "NAN";
  if (std::isinf(value))
    return value < 0 ? "-INF" : "INF";
  if (value == 0)
    return "0";

  // "d.dddddddddddddde[+-]x": correctly rounded, locale-free.
  std::array<char, 64> buf{};
  // The precision counts the digits after the mantissa's point, so 14 here gives 15 significant
  // digits.
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                 std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view sci(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));

  const bool negative = sci.front() == '-';
  const std::size_t mantissaStart = negative ? 1 : 0;
  const std::size_t ePos = sci.find('e');
  std::string digits;
  for (std::size_t i = mantissaStart; i < ePos; ++i)
    if (sci[i] != '.')
      digits += sci[i];
  const int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());
  // At least one digit is kept, so a mantissa such as "1.00000000000000" leaves "1" rather than an
  // empty string.
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();

  // digits d1 d2 ... stand for d1.d2... x 10^exponent.
  std::string intPart;
  std::string fracPart;
  const long long pointAt = static_cast<long long>(exponent) + 1; // digits before the point
  // Example: 0.0025 gives digits "25" and exponent -3, so pointAt is -2 and the text is "0" +
  // separator + "0025".
  if (pointAt <= 0) {
    intPart = "0";
    fracPart.assign(static_cast<std::size_t>(-pointAt), '0');
    fracPart += digits;
  } else if (static_cast<std::size_t>(pointAt) >= digits.size()) {
    intPart = digits;
    intPart.append(static_cast<std::size_t>(pointAt) - digits.size(), '0');
  } else {
    intPart = digits.substr(0, static_cast<std::size_t>(pointAt));
    fracPart = digits.substr(static_cast<std::size_t>(pointAt));
  }

  std::string text;
  if (negative)
    text += '-';
  text += intPart;
  if (!fracPart.empty()) {
    text += decimalSeparator;
    text += fracPart;
  }
  return text;
}

std::string RoundStr(double value, int digits, std::string_view decimalSeparator) {
  // The scale is built by multiplying ten in a loop, so c is exact for the few decimals the
  // callers ask for.
  double c = 1;
  for (int i = 0; i < digits; ++i)
    c *= 10;
  const Extended p = static_cast<Extended>(value) * c;
  // Past 2^63 the product no longer fits the rounding's integer; for up to
  // three decimals such a value is already whole, so it stands as it is.
  constexpr Extended kInt64Bound = 9223372036854775808.0L;
  if (!(std::fabs(p) < kInt64Bound))
    return FloatText(value, decimalSeparator);
  const std::int64_t k = std::llrint(p); // default rounding: ties to even
  // The quotient stays extended, so FloatText rounds it to 15 digits only once.
  const Extended r = static_cast<Extended>(k) / c;
  return FloatText(r, decimalSeparator);
}

std::string ShortestText(double value) {
  std::array<char, kShortestCharsRoom> buf;
  return std::string(buf.data(), ShortestChars(buf.data(), value));
}

} // namespace rigel
