/*
 * Builds a GivenSection from a CheckRequest of raw option texts. Starting from a base, Requested
 * applies the class, steels and loads, checks that section, bars and stirrups come together, adds
 * the flange and top bars, reads the section and finally runs the limit and slab checks. Every
 * refusal inside is thrown as Refused with one Russian line; RequestedSection and SplitLoadFactors
 * catch it and return it in Parsed's Error, so only the first failing option, in that order of
 * steps, is reported. NamingSection and RequestOf go the other way, writing a section or design
 * inputs back as option texts.
 */
#include "codecheck/request.h"

#include <utility>
#include <vector>

#include "codecheck/check.h"
#include "codecheck/flanged_check.h"
#include "codecheck/materials.h"
#include "codecheck/section_limits.h"
#include "engine/format.h"

namespace rigel::codecheck {

namespace {

// Thrown inside only: the first option that does not read.
struct Refused {
  std::string Line;
};

template <class T> T Checked(const Parsed<T>& p) {
  // Throwing here lets each caller read options in sequence without checking; the order of calls
  // decides which error is shown.
  if (!p)
    throw Refused{p.Error};
  return *p;
}

using Option = std::pair<std::string_view, const std::optional<std::string>*>;

// The first of the options given, if any.
const Option* FirstGiven(const std::vector<Option>& options) {
  // List order decides which option a message names, e.g. --permanent before --live.
  for (const Option& o : options)
    if (*o.second)
      return &o;
  return nullptr;
}

std::string Named(const Option& o) {
  // Dereferences the text, so it is called only for an option that was given.
  return std::string(o.first) + ": «" + **o.second + "» — ";
}

void ApplySplitFactors(const CheckRequest& r, LoadInput& in) {
  // Each factor replaces the current value only when given; otherwise the defaults or the base's
  // values stay.
  if (r.PermanentFactor)
    in.PermanentFactor = Checked(ParseLoadFactor("--permanent-factor", *r.PermanentFactor));
  if (r.LiveFactor)
    in.LiveFactor = Checked(ParseLoadFactor("--live-factor", *r.LiveFactor));
  if (r.LiveLongShare)
    in.LiveLongShare = Checked(ParseShare("--live-long-share", *r.LiveLongShare));
}

// The loads as the request gives them on top of the base's one figure.
void ApplyLoads(const CheckRequest& r, LoadInput& in) {
  // Options of the split group and of the one-figure group may not be mixed; the split-only
  // factors need a split value.
  const std::vector<Option> split = {{"--permanent", &r.Permanent},
                                     {"--live", &r.Live},
                                     {"--slab-permanent", &r.SlabPermanent},
                                     {"--slab-live", &r.SlabLive},
                                     {"--tributary", &r.Tributary}};
  const std::vector<Option> oneFigure = {{"--load", &r.Load},
                                         {"--load-factor", &r.LoadFactor},
                                         {"--long-term-share", &r.LongTermShare}};
  const std::vector<Option> splitOnly = {{"--permanent-factor", &r.PermanentFactor},
                                         {"--live-factor", &r.LiveFactor},
                                         {"--live-long-share", &r.LiveLongShare}};
  // The consequence class and the self-weight switch apply to either form; SelfWeight is reset
  // from the request each time.
  if (r.ConsequenceClass)
    in.ConsequenceClass =
        Checked(ParseConsequenceClass("--consequence-class", *r.ConsequenceClass));
  in.SelfWeight = !r.NoSelfWeight;
  const Option* firstSplit = FirstGiven(split);
  // With no split value, the split factors are refused and only the one-figure fields given
  // replace the base's.
  if (!firstSplit) {
    if (const Option* o = FirstGiven(splitOnly))
      throw Refused{Named(*o) + "задается только с нагрузкой, заданной раздельно "
                                "(--permanent, --live, --slab-permanent, --slab-live)"};
    if (r.Load)
      in.LoadKnM = Checked(ParseLoadValue("--load", *r.Load, "кН/м"));
    if (r.LongTermShare)
      in.LongTermShare = Checked(ParseShare("--long-term-share", *r.LongTermShare));
    if (r.LoadFactor)
      in.LoadFactor = Checked(ParseLoadFactor("--load-factor", *r.LoadFactor));
    return;
  }
  // Names the first one-figure option given and the first split option that clashes with it.
  if (const Option* o = FirstGiven(oneFigure))
    throw Refused{Named(*o) +
                  "нагрузка задается либо одной величиной, либо раздельно: "
                  "постоянная и временная (" +
                  std::string(firstSplit->first) + ")"};
  // Absent values become 0, so a split request replaces all five fields, including any from the
  // base.
  const auto value = [](const std::optional<std::string>& text, std::string_view option,
                        std::string_view unit) {
    return text ? Checked(ParseLoadValue(option, *text, unit)) : 0.0;
  };
  in.PermanentKnM = value(r.Permanent, "--permanent", "кН/м");
  in.LiveKnM = value(r.Live, "--live", "кН/м");
  in.SlabPermanentKpa = value(r.SlabPermanent, "--slab-permanent", "кПа");
  in.SlabLiveKpa = value(r.SlabLive, "--slab-live", "кПа");
  in.TributaryM = value(r.Tributary, "--tributary", "м");
  // Slab loads and the tributary width must come together. split[2] and split[3] are the slab
  // options by their place in the list above.
  const bool slab = r.SlabPermanent || r.SlabLive;
  if (r.Tributary && !slab)
    throw Refused{"--tributary: «" + *r.Tributary +
                  "» — грузовая ширина задается вместе с нагрузкой на перекрытие "
                  "(--slab-permanent, --slab-live)"};
  if (slab && !r.Tributary) {
    const Option& o = r.SlabPermanent ? split[2] : split[3];
    throw Refused{Named(o) + "нагрузка на перекрытие задается вместе с грузовой шириной "
                             "(--tributary)"};
  }
  // Any slab load makes the form collected.
  in.Form = slab ? LoadForm::Collected : LoadForm::Split;
  ApplySplitFactors(r, in);
  // Totals of each kind, so --slab-live 2 with --tributary 3 gives 6 kN/m live and passes; 0 and 0
  // are refused, naming the first split option given.
  const double permanent = in.PermanentKnM + in.SlabPermanentKpa * in.TributaryM;
  const double live = in.LiveKnM + in.SlabLiveKpa * in.TributaryM;
  if (!(permanent > 0) && !(live > 0))
    throw Refused{Named(*firstSplit) +
                  "постоянная и временная нагрузки не могут быть обе равны нулю"};
}

// The options that apply to a design and a given section alike.
void ApplyOverrides(const CheckRequest& r, GivenSection& s) {
  if (r.Class)
    s.Concrete = {Checked(ParseClass("--class", *r.Class)), ClassOrigin::Given, 0, 0, false};
  if (r.BarSteel)
    s.BarSteel = Checked(ParseSteel("--steel", *r.BarSteel));
  if (r.StirrupSteel)
    s.StirrupSteel = Checked(ParseSteel("--stirrup-steel", *r.StirrupSteel));
  ApplyLoads(r, s.Loads);
}

void ApplySlab(const CheckRequest& r, GivenSection& s) {
  // Pairing is checked before anything is read, so a lone --crossbar-spacing is refused even when
  // its text is bad.
  if (r.CrossbarSpacing && !r.Flange)
    throw Refused{"--crossbar-spacing задается вместе с --flange"};
  if (r.TopSteel && !r.TopBars)
    throw Refused{"--top-steel задается вместе с --top-bars"};
  if (r.Flange) {
    const FlangeSize size = Checked(ParseFlangeSize("--flange", *r.Flange));
    // The crossbar spacing stays empty unless it is given.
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
  // Skipped while the section's size is still zero, as in a design's frame.
  if (!(s.WidthMm > 0 && s.HeightMm > 0))
    return;
  const std::optional<SlabFault> fault = SlabFaultOf(s, separator);
  if (!fault)
    return;
  const auto line = [&](std::string_view option, const std::optional<std::string>& text) {
    // value_or("") keeps the line well formed when the field behind the fault was not given as an
    // option.
    return std::string(option) + ": «" + text.value_or("") + "» — " + fault->Why;
  };
  switch (fault->Field) {
  // Both flange fields are reported under --flange.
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
  // Overrides come first, so a load error is reported before any section one.
  ApplyOverrides(r, s);
  const bool sized = r.Section && r.Bars && r.Stirrups;
  // Section, bars and stirrups are all or none; --bar-rows alone is refused too.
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
  // Without --bar-rows the rows are left Auto.
  s.Rows = r.BarRows ? Checked(ParseBarRows("--bar-rows", *r.BarRows)) : BarRows::Auto;
  s.StirrupLegs = stirrups.Legs;
  s.StirrupDiameterMm = stirrups.DiameterMm;
  s.StirrupStepMm = stirrups.StepMm;
  if (const auto fault = SectionLimitFault(s, separator)) {
    // The fault's field picks the option the line names; any field other than rows and stirrups is
    // reported under --bars.
    const auto& [option, text] =
        fault->Field == LimitField::Rows       ? std::pair{"--bar-rows", *r.BarRows}
        : fault->Field == LimitField::Stirrups ? std::pair{"--stirrups", *r.Stirrups}
                                               : std::pair{"--bars", *r.Bars};
    throw Refused{std::string(option) + ": «" + text + "» — " + fault->Why};
  }
  // The slab is judged only after b and h are set, as its fit depends on them.
  RefuseSlabFault(r, s, separator);
  return s;
}

} // namespace

bool SplitLoadAsked(const CheckRequest& r) {
  return r.Permanent || r.Live || r.SlabPermanent || r.SlabLive || r.Tributary;
}

GivenSection DesignFrame(const TRigelInput& input, section::Exposure where) {
  // The size fields stay zero, so the slab check skips this frame until a section is given.
  GivenSection s;
  s.Concrete = ClassForGrade(input.GradeIndex);
  s.Where = where;
  s.LengthCm = input.LengthCm;
  s.Loads.LoadKnM = input.LoadKn;
  return s;
}

CheckRequest NamingSection(CheckRequest r, const GivenSection& s) {
  // Truncates toward zero: 400.7 becomes "400".
  const auto whole = [](double v) { return std::to_string(static_cast<long>(v)); };
  r.Section = whole(s.WidthMm) + "x" + whole(s.HeightMm);
  r.Bars = std::to_string(s.BarCount) + "x" + std::to_string(s.BarDiameterMm);
  // Auto and One are both written as "1".
  r.BarRows = std::string(s.Rows == BarRows::Two ? "2" : "1");
  // Appended piece by piece: GCC 12 warns of an overlap in "x" + string
  // inlined here (a false -Wrestrict).
  std::string stirrups = std::to_string(s.StirrupLegs);
  stirrups += 'x';
  stirrups += std::to_string(s.StirrupDiameterMm);
  stirrups += '@';
  stirrups += whole(s.StirrupStepMm);
  r.Stirrups = std::move(stirrups);
  if (s.Slab) {
    r.Flange = whole(s.Slab->WidthMm) + "x" + whole(s.Slab->ThicknessMm);
    if (s.Slab->CrossbarSpacingMm)
      r.CrossbarSpacing = whole(*s.Slab->CrossbarSpacingMm);
  }
  // Top bars are written only when there is at least one.
  if (s.TopBars && s.TopBars->Count > 0) {
    r.TopBars = std::to_string(s.TopBars->Count) + "x" + std::to_string(s.TopBars->DiameterMm);
    if (s.TopBars->BarSteel)
      r.TopSteel = std::string(SteelOf(*s.TopBars->BarSteel).Name);
  }
  return r;
}

CheckRequest RequestOf(const DesignInputs& in) {
  const LoadInput& l = in.Loads;
  CheckRequest r;
  r.Class = std::string(ConcreteOf(in.Concrete.Class).Name);
  r.BarSteel = std::string(SteelOf(in.BarSteel).Name);
  r.StirrupSteel = std::string(SteelOf(in.StirrupSteel).Name);
  r.ConsequenceClass = std::to_string(l.ConsequenceClass);
  r.NoSelfWeight = !l.SelfWeight;
  // The one-figure form returns early, leaving every split option empty so the request rereads as
  // the same form.
  if (l.Form == LoadForm::OneFigure) {
    r.Load = ShortestText(l.LoadKnM);
    r.LoadFactor = ShortestText(l.LoadFactor);
    r.LongTermShare = ShortestText(l.LongTermShare);
    return r;
  }
  r.Permanent = ShortestText(l.PermanentKnM);
  r.Live = ShortestText(l.LiveKnM);
  if (l.Form == LoadForm::Collected) {
    r.SlabPermanent = ShortestText(l.SlabPermanentKpa);
    r.SlabLive = ShortestText(l.SlabLiveKpa);
    r.Tributary = ShortestText(l.TributaryM);
  }
  r.PermanentFactor = ShortestText(l.PermanentFactor);
  // Written only when set, so on rereading a defaulted live factor is chosen again by the slab
  // load.
  if (l.LiveFactor)
    r.LiveFactor = ShortestText(*l.LiveFactor);
  r.LiveLongShare = ShortestText(l.LiveLongShare);
  return r;
}

Parsed<LoadInput> SplitLoadFactors(const CheckRequest& request, LoadInput in) {
  try {
    // Only the split factors are applied; a refusal comes back as the Error instead of a throw.
    ApplySplitFactors(request, in);
    return {in, {}};
  } catch (const Refused& r) {
    return {std::nullopt, r.Line};
  }
}

Parsed<GivenSection> RequestedSection(const CheckRequest& request, GivenSection base,
                                      std::string_view separator) {
  // The base is taken by value and moved in, so the caller's copy is untouched.
  try {
    return {Requested(request, std::move(base), separator), {}};
  } catch (const Refused& r) {
    return {std::nullopt, r.Line};
  }
}

} // namespace rigel::codecheck
