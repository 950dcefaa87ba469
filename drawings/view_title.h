#pragma once

#include <string>

// The names written over a sheet's views, with their scales (ГОСТ 2.316).
namespace rigel::drawings {

inline constexpr double kTitleTextMm = 7; // 5 mm capitals

inline std::string ScaleText(int scale) { return "(1:" + std::to_string(scale) + ")"; }
inline std::string SectionTitle(int scale) { return "1–1 " + ScaleText(scale); }
inline std::string ElevationTitle(int scale) { return "Фасад " + ScaleText(scale); }
// With the element's mark: "Р-1. Фасад (1:25)".
inline std::string ElevationTitle(int scale, const std::string& mark) {
  return mark.empty() ? ElevationTitle(scale) : mark + ". " + ElevationTitle(scale);
}

} // namespace rigel::drawings
