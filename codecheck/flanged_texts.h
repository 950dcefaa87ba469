#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "codecheck/check.h"
#include "codecheck/given_section.h"

// The texts of a section with a flange or compression bars.
namespace rigel::codecheck {

// The limit that cuts the overhangs: "l/6", "6·h′f", "(S − b)/2", or the
// slab as built, "(b′f − b)/2".
std::string FlangeLimitText(FlangeLimit limit);

// A flange or compression bars: the bending finding tells its case.
bool IsFlangedCheck(const CheckFigures& f);

// What the bending finding adds after x, xi and xi_R: the zone (in the
// flange or in the web), the compression bars counted or not, the cap of x.
std::string FlangedBendingCase(const GivenSection& s, const CheckFigures& f,
                               std::string_view separator);

// The basis lines of the flange (its width counted, the limit that
// governs, the shear by the web) and of the compression bars.
std::vector<std::string> FlangeBasisLines(const GivenSection& s, const CheckFigures& f,
                                          std::string_view separator);

} // namespace rigel::codecheck
