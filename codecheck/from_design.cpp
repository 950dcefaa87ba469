#include "codecheck/from_design.h"

#include "engine/constants.h"
#include "section/layout.h"

namespace rigel::codecheck {

GivenSection FromDesign(const TRigelInput& input, const RunResult& result, bool twoRows,
                        section::Exposure where) {
  const section::SectionLayout l = section::LayoutSection(result, twoRows, where);
  GivenSection s;
  s.WidthMm = l.WidthMm;
  s.HeightMm = l.HeightMm;
  s.BarCount = l.BarCount;
  s.BarDiameterMm = l.BarDiameterMm;
  s.Rows = twoRows ? BarRows::Two : BarRows::One;
  s.StirrupLegs = kStirrupLegs;
  s.StirrupDiameterMm = kStirrupDiameterMm;
  s.StirrupStepMm = result.Step * 1000;
  s.Concrete = ClassForGrade(input.GradeIndex);
  s.Where = where;
  s.LengthCm = input.LengthCm;
  s.LoadKnM = input.LoadKn;
  return s;
}

} // namespace rigel::codecheck
