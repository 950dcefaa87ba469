#pragma once

#include <iterator>

// The standard scales of reduction of ГОСТ 2.302 a sheet's views take,
// 1:n, finest first.
namespace rigel::drawings {

inline constexpr int kStandardScales[] = {2, 4, 5, 10, 15, 20, 25, 40, 50, 75, 100, 200, 400};

// The finest scale for which fits(scale) holds, the coarsest when none does.
template <class Fits> int FinestScale(Fits fits) {
  for (int s : kStandardScales)
    if (fits(s))
      return s;
  return kStandardScales[std::size(kStandardScales) - 1];
}

} // namespace rigel::drawings
