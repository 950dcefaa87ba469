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

// The names in order, joined: ExposureNames("|", "|") is the option's
// "indoor|humid|outdoor|ground".
std::string ExposureNames(std::string_view between, std::string_view last);

// The one message for a name that is none of them, after the option or key
// it came in: "«damp» — допустимо только indoor, humid, outdoor или ground".
std::string BadExposureText(std::string_view name);

// The Russian description in full, for the findings and the sheet.
std::string_view ExposureTitle(Exposure e);
// The same in a few words, for the window's list and the tool's help.
std::string_view ExposureShortTitle(Exposure e);

// Cover of working bars for the exposure, mm; stirrups take 5 mm less.
int ExposureCoverMm(Exposure e);

} // namespace rigel::section
