#include "section/exposure.h"

namespace rigel::section {

std::string_view ExposureName(Exposure e) {
  switch (e) {
  case Exposure::Indoor:
    return "indoor";
  case Exposure::Humid:
    return "humid";
  case Exposure::Outdoor:
    return "outdoor";
  case Exposure::Ground:
    return "ground";
  }
  return "indoor";
}

std::optional<Exposure> ParseExposure(std::string_view name) {
  for (Exposure e : kAllExposures)
    if (ExposureName(e) == name)
      return e;
  return std::nullopt;
}

std::string_view ExposureTitle(Exposure e) {
  switch (e) {
  case Exposure::Indoor:
    return "в закрытом помещении при нормальной влажности";
  case Exposure::Humid:
    return "в закрытом помещении при повышенной влажности";
  case Exposure::Outdoor:
    return "на открытом воздухе";
  case Exposure::Ground:
    return "в грунте";
  }
  return "";
}

int ExposureCoverMm(Exposure e) {
  switch (e) {
  case Exposure::Indoor:
    return 20;
  case Exposure::Humid:
    return 25;
  case Exposure::Outdoor:
    return 30;
  case Exposure::Ground:
    return 40;
  }
  return 20;
}

} // namespace rigel::section
