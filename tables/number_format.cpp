#include "tables/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rigel::tables {

namespace {

constexpr int kMaxDecimals = 15; // past a double's digits a format shows nothing more

std::string Digits(int decimals) {
  const int n = std::clamp(decimals, 0, kMaxDecimals);
  return n == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(n), '0');
}

} // namespace

std::string FormatCode(NumberFormat f) {
  switch (f.kind) {
  case NumberFormat::Kind::General:
    return {};
  case NumberFormat::Kind::Fixed:
    return Digits(f.decimals);
  case NumberFormat::Kind::Percent:
    return Digits(f.decimals) + "%";
  case NumberFormat::Kind::YesNo:
    // Positive; negative; zero. A verdict is 1 or 0, never negative.
    return "\"да\";\"да\";\"нет\"";
  }
  return {};
}

std::size_t ShownWidth(NumberFormat f, double value) {
  char buf[64];
  char* end = buf;
  switch (f.kind) {
  case NumberFormat::Kind::YesNo:
    return 3;
  case NumberFormat::Kind::General:
    // Excel shows at most eleven significant digits in a General cell.
    end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::min<std::size_t>(static_cast<std::size_t>(end - buf), 12);
  case NumberFormat::Kind::Percent:
    value *= 100;
    break;
  case NumberFormat::Kind::Fixed:
    break;
  }
  if (!std::isfinite(value) || std::fabs(value) >= 1e15)
    return 12;
  end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed,
                      std::clamp(f.decimals, 0, kMaxDecimals))
            .ptr;
  return static_cast<std::size_t>(end - buf) + (f.kind == NumberFormat::Kind::Percent ? 1 : 0);
}

} // namespace rigel::tables
