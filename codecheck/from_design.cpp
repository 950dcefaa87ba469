/*
 * Turns a finished design into a section to check. Dimensions are scaled from metres to mm, the
 * bars come from the detailing, and the stirrup legs and diameter come from engine constants.
 * Everything else keeps GivenSection's defaults, apart from the concrete class, span and load.
 */
#include "codecheck/from_design.h"

#include "engine/constants.h"
#include "section/layout.h"

namespace rigel::codecheck {

GivenSection FromDesign(const TRigelInput& input, const RunResult& result, bool twoRows,
                        section::Exposure where) {
  const section::DesignBars bars = section::BarsOf(result);
  GivenSection s;
  // As the layout takes them.
  s.WidthMm = result.Width * 1000;
  s.HeightMm = result.Height * 1000;
  s.BarCount = bars.Count;
  s.BarDiameterMm = bars.DiameterMm;
  // Only One or Two is set here, never Auto.
  s.Rows = twoRows ? BarRows::Two : BarRows::One;
  s.StirrupLegs = kStirrupLegs;
  s.StirrupDiameterMm = kStirrupDiameterMm;
  s.StirrupStepMm = result.Step * 1000;
  s.Concrete = ClassForGrade(input.GradeIndex);
  s.Where = where;
  s.LengthCm = input.LengthCm;
  s.Loads.LoadKnM = input.LoadKn;
  return s;
}

} // namespace rigel::codecheck
