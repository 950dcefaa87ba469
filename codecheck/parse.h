#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "codecheck/given_section.h"
#include "codecheck/materials.h"

// The values of a check's options as the tool, the batch and the window
// read them. Each gives the value or one Russian line naming the option (or
// column) and the value, e.g. "--class: «B45» — …".
namespace rigel::codecheck {

template <class T> struct Parsed {
  std::optional<T> Value;
  std::string Error; // set when there is no value

  explicit operator bool() const { return Value.has_value(); }
  const T& operator*() const { return *Value; }
  const T* operator->() const { return &*Value; }
};

// A plain decimal of digits with one point or comma ("12,5", ".5"), no sign
// or exponent; none when the text is anything else.
std::optional<double> ParseDecimal(std::string_view text);

// "B10" … "B40", the letter Latin or Cyrillic, either case.
Parsed<ConcreteClass> ParseClass(std::string_view option, std::string_view text);

// "A240", "A400", "A500", the letter Latin or Cyrillic, either case.
Parsed<Steel> ParseSteel(std::string_view option, std::string_view text);

inline constexpr int kMinWidthMm = 100;
// Past this a section is no crossbar, and a sheet has nothing sensible to draw.
inline constexpr int kMaxSectionMm = 5000;

struct SectionSize {
  int WidthMm = 0;
  int HeightMm = 0;
};

// "BxH" in whole mm, b >= 100 and b <= h <= kMaxSectionMm; x may be x, X, ×, х or Х.
Parsed<SectionSize> ParseSectionSize(std::string_view option, std::string_view text);

struct BarSet {
  int Count = 0;
  int DiameterMm = 0;
};

// "NxD": N >= 1 bars of a diameter in the assortment.
Parsed<BarSet> ParseBars(std::string_view option, std::string_view text);

struct StirrupSet {
  int Legs = 0;
  int DiameterMm = 0;
  int StepMm = 0;
};

// "LEGSxD@STEP": legs >= 1, D of 6, 8, 10 or 12 mm, the step in whole mm
// within the limits of section_limits.h; how many legs fit is the section's.
Parsed<StirrupSet> ParseStirrups(std::string_view option, std::string_view text);

// "1" or "2".
Parsed<BarRows> ParseBarRows(std::string_view option, std::string_view text);

// A share in [0, 1], with a decimal point or comma.
Parsed<double> ParseShare(std::string_view option, std::string_view text);

inline constexpr double kMaxLoadFactor = 3;

// A load factor in (0, 3], with a decimal point or comma.
Parsed<double> ParseLoadFactor(std::string_view option, std::string_view text);

// The design's price of a tonne of steel in cubic metres of concrete, in
// (0, kMaxSteelPrice], with a decimal point or comma.
Parsed<double> ParseSteelPrice(std::string_view option, std::string_view text);

// A load, an area load or a width in its unit: a plain decimal >= 0 (and
// within kMaxLoadValue), with a point or a comma.
inline constexpr double kMaxLoadValue = 100000;
Parsed<double> ParseLoadValue(std::string_view option, std::string_view text,
                              std::string_view unit);

// The class of consequences: "1", "2" or "3".
Parsed<int> ParseConsequenceClass(std::string_view option, std::string_view text);

struct FlangeSize {
  int WidthMm = 0;     // b'f
  int ThicknessMm = 0; // h'f
};

// "BxH": a flange's width and thickness in whole mm; whether they suit the
// section is the section's to say.
Parsed<FlangeSize> ParseFlangeSize(std::string_view option, std::string_view text);

// A length in whole mm above 0: a spacing, a slab's thickness.
Parsed<int> ParseMillimetres(std::string_view option, std::string_view text);

// A load in kN per running metre, fractions allowed, with a decimal point or
// comma and either sign: whether it lies in the range is the caller's to say.
Parsed<double> ParseLoad(std::string_view option, std::string_view text);

} // namespace rigel::codecheck
