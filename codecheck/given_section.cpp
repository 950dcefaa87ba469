/*
 * Helpers over a given section: its beam loads, and linear lookups of bar area and stirrup
 * diameter in fixed tables.
 */
#include "codecheck/given_section.h"

#include "engine/bars.h"

namespace rigel::codecheck {

Loads LoadsOf(const GivenSection& s) {
  return LoadsOf(s.Loads, s.WidthMm, s.HeightMm, s.LengthCm);
}

double BarAreaMm2(int diameterMm) {
  for (const BarRow& row : kBarAssortment)
    if (row.DiameterMm == diameterMm)
      return row.AreaMm2;
  // Zero when no row matches.
  return 0;
}

bool IsStirrupDiameter(int diameterMm) {
  for (const int d : kStirrupDiameters)
    if (d == diameterMm)
      return true;
  return false;
}

} // namespace rigel::codecheck
