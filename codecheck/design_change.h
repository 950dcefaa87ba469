#pragma once

#include <string>
#include <string_view>

#include "codecheck/given_section.h"

namespace rigel::codecheck {

// What the design by the code changed, old → new, for the sizes, the bars
// and the stirrups that differ: "Изменено: h 632,5 → 850 мм; стержни 6⌀28 →
// 6⌀32 A400", or that nothing did.
std::string DesignChangeLine(const GivenSection& before, const GivenSection& after,
                             std::string_view separator);

// The formwork of a metre of beam: its bottom and both sides, m².
double FormworkM2PerM(const GivenSection& s);

// "На погонный метр: бетон 0,213 м³, опалубка 1,95 м², сталь 52,3 кг".
std::string CostPerMetreLine(const GivenSection& s, std::string_view separator);

} // namespace rigel::codecheck
