#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rigel {

struct BarRow {
  std::uint8_t DiameterMm;
  double AreaMm2; // the assortment's listed area, not pi*d^2/4
};

// The longitudinal bar assortment, smallest first.
inline constexpr std::array<BarRow, 14> kBarAssortment = {{
    {6, 28.3},
    {8, 50.3},
    {10, 78.5},
    {12, 113.1},
    {14, 153.9},
    {16, 201.1},
    {18, 254.5},
    {20, 314.2},
    {22, 380.1},
    {25, 490.9},
    {28, 615.8},
    {32, 804.3},
    {36, 1017.9},
    {40, 1256.6},
}};

inline constexpr int kBarCount = 6;

// When six bars of no row cover As, the report, the layout and the sheet
// count 32 mm bars instead.
inline constexpr const BarRow& kFallbackBar = kBarAssortment[11];
static_assert(kFallbackBar.DiameterMm == 32);
// Its area as the report's count divides by it: the extended literal, which
// the row's stored double rounds.
inline constexpr long double kFallbackBarAreaMm2 = 804.3L;
static_assert(static_cast<double>(kFallbackBarAreaMm2) == kFallbackBar.AreaMm2);

// Index of the first row whose six bars (exact extended product) cover As.
std::optional<std::size_t> ChooseBarRow(double steelAreaMm2);

// The report line naming the chosen bars, or the fallback line when no row
// of the assortment covers the area.
std::string BarsLine(double steelAreaMm2, std::string_view decimalSeparator);

} // namespace rigel
