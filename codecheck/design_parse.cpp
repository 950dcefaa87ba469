/*
 * Reads the design's own options from text. Each parser turns the text into a whole or decimal
 * number and checks its range. It returns either the value with an empty message, or no value with
 * one Russian line naming the option, the text and the range wanted.
 */
#include "codecheck/design_parse.h"

#include <charconv>
#include <string>

#include "codecheck/candidates.h"
#include "codecheck/cost.h"
#include "codecheck/design_search.h"

namespace rigel::codecheck {

namespace {

template <class T>
Parsed<T> Fail(std::string_view option, std::string_view text, const std::string& why) {
  // The message reads "option: «text» — why".
  return {std::nullopt, std::string(option) + ": «" + std::string(text) + "» — " + why};
}

std::optional<int> Whole(std::string_view text) {
  // from_chars would accept a leading minus; demanding a digit first rejects "-5", "+5" and
  // leading spaces.
  if (text.empty() || text.front() < '0' || text.front() > '9')
    return std::nullopt;
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Digits beyond int fail through ec, and trailing characters such as "150mm" fail because the
  // whole text must be consumed.
  if (ec != std::errc{} || end != text.data() + text.size())
    return std::nullopt;
  return v;
}

std::string Range(int lo, int hi) { return std::to_string(lo) + " до " + std::to_string(hi); }

} // namespace

Parsed<int> ParseMinWidth(std::string_view option, std::string_view text) {
  const auto v = Whole(text);
  // Beyond the range, the least width must be a multiple of kDesignSizeStepMm, so with a 50 mm
  // step 175 is refused.
  if (!v || *v < kDesignMinWidthMm || *v > kDesignMaxWidthMm || *v % kDesignSizeStepMm != 0)
    return Fail<int>(option, text,
                     "нужна ширина, мм, от " + Range(kDesignMinWidthMm, kDesignMaxWidthMm) +
                         " с шагом " + std::to_string(kDesignSizeStepMm));
  return {*v, {}};
}

Parsed<int> ParseFixedWidth(std::string_view option, std::string_view text) {
  const auto v = Whole(text);
  // A fixed width has no step rule: any whole mm in the range passes.
  if (!v || *v < kDesignMinWidthMm || *v > kDesignMaxWidthMm)
    return Fail<int>(option, text,
                     "нужна ширина в целых мм от " +
                         Range(kDesignMinWidthMm, kDesignMaxWidthMm));
  return {*v, {}};
}

Parsed<int> ParseHeightCap(std::string_view option, std::string_view text) {
  const auto v = Whole(text);
  if (!v || *v < kDesignMinHeightMm || *v > kDesignMaxHeightMm)
    return Fail<int>(option, text,
                     "нужна высота в целых мм от " +
                         Range(kDesignMinHeightMm, kDesignMaxHeightMm));
  return {*v, {}};
}

Parsed<double> ParseFormworkPrice(std::string_view option, std::string_view text) {
  const auto v = ParseDecimal(text);
  // Rejects whatever ParseDecimal refuses and anything above kMaxFormworkPrice.
  if (!v || *v > kMaxFormworkPrice)
    return Fail<double>(option, text,
                        "нужна цена квадратного метра опалубки в м³ бетона от 0 до " +
                            std::to_string(static_cast<int>(kMaxFormworkPrice)));
  return {*v, {}};
}

Parsed<int> ParseAlternatives(std::string_view option, std::string_view text) {
  const auto v = Whole(text);
  if (!v || *v < 1 || *v > kMaxAlternatives)
    return Fail<int>(option, text,
                     "нужно целое число вариантов от " + Range(1, kMaxAlternatives));
  return {*v, {}};
}

} // namespace rigel::codecheck
