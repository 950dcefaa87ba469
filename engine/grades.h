#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace rigel {

// The grade list's items (kgf/cm2), in list order.
inline constexpr std::array<std::string_view, 6> kGradeItems = {"150", "200", "250",
                                                                "300", "350", "400"};

// Rb in MPa when no list item is selected.
inline constexpr double kDefaultRbMpa = 15.3;

// Rb of the list item at gradeIndex; the field's typed text plays no part.
// -1 (no item), an index past the list or an item that is not a known grade
// all give the default strength.
double ConcreteRb(std::int32_t gradeIndex,
                  std::span<const std::string_view> items = kGradeItems);

// The list index whose text is exactly `text`, or -1.
std::int32_t GradeItemIndex(std::string_view text);

// The list index of a grade as a list of beams or a command line writes it:
// "300", or "М300" (Cyrillic) or "M300" (Latin) as drawings write it; or -1.
std::int32_t MarkedGradeItemIndex(std::string_view text);

} // namespace rigel
