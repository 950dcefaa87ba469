#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "codecheck/candidates.h"
#include "codecheck/flange.h"
#include "codecheck/parse.h"

// The slab a design by the code casts every candidate with, as the tool,
// the batch and the window give it: its thickness, and the width as built
// or the spacing of the crossbars (or both).
namespace rigel::codecheck {

struct SlabTexts {
  std::optional<std::string> Thickness;       // h'f, mm
  std::optional<std::string> FlangeWidth;     // b'f as built, mm
  std::optional<std::string> CrossbarSpacing; // S, centre to centre, mm
};

// What each text is called in a refusal: the tool's options or a table's
// columns.
struct SlabNames {
  std::string_view Thickness = "--slab-thickness";
  std::string_view FlangeWidth = "--flange-width";
  std::string_view CrossbarSpacing = "--crossbar-spacing";
};

// None when no text is given. With the spacing alone the slab runs to the
// next crossbar: b'f = S. Refused, in one line naming the text: a width or
// a spacing without the thickness, a thickness without either, values not
// whole mm above 0, a thickness not below the space's tallest section, a
// width or spacing below its narrowest web.
Parsed<std::optional<Flange>> ParseDesignSlab(const SlabTexts& texts, const DesignSpace& space,
                                              const SlabNames& names = {});

} // namespace rigel::codecheck
