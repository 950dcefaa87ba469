#pragma once

#include "codecheck/given_section.h"
#include "engine/records.h"
#include "report/run.h"
#include "section/exposure.h"

namespace rigel::codecheck {

// The section a successful design stands for: b = Width * 1000 and
// h = Height * 1000 exactly, the bars the detailing lays (six of the chosen
// diameter, or the rounded-up count of 32 mm bars) in the rows chosen,
// three legs of 8 mm at the final step, the class of the grade item; the
// loads and the options at their defaults.
GivenSection FromDesign(const TRigelInput& input, const RunResult& result, bool twoRows,
                        section::Exposure where);

} // namespace rigel::codecheck
