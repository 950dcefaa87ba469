#include "codecheck/request.h"

#include "codecheck/check.h"
#include "codecheck/flanged_check.h"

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

void ApplySlab(const CheckRequest& r, GivenSection& s) {
  if (r.CrossbarSpacing && !r.Flange)
    throw Refused{"--crossbar-spacing задается вместе с --flange"};
  if (r.TopSteel && !r.TopBars)
    throw Refused{"--top-steel задается вместе с --top-bars"};
  if (r.Flange) {
    const FlangeSize size = Checked(ParseFlangeSize("--flange", *r.Flange));
    Flange f{static_cast<double>(size.WidthMm), static_cast<double>(size.ThicknessMm), {}};
    if (r.CrossbarSpacing)
      f.CrossbarSpacingMm = Checked(ParseMillimetres("--crossbar-spacing", *r.CrossbarSpacing));
    s.Slab = f;
  }
  if (r.TopBars) {
    const BarSet bars = Checked(ParseBars("--top-bars", *r.TopBars));
    s.TopBars = CompressionBars{bars.Count, bars.DiameterMm, {}};
    if (r.TopSteel)
      s.TopBars->BarSteel = Checked(ParseSteel("--top-steel", *r.TopSteel));
  }
}

// Judged once the section is known: a design's frame has none yet.
void RefuseSlabFault(const CheckRequest& r, const GivenSection& s, std::string_view separator) {
  if (!(s.WidthMm > 0 && s.HeightMm > 0))
    return;
  const std::optional<SlabFault> fault = SlabFaultOf(s, separator);
  if (!fault)
    return;
  const auto line = [&](std::string_view option, const std::optional<std::string>& text) {
    return std::string(option) + ": «" + text.value_or("") + "» — " + fault->Why;
  };
  switch (fault->Field) {
  case SlabField::FlangeWidth:
  case SlabField::FlangeThickness:
    throw Refused{line("--flange", r.Flange)};
  case SlabField::CrossbarSpacing:
    throw Refused{line("--crossbar-spacing", r.CrossbarSpacing)};
  case SlabField::TopBars:
    throw Refused{line("--top-bars", r.TopBars)};
  }
}

GivenSection Requested(const CheckRequest& r, GivenSection s, std::string_view separator) {
  ApplyOverrides(r, s);
  const bool sized = r.Section && r.Bars && r.Stirrups;
  if (!sized && (r.Section || r.Bars || r.Stirrups || r.BarRows))
    throw Refused{
        "--section, --bars и --stirrups задаются вместе (--bar-rows — только с ними)"};
  ApplySlab(r, s);
  if (!r.Section) {
    RefuseSlabFault(r, s, separator);
    return s;
  }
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
  if (const std::string why = FitError(s, separator); !why.empty()) {
    const bool oneRowAsked = s.Rows == BarRows::One;
    throw Refused{oneRowAsked ? "--bar-rows: «" + *r.BarRows + "» — " + why
                              : "--bars: «" + *r.Bars + "» — " + why};
  }
  RefuseSlabFault(r, s, separator);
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
