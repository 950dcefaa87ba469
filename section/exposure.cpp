/*
 * Maps each exposure class to its option name, its Russian titles and its concrete cover through
 * one table indexed by the enum value. Parsing searches that same table by name, so a name always
 * round-trips to the same value.
 */
#include "section/exposure.h"

#include <cstddef>

namespace rigel::section {

namespace {

struct ExposureRow {
  std::string_view name;
  std::string_view title;
  std::string_view shortTitle;
  int coverMm; // SP 63.13330.2018, 10.3.2
};

// In the order of the enum.
constexpr ExposureRow kRows[] = {
    {"indoor", "в закрытом помещении при нормальной влажности", "помещение", 20},
    {"humid", "в закрытом помещении при повышенной влажности", "влажное помещение", 25},
    {"outdoor", "на открытом воздухе", "открытый воздух", 30},
    {"ground", "в грунте", "грунт", 40},
};
// RowOf indexes kRows by enum value, so this holds the table to one row per exposure; the rows
// must also follow the enum order.
static_assert(std::size(kRows) == std::size(kAllExposures));

const ExposureRow& RowOf(Exposure e) { return kRows[static_cast<std::size_t>(e)]; }

} // namespace

std::string_view ExposureName(Exposure e) { return RowOf(e).name; }

// Case-sensitive and exact: "Indoor" or " indoor" yields nullopt.
std::optional<Exposure> ParseExposure(std::string_view name) {
  for (Exposure e : kAllExposures)
    if (ExposureName(e) == name)
      return e;
  return std::nullopt;
}

// Only the gap before the final name uses last; for example ExposureNames(", ", " или ") gives
// "indoor, humid, outdoor или ground".
std::string ExposureNames(std::string_view between, std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (i > 0)
      text += i + 1 == std::size(kRows) ? last : between;
    text += kRows[i].name;
  }
  return text;
}

std::string BadExposureText(std::string_view name) {
  return "«" + std::string(name) + "» — допустимо только " + ExposureNames(", ", " или ");
}

std::string_view ExposureTitle(Exposure e) { return RowOf(e).title; }

std::string_view ExposureShortTitle(Exposure e) { return RowOf(e).shortTitle; }

int ExposureCoverMm(Exposure e) { return RowOf(e).coverMm; }

} // namespace rigel::section
