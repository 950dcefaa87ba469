#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "codecheck/candidates.h"
#include "codecheck/given_section.h"
#include "codecheck/parse.h"
#include "engine/records.h"
#include "section/exposure.h"

namespace rigel::codecheck {

// A check as its options ask for it, in the options' own texts, so the tool,
// the sheet and the design line read them with the same parsers. Empty
// fields keep the defaults; Section (with Bars and Stirrups) names a section
// of the user's own in place of the design's.
struct CheckRequest {
  std::optional<std::string> Class;
  std::optional<std::string> BarSteel;
  std::optional<std::string> StirrupSteel;
  // The one figure: its load in place of the base's, factor, long-term part.
  std::optional<std::string> Load;
  std::optional<std::string> LongTermShare;
  std::optional<std::string> LoadFactor;
  // The load split, per running metre and from the slab.
  std::optional<std::string> Permanent;
  std::optional<std::string> Live;
  std::optional<std::string> PermanentFactor;
  std::optional<std::string> LiveFactor;
  std::optional<std::string> LiveLongShare;
  std::optional<std::string> SlabPermanent;
  std::optional<std::string> SlabLive;
  std::optional<std::string> Tributary;
  std::optional<std::string> ConsequenceClass;
  bool NoSelfWeight = false;
  std::optional<std::string> Section;
  std::optional<std::string> Bars;
  std::optional<std::string> BarRows;
  std::optional<std::string> Stirrups;
  // The slab as a flange and compression bars, on the design's section or the user's.
  std::optional<std::string> Flange;
  std::optional<std::string> CrossbarSpacing;
  std::optional<std::string> TopBars;
  std::optional<std::string> TopSteel;

  bool operator==(const CheckRequest&) const = default;
};

// The load is given split or collected from the slab, not as one figure.
bool SplitLoadAsked(const CheckRequest& request);

// What a section of the user's own takes from a design, before anything is
// computed: the span, the load, the class of the grade item, the exposure.
GivenSection DesignFrame(const TRigelInput& input, section::Exposure where);

// The request with s named in its own options (--section, --bars, --rows,
// --stirrups, and its slab and compression bars: --flange,
// --crossbar-spacing, --top-bars, --top-steel), as a section of the user's
// own is: what a design chose, handed on to be checked again.
CheckRequest NamingSection(CheckRequest request, const GivenSection& s);

// The request that names every input of a design in its options' texts:
// the materials, the loads in their own form with their factors and
// shares, the class of consequences and the own weight. Read back on a
// frame of the same span, it gives the same inputs to the last bit.
CheckRequest RequestOf(const DesignInputs& inputs);

// The split load's factors the request gives (--permanent-factor,
// --live-factor, --live-long-share) read onto in, whatever its loads: a
// list gives its loads row by row and the factors once. Fails with the
// first option's line.
Parsed<LoadInput> SplitLoadFactors(const CheckRequest& request, LoadInput in = {});

// The section the request names, on top of base: base itself (a design's
// section) with the materials and loads overridden, or, with Section set,
// that section with base's span, load, class and exposure. Fails with the
// option's line, e.g. "--class: «B45» — …", or why the bars do not fit.
Parsed<GivenSection> RequestedSection(const CheckRequest& request, GivenSection base,
                                      std::string_view separator);

} // namespace rigel::codecheck
