#include "engine/shortest_chars.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
// libfmt header-only (its target says so), with the full table of powers:
// Dragonbox inlines here and skips the compressed cache's extra multiplication.
#define FMT_USE_FULL_CACHE_DRAGONBOX 1
#include <fmt/format.h>

namespace rigel {

namespace {

// GCC and clang on x86-64 hold it in two registers; shifts across them are one
// instruction.
__extension__ typedef unsigned __int128 U128;

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::uint64_t kPow10[] = {1ull,
                                    10ull,
                                    100ull,
                                    1000ull,
                                    10000ull,
                                    100000ull,
                                    1000000ull,
                                    10000000ull,
                                    100000000ull,
                                    1000000000ull,
                                    10000000000ull,
                                    100000000000ull,
                                    1000000000000ull,
                                    10000000000000ull,
                                    100000000000000ull,
                                    1000000000000000ull,
                                    10000000000000000ull,
                                    100000000000000000ull};

int DigitCount(std::uint64_t v) {
  const int t = ((64 - std::countl_zero(v | 1)) * 1233) >> 12;
  return t + (v >= kPow10[t] ? 1 : 0);
}

// The eight ASCII digits of v < 10^8, the first in the lowest byte, by
// splitting into lanes with multiplications (no table, no store to reload).
std::uint64_t Ascii8(std::uint32_t v) {
  const std::uint64_t merged = (v / 10000) | (static_cast<std::uint64_t>(v % 10000) << 32);
  const std::uint64_t top = ((merged * 10486) >> 20) & ((std::uint64_t{0x7F} << 32) | 0x7F);
  const std::uint64_t bottom = merged - 100 * top;
  const std::uint64_t hundreds = (bottom << 16) + top;
  std::uint64_t tens = (hundreds * 103) >> 10;
  tens &= (std::uint64_t{0xF} << 48) | (std::uint64_t{0xF} << 32) | (std::uint64_t{0xF} << 16) |
          0xF;
  tens += (hundreds - 10 * tens) << 8;
  return tens | 0x3030303030303030ull;
}

void Store16(char* p, U128 v) { std::memcpy(p, &v, 16); }

constexpr double kTwoTo53 = 9007199254740992.0;

} // namespace

char* ShortestChars(char* first, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const double magnitude = std::fabs(value);
  if (!std::isfinite(value) || magnitude == 0)
    return std::to_chars(first, first + kShortestCharsRoom, value).ptr;
  const auto dec = fmt::detail::dragonbox::to_decimal(magnitude);
  const std::uint64_t sig = dec.significand;
  const int e = dec.exponent;
  const int n = DigitCount(sig);
  const int sciExp = n - 1 + e;
  const int absExp = sciExp < 0 ? -sciExp : sciExp;
  const int fixedLen = e >= 0 ? n + e : (n + e > 0 ? n + 1 : 2 - e);
  const int sciLen = n + (n > 1 ? 1 : 0) + 2 + (absExp >= 100 ? 3 : 2);
  const bool scientific = sciLen < fixedLen;
  // Past 2^53 the fixed form prints the double's exact integer, which the
  // shortest digits padded with zeros need not be.
  if (!scientific && e > 0 && magnitude >= kTwoTo53)
    return std::to_chars(first, first + kShortestCharsRoom, value).ptr;

  // The 17 digits with leading zeros as bytes in registers: the first 16 in
  // `full`, the last in `last`; then the n digits of the significand moved to
  // the bottom of `d` (bytes 0..15) and `d16` (byte 16, when n is 17). The
  // text is written with whole 16-byte stores and never read back.
  const std::uint64_t high = sig / 100000000;
  const std::uint64_t a = Ascii8(static_cast<std::uint32_t>(high % 100000000));
  const std::uint64_t b = Ascii8(static_cast<std::uint32_t>(sig % 100000000));
  const U128 full = static_cast<U128>('0' + high / 100000000) | (static_cast<U128>(a) << 8) |
                    (static_cast<U128>(b) << 72);
  const auto last = static_cast<std::uint8_t>(b >> 56);
  const int skip = 17 - n;
  // A shift by the type's whole width is undefined: one digit is `last` alone.
  const U128 d = skip == 0 ? full
                 : skip == 16
                     ? static_cast<U128>(last)
                     : (full >> (8 * skip)) | (static_cast<U128>(last) << (8 * (16 - skip)));
  const char d16 = static_cast<char>(last);

  char* p = first;
  if (bits >> 63)
    *p++ = '-';
  if (scientific) {
    p[0] = static_cast<char>(d);
    if (n > 1) {
      Store16(p + 2, (d >> 8) | (static_cast<U128>(static_cast<std::uint8_t>(d16)) << 120));
      p[1] = '.';
      p += n + 1;
    } else {
      p += 1;
    }
    *p++ = 'e';
    *p++ = sciExp < 0 ? '-' : '+';
    if (absExp >= 100) {
      *p++ = static_cast<char>('0' + absExp / 100);
      std::memcpy(p, kPairs + 2 * (absExp % 100), 2);
    } else {
      std::memcpy(p, kPairs + 2 * absExp, 2);
    }
    return p + 2;
  }
  if (e >= 0) {
    // Below 2^53 whenever zeros follow: 17 digits only with none.
    Store16(p, d);
    if (n == 17)
      p[16] = d16;
    std::memcpy(p + n, "0000000000000000", 16);
    return p + n + e;
  }
  if (n + e > 0) {
    const int whole = n + e;
    Store16(p, d);
    if (n == 17)
      p[16] = d16;
    if (whole < 16) {
      U128 fraction = d >> (8 * whole);
      if (n == 17)
        fraction |= static_cast<U128>(static_cast<std::uint8_t>(d16)) << (8 * (16 - whole));
      Store16(p + whole + 1, fraction);
    } else {
      p[whole + 1] = d16; // 16 whole digits leave one, the 17th
    }
    p[whole] = '.';
    return p + n + 1;
  }
  const int zeros = -(n + e);
  std::memcpy(p, "0.000000", 8);
  Store16(p + 2 + zeros, d);
  if (n == 17)
    p[18 + zeros] = d16;
  return p + 2 + zeros + n;
}

} // namespace rigel
