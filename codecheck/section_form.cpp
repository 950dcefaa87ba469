/*
 * Reads a form that names one section into a GivenSection, or into one Russian error line per
 * field that does not read, and writes a section back into such a form. A Reader pass reads every
 * field without stopping at the first fault, so a single reading reports them all. ReadLoads reads
 * only the load fields of the form chosen. ReadSectionForm builds the section and judges whether
 * its bars fit only once every field has read. FormOf fills the fields from a section and keeps it
 * as Shown, so that a field whose text is left unchanged reads back to the exact value it was
 * written from.
 */
#include "codecheck/section_form.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "codecheck/check.h"
#include "codecheck/parse.h"
#include "codecheck/section_limits.h"
#include "engine/format.h"
#include "report/run.h"

namespace rigel::codecheck {

namespace {

// The labels the fields carry, which every error names.
constexpr std::string_view kLengthLabel = "L";
constexpr std::string_view kLoadLabel = "q";
constexpr std::string_view kShareLabel = "ψl";
constexpr std::string_view kFactorLabel = "γf";
constexpr std::string_view kPermanentLabel = "G";
constexpr std::string_view kLiveLabel = "P";
constexpr std::string_view kSlabPermanentLabel = "G перекрытия";
constexpr std::string_view kSlabLiveLabel = "P перекрытия";
constexpr std::string_view kTributaryLabel = "B";
constexpr std::string_view kPermanentFactorLabel = "γf,G";
constexpr std::string_view kLiveFactorLabel = "γf,P";
constexpr std::string_view kLiveShareLabel = "ψl,P";
constexpr std::string_view kClassLabel = "КС";
constexpr std::string_view kWidthLabel = "b";
constexpr std::string_view kHeightLabel = "h";
constexpr std::string_view kCountLabel = "стержней";
constexpr std::string_view kDiameterLabel = "Ø стержней";
constexpr std::string_view kLegsLabel = "ветвей";
constexpr std::string_view kStirrupDiameterLabel = "Ø хомутов";
constexpr std::string_view kStepLabel = "шаг";

// As the tool's options bound them.
constexpr double kMaxMm = kMaxSectionMm;
// Far above what fits across any section: the width says how many fit.
constexpr int kMaxCount = 1000;

// Every field error passes through here, so each line opens with the field's label and the text as
// typed, and only then gives the reason.
std::string Why(std::string_view label, std::string_view text, std::string_view why) {
  return std::string(label) + ": «" + std::string(text) + "» — " + std::string(why);
}

// Trims spaces only, not tabs or newlines; a field of nothing but spaces becomes empty, which the
// readers take as a field left empty, e.g. "  12,5 " gives "12,5".
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Millimetres compares typed text against this to tell an untouched field, and FormOf writes sizes
// with it, so both sides must stay on the same rounding of one decimal and the same separator.
std::string MmText(double mm, std::string_view separator) { return RoundStr(mm, 1, separator); }

// The bars stand as the design laid them.
bool LaidAsShown(const GivenSection& s, const GivenSection& shown) {
  // Height, legs, step, materials and loads may differ and the bars still stand as laid. The exact
  // double comparison of widths holds because Millimetres hands back the shown value itself while
  // its text is unchanged.
  return s.WidthMm == shown.WidthMm && s.BarCount == shown.BarCount &&
         s.BarDiameterMm == shown.BarDiameterMm && s.Rows == shown.Rows &&
         s.StirrupDiameterMm == shown.StirrupDiameterMm && s.Where == shown.Where;
}

// Each reading method pushes its error and returns none on failure, or the value otherwise, so a
// caller can read every field in turn and look at Errors once at the end.
class Reader {
public:
  // The separator is copied into a string, so the Reader does not depend on the caller's view
  // staying alive.
  explicit Reader(std::string_view separator) : sep_(separator) {}

  std::vector<FieldError> Errors;

  // A length in mm, >= least; the exact shown value while its text is unchanged.
  std::optional<double> Millimetres(FormField field, std::string_view label,
                                    const std::string& raw, double least,
                                    std::optional<double> shown) {
    const std::string text = Trimmed(raw);
    // An untouched field returns the shown value before any bound is checked. For example, a
    // design's b of 233.333… shows as "233,3" and reads back as 233.333…, not 233.3.
    if (shown && text == MmText(*shown, sep_))
      return shown;
    if (text.empty())
      return Fail(field, label, text, "введите размер в мм");
    const auto v = ParseDecimal(text);
    if (!v)
      return Fail(field, label, text, "нужно число в мм");
    // Both bounds are inclusive: with least 100, "100" is accepted and "99,9" fails.
    if (*v < least)
      return Fail(field, label, text, "не меньше " + RoundStr(least, 0, sep_) + " мм");
    if (*v > kMaxMm)
      return Fail(field, label, text, "не больше " + RoundStr(kMaxMm, 0, sep_) + " мм");
    return v;
  }

  std::optional<int> Whole(FormField field, std::string_view label, const std::string& raw,
                           int least, int most) {
    const std::string text = Trimmed(raw);
    if (text.empty())
      return Fail(field, label, text, "введите целое число");
    int v = 0;
    // The first-character test rejects a sign, which from_chars would accept for "-5". The end
    // test rejects "12a" and "12,5". An overflowing number sets ec, so it also gets "нужно целое
    // число".
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.front() < '0' || text.front() > '9' || ec != std::errc{} ||
        end != text.data() + text.size())
      return Fail(field, label, text, "нужно целое число");
    if (v < least || v > most)
      return Fail(field, label, text,
                  "от " + std::to_string(least) + " до " + std::to_string(most));
    return v;
  }

  // Records the parser's error under this form field and returns the parsed Value either way, so
  // callers only test the optional.
  template <class T> std::optional<T> Take(FormField field, const Parsed<T>& parsed) {
    if (!parsed)
      Errors.push_back({field, parsed.Error});
    return parsed.Value;
  }

  // Returning nullopt_t lets any method that returns an optional write `return Fail(...)`, and
  // lets Fail stand in a conditional expression against a Take.
  std::nullopt_t Fail(FormField field, std::string_view label, std::string_view text,
                      const std::string& why) {
    Errors.push_back({field, Why(label, text, why)});
    return std::nullopt;
  }

  // A load's value, 0 when the field is left empty.
  std::optional<double> Load(FormField field, std::string_view label, const std::string& raw,
                             std::string_view unit) {
    // An empty load reads as 0, whereas Optional leaves an empty factor or share as none, so the
    // caller can put in its default.
    const std::string text = Trimmed(raw);
    if (text.empty())
      return 0.0;
    return Take(field, ParseLoadValue(label, text, unit));
  }

  // A factor or a share, none when the field is left empty.
  template <class Parse>
  std::optional<double> Optional(FormField field, std::string_view label,
                                 const std::string& raw, Parse parse) {
    const std::string text = Trimmed(raw);
    if (text.empty())
      return std::nullopt;
    return Take(field, parse(label, text));
  }

private:
  std::string sep_;
};

// The loads of the form chosen, as the tool's options give them: false when
// a field does not read.
bool ReadLoads(Reader& r, const SectionForm& form, LoadInput& in) {
  // Errors are counted from here, so faults in fields read earlier, such as the length, do not
  // make the loads report false.
  const std::size_t before = r.Errors.size();
  in.Form = form.Loads;
  in.SelfWeight = form.SelfWeight;
  if (const auto c = r.Take(FormField::ConsequenceClass,
                            ParseConsequenceClass(kClassLabel, Trimmed(form.ConsequenceClass))))
    in.ConsequenceClass = *c;
  // The one-figure branch returns early, so the split and slab fields are never read and may hold
  // any text.
  if (form.Loads == LoadForm::OneFigure) {
    // Decimals, as the tool takes a given section's load; within the range
    // the tool holds one figure to.
    const std::string q = Trimmed(form.LoadKnM);
    // Unlike a split load, an empty single load is an error, not 0.
    auto load = q.empty() ? r.Fail(FormField::Load, kLoadLabel, q, "введите нагрузку, кН/м")
                          : r.Take(FormField::Load, ParseLoadValue(kLoadLabel, q, "кН/м"));
    // The range is checked only on a parsed value; resetting the load keeps the failed value out
    // of in.LoadKnM.
    if (load && !LoadRangeError(*load).empty()) {
      r.Fail(FormField::Load, kLoadLabel, q, LoadRangeError(*load));
      load.reset();
    }
    const auto share =
        r.Take(FormField::LongTermShare, ParseShare(kShareLabel, Trimmed(form.LongTermShare)));
    const auto factor =
        r.Optional(FormField::LoadFactor, kFactorLabel, form.LoadFactor, ParseLoadFactor);
    // Failed fields fall back to 0 or to the default, so in is always filled; the false return is
    // what tells the caller not to rely on it.
    in.LoadKnM = load.value_or(0);
    in.LongTermShare = share.value_or(0);
    in.LoadFactor = factor.value_or(kDefaultLoadFactor);
    return r.Errors.size() == before;
  }
  const bool collected = form.Loads == LoadForm::Collected;
  const auto g = r.Load(FormField::Permanent, kPermanentLabel, form.PermanentKnM, "кН/м");
  const auto p = r.Load(FormField::Live, kLiveLabel, form.LiveKnM, "кН/м");
  if (collected) {
    const auto slabG =
        r.Load(FormField::SlabPermanent, kSlabPermanentLabel, form.SlabPermanentKpa, "кПа");
    const auto slabP = r.Load(FormField::SlabLive, kSlabLiveLabel, form.SlabLiveKpa, "кПа");
    // In the collected form the tributary width is required, while the slab loads themselves may
    // be empty and read as 0.
    const std::string width = Trimmed(form.TributaryM);
    const auto b =
        width.empty()
            ? r.Fail(FormField::Tributary, kTributaryLabel, width, "введите грузовую ширину, м")
            : r.Take(FormField::Tributary, ParseLoadValue(kTributaryLabel, width, "м"));
    in.SlabPermanentKpa = slabG.value_or(0);
    in.SlabLiveKpa = slabP.value_or(0);
    in.TributaryM = b.value_or(0);
  }
  in.PermanentKnM = g.value_or(0);
  in.LiveKnM = p.value_or(0);
  const auto fG = r.Optional(FormField::PermanentFactor, kPermanentFactorLabel,
                             form.PermanentFactor, ParseLoadFactor);
  in.PermanentFactor = fG.value_or(kDefaultLoadFactor);
  // The live factor stays none when left empty, unlike the permanent factor, which takes
  // kDefaultLoadFactor here.
  in.LiveFactor =
      r.Optional(FormField::LiveFactor, kLiveFactorLabel, form.LiveFactor, ParseLoadFactor);
  in.LiveLongShare =
      r.Optional(FormField::LiveLongShare, kLiveShareLabel, form.LiveLongShare, ParseShare)
          .value_or(kDefaultLiveLongShare);
  // The zero-load check waits until every load field has read, so a bad field does not also raise
  // the both-zero error.
  if (r.Errors.size() != before)
    return false;
  // Totals are per metre. For example, G left empty with a slab G of 5 кПа over B = 3 м gives a
  // permanent load of 15 кН/м.
  const double permanent = in.PermanentKnM + in.SlabPermanentKpa * in.TributaryM;
  const double live = in.LiveKnM + in.SlabLiveKpa * in.TributaryM;
  if (!(permanent > 0) && !(live > 0)) {
    // The error is put on the slab's G field only when the loads are collected and G per metre was
    // left empty, so it points at the field the user filled in.
    const bool bySlab = collected && Trimmed(form.PermanentKnM).empty();
    r.Fail(bySlab ? FormField::SlabPermanent : FormField::Permanent,
           bySlab ? kSlabPermanentLabel : kPermanentLabel,
           Trimmed(bySlab ? form.SlabPermanentKpa : form.PermanentKnM),
           "постоянная и временная нагрузки не могут быть обе равны нулю");
    return false;
  }
  return true;
}

} // namespace

FormReading ReadSectionForm(const SectionForm& form, std::string_view separator) {
  Reader r(separator);
  const std::optional<GivenSection>& shown = form.Shown;
  // The length is first read as any non-negative whole number of cm, and only then does
  // LengthRangeError apply the tool's bounds. A non-number therefore gives one error, not two.
  const std::optional<int> whole = r.Whole(FormField::Length, kLengthLabel, form.LengthCm, 0,
                                           std::numeric_limits<int>::max());
  const std::string lengthRange = whole ? LengthRangeError(*whole) : std::string();
  if (!lengthRange.empty())
    r.Fail(FormField::Length, kLengthLabel, Trimmed(form.LengthCm), lengthRange);
  const int lengthCm = whole.value_or(0); // read only when every field reads
  LoadInput loads;
  // The returned bool is not needed here, because ReadLoads' errors land in r.Errors, which
  // decides below whether a section is built.
  ReadLoads(r, form, loads);
  const auto b = r.Millimetres(FormField::Width, kWidthLabel, form.WidthMm, kMinWidthMm,
                               shown ? std::optional(shown->WidthMm) : std::nullopt);
  // The height is held to the same least as the width, kMinWidthMm.
  const auto h = r.Millimetres(FormField::Height, kHeightLabel, form.HeightMm, kMinWidthMm,
                               shown ? std::optional(shown->HeightMm) : std::nullopt);
  // Compared only when both sizes read, so a failed size does not also raise this error.
  if (b && h && *h < *b) {
    r.Fail(FormField::Height, kHeightLabel, Trimmed(form.HeightMm),
           "высота h не меньше ширины b");
  }
  const auto count = r.Whole(FormField::BarCount, kCountLabel, form.BarCount, 1, kMaxCount);
  const auto diameter =
      r.Whole(FormField::BarDiameter, kDiameterLabel, form.BarDiameterMm, 1, 100);
  // BarAreaMm2 gives 0 for a whole number that is not in the assortment, e.g. 13.
  if (diameter && BarAreaMm2(*diameter) == 0) {
    r.Fail(FormField::BarDiameter, kDiameterLabel, Trimmed(form.BarDiameterMm),
           "такого диаметра нет в сортаменте");
  }
  const auto legs = r.Whole(FormField::StirrupLegs, kLegsLabel, form.StirrupLegs, 1, kMaxCount);
  const auto stirrup = r.Whole(FormField::StirrupDiameter, kStirrupDiameterLabel,
                               form.StirrupDiameterMm, 1, 100);
  if (stirrup && !IsStirrupDiameter(*stirrup)) {
    r.Fail(FormField::StirrupDiameter, kStirrupDiameterLabel, Trimmed(form.StirrupDiameterMm),
           "хомуты только 6, 8, 10 или 12 мм");
  }
  // The step's least is 0, and StepLimitError then applies the tool's own step limits.
  auto step = r.Millimetres(FormField::StirrupStep, kStepLabel, form.StirrupStepMm, 0,
                            shown ? std::optional(shown->StirrupStepMm) : std::nullopt);
  if (step) {
    if (const std::string why = StepLimitError(*step); !why.empty()) {
      r.Fail(FormField::StirrupStep, kStepLabel, Trimmed(form.StirrupStepMm), why);
      step.reset();
    }
  }

  FormReading reading;
  // Every value read: an error above stands for the field's value being unusable.
  if (r.Errors.empty()) {
    GivenSection s;
    s.WidthMm = b.value_or(0);
    s.HeightMm = h.value_or(0);
    s.BarCount = count.value_or(0);
    s.BarDiameterMm = diameter.value_or(0);
    s.Rows = form.Rows;
    s.StirrupLegs = legs.value_or(0);
    s.StirrupDiameterMm = stirrup.value_or(0);
    s.StirrupStepMm = step.value_or(0);
    s.Concrete = form.Concrete;
    s.BarSteel = form.BarSteel;
    s.StirrupSteel = form.StirrupSteel;
    s.Where = form.Where;
    s.Loads = loads;
    s.LengthCm = lengthCm;
    // The bars stand as laid when the form is a saved laid project, or when the form shows a
    // design and the bars are unchanged by LaidAsShown's comparison.
    const bool asLaid =
        form.LaidAsGiven || (form.ShownIsDesign && shown && LaidAsShown(s, *shown));
    // A design's bars stand as it laid them; legs the user changed must stand.
    std::optional<LimitFault> fault;
    // A section not laid as given gets the full fit check. A laid one is checked only for its
    // legs, and only when the legs differ from the shown ones.
    if (!asLaid)
      fault = SectionLimitFault(s, separator);
    else if (std::string why = shown && s.StirrupLegs != shown->StirrupLegs
                                   ? LegsLimitError(s, separator)
                                   : std::string();
             !why.empty())
      fault = LimitFault{LimitField::Stirrups, std::move(why)};
    // A stirrup fault goes on the legs field with its label; any other fault goes, unlabelled, on
    // Bars. AsLaid is set even when a fault keeps Section empty.
    if (fault && fault->Field == LimitField::Stirrups)
      r.Fail(FormField::StirrupLegs, kLegsLabel, Trimmed(form.StirrupLegs), fault->Why);
    else if (fault)
      r.Errors.push_back({FormField::Bars, std::move(fault->Why)});
    else
      reading.Section = s;
    reading.AsLaid = asLaid;
  }
  reading.Errors = std::move(r.Errors);
  return reading;
}

namespace {

constexpr FormField kOneFigureFields[] = {FormField::Load, FormField::LongTermShare,
                                          FormField::LoadFactor};
constexpr FormField kSplitFields[] = {FormField::Permanent, FormField::Live,
                                      FormField::PermanentFactor, FormField::LiveFactor,
                                      FormField::LiveLongShare};
constexpr FormField kCollectedFields[] = {FormField::Permanent,     FormField::Live,
                                          FormField::SlabPermanent, FormField::SlabLive,
                                          FormField::Tributary,     FormField::PermanentFactor,
                                          FormField::LiveFactor,    FormField::LiveLongShare};
constexpr FormField kAllLoadFields[] = {
    FormField::Load,       FormField::LongTermShare, FormField::LoadFactor,
    FormField::Permanent,  FormField::Live,          FormField::SlabPermanent,
    FormField::SlabLive,   FormField::Tributary,     FormField::PermanentFactor,
    FormField::LiveFactor, FormField::LiveLongShare};

} // namespace

// The final return covers a LoadForm value outside the three cases, giving an empty span.
std::span<const FormField> LoadFieldsOf(LoadForm form) {
  switch (form) {
  case LoadForm::OneFigure:
    return kOneFigureFields;
  case LoadForm::Split:
    return kSplitFields;
  case LoadForm::Collected:
    return kCollectedFields;
  }
  return {};
}

std::span<const FormField> AllLoadFields() { return kAllLoadFields; }

// The pointer points into f and is valid only while f lives; fields that are not loads give
// nullptr.
const std::string* LoadText(const SectionForm& f, FormField field) {
  switch (field) {
  case FormField::Load:
    return &f.LoadKnM;
  case FormField::LongTermShare:
    return &f.LongTermShare;
  case FormField::LoadFactor:
    return &f.LoadFactor;
  case FormField::Permanent:
    return &f.PermanentKnM;
  case FormField::Live:
    return &f.LiveKnM;
  case FormField::SlabPermanent:
    return &f.SlabPermanentKpa;
  case FormField::SlabLive:
    return &f.SlabLiveKpa;
  case FormField::Tributary:
    return &f.TributaryM;
  case FormField::PermanentFactor:
    return &f.PermanentFactor;
  case FormField::LiveFactor:
    return &f.LiveFactor;
  case FormField::LiveLongShare:
    return &f.LiveLongShare;
  default:
    return nullptr;
  }
}

// Reuses the const mapping; the cast only gives back the mutability of the f the caller holds.
std::string* LoadText(SectionForm& f, FormField field) {
  return const_cast<std::string*>(LoadText(std::as_const(f), field));
}

// Written so that ReadSectionForm reads the fields back to s. Defaults and zero loads show as
// empty fields, which read back as the default and 0. The single load and its share are always
// written. The tributary width is written only for the collected form. Sizes go through MmText,
// matching the Shown comparison in Millimetres.
SectionForm FormOf(const GivenSection& s, std::string_view separator, bool isDesign) {
  SectionForm f;
  f.LengthCm = std::to_string(s.LengthCm);
  const LoadInput& in = s.Loads;
  const auto text = [separator](double v) { return FloatText(v, separator); };
  // A default shows as the empty field it stands for; a load of 0 as none.
  const auto factorText = [&](double v) {
    return v == kDefaultLoadFactor ? std::string() : text(v);
  };
  const auto loadText = [&](double v) { return v == 0 ? std::string() : text(v); };
  f.Loads = in.Form;
  f.LoadKnM = text(in.LoadKnM);
  f.LongTermShare = text(in.LongTermShare);
  f.LoadFactor = factorText(in.LoadFactor);
  f.PermanentKnM = loadText(in.PermanentKnM);
  f.LiveKnM = loadText(in.LiveKnM);
  f.SlabPermanentKpa = loadText(in.SlabPermanentKpa);
  f.SlabLiveKpa = loadText(in.SlabLiveKpa);
  f.TributaryM = in.Form == LoadForm::Collected ? text(in.TributaryM) : std::string();
  f.PermanentFactor = factorText(in.PermanentFactor);
  f.LiveFactor = in.LiveFactor ? text(*in.LiveFactor) : std::string();
  f.LiveLongShare =
      in.LiveLongShare == kDefaultLiveLongShare ? std::string() : text(in.LiveLongShare);
  f.ConsequenceClass = std::to_string(in.ConsequenceClass);
  f.WidthMm = MmText(s.WidthMm, separator);
  f.HeightMm = MmText(s.HeightMm, separator);
  f.BarCount = std::to_string(s.BarCount);
  f.BarDiameterMm = std::to_string(s.BarDiameterMm);
  f.StirrupLegs = std::to_string(s.StirrupLegs);
  f.StirrupDiameterMm = std::to_string(s.StirrupDiameterMm);
  f.StirrupStepMm = MmText(s.StirrupStepMm, separator);
  f.Rows = s.Rows;
  f.Concrete = s.Concrete;
  f.BarSteel = s.BarSteel;
  f.StirrupSteel = s.StirrupSteel;
  f.Where = s.Where;
  f.SelfWeight = in.SelfWeight;
  f.Shown = s;
  f.ShownIsDesign = isDesign;
  return f;
}

// For example, a width of 233.3 gives ceil(4.67)·50 = 250, while 300 stays 300; the bars, stirrups
// and loads are left as they were.
GivenSection RoundedUpTo50(GivenSection s) {
  s.WidthMm = std::ceil(s.WidthMm / 50) * 50;
  s.HeightMm = std::ceil(s.HeightMm / 50) * 50;
  return s;
}

} // namespace rigel::codecheck
