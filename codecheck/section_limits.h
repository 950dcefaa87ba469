#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "codecheck/given_section.h"

// What a section of the user's own must keep to be built at all, the same
// for the tool, the batch, the window and the sheet program. Whether a code
// allows it is the check's to judge, not these. Each gives one Russian line
// saying why, or the empty string.
namespace rigel::codecheck {

// The span and the one-figure load a section of one's own is checked for:
// the original method's ranges, so that a design fed back reads the same.
// Each gives what a value outside is told, the empty string within.
std::string LengthRangeError(int cm);       // "от 120 до 1200 см"
std::string LoadRangeError(double loadKnM); // "от 1 до 1000 кН/м"

inline constexpr int kMinStirrupStepMm = 50;
inline constexpr int kMaxStirrupStepMm = 1000;

// The step of the stirrups, mm.
std::string StepLimitError(double stepMm);

// The most legs of the section's stirrup bar that stand side by side within
// the stirrups' width b - 2 c_w, apart by the bars' least clear spacing.
int MaxStirrupLegs(const GivenSection& s);
std::string LegsLimitError(const GivenSection& s, std::string_view separator);

// The rows of bars stand between the cover at the bottom and the same at
// the top: 2 c + rows d + (rows - 1) s <= h, as across the width.
std::string RowsHeightError(const GivenSection& s, std::string_view separator);

// The compression zone x = Rs As / (Rb b) no deeper than h: more bars than
// the concrete can balance make no section. Not judged with a flange or
// compression bars, which take their share.
std::string CompressionZoneError(const GivenSection& s, std::string_view separator);

// Which of a section's values a fault is told against.
enum class LimitField { Bars, Rows, Stirrups };
struct LimitFault {
  LimitField Field;
  std::string Why;
};

// The first of the limits the section breaks, in the order the user reads
// them: the bars across the width (FitError), the rows in the height, the
// compression zone, the legs across the width. Rows is named where the rows
// asked for are what does not stand. A design's section is not judged by
// these: the original method lays its smallest ones past them, and the
// check takes a design as it is laid.
std::optional<LimitFault> SectionLimitFault(const GivenSection& s, std::string_view separator);

} // namespace rigel::codecheck
