#pragma once

// A section of the user's own for the tests, named as the tool's options
// name it (--section BxH, --bars NxD, --stirrups LxD@S), of B25 on a 6 m
// span carrying 50 kN/m, every other field the record's own default: the
// set-up many tests share, changed where a test needs it.
#include "codecheck/given_section.h"
#include "codecheck/parse.h"

namespace rigel::codecheck::test_support {

inline GivenSection SectionOf(SectionSize size, BarSet bars, StirrupSet stirrups) {
  GivenSection s;
  s.WidthMm = size.WidthMm;
  s.HeightMm = size.HeightMm;
  s.BarCount = bars.Count;
  s.BarDiameterMm = bars.DiameterMm;
  s.StirrupLegs = stirrups.Legs;
  s.StirrupDiameterMm = stirrups.DiameterMm;
  s.StirrupStepMm = stirrups.StepMm;
  s.Concrete = {ConcreteClass::B25, ClassOrigin::Given, 0, 0, false};
  s.LengthCm = 600;
  s.Loads.LoadKnM = 50;
  return s;
}

} // namespace rigel::codecheck::test_support
