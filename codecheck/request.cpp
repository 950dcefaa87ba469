#include "codecheck/request.h"

#include "codecheck/check.h"
#include "codecheck/section_limits.h"

namespace rigel::codecheck {

namespace {

// Thrown inside only: the first option that does not read.
struct Refused {
  std::string Line;
};

template <class T> T Checked(const Parsed<T>& p) {
  if (!p)
    throw Refused{p.Error};
  return *p;
}

// The options that apply to a design and a given section alike.
void ApplyOverrides(const CheckRequest& r, GivenSection& s) {
  if (r.Class)
    s.Concrete = {Checked(ParseClass("--class", *r.Class)), ClassOrigin::Given, 0, 0, false};
  if (r.BarSteel)
    s.BarSteel = Checked(ParseSteel("--steel", *r.BarSteel));
  if (r.StirrupSteel)
    s.StirrupSteel = Checked(ParseSteel("--stirrup-steel", *r.StirrupSteel));
  if (r.LongTermShare)
    s.LongTermShare = Checked(ParseShare("--long-term-share", *r.LongTermShare));
  if (r.LoadFactor)
    s.LoadFactor = Checked(ParseLoadFactor("--load-factor", *r.LoadFactor));
  s.SelfWeight = !r.NoSelfWeight;
}

GivenSection Requested(const CheckRequest& r, GivenSection s, std::string_view separator) {
  ApplyOverrides(r, s);
  const bool sized = r.Section && r.Bars && r.Stirrups;
  if (!sized && (r.Section || r.Bars || r.Stirrups || r.BarRows))
    throw Refused{
        "--section, --bars и --stirrups задаются вместе (--bar-rows — только с ними)"};
  if (!r.Section)
    return s;
  const SectionSize size = Checked(ParseSectionSize("--section", *r.Section));
  const BarSet bars = Checked(ParseBars("--bars", *r.Bars));
  const StirrupSet stirrups = Checked(ParseStirrups("--stirrups", *r.Stirrups));
  s.WidthMm = size.WidthMm;
  s.HeightMm = size.HeightMm;
  s.BarCount = bars.Count;
  s.BarDiameterMm = bars.DiameterMm;
  s.Rows = r.BarRows ? Checked(ParseBarRows("--bar-rows", *r.BarRows)) : BarRows::Auto;
  s.StirrupLegs = stirrups.Legs;
  s.StirrupDiameterMm = stirrups.DiameterMm;
  s.StirrupStepMm = stirrups.StepMm;
  if (const auto fault = SectionLimitFault(s, separator)) {
    const auto& [option, text] =
        fault->Field == LimitField::Rows       ? std::pair{"--bar-rows", *r.BarRows}
        : fault->Field == LimitField::Stirrups ? std::pair{"--stirrups", *r.Stirrups}
                                               : std::pair{"--bars", *r.Bars};
    throw Refused{std::string(option) + ": «" + text + "» — " + fault->Why};
  }
  return s;
}

} // namespace

GivenSection DesignFrame(const TRigelInput& input, section::Exposure where) {
  GivenSection s;
  s.Concrete = ClassForGrade(input.GradeIndex);
  s.Where = where;
  s.LengthCm = input.LengthCm;
  s.LoadKnM = input.LoadKn;
  return s;
}

Parsed<GivenSection> RequestedSection(const CheckRequest& request, GivenSection base,
                                      std::string_view separator) {
  try {
    return {Requested(request, std::move(base), separator), {}};
  } catch (const Refused& r) {
    return {std::nullopt, r.Line};
  }
}

} // namespace rigel::codecheck
