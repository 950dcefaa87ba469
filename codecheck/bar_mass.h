#pragma once

#include <array>

namespace rigel::codecheck {

// The mass of a metre of bar by ГОСТ 5781, kept in whole grams so that the
// masses of a drawing's specification are sums of exact figures.
struct BarMass {
  int DiameterMm;
  int GramsPerM;
};

inline constexpr std::array<BarMass, 14> kBarMasses = {{
    {6, 222},
    {8, 395},
    {10, 617},
    {12, 888},
    {14, 1208},
    {16, 1578},
    {18, 1998},
    {20, 2466},
    {22, 2984},
    {25, 3853},
    {28, 4834},
    {32, 6313},
    {36, 7990},
    {40, 9865},
}};

// Grams per metre of a bar of the diameter; 0 for one not in the table.
constexpr int BarGramsPerM(int diameterMm) {
  for (const BarMass& m : kBarMasses)
    if (m.DiameterMm == diameterMm)
      return m.GramsPerM;
  return 0;
}

// The same in kg/m, as the table prints it.
constexpr double BarMassKgPerM(int diameterMm) { return BarGramsPerM(diameterMm) / 1000.0; }

} // namespace rigel::codecheck
