/*
 * Reads option texts into typed values. Each parser first normalises look-alike letters or a
 * decimal comma, splits "NxM" or "LxD@S" shapes, reads whole numbers or plain decimals with
 * std::from_chars and then checks ranges in a fixed order. Every failure comes back through Fail
 * as one Russian line: the option, the quoted text and the reason, in Parsed's Error with no
 * value. The shared helpers sit in the anonymous namespace; limits come from section_limits.h, the
 * bar assortment and the load constants.
 */
#include "codecheck/parse.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>

#include "codecheck/cost.h"
#include "codecheck/section_limits.h"
#include "engine/bars.h"

namespace rigel::codecheck {

namespace {

// Far above any section yet within int arithmetic on the products.
constexpr int kMaxWholeNumber = 100000;

std::string Quoted(std::string_view option, std::string_view text) {
  // The prefix every error line starts with, e.g. "--class: «B45» — ".
  return std::string(option) + ": «" + std::string(text) + "» — ";
}

template <class T>
Parsed<T> Fail(std::string_view option, std::string_view text, std::string_view why) {
  return {std::nullopt, Quoted(option, text) + std::string(why)};
}

// Replaces each of `from` (UTF-8) by the ASCII `to`.
std::string Replaced(std::string_view text, std::initializer_list<std::string_view> from,
                     char to) {
  // At each position the from-strings are tried in order and a match is consumed whole, so a
  // two-byte Cyrillic letter becomes one ASCII character; unmatched bytes are copied as they are.
  // Example: "В25" becomes "B25".
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool hit = false;
    for (const std::string_view f : from) {
      if (text.substr(i, f.size()) == f) {
        out += to;
        i += f.size();
        hit = true;
        break;
      }
    }
    if (!hit)
      out += text[i++];
  }
  return out;
}

std::optional<int> WholeNumber(std::string_view text) {
  // A leading digit is required, so a sign, a space or empty text is refused before from_chars,
  // which would take a leading minus.
  if (text.empty() || text.front() < '0' || text.front() > '9')
    return std::nullopt;
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Overflow of int gives a non-zero ec, and anything past the digits leaves end short: "12a" and
  // "99999999999" both fail, as does 100001.
  if (ec != std::errc{} || end != text.data() + text.size() || v > kMaxWholeNumber)
    return std::nullopt;
  return v;
}

// "NxM" split at the one x (any spelling).
std::optional<std::pair<std::string, std::string>> SplitAtX(std::string_view text) {
  // Every spelling becomes 'x' first, so "400×750" and "400Х750" split alike; text with two x's,
  // such as "2x8x150", is refused.
  const std::string t = Replaced(text, {"×", "х", "Х", "X"}, 'x');
  const std::size_t x = t.find('x');
  if (x == std::string::npos || t.find('x', x + 1) != std::string::npos)
    return std::nullopt;
  return std::pair{t.substr(0, x), t.substr(x + 1)};
}

// "a, b или c".
template <class Range, class Name> std::string ChoiceText(const Range& items, Name name) {
  std::string text;
  // Before each item after the first: " или " before the last, ", " otherwise. Three items give
  // "a, b или c", one gives "a", none gives "".
  const std::size_t count = std::size(items);
  std::size_t i = 0;
  for (const auto& item : items) {
    if (i > 0)
      text += i + 1 == count ? " или " : ", ";
    text += name(item);
    ++i;
  }
  return text;
}

std::string AssortmentText() {
  std::string text;
  // The assortment's diameters joined by ", ", for the error on an unknown diameter.
  for (const BarRow& row : kBarAssortment)
    text += (text.empty() ? "" : ", ") + std::to_string(row.DiameterMm);
  return text;
}

} // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  // The comma becomes a point; a leading sign, space or letter is refused here.
  const std::string t = Replaced(text, {","}, '.');
  if (t.empty() || !((t.front() >= '0' && t.front() <= '9') || t.front() == '.'))
    return std::nullopt;
  double v = 0;
  // With fixed format an exponent is not read, so "1e3" stops at 'e' and fails the end check;
  // "12,5,3" fails at the second point.
  const auto [end, ec] =
      std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
  if (ec != std::errc{} || end != t.data() + t.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

Parsed<ConcreteClass> ParseClass(std::string_view option, std::string_view text) {
  // Cyrillic В and в and Latin b all become B; the result must then equal a table name exactly, so
  // "b25" and "в25" pass and "B 25" does not.
  const std::string t = Replaced(text, {"В", "в", "b"}, 'B');
  for (const ConcreteClass c : kAllClasses)
    if (ConcreteOf(c).Name == t)
      return {c, {}};
  return Fail<ConcreteClass>(option, text,
                             "допустимо только " + ChoiceText(kAllClasses, [](ConcreteClass c) {
                               return std::string(ConcreteOf(c).Name);
                             }));
}

Parsed<Steel> ParseSteel(std::string_view option, std::string_view text) {
  const std::string t = Replaced(text, {"А", "а", "a"}, 'A');
  for (const Steel s : kAllSteels)
    if (SteelOf(s).Name == t)
      return {s, {}};
  return Fail<Steel>(option, text, "допустимо только " + ChoiceText(kAllSteels, [](Steel s) {
                                     return std::string(SteelOf(s).Name);
                                   }));
}

// Checks run shape, least width, h against b, greatest height: "50x40" is refused for its width
// before its height. Only h is held to the maximum, which also bounds b since b must not exceed h.
Parsed<SectionSize> ParseSectionSize(std::string_view option, std::string_view text) {
  const auto parts = SplitAtX(text);
  const auto b = parts ? WholeNumber(parts->first) : std::nullopt;
  const auto h = parts ? WholeNumber(parts->second) : std::nullopt;
  if (!b || !h)
    return Fail<SectionSize>(option, text,
                             "нужны ширина и высота в целых мм через x, например 400x750");
  if (*b < kMinWidthMm)
    return Fail<SectionSize>(option, text,
                             "ширина b не меньше " + std::to_string(kMinWidthMm) + " мм");
  if (*h < *b)
    return Fail<SectionSize>(option, text, "высота h не меньше ширины b");
  if (*h > kMaxSectionMm)
    return Fail<SectionSize>(option, text,
                             "высота h не больше " + std::to_string(kMaxSectionMm) + " мм");
  return {SectionSize{*b, *h}, {}};
}

Parsed<BarSet> ParseBars(std::string_view option, std::string_view text) {
  const auto parts = SplitAtX(text);
  const auto n = parts ? WholeNumber(parts->first) : std::nullopt;
  const auto d = parts ? WholeNumber(parts->second) : std::nullopt;
  if (!n || !d)
    return Fail<BarSet>(option, text,
                        "нужны число стержней и диаметр в мм через x, например 6x28");
  if (*n < 1)
    return Fail<BarSet>(option, text, "стержней должно быть не меньше 1");
  // A diameter outside the assortment has zero area; the count is bounded only by the whole-number
  // limit.
  if (BarAreaMm2(*d) == 0)
    return Fail<BarSet>(option, text,
                        "диаметра " + std::to_string(*d) + " мм нет в сортаменте (" +
                            AssortmentText() + " мм)");
  return {BarSet{*n, *d}, {}};
}

Parsed<StirrupSet> ParseStirrups(std::string_view option, std::string_view text) {
  // Without '@' there are no parts, so all three values fail together; the step is read only when
  // parts exist, so at is never npos there. Example: "3x8@150" gives 3 legs of 8 mm at 150 mm.
  const std::size_t at = text.find('@');
  const auto parts = at == std::string_view::npos ? std::nullopt : SplitAtX(text.substr(0, at));
  const auto legs = parts ? WholeNumber(parts->first) : std::nullopt;
  const auto d = parts ? WholeNumber(parts->second) : std::nullopt;
  const auto step = parts ? WholeNumber(text.substr(at + 1)) : std::nullopt;
  if (!legs || !d || !step)
    return Fail<StirrupSet>(option, text,
                            "нужны число ветвей, диаметр и шаг в мм, например 3x8@150");
  if (*legs < 1)
    return Fail<StirrupSet>(option, text, "ветвей хомутов должно быть не меньше 1");
  if (!IsStirrupDiameter(*d))
    return Fail<StirrupSet>(
        option, text, "диаметр хомутов только " + ChoiceText(kStirrupDiameters, [](int d) {
                        return std::to_string(d);
                      }) + " мм");
  // An empty reason means the step is within the limits.
  if (const std::string why = StepLimitError(*step); !why.empty())
    return Fail<StirrupSet>(option, text, why);
  return {StirrupSet{*legs, *d, *step}, {}};
}

Parsed<BarRows> ParseBarRows(std::string_view option, std::string_view text) {
  // Exact text only: " 1" or "1.0" is refused.
  if (text == "1")
    return {BarRows::One, {}};
  if (text == "2")
    return {BarRows::Two, {}};
  return Fail<BarRows>(option, text, "допустимо только 1 или 2");
}

Parsed<double> ParseShare(std::string_view option, std::string_view text) {
  const auto v = ParseDecimal(text);
  // Both ends are included: 0 and 1 are valid shares.
  if (!v || *v < 0 || *v > 1)
    return Fail<double>(option, text, "нужна доля от 0 до 1");
  return {*v, {}};
}

Parsed<double> ParseLoadFactor(std::string_view option, std::string_view text) {
  const auto v = ParseDecimal(text);
  // Written as !(v > 0) so that 0 is refused; the upper bound 3 is included.
  if (!v || !(*v > 0) || *v > kMaxLoadFactor)
    return Fail<double>(option, text,
                        "нужен коэффициент больше 0 и не больше " +
                            std::to_string(static_cast<int>(kMaxLoadFactor)));
  return {*v, {}};
}

Parsed<double> ParseSteelPrice(std::string_view option, std::string_view text) {
  const auto v = ParseDecimal(text);
  if (!v || !(*v > 0) || *v > kMaxSteelPrice)
    return Fail<double>(option, text,
                        "нужна цена тонны стали в м³ бетона больше 0 и не больше " +
                            std::to_string(static_cast<int>(kMaxSteelPrice)));
  return {*v, {}};
}

Parsed<double> ParseLoadValue(std::string_view option, std::string_view text,
                              std::string_view unit) {
  const auto v = ParseDecimal(text);
  const std::string u(unit);
  // ParseDecimal refuses a sign, so a second read without the minus tells a negative number from
  // other bad text: "-5" gets its own line, "-abc" the general one. Zero passes.
  if (!v && text.starts_with('-') && ParseDecimal(text.substr(1)))
    return Fail<double>(option, text, "не может быть меньше 0 " + u);
  if (!v)
    return Fail<double>(option, text,
                        "нужно число, " + u +
                            ", цифрами с точкой или запятой, без знака и степени "
                            "(например 12,5 или 0,001)");
  if (*v > kMaxLoadValue)
    return Fail<double>(
        option, text, "не больше " + std::to_string(static_cast<int>(kMaxLoadValue)) + " " + u);
  return {*v, {}};
}

Parsed<int> ParseConsequenceClass(std::string_view option, std::string_view text) {
  // Compares with "1", "2", "3" made from the table's size; " 2" or "02" fail.
  for (int c = 1; c <= static_cast<int>(kReliabilityFactors.size()); ++c)
    if (text == std::to_string(c))
      return {c, {}};
  return Fail<int>(option, text, "класс последствий только 1, 2 или 3");
}

Parsed<double> ParseLoad(std::string_view option, std::string_view text) {
  // One leading minus is stripped and put back: "-12,5" gives -12.5, "--5" fails. No range is
  // checked here.
  const bool negative = text.starts_with('-');
  const auto v = ParseDecimal(negative ? text.substr(1) : text);
  if (!v)
    return Fail<double>(option, text, "нужно число, кН/м, с точкой или запятой");
  return {negative ? -*v : *v, {}};
}

Parsed<FlangeSize> ParseFlangeSize(std::string_view option, std::string_view text) {
  const auto parts = SplitAtX(text);
  // No limits beyond whole numbers: 0 for either value passes here.
  const auto b = parts ? WholeNumber(parts->first) : std::nullopt;
  const auto h = parts ? WholeNumber(parts->second) : std::nullopt;
  if (!b || !h)
    return Fail<FlangeSize>(option, text,
                            "нужны ширина b′f и толщина h′f полки в целых мм через x, "
                            "например 1800x80");
  return {FlangeSize{*b, *h}, {}};
}

Parsed<int> ParseMillimetres(std::string_view option, std::string_view text) {
  const auto v = WholeNumber(text);
  // Zero is refused; the upper bound is that of WholeNumber.
  if (!v || *v < 1)
    return Fail<int>(option, text, "нужно целое число мм больше 0");
  return {*v, {}};
}

} // namespace rigel::codecheck
