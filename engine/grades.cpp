/*
 * Maps grade list items to design strengths and grade text to list indices. ConcreteRb parses the
 * selected item as an integer and looks it up in the fixed strength table, falling back to
 * kDefaultRbMpa on any miss.
 */
#include "engine/grades.h"

#include <charconv>

namespace rigel {

namespace {

struct GradeStrength {
  int grade;    // kgf/cm2
  double rbMpa; // design compressive strength
};

constexpr std::array<GradeStrength, 6> kStrengths = {{
    {150, 6.75},
    {200, 7.65},
    {250, 10.35},
    {300, 11.7},
    {350, 13.05},
    {400, 15.3},
}};

} // namespace

double ConcreteRb(std::int32_t gradeIndex, std::span<const std::string_view> items) {
  if (gradeIndex < 0 || static_cast<std::size_t>(gradeIndex) >= items.size())
    return kDefaultRbMpa;
  const std::string_view text = items[static_cast<std::size_t>(gradeIndex)];
  int grade = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), grade);
  // Text with anything after the digits, such as "300a", gives the default rather than grade 300.
  if (ec != std::errc{} || end != text.data() + text.size())
    return kDefaultRbMpa;
  for (const GradeStrength& row : kStrengths)
    if (row.grade == grade)
      return row.rbMpa;
  return kDefaultRbMpa;
}

std::int32_t GradeItemIndex(std::string_view text) {
  for (std::size_t i = 0; i < kGradeItems.size(); ++i)
    if (kGradeItems[i] == text)
      return static_cast<std::int32_t>(i);
  return -1;
}

std::int32_t MarkedGradeItemIndex(std::string_view text) {
  // Only one leading mark is removed; the rest must then match an item exactly.
  if (text.starts_with("\xD0\x9C"))
    text.remove_prefix(2);
  else if (text.starts_with('M'))
    text.remove_prefix(1);
  return GradeItemIndex(text);
}

} // namespace rigel
