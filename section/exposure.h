#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rigel::section {

// Where the beam stands; it sets the concrete cover the bars need.
enum class Exposure { Indoor, Humid, Outdoor, Ground };

inline constexpr Exposure kAllExposures[] = {Exposure::Indoor, Exposure::Humid,
                                             Exposure::Outdoor, Exposure::Ground};

// "indoor", "humid", "outdoor", "ground": the tool's option values.
std::string_view ExposureName(Exposure e);
std::optional<Exposure> ParseExposure(std::string_view name);

// The Russian description, for the window's choice and the findings.
std::string_view ExposureTitle(Exposure e);

// Cover of working bars for the exposure, mm; stirrups take 5 mm less.
int ExposureCoverMm(Exposure e);

} // namespace rigel::section
