#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "codecheck/check.h"
#include "codecheck/flanged_strength.h"
#include "codecheck/given_section.h"
#include "codecheck/serviceability.h"

// The flange and the compression bars of a section as the check takes them.
namespace rigel::codecheck {

// Compression bars given and not none.
bool HasTopBars(const GivenSection& s);

// The flange counted and the compression bars laid, into f (left empty for
// a section without them); f's bars and materials already set.
void AddFlangeAndTopBars(const GivenSection& s, CheckFigures& f);

// What the bending and the second group read of the section.
FlangedSection FlangedSectionOf(const GivenSection& s, const CheckFigures& f);
ServiceSection ServiceSectionOf(const GivenSection& s, const CheckFigures& f);

// Which input of the slab or the compression bars cannot be built.
enum class SlabField { FlangeWidth, FlangeThickness, CrossbarSpacing, TopBars };

struct SlabFault {
  SlabField Field;
  std::string Why; // "ширина полки b′f = 150 мм меньше ширины ребра b = 200 мм"
};

// b'f >= b, 0 < h'f < h, S >= b, the compression bars in one row at the top.
std::optional<SlabFault> SlabFaultOf(const GivenSection& s, std::string_view separator);

} // namespace rigel::codecheck
