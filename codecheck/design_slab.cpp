/*
 * Turns the optional slab texts into an optional Flange for a design, stopping at the first
 * refusal. With no thickness there is no slab, unless a width or spacing was given. A thickness
 * needs a width or a spacing. The thickness is bounded by the design space's tallest section, and
 * the width and spacing by its narrowest web.
 */
#include "codecheck/design_slab.h"

namespace rigel::codecheck {

namespace {

using Result = Parsed<std::optional<Flange>>;

// A refusal: no value and one error line.
Result Fail(std::string line) { return {std::nullopt, std::move(line)}; }

// Prefix for a refusal that quotes the text as given, e.g. "--flange-width: «900» — ".
std::string Named(std::string_view option, const std::string& text) {
  return std::string(option) + ": «" + text + "» — ";
}

} // namespace

Result ParseDesignSlab(const SlabTexts& t, const DesignSpace& space, const SlabNames& names) {
  if (!t.Thickness) {
    // Width is tested before spacing, so when both come without a thickness the refusal names the
    // width.
    for (const auto& [text, name] : {std::pair{&t.FlangeWidth, names.FlangeWidth},
                                     std::pair{&t.CrossbarSpacing, names.CrossbarSpacing}})
      if (*text)
        return Fail(std::string(name) + " задается вместе с " + std::string(names.Thickness));
    // No slab texts at all is no slab and no error, not a refusal.
    return {std::optional<Flange>{}, {}};
  }
  if (!t.FlangeWidth && !t.CrossbarSpacing)
    return Fail(std::string(names.Thickness) + " задается вместе с " +
                std::string(names.FlangeWidth) + " или " + std::string(names.CrossbarSpacing));
  const Parsed<int> thickness = ParseMillimetres(names.Thickness, *t.Thickness);
  if (!thickness)
    return Fail(thickness.Error);
  // A fixed height in the space has no MaxHeightMm, so the design-wide tallest applies.
  const int tallest = space.MaxHeightMm.value_or(kDesignMaxHeightMm);
  if (*thickness >= tallest)
    return Fail(Named(names.Thickness, *t.Thickness) +
                "толщина полки h′f должна быть меньше наибольшей высоты сечения " +
                std::to_string(tallest) + " мм");
  // A fixed web width wins over the space's minimum.
  const int narrowest = space.WidthMm.value_or(space.MinWidthMm);
  Flange f;
  f.ThicknessMm = *thickness;
  if (t.CrossbarSpacing) {
    const Parsed<int> spacing = ParseMillimetres(names.CrossbarSpacing, *t.CrossbarSpacing);
    if (!spacing)
      return Fail(spacing.Error);
    if (*spacing < narrowest)
      return Fail(Named(names.CrossbarSpacing, *t.CrossbarSpacing) + "шаг ригелей " +
                  std::to_string(*spacing) + " мм меньше наименьшей ширины ребра b = " +
                  std::to_string(narrowest) + " мм");
    f.CrossbarSpacingMm = *spacing;
    // With the spacing alone the flange runs to the next crossbar.
    f.WidthMm = *spacing;
  }
  // Parsed after the spacing, so a given width overrides b'f = S: spacing 3000 with width 1200
  // gives WidthMm 1200 and CrossbarSpacingMm 3000.
  if (t.FlangeWidth) {
    const Parsed<int> width = ParseMillimetres(names.FlangeWidth, *t.FlangeWidth);
    if (!width)
      return Fail(width.Error);
    if (*width < narrowest)
      return Fail(Named(names.FlangeWidth, *t.FlangeWidth) +
                  "ширина полки b′f = " + std::to_string(*width) +
                  " мм меньше наименьшей ширины ребра b = " + std::to_string(narrowest) +
                  " мм");
    f.WidthMm = *width;
  }
  return {std::optional<Flange>{f}, {}};
}

} // namespace rigel::codecheck
