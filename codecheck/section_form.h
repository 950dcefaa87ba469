#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codecheck/given_section.h"

// The fields of a form that names one section to check, as typed, read by
// the same parsers as the tool's options: a section, or for each field that
// does not read one Russian line saying why.
namespace rigel::codecheck {

enum class FormField {
  Length,
  Load,
  LongTermShare,
  LoadFactor,
  Width,
  Height,
  Bars, // the count, the diameter and the rows together: whether they fit
  BarCount,
  BarDiameter,
  StirrupLegs,
  StirrupDiameter,
  StirrupStep,
  // The load split, per running metre and from the slab.
  Permanent,
  Live,
  SlabPermanent,
  SlabLive,
  Tributary,
  PermanentFactor,
  LiveFactor,
  LiveLongShare,
  ConsequenceClass,
};

struct SectionForm {
  std::string LengthCm;
  // The load on top of the own weight in the form chosen; the fields of the
  // other forms are not read.
  LoadForm Loads = LoadForm::OneFigure;
  std::string LoadKnM;
  std::string LongTermShare = "1";
  std::string LoadFactor; // empty: the default gamma_f
  // Split: G and P per metre, empty meaning none. Collected: the slab's area
  // loads over the tributary width, with G and P per metre on top.
  std::string PermanentKnM, LiveKnM;
  std::string SlabPermanentKpa, SlabLiveKpa, TributaryM;
  std::string PermanentFactor, LiveFactor; // empty: the defaults
  std::string LiveLongShare;               // empty: the default
  std::string ConsequenceClass = std::to_string(kDefaultConsequenceClass);
  std::string WidthMm, HeightMm;
  std::string BarCount, BarDiameterMm;
  std::string StirrupLegs, StirrupDiameterMm, StirrupStepMm;
  BarRows Rows = BarRows::Auto;
  // Chosen from lists, so always readable.
  ClassChoice Concrete;
  Steel BarSteel = Steel::A400;
  Steel StirrupSteel = Steel::A400;
  section::Exposure Where = section::Exposure::Indoor;
  bool SelfWeight = true;
  // The section FormOf filled the fields from: a field whose text is still
  // the one written for it keeps that exact value (a design's b = 0.5 h is
  // a double, not the 15 digits shown).
  std::optional<GivenSection> Shown;
  // Shown is a design's: while its bars, rows, b and stirrup are as shown
  // it is checked as laid, as the tool checks a design, even where the bars
  // do not fit.
  bool ShownIsDesign = false;
  // The bars are a design's as laid (a project saved from one): not judged
  // for whether they fit.
  bool LaidAsGiven = false;
};

struct FieldError {
  FormField Field;
  std::string Why; // "h: «50» — не меньше 100 мм"
};

struct FormReading {
  std::optional<GivenSection> Section; // none when any field failed
  std::vector<FieldError> Errors;
  bool AsLaid = false; // the bars stand as a design laid them, fit or not
};

FormReading ReadSectionForm(const SectionForm& form, std::string_view separator);

// The typed load fields each form reads, in the order a form shows them;
// the class of consequences and the own weight apply to every form.
std::span<const FormField> LoadFieldsOf(LoadForm form);
// Every typed load field of any form, each once.
std::span<const FormField> AllLoadFields();
// A load field's text in the form; none for a field that is not a load's.
std::string* LoadText(SectionForm& form, FormField field);
const std::string* LoadText(const SectionForm& form, FormField field);

// The fields of a section, as the form shows it: sizes to 0.1 mm.
SectionForm FormOf(const GivenSection& s, std::string_view separator, bool isDesign);

// b and h up to the next multiple of 50 mm (a multiple stays).
GivenSection RoundedUpTo50(GivenSection s);

} // namespace rigel::codecheck
