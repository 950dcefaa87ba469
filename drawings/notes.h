#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drawings/reinforcement.h"

// The notes under the parts list (технические требования), as an office
// writes them from what the drawing knows: the units, the concrete and the
// steel with their standards, the covers and what keeps them, the welding of
// the cages, the crack widths the check holds the section to; then, in red,
// every finding of the section's check that fails (strength, cracks,
// deflection and the construction rules, as the check gave them) and what
// the drawing itself cannot lay, with its clause, a fault both see said once.
namespace rigel::drawings {

inline constexpr std::string_view kWeldStandard = "ГОСТ 14098-2014";

struct Note {
  std::string Text;
  bool Warning = false; // a rule that does not hold: in red
};

std::vector<Note> SheetNotes(const Reinforcement& r, std::string_view separator);

} // namespace rigel::drawings
