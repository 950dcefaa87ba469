#pragma once

#include "engine/bars.h"

namespace rigel::codecheck {

// Grams per metre of a bar of the diameter, from the assortment's ГОСТ 5781
// masses, whole so that the masses of a drawing's parts list are sums of
// exact figures; 0 for a diameter not in it.
constexpr int BarGramsPerM(int diameterMm) {
  for (const BarRow& row : kBarAssortment)
    if (row.DiameterMm == diameterMm)
      return static_cast<int>(row.MassKgPerM * 1000 + 0.5);
  return 0;
}

static_assert(BarGramsPerM(6) == 222 && BarGramsPerM(40) == 9865);

} // namespace rigel::codecheck
